/*
 * Draws one review as a card, with its writer, stars and text, a box for the novel and two counted
 * buttons, in a phone or a tablet look fixed at construction. setUp makes the views of that look,
 * configWithComment fills them and asks for layout, and layoutSubviews places them, fitting the
 * text into the height left over. The buttons and the novel box report through myBtnPress, which
 * tells them apart by tag and hands the stored ids to the delegate. The like count lives in two
 * places, m_usefulCount and the button's title, and the difference between them marks a card
 * already liked.
 */
#include "comments/screens/WonderfulCmtCollectionViewCell.h"

#include "comments/model/BookLibCommentDetail.h"
#include "comments/phone/AddOneAnimation.h"
#include "comments/phone/CommentLook.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "foundation/widgets/ZRStarRatingView.h"
#include "library/records/BookLibNovel.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kCornerRadius = 5;
// Used twice, for drawing the text and for counting the lines that fit; the two must agree or the
// last line would be cut or left out.
constexpr qreal kContentLineSpacing = 5;
constexpr qreal kButtonWidth = 56;
constexpr qreal kIconWidth = 16;
const QColor kScoreColour(255, 160, 0);

// shownLikes reads the number back from this title, so it must stay plain digits with spaces
// around them. A form such as "1.2k" would be read as 0.
QString countTitle(qint64 count)
{
    return QStringLiteral("  %1").arg(count);
}

// The icon is a character of the icon font, drawn as text. Right alignment moves it up against the
// count button that starts at the label's right edge.
platform::Label *iconLabel(const IcomoonIcon &icon)
{
    auto *label = new platform::Label;
    label->setFont(IcomoonIcon::iconFontWithSize(icon.size()));
    label->setTextColor(Palette::textLight);
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setText(icon.code());
    return label;
}

// The tag is the press type that myBtnPress later reads from the sender.
platform::Button *countButton(int tag)
{
    auto *button = new platform::Button;
    // The count starts at the button's left edge, beside its icon; the title's two
    // leading spaces are the gap between them.
    button->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Left);
    button->setTitleFont(AppFont::hyQiHei(13));
    button->setTitleColor(Palette::textLight);
    button->setTitle(countTitle(0));
    button->setTag(tag);
    return button;
}

} // namespace

// Without a given look the device decides. The other constructor stores the look before it calls
// setUp, which branches on it.
WonderfulCmtCollectionViewCell::WonderfulCmtCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : WonderfulCmtCollectionViewCell(platform::Device::isTablet() ? Look::Tablet : Look::Phone, reuseIdentifier, parent)
{
}

WonderfulCmtCollectionViewCell::WonderfulCmtCollectionViewCell(Look look, const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent), m_look(look)
{
    setUp();
}

WonderfulCmtCollectionViewCell::~WonderfulCmtCollectionViewCell()
{
    // myBtnPress tests the delegate, so nothing is reported once destruction has begun.
    m_delegate = nullptr;
}

void WonderfulCmtCollectionViewCell::setUp()
{
    const bool tablet = m_look == Look::Tablet;
    platform::View *content = contentView();
    // The white background is added first and so lies behind everything else. Only the tablet look
    // has it; the phone card has no background view of its own.
    if (tablet) {
        m_bgImageView = new platform::View;
        m_bgImageView->setBackgroundColor(Qt::white);
        m_bgImageView->layer()->setCornerRadius(kCornerRadius);
        m_bgImageView->layer()->setMasksToBounds(true);
        content->addSubview(m_bgImageView);
    }
    m_iconImageView = new platform::ImageView;
    m_nameLabel = CommentLook::label(tablet ? 15 : 14, Palette::textDark);
    m_titleLabel = CommentLook::label(tablet ? 16 : 15, Palette::grey(34));
    m_contentLabel = CommentLook::label(13, Palette::textGrey, 0);
    m_replayBtn = countButton(ReviewPress);
    m_usefulBtn = countButton(LikePress);
    m_commentIconLabel = iconLabel(IcomoonIcon::commentsWithSize(13));
    m_favourIconLabel = iconLabel(IcomoonIcon::thumbsUpOWithSize(13));
    m_addOneLabel = CommentLook::label(14, CommentLook::accent());
    m_addOneLabel->setText(QStringLiteral("+1"));
    m_addOneLabel->setTextAlignment(Qt::AlignCenter);
    m_addOneLabel->layer()->setCornerRadius(kCornerRadius);
    m_addOneLabel->layer()->setMasksToBounds(true);
    m_iconImageView->layer()->setMasksToBounds(true);
    // The plus-one stays hidden until displayRowLabel plays it. It is left out of the list below
    // and added as the very last view, so that it floats above the buttons and the novel box.
    m_addOneLabel->setHidden(true);
    for (platform::View *view :
         std::initializer_list<platform::View *>{m_iconImageView, m_nameLabel, m_titleLabel, m_contentLabel,
                                                 m_commentIconLabel, m_replayBtn, m_favourIconLabel, m_usefulBtn})
        content->addSubview(view);
    // The looks use different star views, and only the phone shows a date. Later code must test
    // the pointer or the look before it touches one of these views.
    if (tablet) {
        m_pointView = new ZRStarRatingView(QRectF(0, 0, 90, 16), 5);
        m_pointView->setIsEnableChange(false);
        content->addSubview(m_pointView);
    } else {
        m_startView = new QKStarRatingView(QRectF(0, 0, 110, 14));
        m_startView->setIsEnableChange(false);
        m_startView->changeStarForegroundViewWithScore(0);
        m_timeLabel = CommentLook::label(12, Palette::textLight);
        m_timeLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        content->addSubview(m_startView);
        content->addSubview(m_timeLabel);
    }

    m_novelBGView = new platform::View;
    m_novelBGView->setBackgroundColor(tablet ? Palette::grey(246) : Palette::grey(245));
    m_novelBGView->layer()->setCornerRadius(kCornerRadius);
    m_novelBGView->layer()->setMasksToBounds(true);
    // The box is not a button, but with a tag it can go through myBtnPress like one.
    m_novelBGView->setTag(NovelPress);
    m_novelCoverImageView = new platform::ImageView;
    m_novelCoverImageView->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    m_novelNameLabel = CommentLook::label(tablet ? 14 : 12, Palette::textDark);
    m_novelCategoryLabel = CommentLook::label(12, Palette::grey(119));
    m_novelAuthorNameLabel = CommentLook::label(12, Palette::grey(119));
    for (platform::View *view : std::initializer_list<platform::View *>{m_novelCoverImageView, m_novelNameLabel,
                                                                        m_novelCategoryLabel, m_novelAuthorNameLabel})
        m_novelBGView->addSubview(view);
    // The presence of this label also tells layoutNovelBox to divide the box into four rows
    // instead of three.
    if (tablet) {
        m_tagsLabel = CommentLook::label(12, Palette::textLight);
        m_novelBGView->addSubview(m_tagsLabel);
    }
    content->addSubview(m_novelBGView);
    content->addSubview(m_addOneLabel);

    QPointer<WonderfulCmtCollectionViewCell> self(this);
    // These connections have the cell as context and end with it, so a plain this will do. The tap
    // callback below is an ordinary function without such a tie and therefore checks a QPointer.
    for (platform::Button *button : {m_replayBtn, m_usefulBtn})
        connect(button, &platform::Button::touchUpInside, this, [this](platform::Button *sender) { myBtnPress(sender); });
    m_novelBGView->setUserInteractionEnabled(true);
    m_novelBGView->addGestureRecognizer(new platform::TapGestureRecognizer(
        [self](platform::TapGestureRecognizer *) {
            if (self)
                self->myBtnPress(self->m_novelBGView);
        },
        m_novelBGView));
}

void WonderfulCmtCollectionViewCell::configWithComment(const BookLibCommentDetail &comment, const BookLibNovelDetail &novel)
{
    CommentLook::loadAvatar(m_iconImageView, comment.avatar());
    m_nameLabel->setText(localText(comment.displayName()));
    m_titleLabel->setText(localText(comment.title()));
    if (m_pointView)
        m_pointView->changeStarForegroundViewWithScore(comment.point());
    if (m_startView)
        m_startView->changeStarForegroundViewWithScore(comment.point());
    // Negative counts are shown as 0. Setting the like title and m_usefulCount to the same number
    // also lets a reused card take a like again.
    m_replayBtn->setTitle(countTitle(std::max(comment.replyNum(), 0)));
    m_usefulCount = std::max(comment.favCount(), 0);
    m_usefulBtn->setTitle(countTitle(m_usefulCount));

    const QString content = comment.content();
    // An empty review still has to overwrite the text of the card's previous review.
    if (content.isEmpty()) {
        m_contentLabel->setText(QString());
    } else {
        platform::TextAttributes attributes = attributeFontSize(13, Palette::textGrey);
        attributes.lineSpacing = kContentLineSpacing;
        m_contentLabel->setAttributedText(platform::AttributedString(localText(content), attributes));
    }

    CommentLook::loadCover(m_novelCoverImageView, novel.novelCover());
    const QString novelName = localText(novel.novelName());
    // The tablet shows the bare name. The phone adds the novel's score to it and cuts the review's
    // time to its first ten characters; a shorter string stays whole.
    if (m_look == Look::Tablet) {
        m_novelNameLabel->setText(novelName);
    } else {
        // A card is reused for other reviews: the date and the name are always replaced.
        m_timeLabel->setText(comment.createTime().left(10));
        if (novelName.isEmpty())
            m_novelNameLabel->setText(QString());
        else
            m_novelNameLabel->setAttributedText(attributedStringWithTitle(novelName, novel.point()));
    }
    m_novelCategoryLabel->setText(localText(QStringLiteral("作品类型: %1")).arg(novel.typeName()));
    // The author's name is kept as received, because the delegate gets it with every press; only
    // the fixed words of the label are converted. The row and the novel type, which are also
    // reported, are not set by this method.
    m_authorName = novel.authorName();
    m_novelAuthorNameLabel->setText(localText(QStringLiteral("作       者: %1")).arg(m_authorName));
    m_noverId = comment.novelId();
    m_commentId = comment.commentId();
    if (m_tagsLabel)
        m_tagsLabel->setText(tagsText(novel.tags()));
    // The height of the text and its number of lines depend on the new content and are worked out
    // in the layout pass.
    setNeedsLayout();
}

QString WonderfulCmtCollectionViewCell::tagsText(const QVariantList &tags)
{
    // Two tags A and B become "A / B"; the joined text is converted as a whole.
    QStringList names;
    for (const QVariant &tag : tags)
        names << tag.toString();
    return localText(names.join(QStringLiteral(" / ")));
}

platform::TextAttributes WonderfulCmtCollectionViewCell::attributeFontSize(qreal size, const QColor &textColor)
{
    platform::TextAttributes attributes;
    attributes.font = AppFont::hyQiHei(size);
    attributes.foregroundColor = textColor;
    return attributes;
}

platform::AttributedString WonderfulCmtCollectionViewCell::attributedStringWithTitle(const QString &title, double point)
{
    const QString name = localText(title);
    // A score of 0 or less counts as no score, and the name stands alone.
    if (point <= 0)
        return platform::AttributedString(name, attributeFontSize(12, Palette::textDark));
    // The score is rounded to one decimal, so 8.46 gives " 8.5". Both lengths are taken after
    // localText, since a conversion may change them. A name of 4 characters then has the range
    // from 0 with length 4, and the score the range from 4 with length 4.
    const QString score = localText(QStringLiteral(" %1").arg(point, 0, 'f', 1));
    platform::AttributedString text(name + score);
    text.addAttributes(0, int(name.size()), attributeFontSize(12, Palette::textDark));
    text.addAttributes(int(name.size()), int(score.size()), attributeFontSize(12, kScoreColour));
    return text;
}

qint64 WonderfulCmtCollectionViewCell::shownLikes() const
{
    // The title holds the count as the user sees it, including a played plus-one: "  13" gives 13.
    return m_usefulBtn->title().trimmed().toLongLong();
}

void WonderfulCmtCollectionViewCell::myBtnPress(platform::View *sender)
{
    if (!sender)
        return;
    const qint64 type = sender->tag();
    // A card that has played its plus-one takes no second like until it is filled again.
    if (type == LikePress && shownLikes() > m_usefulCount)
        return;
    if (m_delegate)
        m_delegate->WonderfulCmtCollectionViewCellDelegatePress(this, type, m_curRow, m_noverId, m_commentId, m_novelTypeId,
                                                                m_authorName);
}

void WonderfulCmtCollectionViewCell::ReSetAddOneLabelFrame()
{
    // The place is worked out from the like button's frame, so that frame has to be set first.
    AddOneAnimation::place(m_addOneLabel, m_usefulBtn->frame(), frame().height());
}

void WonderfulCmtCollectionViewCell::displayRowLabel()
{
    ReSetAddOneLabelFrame();
    // The title is built from the stored count, not from the one shown, so a second call still
    // gives 13 and not 14. m_usefulCount stays unchanged on purpose of the test in myBtnPress,
    // which needs the difference.
    m_usefulBtn->setTitle(countTitle(m_usefulCount + 1));
    QPointer<WonderfulCmtCollectionViewCell> self(this);
    // The end of the animation puts the label back for the next time, provided the card still
    // exists.
    AddOneAnimation::play(m_addOneLabel, [self] {
        if (self)
            self->ReSetAddOneLabelFrame();
    });
}

void WonderfulCmtCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    const qreal w = frame().width();
    const qreal h = frame().height();
    if (m_look == Look::Tablet)
        layoutTablet(w, h);
    else
        layoutPhone(w, h);
    // This comes after the layout of the look, which sets the like button's frame. A plus-one that
    // is visible keeps its place, so a layout pass does not pull it out of its movement.
    if (m_addOneLabel->isHidden())
        ReSetAddOneLabelFrame();
}

void WonderfulCmtCollectionViewCell::layoutPhone(qreal w, qreal h)
{
    m_iconImageView->setFrame(QRectF(10, 10, 36, 36));
    // Half of the 36 point side turns the picture into a circle.
    m_iconImageView->layer()->setCornerRadius(18);
    // The name gives up 110 points on the right to the date. On a card 320 wide it runs from 54 to
    // 210, where the date begins and goes on to 310.
    m_nameLabel->setFrame(QRectF(54, 10, w - 54 - 110, 18));
    m_timeLabel->setFrame(QRectF(w - 110, 10, 100, 18));
    m_startView->setFrame(QRectF(54, 32, m_startView->frame().width(), m_startView->frame().height()));
    m_titleLabel->setFrame(QRectF(10, 52, w - 20, 20));
    layoutLowerPart(w, h, {10, 76, 40, 62, 4, 40, 5});
}

void WonderfulCmtCollectionViewCell::layoutTablet(qreal w, qreal h)
{
    m_bgImageView->setFrame(QRectF(0, 0, w, h));
    m_iconImageView->setFrame(QRectF(15, 15, 40, 40));
    m_iconImageView->layer()->setCornerRadius(20);
    // The name starts at 65 and is w - 80 wide, so it ends 15 points before the right edge, the
    // same margin as on the left.
    m_nameLabel->setFrame(QRectF(65, 15, w - 80, 20));
    // The stars keep the size they were made with in setUp; only their position is set.
    m_pointView->setFrame(QRectF(65, 38, m_pointView->frame().width(), m_pointView->frame().height()));
    m_titleLabel->setFrame(QRectF(15, 64, w - 30, 22));
    layoutLowerPart(w, h, {15, 92, 42, 86, 10, 52, 6});
}

void WonderfulCmtCollectionViewCell::layoutLowerPart(qreal w, qreal h, const LowerPart &part)
{
    const qreal m = part.margin;
    // The lower part is built from the bottom up, and the text gets what remains. With h 240,
    // buttonsRow 40, box 62, boxGap 4 and textTop 76, bottom is 200, the box starts at 138 and the
    // text has 58 points. Extra height of the card therefore goes to the text alone.
    const qreal bottom = h - part.buttonsRow;
    placeContent(QRectF(m, part.textTop, w - 2 * m, bottom - part.box - part.boxGap - part.textTop));
    m_novelBGView->setFrame(QRectF(m, bottom - part.box, w - 2 * m, part.box));
    layoutNovelBox(m_novelBGView->bounds(), part.coverWidth);
    const qreal y = bottom + part.buttonsGap;
    // The reply button keeps 10 points from the like's glyph.
    m_usefulBtn->setFrame(QRectF(w - m - kButtonWidth, y, kButtonWidth, 30));
    m_favourIconLabel->setFrame(QRectF(w - m - kButtonWidth - kIconWidth, y, kIconWidth, 30));
    m_replayBtn->setFrame(QRectF(w - m - 10 - 2 * kButtonWidth - kIconWidth, y, kButtonWidth, 30));
    m_commentIconLabel->setFrame(QRectF(w - m - 10 - 2 * (kButtonWidth + kIconWidth), y, kIconWidth, 30));
}

void WonderfulCmtCollectionViewCell::layoutNovelBox(const QRectF &box, qreal coverWidth)
{
    const qreal inset = 6;
    const qreal coverHeight = box.height() - 2 * inset;
    // The cover is at most three quarters as wide as it is high. A box 62 high leaves a height of
    // 50, so a coverWidth of 40 is cut to 37.5 and the text starts at 51.5.
    m_novelCoverImageView->setFrame(QRectF(inset, inset, std::min(coverWidth, coverHeight * 0.75), coverHeight));
    const qreal x = inset + m_novelCoverImageView->frame().width() + 8;
    const qreal textWidth = std::max<qreal>(box.width() - x - inset, 0);
    // The rows share the cover's height evenly, so the text block begins and ends level with the
    // cover.
    const int rows = m_tagsLabel ? 4 : 3;
    const qreal row = coverHeight / rows;
    m_novelNameLabel->setFrame(QRectF(x, inset, textWidth, row));
    m_novelCategoryLabel->setFrame(QRectF(x, inset + row, textWidth, row));
    m_novelAuthorNameLabel->setFrame(QRectF(x, inset + 2 * row, textWidth, row));
    if (m_tagsLabel)
        m_tagsLabel->setFrame(QRectF(x, inset + 3 * row, textWidth, row));
}

void WonderfulCmtCollectionViewCell::placeContent(const QRectF &area)
{
    // As many whole lines as the area holds, the text from the top.
    const qreal line = QFontMetricsF(m_contentLabel->font()).height() + kContentLineSpacing;
    // The last line needs no spacing below it, so one spacing is added to the area before
    // dividing. With a font height of 15 and an area of 58, 63 / 20 gives 3 lines, which take 55
    // points. At least one line is asked for, however low the area is.
    const int lines = std::max(1, int(std::floor((area.height() + kContentLineSpacing) / line)));
    m_contentLabel->setNumberOfLines(lines);
    platform::TextMeasure::Options options;
    options.maximumLines = lines;
    options.truncateLastLine = true;
    const std::optional<platform::AttributedString> text = m_contentLabel->attributedText();
    // Measured with the same line limit as the label, and rounded up so that a fraction does not
    // cut the last line. A short review gets a label only as high as its text, which keeps it at
    // the top of the area; without attributed text the height is 0.
    const qreal height = text ? std::ceil(platform::TextMeasure::boundingSize(*text, area.width(), options).height()) : 0;
    m_contentLabel->setFrame(QRectF(area.x(), area.y(), area.width(), std::clamp<qreal>(height, 0, area.height())));
}
