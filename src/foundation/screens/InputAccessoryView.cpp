#include "foundation/screens/InputAccessoryView.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/LocalStringHook.h"
#include "foundation/values/Palette.h"

#include "platform/Button.h"
#include "platform/Screen.h"

InputAccessoryView *InputAccessoryView::instance(QWidget *parent)
{
    auto *view = new InputAccessoryView(parent);
    view->awakeFromNib();
    return view;
}

InputAccessoryView::InputAccessoryView(QWidget *parent)
    : platform::View(QRectF(0, 0, platform::Screen::mainBounds().width(), 40), parent),
      m_finishBtn(new platform::Button(this))
{
    setBackgroundColor(Palette::screenGrey);
    m_finishBtn->setTitleFont(AppFont::hyQiHei(15));
    m_finishBtn->setTitleColor(Palette::barTeal);
    connect(m_finishBtn, &platform::Button::touchUpInside, this, &InputAccessoryView::tapFinsi);
    layoutSubviews();
}

void InputAccessoryView::awakeFromNib()
{
    m_finishBtn->setTitle(LocalStringHook::localString(QStringLiteral("完成")), platform::Button::State::Normal);
}

void InputAccessoryView::layoutSubviews()
{
    const QRectF box = bounds();
    m_finishBtn->setFrame(QRectF(box.width() - 70, 0, 60, box.height()));
}

void InputAccessoryView::tapFinsi(platform::Button *)
{
    if (m_whenTap)
        m_whenTap(this);
}
