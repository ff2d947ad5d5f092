#include "detail/kit/NovelDetailSimpleCmtTableViewCell.h"

#include "comments/model/BookLibCommentDetail.h"
#include "comments/model/CommentService.h"
#include "comments/phone/CommentTextView.h"
#include "detail/kit/DetailLook.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::stringForKey;

namespace {
constexpr qreal kAvatar = 30;
constexpr qreal kTop = 12;
constexpr qreal kNameRow = 18;
constexpr qreal kSimpleCmtTextTop = kTop + kNameRow + 8;
constexpr qreal kTimeRow = 16;
} // namespace

NovelDetailSimpleCmtTableViewCell::NovelDetailSimpleCmtTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_topLabel(DetailLook::label(11, DetailLook::orange())),
      m_replyCntLabel(new platform::Label)
{
    setBackgroundColor(Qt::white);
    m_topLabel->setText(localText("【置顶】"));
    m_replyCntLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (platform::View *view :
         std::initializer_list<platform::View *>{m_views.avatar, m_views.name, m_views.role, m_views.vipBadge, m_topLabel,
                                                 m_views.time, m_replyCntLabel, m_views.text, m_views.line})
        contentView()->addSubview(view);
    resetView();
}

void NovelDetailSimpleCmtTableViewCell::resetView()
{
    m_views.reset();
    m_replyCntLabel->setText(QString());
    m_topLabel->setHidden(true);
    m_commentId = 0;
}

void NovelDetailSimpleCmtTableViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    resetView();
}

void NovelDetailSimpleCmtTableViewCell::fillData(const QVariantMap &comment)
{
    m_commentId = intForKey(comment, QStringLiteral("commentId"));
    // A comment without an avatar shows the placeholder, never a picture left from
    // the row's previous comment.
    const qint64 vipLevel = m_views.fillWriter(comment);
    updateTextCmt(stringForKey(comment, QStringLiteral("content")), intForKey(comment, QStringLiteral("extType")));
    const QDateTime time = BookLibCommentDetail::createDate(stringForKey(comment, QStringLiteral("createTime")));
    if (time.isValid())
        m_views.time->setText(DetailLook::timeText(time, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    m_replyCntLabel->setAttributedText(
        DetailLook::glyphWithCount(IcomoonIcon::commentsOWithSize(12), intForKey(comment, QStringLiteral("replyNum"))));
    m_topLeft = vipLevel != 0 ? 10 : -36;
    setNeedsLayout();
}

void NovelDetailSimpleCmtTableViewCell::updateTextCmt(const QString &text, qint64 extType)
{
    m_views.text->setAttributedText(
        CommentService::comment(text.isNull() ? QStringLiteral(" ") : text, 13, Palette::textGrey, extType, 5));
}

void NovelDetailSimpleCmtTableViewCell::configListLayout()
{
    m_margins = {13, 51, 13, 13, 10, 10};
    setNeedsLayout();
}

void NovelDetailSimpleCmtTableViewCell::setTopStyle()
{
    m_topLabel->setHidden(false);
}

qreal NovelDetailSimpleCmtTableViewCell::textWidth(qreal width) const
{
    return std::max<qreal>(width - m_margins.head2 - m_margins.tail1, 10);
}

qreal NovelDetailSimpleCmtTableViewCell::fittingHeight(qreal width) const
{
    const qreal textHeight = m_views.text->heightForWidth(textWidth(width));
    return std::ceil(kSimpleCmtTextTop + textHeight + 8 + kTimeRow + 10);
}

void NovelDetailSimpleCmtTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    const qreal h = frame().height();
    contentView()->setFrame(bounds());
    m_views.avatar->setFrame(QRectF(m_margins.head1, kTop, kAvatar, kAvatar));
    const qreal left = m_margins.head2;
    const qreal nameWidth = std::min<qreal>(
        platform::TextMeasure::boundingSize(m_views.name->text(), m_views.name->font(), 400).width() + 2, w / 2);
    m_views.name->setFrame(QRectF(left, kTop, nameWidth, kNameRow));
    qreal x = left + nameWidth + 6;
    m_views.vipBadge->setFrame(QRectF(x, kTop + 2, 36, 14));
    const qreal badgeEnd = x + 36;
    m_topLabel->setFrame(QRectF(badgeEnd + m_topLeft, kTop, 50, kNameRow));
    x = m_topLabel->isHidden() ? (m_views.vipBadge->isHidden() ? x : badgeEnd + 6) : badgeEnd + m_topLeft + 50;
    m_views.role->setFrame(QRectF(x, kTop, std::max<qreal>(w - x - m_margins.tail1, 0), kNameRow));
    const qreal textHeight = h - kSimpleCmtTextTop - 8 - kTimeRow - 10;
    m_views.text->setFrame(QRectF(left, kSimpleCmtTextTop, textWidth(w), std::max<qreal>(textHeight, 0)));
    const qreal timeTop = h - 10 - kTimeRow;
    m_views.time->setFrame(QRectF(left, timeTop, 160, kTimeRow));
    m_replyCntLabel->setFrame(QRectF(w - m_margins.tail2 - 80, timeTop, 80, kTimeRow));
    const qreal hair = hairline();
    m_views.line->setFrame(QRectF(m_margins.line1, h - hair, w - m_margins.line1 - m_margins.line2, hair));
}
