#include "comments/screens/NovelCmtLongListCollectionViewCell.h"

#include "comments/model/BookLibCommentDetail.h"
#include "comments/model/CommentService.h"
#include "comments/phone/CommentAuthorViews.h"
#include "comments/phone/CommentCellText.h"
#include "comments/phone/CommentLook.h"
#include "comments/phone/CommentTextView.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "platform/Label.h"

using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::stringForKey;

namespace {
constexpr qreal kButtonsRow = 34;
constexpr qreal kFixedHeight = CommentAuthorViews::kBottom + ReviewRowCell::kTitleRow + ReviewRowCell::kStarsRow + 6 + 8
                               + kButtonsRow;

platform::AttributedString iconString(const IcomoonIcon &icon, qint64 count)
{
    const QString number = QStringLiteral("    %1").arg(count);
    platform::AttributedString text(icon.code() + number);
    platform::TextAttributes glyph;
    glyph.font = IcomoonIcon::iconFontWithSize(icon.size());
    glyph.foregroundColor = Palette::textLight;
    platform::TextAttributes digits;
    digits.font = AppFont::hyQiHei(12);
    digits.foregroundColor = Palette::textLight;
    text.addAttributes(0, int(icon.code().size()), glyph);
    text.addAttributes(int(icon.code().size()), int(number.size()), digits);
    return text;
}
} // namespace

NovelCmtLongListCollectionViewCell::NovelCmtLongListCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : ReviewRowCell(reuseIdentifier, kFixedHeight, parent),
      m_commentButton(new platform::Label),
      m_favourButton(new platform::Label),
      m_topLine(new platform::View),
      m_bottomLine(new platform::View)
{
    m_commentButton->setUserInteractionEnabled(true);
    m_commentButton->addGestureRecognizer(
        new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { tapCmt(); }, m_commentButton));
    m_favourButton->setUserInteractionEnabled(true);
    m_favourButton->addGestureRecognizer(
        new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { tapFav(); }, m_favourButton));
    for (platform::View *line : {m_topLine, m_bottomLine})
        line->setBackgroundColor(Palette::popupHint);
    for (platform::View *view : std::initializer_list<platform::View *>{
             titleLabel(), startView(), m_commentButton, m_favourButton, addOneLabel(), m_topLine, m_bottomLine})
        contentView()->addSubview(view);
    reset();
}

QString NovelCmtLongListCollectionViewCell::excerpt(const QString &text)
{
    if (text.size() <= kExcerptLength)
        return text;
    // An emoticon the cut would split is left out whole, never shown as half a code.
    return text.left(CommentService::cutOutsideEmoticons(text, kExcerptLength)) + QStringLiteral("...");
}

platform::AttributedString NovelCmtLongListCollectionViewCell::thumberUp(qint64 count)
{
    return iconString(IcomoonIcon::thumbsUpOWithSize(12), count);
}

platform::AttributedString NovelCmtLongListCollectionViewCell::comment(qint64 count)
{
    return iconString(IcomoonIcon::commentsWithSize(12), count);
}

void NovelCmtLongListCollectionViewCell::reset()
{
    ReviewRowCell::reset();
    m_commentButton->setAttributedText(comment(0));
    m_favourButton->setAttributedText(thumberUp(0));
    setCommentId(0);
    setLikeCount(0);
}

void NovelCmtLongListCollectionViewCell::fillData(const QVariantMap &review)
{
    setCommentId(intForKey(review, QStringLiteral("commentId")));
    authorViews().fill(review);
    // The card shows no VIP badge.
    authorViews().vipLevelLabel()->setHidden(true);
    fillTitleAndStars(review);
    const QDateTime time = BookLibCommentDetail::createDate(stringForKey(review, QStringLiteral("createTime")));
    authorViews().setTime(time.isValid() ? CommentLook::listTime(time) : QString());
    setLikeCount(intForKey(review, QStringLiteral("favCount")));
    m_commentButton->setAttributedText(comment(intForKey(review, QStringLiteral("replyNum"))));
    m_favourButton->setAttributedText(thumberUp(likeCount()));
    updateText(stringForKey(review, QStringLiteral("content")));
    setNeedsLayout();
}

void NovelCmtLongListCollectionViewCell::updateText(const QString &text)
{
    contentLabel()->setAttributedText(text.isNull() ? platform::AttributedString()
                                                    : CommentCellText::detailText(excerpt(text), 0));
}

void NovelCmtLongListCollectionViewCell::tapFav()
{
    if (m_delegate)
        m_delegate->novelCmtLongListCollectionViewCell(this, LikeTap);
}

void NovelCmtLongListCollectionViewCell::tapCmt()
{
    if (m_delegate)
        m_delegate->novelCmtLongListCollectionViewCell(this, CommentTap);
}

QRectF NovelCmtLongListCollectionViewCell::likeFrame() const
{
    return m_favourButton->frame();
}

void NovelCmtLongListCollectionViewCell::showLikes(qint64 count)
{
    m_favourButton->setAttributedText(thumberUp(count));
}

void NovelCmtLongListCollectionViewCell::layoutRow(qreal w, qreal h)
{
    const qreal hair = hairline();
    m_topLine->setFrame(QRectF(0, 0, w, hair));
    m_bottomLine->setFrame(QRectF(0, h - hair, w, hair));
    qreal y = layoutHead(w) + 6;
    const qreal textHeight = this->textHeight(h);
    contentLabel()->setFrame(QRectF(10, y, CommentCellText::textWidth(w), textHeight));
    y += textHeight + 8;
    m_favourButton->setFrame(QRectF(w - 80, y, 70, kButtonsRow - 6));
    m_commentButton->setFrame(QRectF(w - 160, y, 70, kButtonsRow - 6));
}
