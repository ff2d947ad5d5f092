#include "detail/tablet/NovelDetailPopupDialog.h"

#include "detail/tablet/NovelDetailActionViewModel.h"
#include "foundation/values/AppFont.h"
#include "library/phone/StoreFrontStyle.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/View.h"

using StoreFrontStyle::localString;

NovelDetailPopupDialog::NovelDetailPopupDialog(QSizeF size, QObject *parent) : ZRBaseViewController(parent), m_size(size)
{
}

NovelDetailPopupDialog::~NovelDetailPopupDialog()
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
}

void NovelDetailPopupDialog::loadView()
{
    ZRBaseViewController::loadView();
    // A popup is laid out at its own size, not the screen's.
    view()->setFrame(QRectF(QPointF(), m_size));
}

void NovelDetailPopupDialog::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    navView()->setHidden(true);
    contentView()->setHidden(true);
    view()->setBackgroundColor(kCardColor);
    view()->layer()->setCornerRadius(8);
    view()->layer()->setMasksToBounds(true);
    m_titleLabel = new platform::Label;
    m_titleLabel->setFont(AppFont::hyQiHei(16));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    view()->addSubview(m_titleLabel);
    m_actionViewModel = std::make_unique<NovelDetailActionViewModel>(m_novelId);
    view()->setNeedsLayout();
}

void NovelDetailPopupDialog::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    if (!m_titleLabel)
        return;
    const QSizeF size = view()->bounds().size();
    m_titleLabel->setFrame(QRectF(10, 8, size.width() - 20, 34));
    layoutDialog(size);
}

platform::Button *NovelDetailPopupDialog::makeButton(const QString &title, int tag, const QColor &colour)
{
    auto *button = new platform::Button;
    button->setTag(tag);
    button->setTitleFont(AppFont::hyQiHei(15));
    for (platform::Button::State state : {platform::Button::State::Normal, platform::Button::State::Highlighted}) {
        button->setTitle(localString(title), state);
        button->setTitleColor(Qt::white, state);
    }
    button->setBackgroundColor(colour);
    button->setProperty("enabledColor", colour);
    button->layer()->setCornerRadius(5);
    button->layer()->setMasksToBounds(true);
    connect(button, &platform::Button::touchUpInside, this, [this](platform::Button *sender) { btnPress(sender); });
    view()->addSubview(button);
    return button;
}

void NovelDetailPopupDialog::setButtonEnabled(platform::Button *button, bool enabled)
{
    button->setEnabled(enabled);
    button->setBackgroundColor(enabled ? button->property("enabledColor").value<QColor>() : QColor(110, 110, 110));
}
