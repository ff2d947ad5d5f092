#include "comments/screens/NovelCmtLongListCollectionViewCell.h"

#include "comments/model/BookLibCommentDetail.h"
#include "comments/phone/AddOneAnimation.h"
#include "comments/phone/CommentAuthorViews.h"
#include "comments/phone/CommentCellText.h"
#include "comments/phone/CommentLook.h"
#include "comments/phone/CommentTextView.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "platform/Label.h"

#include <QPointer>

using NSDictionaryExtension::floatForKey;
using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::stringForKey;

namespace {
constexpr qreal kTitleRow = 22;
constexpr qreal kStarsRow = 18;
constexpr qreal kButtonsRow = 34;
constexpr qreal kStarsWidth = 110;
constexpr qreal kFixedHeight = CommentAuthorViews::kBottom + kTitleRow + kStarsRow + 6 + 8 + kButtonsRow;

platform::AttributedString iconString(const IcomoonIcon &icon, qint64 count)
{
    const QString number = QStringLiteral("    %1").arg(count);
    platform::AttributedString text(icon.code() + number);
    platform::TextAttributes glyph;
    glyph.font = IcomoonIcon::iconFontWithSize(icon.size());
    glyph.foregroundColor = CommentLook::grey(153);
    platform::TextAttributes digits;
    digits.font = AppFont::hyQiHei(12);
    digits.foregroundColor = CommentLook::grey(153);
    text.addAttributes(0, int(icon.code().size()), glyph);
    text.addAttributes(int(icon.code().size()), int(number.size()), digits);
    return text;
}
} // namespace

NovelCmtLongListCollectionViewCell::NovelCmtLongListCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_author(std::make_unique<CommentAuthorViews>(contentView())),
      m_titleLabel(CommentLook::label(15, CommentLook::grey(34))),
      m_startView(new QKStarRatingView(QRectF(0, 0, kStarsWidth, 14))),
      m_contentLabel(new CommentTextView),
      m_commentButton(new platform::Label),
      m_favourButton(new platform::Label),
      m_addOneLabel(CommentLook::label(14, CommentLook::accent())),
      m_topLine(new platform::View),
      m_bottomLine(new platform::View)
{
    setBackgroundColor(Qt::white);
    m_startView->setIsEnableChange(false);
    m_commentButton->setUserInteractionEnabled(true);
    m_commentButton->addGestureRecognizer(
        new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { tapCmt(); }, m_commentButton));
    m_favourButton->setUserInteractionEnabled(true);
    m_favourButton->addGestureRecognizer(
        new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { tapFav(); }, m_favourButton));
    m_addOneLabel->setText(QStringLiteral("+1"));
    m_addOneLabel->setTextAlignment(Qt::AlignCenter);
    m_addOneLabel->setHidden(true);
    for (platform::View *line : {m_topLine, m_bottomLine})
        line->setBackgroundColor(CommentLook::grey(220));
    for (platform::View *view : std::initializer_list<platform::View *>{
             m_titleLabel, m_startView, m_contentLabel, m_commentButton, m_favourButton, m_addOneLabel, m_topLine,
             m_bottomLine})
        contentView()->addSubview(view);
    reset();
}

NovelCmtLongListCollectionViewCell::~NovelCmtLongListCollectionViewCell() = default;

QString NovelCmtLongListCollectionViewCell::excerpt(const QString &text)
{
    if (text.size() <= kExcerptLength)
        return text;
    return text.left(kExcerptLength) + QStringLiteral("...");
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
    m_author->reset();
    m_titleLabel->setText(QString());
    m_contentLabel->setAttributedText(platform::AttributedString());
    m_commentButton->setAttributedText(comment(0));
    m_favourButton->setAttributedText(thumberUp(0));
    m_startView->changeStarForegroundViewWithScore(0);
    m_commentId = 0;
    m_favCount = 0;
}

void NovelCmtLongListCollectionViewCell::prepareForReuse()
{
    platform::CollectionViewCell::prepareForReuse();
    reset();
}

void NovelCmtLongListCollectionViewCell::fillData(const QVariantMap &review)
{
    m_commentId = intForKey(review, QStringLiteral("commentId"));
    m_author->fill(review);
    // The card shows no VIP badge.
    m_author->vipLevelLabel()->setHidden(true);
    m_titleLabel->setText(CommentLook::localString(stringForKey(review, QStringLiteral("title"))));
    m_startView->changeStarForegroundViewWithScore(floatForKey(review, QStringLiteral("point")));
    const QDateTime time = BookLibCommentDetail::createDate(stringForKey(review, QStringLiteral("createTime")));
    m_author->setTime(time.isValid() ? CommentLook::listTime(time) : QString());
    m_favCount = intForKey(review, QStringLiteral("favCount"));
    m_commentButton->setAttributedText(comment(intForKey(review, QStringLiteral("replyNum"))));
    m_favourButton->setAttributedText(thumberUp(m_favCount));
    updateText(stringForKey(review, QStringLiteral("content")));
    setNeedsLayout();
}

void NovelCmtLongListCollectionViewCell::updateText(const QString &text)
{
    m_contentLabel->setAttributedText(text.isNull() ? platform::AttributedString()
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

void NovelCmtLongListCollectionViewCell::reSetAddOneLabelFrame()
{
    AddOneAnimation::place(m_addOneLabel, m_favourButton->frame(), frame().height());
}

void NovelCmtLongListCollectionViewCell::displayPlusLabel()
{
    reSetAddOneLabelFrame();
    m_favourButton->setAttributedText(thumberUp(m_favCount + 1));
    QPointer<NovelCmtLongListCollectionViewCell> self(this);
    AddOneAnimation::play(m_addOneLabel, [self] {
        if (self)
            self->reSetAddOneLabelFrame();
    });
}

qreal NovelCmtLongListCollectionViewCell::fittingHeight(qreal width) const
{
    return std::ceil(kFixedHeight + m_contentLabel->heightForWidth(CommentCellText::textWidth(width)));
}

void NovelCmtLongListCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    const qreal w = frame().width();
    const qreal h = frame().height();
    const qreal hair = CommentLook::hairline();
    m_topLine->setFrame(QRectF(0, 0, w, hair));
    m_bottomLine->setFrame(QRectF(0, h - hair, w, hair));
    m_author->layout(w);
    qreal y = CommentAuthorViews::kBottom;
    m_titleLabel->setFrame(QRectF(10, y, w - 20, kTitleRow));
    y += kTitleRow;
    m_startView->setFrame(QRectF(10, y + 2, kStarsWidth, 14));
    y += kStarsRow + 6;
    const qreal textHeight = std::max<qreal>(h - kFixedHeight, 0);
    m_contentLabel->setFrame(QRectF(10, y, CommentCellText::textWidth(w), textHeight));
    y += textHeight + 8;
    m_favourButton->setFrame(QRectF(w - 80, y, 70, kButtonsRow - 6));
    m_commentButton->setFrame(QRectF(w - 160, y, 70, kButtonsRow - 6));
    if (m_addOneLabel->isHidden())
        reSetAddOneLabelFrame();
}
