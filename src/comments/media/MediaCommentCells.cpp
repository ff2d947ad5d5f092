#include "comments/media/MediaCommentCells.h"

#include "comments/model/CommentService.h"
#include "comments/phone/CommentTextView.h"
#include "detail/phone/DetailLook.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "library/phone/StoreFrontStyle.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/AttributedString.h"
#include "shell/LocaleService.h"

using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::stringForKey;

namespace {
constexpr qreal kSide = 10;
constexpr qreal kAvatar = 30;
constexpr qreal kTop = 12;
constexpr qreal kTextLeft = kSide + kAvatar + 8;
constexpr qreal kNameRow = 18;
constexpr qreal kTextTop = kTop + kNameRow + 6;
constexpr qreal kBottom = 12;
} // namespace

MediaCommentContentCell::MediaCommentContentCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_avatarImageView(new platform::ImageView),
      m_authorNameLabel(DetailLook::label(13, DetailLook::grey(0.2))),
      m_roleLabel(DetailLook::label(10, DetailLook::grey(0.6))),
      m_vipLevelLabel(DetailLook::label(9, Qt::white)),
      m_timeLabel(DetailLook::label(10, DetailLook::grey(0.6))),
      m_replayLabel(DetailLook::label(11, DetailLook::orange())),
      m_contentLabel(new CommentTextView),
      m_line(new platform::View)
{
    setBackgroundColor(Qt::white);
    DetailLook::roundAvatar(m_avatarImageView, 15);
    m_vipLevelLabel->setTextAlignment(Qt::AlignCenter);
    m_vipLevelLabel->layer()->setCornerRadius(3);
    m_vipLevelLabel->layer()->setMasksToBounds(true);
    m_timeLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_replayLabel->setHidden(true);
    m_line->setBackgroundColor(DetailLook::lineColor());
    m_line->setHidden(true);
    for (platform::View *view : std::initializer_list<platform::View *>{
             m_avatarImageView, m_authorNameLabel, m_roleLabel, m_vipLevelLabel, m_timeLabel, m_replayLabel,
             m_contentLabel, m_line})
        addSubview(view);
    reset();
}

void MediaCommentContentCell::setReplyStyle()
{
    m_line->setHidden(false);
}

void MediaCommentContentCell::reset()
{
    DetailLook::showAvatarPlaceholder(m_avatarImageView);
    for (platform::Label *label : {m_authorNameLabel, m_roleLabel, m_timeLabel, m_replayLabel})
        label->setText(QString());
    m_vipLevelLabel->setHidden(true);
    m_contentLabel->setAttributedText(platform::AttributedString());
    m_commentId = 0;
}

void MediaCommentContentCell::fillData(const QVariantMap &comment)
{
    if (comment.isEmpty())
        return;
    m_commentId = intForKey(comment, QStringLiteral("commentId"));
    DetailLook::loadAvatar(m_avatarImageView, stringForKey(comment, QStringLiteral("avatar")));
    m_authorName = stringForKey(comment, QStringLiteral("displayName"));
    m_authorNameLabel->setText(localText(m_authorName));
    m_roleLabel->setText(localText(stringForKey(comment, QStringLiteral("roleName"))));
    m_timeLabel->setText(stringForKey(comment, QStringLiteral("createTime")).replace(QLatin1Char('T'), QLatin1Char(' ')));
    if (!m_line->isHidden())
        m_replayLabel->setText(localText("回复"));
    m_replayLabel->setHidden(m_line->isHidden());
    const QString content = stringForKey(comment, QStringLiteral("content"));
    m_contentLabel->setAttributedText(CommentService::comment(content.isNull() ? QString() : content, 13,
                                                              Palette::textGrey, intForKey(comment, QStringLiteral("extType")), 5));
    const qint64 vip = intForKey(comment, QStringLiteral("vipLevel"));
    m_vipLevelLabel->setHidden(vip == 0);
    if (vip != 0) {
        m_vipLevelLabel->setText(QStringLiteral("VIP%1").arg(vip));
        m_vipLevelLabel->setBackgroundColor(CommentService::bgColorForVip(vip));
    }
    setNeedsLayout();
}

qreal MediaCommentContentCell::heightForWidth(qreal width) const
{
    const qreal text = m_contentLabel->heightForWidth(std::max<qreal>(width - kTextLeft - kSide, 10));
    return std::ceil(kTextTop + text + kBottom);
}

void MediaCommentContentCell::layoutSubviews()
{
    const qreal w = frame().width();
    const qreal h = frame().height();
    m_avatarImageView->setFrame(QRectF(kSide, kTop, kAvatar, kAvatar));
    const qreal nameWidth = std::min<qreal>(
        platform::TextMeasure::boundingSize(m_authorNameLabel->text(), m_authorNameLabel->font(), 400).width() + 2,
        w / 3);
    m_authorNameLabel->setFrame(QRectF(kTextLeft, kTop, nameWidth, kNameRow));
    qreal x = kTextLeft + nameWidth + 6;
    if (!m_vipLevelLabel->isHidden()) {
        m_vipLevelLabel->setFrame(QRectF(x, kTop + 2, 36, 14));
        x += 42;
    }
    m_roleLabel->setFrame(QRectF(x, kTop, 80, kNameRow));
    m_replayLabel->setFrame(QRectF(x + 80, kTop, 40, kNameRow));
    m_timeLabel->setFrame(QRectF(w - kSide - 130, kTop, 130, kNameRow));
    m_contentLabel->setFrame(QRectF(kTextLeft, kTextTop, std::max<qreal>(w - kTextLeft - kSide, 10),
                                    std::max<qreal>(h - kTextTop - kBottom, 0)));
    const qreal hair = DetailLook::hairline();
    m_line->setFrame(QRectF(kTextLeft, h - hair, w - kTextLeft, hair));
}

MediaCommentReplyCell::MediaCommentReplyCell(const QString &reuseIdentifier, QWidget *parent)
    : MediaCommentContentCell(reuseIdentifier, parent)
{
    setReplyStyle();
}

MediaCommentReplyHeader::MediaCommentReplyHeader(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionReusableView(reuseIdentifier, parent),
      m_titleLabel(DetailLook::label(13, DetailLook::grey(0.2))),
      m_line(new platform::View)
{
    setBackgroundColor(Qt::white);
    m_line->setBackgroundColor(DetailLook::lineColor());
    addSubview(m_titleLabel);
    addSubview(m_line);
    fillCount(0);
}

void MediaCommentReplyHeader::fillCount(qint64 count)
{
    m_titleLabel->setText(localText(QStringLiteral("评论 %1").arg(std::max<qint64>(count, 0))));
}

void MediaCommentReplyHeader::layoutSubviews()
{
    const qreal hair = DetailLook::hairline();
    m_titleLabel->setFrame(QRectF(kSide, 0, frame().width() - 2 * kSide, frame().height()));
    m_line->setFrame(QRectF(0, frame().height() - hair, frame().width(), hair));
}
