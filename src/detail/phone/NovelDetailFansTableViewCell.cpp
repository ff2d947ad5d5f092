#include "detail/phone/NovelDetailFansTableViewCell.h"

#include "detail/kit/DetailLook.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::stringForKey;

NovelDetailFansTableViewCell::NovelDetailFansTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_seqLabel(new platform::Label),
      m_avatarImageView(new platform::ImageView),
      m_authorNameLabel(new platform::Label),
      m_fansValueLabel(new platform::Label),
      m_fansTitleLabel(new platform::Label),
      m_lineView(new platform::View)
{
    setBackgroundColor(Qt::white);
    // Both the fans section and the ranking leave a tapped fan's row as it was.
    setSelectionStyle(SelectionStyle::None);
    m_seqLabel->setFont(AppFont::hyQiHei(15));
    m_seqLabel->setTextColor(DetailLook::orange());
    m_seqLabel->setTextAlignment(Qt::AlignCenter);
    DetailLook::roundAvatar(m_avatarImageView, 17);
    m_authorNameLabel->setFont(AppFont::hyQiHei(13));
    m_authorNameLabel->setTextColor(Palette::textDark);
    m_fansValueLabel->setFont(AppFont::hyQiHei(11));
    m_fansValueLabel->setTextColor(Palette::greyF(0.5));
    m_fansTitleLabel->setFont(AppFont::hyQiHei(11));
    m_fansTitleLabel->setTextColor(Palette::detailRose);
    m_fansTitleLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lineView->setBackgroundColor(DetailLook::lineColor());
    for (platform::View *view : std::initializer_list<platform::View *>{m_seqLabel, m_avatarImageView, m_authorNameLabel,
                                                                        m_fansValueLabel, m_fansTitleLabel, m_lineView})
        contentView()->addSubview(view);
    resetViews();
}

void NovelDetailFansTableViewCell::resetViews()
{
    DetailLook::showAvatarPlaceholder(m_avatarImageView);
    for (platform::Label *label : {m_seqLabel, m_authorNameLabel, m_fansValueLabel, m_fansTitleLabel})
        label->setText(QString());
    m_data.clear();
}

void NovelDetailFansTableViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    resetViews();
}

void NovelDetailFansTableViewCell::fillIndex(qint64 rank, const QVariantMap &fan, qreal space)
{
    if (space > 0)
        m_lineInset = space;
    m_data = fan;
    DetailLook::loadAvatar(m_avatarImageView, stringForKey(fan, QStringLiteral("avatar")));
    m_seqLabel->setText(localText(QString::number(rank)));
    m_authorNameLabel->setText(localText(stringForKey(fan, QStringLiteral("nickName"))));
    m_fansValueLabel->setText(localText(QStringLiteral("粉丝值：%1").arg(intForKey(fan, QStringLiteral("fansPoint")))));
    m_fansTitleLabel->setText(localText(stringForKey(fan, QStringLiteral("levelName"))));
    setNeedsLayout();
}

void NovelDetailFansTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    const qreal h = frame().height();
    contentView()->setFrame(bounds());
    m_seqLabel->setFrame(QRectF(5, 0, 30, h));
    m_avatarImageView->setFrame(QRectF(40, (h - 34) / 2, 34, 34));
    m_authorNameLabel->setFrame(QRectF(84, 7, w - 84 - 90, 18));
    m_fansValueLabel->setFrame(QRectF(84, 27, w - 84 - 90, 16));
    m_fansTitleLabel->setFrame(QRectF(w - 90 - 10, 0, 90, h));
    m_lineView->setFrame(QRectF(m_lineInset, h - hairline(), w - 2 * m_lineInset, hairline()));
}
