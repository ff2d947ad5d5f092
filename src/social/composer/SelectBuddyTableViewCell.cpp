#include "social/composer/SelectBuddyTableViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/NSStringExtension.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

SelectBuddyTableViewCell::SelectBuddyTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_avtarImageView(new platform::ImageView),
      m_levelLabel(new platform::Label),
      m_nameLabel(new platform::Label)
{
    setBackgroundColor(Qt::white);
    contentView()->setBackgroundColor(Qt::white);
    m_avtarImageView->layer()->setMasksToBounds(true);
    m_levelLabel->layer()->setMasksToBounds(true);
    m_levelLabel->setFont(AppFont::hyQiHei(13));
    m_levelLabel->setTextColor(Qt::white);
    m_levelLabel->setTextAlignment(Qt::AlignHCenter);
    m_nameLabel->setFont(AppFont::hyQiHei(15));
    contentView()->addSubview(m_avtarImageView);
    contentView()->addSubview(m_levelLabel);
    contentView()->addSubview(m_nameLabel);
}

void SelectBuddyTableViewCell::configCellData(const QString &avatarUrl, const QString &levelText, const QColor &levelBGColor,
                                              const QString &)
{
    AccountScreenKit::loadAvatar(m_avtarImageView, avatarUrl, QStringLiteral("acc_deflogo.png"));
    const bool noLevel = NSStringExtension::isEmpty(levelText);
    m_levelLabel->setHidden(noLevel);
    if (!noLevel) {
        m_levelLabel->setText(localText(levelText));
        m_levelLabel->setBackgroundColor(levelBGColor);
    }
}

void SelectBuddyTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    const qreal side = std::max<qreal>(bounds().height() - 10, 0);
    m_avtarImageView->setFrame(QRectF(15, 5, side, side));
    m_avtarImageView->layer()->setCornerRadius(side / 2);
    const qreal badge = 18;
    m_levelLabel->setFrame(QRectF(15 + side + 10, (bounds().height() - badge) / 2, badge, badge));
    m_levelLabel->layer()->setCornerRadius(badge / 2);
    m_nameLabel->setFrame(QRectF(15 + side + 10 + badge + 8, 0, bounds().width() - side - 80, bounds().height()));
}
