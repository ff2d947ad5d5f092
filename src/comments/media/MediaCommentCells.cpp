#include "comments/media/MediaCommentCells.h"

#include "comments/model/CommentService.h"
#include "comments/phone/CommentTextView.h"
#include "detail/kit/DetailLook.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "platform/AttributedString.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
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
constexpr qreal kTimeWidth = 130;
constexpr qreal kMarkWidth = 40;
// The room a phone's row leaves between "回复" and the time's text; wider rows keep it.
constexpr qreal kMarkBeforeTime = 47;
} // namespace

MediaCommentContentCell::MediaCommentContentCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent), m_replayLabel(DetailLook::label(11, DetailLook::orange()))
{
    setBackgroundColor(Qt::white);
    m_views.time->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_replayLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_replayLabel->setHidden(true);
    m_views.line->setHidden(true);
    for (platform::View *view :
         std::initializer_list<platform::View *>{m_views.avatar, m_views.name, m_views.role, m_views.vipBadge, m_views.time,
                                                 m_replayLabel, m_views.text, m_views.line})
        addSubview(view);
    reset();
}

void MediaCommentContentCell::setReplyStyle()
{
    m_views.line->setHidden(false);
}

void MediaCommentContentCell::reset()
{
    m_views.reset();
    m_replayLabel->setText(QString());
    m_commentId = 0;
}

void MediaCommentContentCell::fillData(const QVariantMap &comment)
{
    if (comment.isEmpty())
        return;
    m_commentId = intForKey(comment, QStringLiteral("commentId"));
    m_authorName = stringForKey(comment, QStringLiteral("displayName"));
    m_views.fillWriter(comment);
    m_views.time->setText(stringForKey(comment, QStringLiteral("createTime")).replace(QLatin1Char('T'), QLatin1Char(' ')));
    if (!m_views.line->isHidden())
        m_replayLabel->setText(localText("回复"));
    m_replayLabel->setHidden(m_views.line->isHidden());
    const QString content = stringForKey(comment, QStringLiteral("content"));
    m_views.text->setAttributedText(CommentService::comment(content.isNull() ? QString() : content, 13, Palette::textGrey,
                                                            intForKey(comment, QStringLiteral("extType")), 5));
    setNeedsLayout();
}

qreal MediaCommentContentCell::heightForWidth(qreal width) const
{
    const qreal text = m_views.text->heightForWidth(std::max<qreal>(width - kTextLeft - kSide, 10));
    return std::ceil(kTextTop + text + kBottom);
}

void MediaCommentContentCell::layoutSubviews()
{
    const qreal w = frame().width();
    const qreal h = frame().height();
    m_views.avatar->setFrame(QRectF(kSide, kTop, kAvatar, kAvatar));
    const qreal nameWidth = std::min<qreal>(
        platform::TextMeasure::boundingSize(m_views.name->text(), m_views.name->font(), 400).width() + 2, w / 3);
    m_views.name->setFrame(QRectF(kTextLeft, kTop, nameWidth, kNameRow));
    qreal x = kTextLeft + nameWidth + 6;
    if (!m_views.vipBadge->isHidden()) {
        m_views.vipBadge->setFrame(QRectF(x, kTop + 2, 36, 14));
        x += 42;
    }
    m_views.role->setFrame(QRectF(x, kTop, 80, kNameRow));
    const QRectF time(w - kSide - kTimeWidth, kTop, kTimeWidth, kNameRow);
    m_views.time->setFrame(time);
    // "回复" stands just before the time's text, at any width of the row.
    const qreal timeText = std::min<qreal>(
        platform::TextMeasure::boundingSize(m_views.time->text(), m_views.time->font(), kTimeWidth).width(), kTimeWidth);
    m_replayLabel->setFrame(QRectF(time.right() - timeText - kMarkBeforeTime - kMarkWidth, kTop, kMarkWidth, kNameRow));
    m_views.text->setFrame(
        QRectF(kTextLeft, kTextTop, std::max<qreal>(w - kTextLeft - kSide, 10), std::max<qreal>(h - kTextTop - kBottom, 0)));
    const qreal hair = hairline();
    m_views.line->setFrame(QRectF(kTextLeft, h - hair, w - kTextLeft, hair));
}

MediaCommentReplyCell::MediaCommentReplyCell(const QString &reuseIdentifier, QWidget *parent)
    : MediaCommentContentCell(reuseIdentifier, parent)
{
    setReplyStyle();
}

MediaCommentReplyHeader::MediaCommentReplyHeader(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionReusableView(reuseIdentifier, parent),
      m_titleLabel(DetailLook::label(13, Palette::textDark)),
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
    const qreal hair = hairline();
    m_titleLabel->setFrame(QRectF(kSide, 0, frame().width() - 2 * kSide, frame().height()));
    m_line->setFrame(QRectF(0, frame().height() - hair, frame().width(), hair));
}
