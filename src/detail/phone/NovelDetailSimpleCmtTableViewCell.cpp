#include "detail/phone/NovelDetailSimpleCmtTableViewCell.h"

#include "comments/model/CommentService.h"
#include "comments/phone/CommentTextView.h"
#include "detail/phone/DetailLook.h"
#include "foundation/values/AppFont.h"
#include "comments/model/BookLibCommentDetail.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "library/phone/StoreFrontStyle.h"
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
      m_avatarImageView(new platform::ImageView),
      m_authorNameLabel(DetailLook::label(13, DetailLook::grey(0.2))),
      m_titleLabel(DetailLook::label(10, DetailLook::grey(0.6))),
      m_vipLevelLabel(DetailLook::label(9, Qt::white)),
      m_topLabel(DetailLook::label(11, DetailLook::orange())),
      m_timeLabel(DetailLook::label(10, DetailLook::grey(0.6))),
      m_replyCntLabel(new platform::Label),
      m_cmtLabel(new CommentTextView),
      m_line(new platform::View)
{
    setBackgroundColor(Qt::white);
    DetailLook::roundAvatar(m_avatarImageView, 15);
    m_vipLevelLabel->setTextAlignment(Qt::AlignCenter);
    m_vipLevelLabel->layer()->setCornerRadius(3);
    m_vipLevelLabel->layer()->setMasksToBounds(true);
    m_topLabel->setText(localText("【置顶】"));
    m_replyCntLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_line->setBackgroundColor(DetailLook::lineColor());
    for (platform::View *view : std::initializer_list<platform::View *>{
             m_avatarImageView, m_authorNameLabel, m_titleLabel, m_vipLevelLabel, m_topLabel, m_timeLabel,
             m_replyCntLabel, m_cmtLabel, m_line})
        contentView()->addSubview(view);
    resetView();
}

void NovelDetailSimpleCmtTableViewCell::resetView()
{
    CoverImageLoader::cancel(m_avatarImageView);
    m_avatarImageView->setImage(DetailLook::avatarPlaceholder());
    m_cmtLabel->setAttributedText(platform::AttributedString());
    for (platform::Label *label : {m_authorNameLabel, m_titleLabel, m_timeLabel, m_replyCntLabel})
        label->setText(QString());
    m_topLabel->setHidden(true);
    m_vipLevelLabel->setHidden(true);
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
    DetailLook::loadAvatar(m_avatarImageView, stringForKey(comment, QStringLiteral("avatar")));
    m_authorNameLabel->setText(localText(stringForKey(comment, QStringLiteral("displayName"))));
    m_titleLabel->setText(localText(stringForKey(comment, QStringLiteral("roleName"))));
    updateTextCmt(stringForKey(comment, QStringLiteral("content")), intForKey(comment, QStringLiteral("extType")));
    const QDateTime time = BookLibCommentDetail::createDate(stringForKey(comment, QStringLiteral("createTime")));
    if (time.isValid())
        m_timeLabel->setText(DetailLook::timeText(time, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    m_replyCntLabel->setAttributedText(
        DetailLook::glyphWithCount(IcomoonIcon::commentsOWithSize(12), intForKey(comment, QStringLiteral("replyNum"))));
    const qint64 vipLevel = intForKey(comment, QStringLiteral("vipLevel"));
    if (vipLevel != 0) {
        m_topLeft = 10;
        m_vipLevelLabel->setHidden(false);
        m_vipLevelLabel->setText(QStringLiteral("VIP%1").arg(vipLevel));
        m_vipLevelLabel->setBackgroundColor(CommentService::bgColorForVip(vipLevel));
    } else {
        m_topLeft = -36;
        m_vipLevelLabel->setHidden(true);
    }
    setNeedsLayout();
}

void NovelDetailSimpleCmtTableViewCell::updateTextCmt(const QString &text, qint64 extType)
{
    m_cmtLabel->setAttributedText(
        CommentService::comment(text.isNull() ? QStringLiteral(" ") : text, 13, DetailLook::grey(0.4), extType, 5));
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
    const qreal textHeight = m_cmtLabel->heightForWidth(textWidth(width));
    return std::ceil(kSimpleCmtTextTop + textHeight + 8 + kTimeRow + 10);
}

void NovelDetailSimpleCmtTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    const qreal h = frame().height();
    contentView()->setFrame(bounds());
    m_avatarImageView->setFrame(QRectF(m_margins.head1, kTop, kAvatar, kAvatar));
    const qreal left = m_margins.head2;
    const qreal nameWidth = std::min<qreal>(
        platform::TextMeasure::boundingSize(m_authorNameLabel->text(), m_authorNameLabel->font(), 400).width() + 2, w / 2);
    m_authorNameLabel->setFrame(QRectF(left, kTop, nameWidth, kNameRow));
    qreal x = left + nameWidth + 6;
    m_vipLevelLabel->setFrame(QRectF(x, kTop + 2, 36, 14));
    const qreal badgeEnd = x + 36;
    m_topLabel->setFrame(QRectF(badgeEnd + m_topLeft, kTop, 50, kNameRow));
    x = m_topLabel->isHidden() ? (m_vipLevelLabel->isHidden() ? x : badgeEnd + 6) : badgeEnd + m_topLeft + 50;
    m_titleLabel->setFrame(QRectF(x, kTop, std::max<qreal>(w - x - m_margins.tail1, 0), kNameRow));
    const qreal textHeight = h - kSimpleCmtTextTop - 8 - kTimeRow - 10;
    m_cmtLabel->setFrame(QRectF(left, kSimpleCmtTextTop, textWidth(w), std::max<qreal>(textHeight, 0)));
    const qreal timeTop = h - 10 - kTimeRow;
    m_timeLabel->setFrame(QRectF(left, timeTop, 160, kTimeRow));
    m_replyCntLabel->setFrame(QRectF(w - m_margins.tail2 - 80, timeTop, 80, kTimeRow));
    const qreal hair = DetailLook::hairline();
    m_line->setFrame(QRectF(m_margins.line1, h - hair, w - m_margins.line1 - m_margins.line2, hair));
}
