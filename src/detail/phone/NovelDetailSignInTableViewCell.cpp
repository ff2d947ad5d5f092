#include "detail/phone/NovelDetailSignInTableViewCell.h"

#include "foundation/values/AppFont.h"
#include "platform/Button.h"
#include "shell/LocaleService.h"

NovelDetailSignInTableViewCell::NovelDetailSignInTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent), m_button(new platform::Button)
{
    setBackgroundColor(Qt::white);
    m_button->setTitleFont(AppFont::hyQiHei(14));
    m_button->setTitle(localText(" 签到获得经验值"));
    m_button->setTitleColor(Qt::white);
    m_button->setBackgroundColor(QColor(254, 206, 0));
    m_button->layer()->setCornerRadius(15);
    m_button->layer()->setMasksToBounds(true);
    connect(m_button, &platform::Button::touchUpInside, this, [this] { myBtnPress(); });
    contentView()->addSubview(m_button);
}

void NovelDetailSignInTableViewCell::myBtnPress()
{
    if (m_openSignInPage)
        m_openSignInPage();
}

void NovelDetailSignInTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    const qreal w = 180;
    m_button->setFrame(QRectF((frame().width() - w) / 2, (frame().height() - 30) / 2, w, 30));
}
