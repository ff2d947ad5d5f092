/*
 * Builds, fills and lays out the shared rows of a detail page. A cell creates its fixed views in
 * the constructor, takes its content through a config call and places its views in layoutSubviews.
 * The two introduction cells measure the text their label already holds, so they must be filled
 * before fittingHeight is asked. The works and recommendation cells also create one child view per
 * item when filled. Taps on works, recommended tiles and the comment total leave through a
 * delegate pointer that the cells test for null and do not delete.
 */
#include "detail/kit/MediaDetailCells.h"

#include "audio/AlbumRecords.h"
#include "audio/MediaDetailTable.h"
#include "detail/kit/DetailLook.h"
#include "detail/kit/NovelDetailInfoNovelTableViewCell.h"
#include "detail/kit/NovelDetailRecommandView.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/PageDotsView.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "shell/LocaleService.h"

#include <QFontMetricsF>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>

using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::stringForKey;

namespace {

constexpr qreal kSide = 15;
constexpr qreal kAllCommentsRadius = 15;
// The work lines give up this same width while the notice is shown, so the two do not overlap.
constexpr qreal kNoticeWidth = 130;

// The height of the text as the label draws it, so that the label holds its text exactly
// (a taller label would centre it, leaving bands above and below).
qreal textHeight(const platform::Label *label, qreal width)
{
    // An empty text counts as no height at all, which lets the author cell drop the space below a
    // missing introduction.
    if (label->text().isEmpty())
        return 0;
    // The attributed text is measured first because it carries the line spacing; measuring the
    // plain text with the label's font would leave that spacing out and give too small a height.
    if (const auto attributed = label->attributedText())
        return std::ceil(platform::TextMeasure::boundingSize(*attributed, width).height());
    return std::ceil(platform::TextMeasure::boundingSize(label->text(), label->font(), width).height());
}

constexpr qreal kIntroLineSpacing = 5;

} // namespace

// --- Introduction -------------------------------------------------------------------------

MediaDetailIntroduceTableViewCell::MediaDetailIntroduceTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_introLabel(DetailLook::label(13, Palette::textGrey, 0)),
      m_lineImageView(new platform::View)
{
    setBackgroundColor(Qt::white);
    m_lineImageView->setBackgroundColor(DetailLook::lineColor());
    contentView()->addSubview(m_introLabel);
    contentView()->addSubview(m_lineImageView);
}

// Replaces the text with its compacted, localised form. Font and colour are read back from the
// label, so the look chosen in the constructor carries over into the attributed text, which adds
// only the line spacing.
void MediaDetailIntroduceTableViewCell::configCellData(const QString &intro)
{
    platform::TextAttributes attributes;
    attributes.font = m_introLabel->font();
    attributes.foregroundColor = m_introLabel->textColor();
    attributes.lineSpacing = kIntroLineSpacing;
    m_introLabel->setAttributedText(platform::AttributedString(localText(MediaDetailTable::compactedText(intro)), attributes));
    setNeedsLayout();
}

// The 20 is the 10 points above the label in layoutSubviews and another 10 below it. On a width of
// 375 the text wraps at 345; a text 60 high there gives a row of 80.
qreal MediaDetailIntroduceTableViewCell::fittingHeight(qreal width) const
{
    return textHeight(m_introLabel, width - 2 * kSide) + 20;
}

void MediaDetailIntroduceTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_introLabel->setFrame(QRectF(kSide, 10, w - 2 * kSide, textHeight(m_introLabel, w - 2 * kSide)));
    // The line parts the text from the plain title row above it, which draws none; the
    // novel page's title row draws its own, and that page hides this one.
    m_lineImageView->setFrame(QRectF(0, 0, w, hairline()));
}

// --- Author ---------------------------------------------------------------------------------

namespace {

constexpr qreal kAvatarTop = 15;
constexpr qreal kAvatarSide = 60;
// 15 + 60 + 8 puts the name at 83.
constexpr qreal kAuthorNameTop = kAvatarTop + kAvatarSide + 8;
constexpr qreal kAuthorNameHeight = 22;
// 83 + 22 + 8 puts the introduction at 113, which is also the whole row height when there is no
// introduction.
constexpr qreal kAuthorIntroTop = kAuthorNameTop + kAuthorNameHeight + 8;
// The introduction spans the screen but for 10 points on either side, its lines centred
// under the centred name.
constexpr qreal kAuthorIntroSide = 10;

} // namespace

MediaDetailAuthorInfoTableViewCell::MediaDetailAuthorInfoTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_avatarImageView(new platform::ImageView),
      m_nameLabel(DetailLook::label(14, Palette::textDark)),
      m_introLabel(DetailLook::label(13, Palette::textGrey, 0))
{
    setBackgroundColor(Qt::white);
    // A radius of half the side, 30 of 60, makes the square picture a circle.
    DetailLook::roundAvatar(m_avatarImageView, kAvatarSide / 2);
    m_avatarImageView->setImage(DetailLook::avatarPlaceholder());
    m_nameLabel->setTextAlignment(Qt::AlignCenter);
    m_introLabel->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (platform::View *view : std::initializer_list<platform::View *>{m_avatarImageView, m_nameLabel, m_introLabel})
        contentView()->addSubview(view);
}

void MediaDetailAuthorInfoTableViewCell::configCellData(const QString &avatar, const QString &, const QString &authorName,
                                                        const QString &authorIntro)
{
    // An empty avatar starts no load, so the view keeps the picture it has, at first the
    // placeholder set in the constructor.
    if (!avatar.isEmpty())
        CoverImageLoader::load(m_avatarImageView, avatar, DetailLook::avatarPlaceholder());
    m_nameLabel->setText(localText(authorName));
    platform::TextAttributes attributes;
    attributes.font = m_introLabel->font();
    attributes.foregroundColor = m_introLabel->textColor();
    attributes.lineSpacing = kIntroLineSpacing;
    m_introLabel->setAttributedText(
        platform::AttributedString(localText(MediaDetailTable::compactedText(authorIntro)), attributes));
    setNeedsLayout();
}

// The 12 points below the introduction are added only when there is one: a text 40 high gives 113
// + 40 + 12 = 165, an empty one 113.
qreal MediaDetailAuthorInfoTableViewCell::fittingHeight(qreal width) const
{
    const qreal intro = textHeight(m_introLabel, width - 2 * kAuthorIntroSide);
    return kAuthorIntroTop + intro + (intro > 0 ? 12 : 0);
}

void MediaDetailAuthorInfoTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_avatarImageView->setFrame(QRectF((w - kAvatarSide) / 2, kAvatarTop, kAvatarSide, kAvatarSide));
    m_nameLabel->setFrame(QRectF(kSide, kAuthorNameTop, w - 2 * kSide, kAuthorNameHeight));
    // This must stay the width that fittingHeight measures with; otherwise the lines would break
    // elsewhere and the text would no longer match the row height.
    const qreal introWidth = w - 2 * kAuthorIntroSide;
    m_introLabel->setFrame(QRectF(kAuthorIntroSide, kAuthorIntroTop, introWidth, textHeight(m_introLabel, introWidth)));
}

// --- Author's works -----------------------------------------------------------------------

MediaDetailAuthorNovelsTableViewCell::MediaDetailAuthorNovelsTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_titleLabel(DetailLook::label(14, Palette::textDark)),
      m_copyrightTextView(new platform::View),
      m_copyrightLabel1(DetailLook::label(11, Palette::textLight)),
      m_copyrightLabel2(DetailLook::label(11, Palette::textLight))
{
    setBackgroundColor(Qt::white);
    m_titleLabel->setText(localText("作品集："));
    m_copyrightLabel1->setText(localText("未经网站或授权方许可"));
    m_copyrightLabel2->setText(localText("请勿转载"));
    for (platform::Label *line : {m_copyrightLabel1, m_copyrightLabel2}) {
        line->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_copyrightTextView->addSubview(line);
    }
    contentView()->addSubview(m_titleLabel);
    contentView()->addSubview(m_copyrightTextView);
}

// Rebuilds the work lines from the list: the old rows are deleted, then each item gets a row whose
// label shows the name and reports the tap. The list itself is kept because getHeight counts its
// entries.
void MediaDetailAuthorNovelsTableViewCell::configCellData(const QVariantList &works, qint64 type)
{
    m_works = works;
    m_type = type;
    // Only the rows are deleted here. The labels were obtained from those rows, so their list is
    // just emptied, and it has to be emptied together with the rows to keep both lists in step for
    // layoutSubviews.
    qDeleteAll(m_workLines);
    m_workLines.clear();
    m_workLabels.clear();
    // Albums and comics name their id and title fields differently; any type other than 1 and 3 is
    // read with the novel keys.
    const char *idKey = type == 1 ? "albumId" : type == 3 ? "comicId" : "novelId";
    const char *nameKey = type == 1 ? "name" : type == 3 ? "comicName" : "novelName";
    for (int i = 0; i < works.size(); ++i) {
        const QVariantMap item = works.at(i).toMap();
        NovelDetailInfoNovelTableViewCell *row = NovelDetailInfoNovelTableViewCell::instance();
        const QString name = stringForKey(item, QLatin1String(nameKey));
        row->setNovelId(intForKey(item, QLatin1String(idKey)));
        row->setNovelName(name);
        platform::Label *line = row->novelLabel();
        line->setText(localText(name));
        line->setUserInteractionEnabled(true);
        // The item is captured by value, so the tap hands the delegate the same map this line was
        // built from without looking it up by index again.
        line->addGestureRecognizer(new platform::TapGestureRecognizer(
            [this, item, i](auto *) {
                Log::info(QStringLiteral("------ author works row = %1").arg(i));
                if (m_delegate)
                    m_delegate->mediaDetailAuthorNovelsTableViewCellItemSelect(item);
            },
            line));
        contentView()->addSubview(row);
        m_workLines.append(row);
        m_workLabels.append(line);
    }
    setNeedsLayout();
}

// Needs a new layout because the work lines widen by the notice's 130 points once it is hidden,
// and narrow again when it returns.
void MediaDetailAuthorNovelsTableViewCell::setCopyRightInfoHide(bool hide)
{
    m_copyrightTextView->setHidden(hide);
    setNeedsLayout();
}

// The minimum of 170 holds for up to six works, since 20 * 6 + 39 is 159; from seven on the list
// decides, with 179 for seven.
qreal MediaDetailAuthorNovelsTableViewCell::getHeight() const
{
    return std::max<qreal>(170, 20 * qreal(m_works.size()) + 39);
}

void MediaDetailAuthorNovelsTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_titleLabel->setFrame(QRectF(kSide, 8, w - 2 * kSide, 22));
    // The notice stands in the bottom right corner beside the work lines, which the
    // cell's height (20 points a work) leaves no room under.
    const qreal shownNotice = m_copyrightTextView->isHidden() ? 0 : kNoticeWidth;
    // On a width of 375 a line is 345 wide without the notice and 215 with it. The first line
    // starts at 32, just under the title, which ends at 30.
    for (int i = 0; i < m_workLabels.size(); ++i)
        m_workLines.at(i)->setFrame(QRectF(kSide, 32 + NovelDetailInfoNovelTableViewCell::kHeight * i,
                                           w - 2 * kSide - shownNotice, NovelDetailInfoNovelTableViewCell::kHeight));
    // Measured from the bottom edge: 36 points for two lines of 18, with 8 points left below them.
    m_copyrightTextView->setFrame(QRectF(w - kSide - kNoticeWidth, frame().height() - 44, kNoticeWidth, 36));
    m_copyrightLabel1->setFrame(QRectF(0, 0, kNoticeWidth, 18));
    m_copyrightLabel2->setFrame(QRectF(0, 18, kNoticeWidth, 18));
}

// --- Recommendations ----------------------------------------------------------------------

namespace {

constexpr qreal kStripTop = 10;
constexpr qreal kPageControlHeight = 20;
constexpr qreal kTileGap = 20;
// 9 items at 3 a page make 3 pages. Both the strip's content width and the last page a drag or
// wheel can reach follow from this.
constexpr int kPages = MediaDetailRecommendTableViewCell::kMaxItems / MediaDetailRecommendTableViewCell::kPerPage;

// The strip comes to rest on whole pages. Its tiles take no touches of their own: a
// drag that starts on a tile turns the page, a vertical one moves the page around the
// strip as well, and a tap goes to the tile under the finger.
class RecommendPager : public platform::ScrollView {
public:
    std::function<void(const QPointF &)> tapped;

    bool shouldRecognizeSimultaneously() const override { return true; }

    // The page to rest on after a drag from `startPage`: a fifth of a page is enough to
    // turn to the next one in the drag's direction.
    int pageAfterDrag(int startPage) const
    {
        // Before the first layout the width may be 0, and the divisions below need a real one.
        const qreal width = frame().width();
        if (width <= 0)
            return 0;
        const qreal moved = contentOffset().x() - startPage * width;
        int page = int(std::lround(contentOffset().x() / width));
        // Applies only when rounding has left the drag on its start page. On a page 355 wide the
        // threshold is 71: from page 0, an offset of 80 rounds to 0 and is then moved on to 1,
        // while 60 falls back to 0. A drag past the half has already been rounded to the next page
        // and must not be counted twice.
        if (page == startPage && std::abs(moved) > width / 5)
            page += moved > 0 ? 1 : -1;
        return std::clamp(page, 0, kPages - 1);
    }
    void showPage(int page, bool animated) { setContentOffset(QPointF(page * frame().width(), 0), animated); }

protected:
    void tapAt(const QPointF &contentPoint) override
    {
        if (tapped)
            tapped(contentPoint);
    }
    void wheelEvent(QWheelEvent *event) override
    {
        // The page scrolls on under a vertical wheel; a sideways one turns a page.
        const int dx = event->angleDelta().x();
        // Ignoring the event lets Qt offer it to the parent widget, which is how a vertical wheel
        // gets past the strip. A zero width is turned away here too, before it is divided by.
        if (dx == 0 || frame().width() <= 0) {
            event->ignore();
            return;
        }
        // Steps from the page nearest to the current offset; a negative delta goes forward, a
        // positive one back, and the clamp stops at the first and last page.
        const int page = int(std::lround(contentOffset().x() / frame().width()));
        showPage(std::clamp(page + (dx < 0 ? 1 : -1), 0, kPages - 1), true);
        event->accept();
    }
};

} // namespace

// Reads the screen width once and derives the cell height from it, which relies on m_screenWidth
// being declared before m_height. Strip and tiles keep these measures even if the cell is later
// given another width.
MediaDetailRecommendTableViewCell::MediaDetailRecommendTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_screenWidth(platform::Screen::mainBounds().width()),
      m_height(cellHeight(m_screenWidth)),
      m_scrollView(new RecommendPager),
      m_pageControl(new PageDotsView),
      m_lineImageView(new platform::View)
{
    setBackgroundColor(Qt::white);
    m_lineImageView->setBackgroundColor(DetailLook::lineColor());
    // Holds until configRecommendList sets the number of pages the items really fill.
    m_pageControl->setNumberOfPages(kPages);
    // Three pages wide whatever the number of tiles.
    m_scrollView->setContentSize(QSizeF(kPages * pageWidth(m_screenWidth), 0));
    m_scrollView->setShowsVerticalScrollIndicator(false);

    // The member has the base type because RecommendPager is local to this source; the cast is
    // valid since the constructor has just created that very object.
    auto *pager = static_cast<RecommendPager *>(m_scrollView);
    // The point and the tile frames are both in the strip's content coordinates, so they compare
    // directly at any scroll offset. A tap in the gap between two tiles hits none and does
    // nothing.
    pager->tapped = [this](const QPointF &point) {
        for (int i = 0; i < m_tiles.size(); ++i) {
            if (m_tiles.at(i)->frame().contains(point))
                return m_tiles.at(i)->tap();
        }
    };
    // Shared by the two handlers below: the start of a drag writes the page it left from, and its
    // end reads it to tell the direction and the distance moved. Both lambdas hold it, so it lives
    // as long as the connections.
    auto startPage = std::make_shared<int>(0);
    connect(m_scrollView, &platform::ScrollView::willBeginDragging, this, [pager, startPage] {
        const qreal width = pager->frame().width();
        *startPage = width > 0 ? int(std::lround(pager->contentOffset().x() / width)) : 0;
    });
    connect(m_scrollView, &platform::ScrollView::didEndDragging, this, [this, pager, startPage](bool) {
        // Queued: the release starts its own deceleration after this signal, and the move
        // to the page must end that deceleration, not be ended by it.
        const int page = pager->pageAfterDrag(*startPage);
        platform::Dispatch::mainAsync(this, [pager, page] { pager->showPage(page, true); });
    });
    connect(m_scrollView, &platform::ScrollView::contentOffsetChanged, this, [this](QPointF offset) {
        // The control follows once the strip rests on a page.
        const qreal width = m_scrollView->frame().width();
        // Without the dragging test the dots could change while the finger still passes over a
        // page boundary.
        if (width <= 0 || m_scrollView->isDragging())
            return;
        const qreal pages = offset.x() / width;
        // The tolerance is a thousandth of a page, about 0.36 points on a page 355 wide, so an
        // animation that ends with a small rounding error still counts as resting.
        if (std::abs(pages - std::round(pages)) < 0.001)
            m_pageControl->setCurrentPage(qint64(std::round(pages)));
    });

    contentView()->addSubview(m_scrollView);
    contentView()->addSubview(m_pageControl);
    contentView()->addSubview(m_lineImageView);
}

qreal MediaDetailRecommendTableViewCell::pageWidth(qreal screenWidth)
{
    return screenWidth - 20;
}

qreal MediaDetailRecommendTableViewCell::tileWidth(qreal screenWidth)
{
    // On a screen 375 wide: 355 for the page less two gaps of 20, divided by three, gives tiles of
    // 105.
    return (screenWidth - 20 - 2 * kTileGap) / kPerPage;
}

qreal MediaDetailRecommendTableViewCell::tileHeight(qreal screenWidth)
{
    return tileWidth(screenWidth) * 150 / 92;
}

qreal MediaDetailRecommendTableViewCell::cellHeight(qreal screenWidth)
{
    // Matches layoutSubviews from top to bottom: 10 above the strip, the tile, then 20 for the
    // page control. At 375 the tile is about 171 high and the cell about 201.
    return tileHeight(screenWidth) + kStripTop + kPageControlHeight;
}

QRectF MediaDetailRecommendTableViewCell::tileFrame(int index, qreal screenWidth)
{
    // Three tiles 20 apart fill a page exactly.
    const qreal width = tileWidth(screenWidth);
    // The remainder gives the column and the quotient the page. At 375, item 4 is column 1 of page
    // 1: 125 * 1 + 355 * 1 = 480.
    return QRectF((width + kTileGap) * (index % kPerPage) + pageWidth(screenWidth) * (index / kPerPage), 0, width,
                  tileHeight(screenWidth));
}

qint64 MediaDetailRecommendTableViewCell::pageCount(qint64 items)
{
    // Rounds up, so a partly filled page counts: 4 items give 2 pages, 9 give 3 and 0 gives 0.
    return (items + kPerPage - 1) / kPerPage;
}

// The first list that is not empty stays for the life of the cell; later calls return at once.
// This keeps the tiles and the items index for index, which the taps depend on.
void MediaDetailRecommendTableViewCell::configRecommendList(const QVariantList &items, qint64 type)
{
    if (!m_items.isEmpty() || items.isEmpty())
        return;
    // Items past the ninth are dropped, as the strip has no page to hold them; a shorter list is
    // taken whole.
    m_items = items.mid(0, kMaxItems);
    for (int i = 0; i < m_items.size(); ++i) {
        const QVariantMap item = m_items.at(i).toMap();
        auto *tile = new NovelDetailRecommandView;
        if (type == 1)
            tile->fillAlbum(Album::build(item));
        else if (type == 3)
            tile->fillComics(item);
        else
            tile->fillDate(item);
        // The block keeps only the index, and tapCell looks the item up in m_items, filled in the
        // same order as the tiles.
        tile->setTapCellBlock([this, i](qint64) { tapCell(i); });
        tile->setFrame(tileFrame(i, m_screenWidth));
        m_scrollView->addContentSubview(tile);
        m_tiles.append(tile);
    }
    m_scrollView->setContentOffset(QPointF(0, 0));
    // The dots now count the filled pages: with 4 items there are 2 of them.
    m_pageControl->setNumberOfPages(pageCount(m_items.size()));
    m_pageControl->setCurrentPage(0);
}

void MediaDetailRecommendTableViewCell::tapCell(int index)
{
    if (index >= 0 && index < m_items.size() && m_delegate)
        m_delegate->mediaDetailRecommendTableViewCellItemTap(m_items.at(index).toMap());
}

void MediaDetailRecommendTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    // The strip's width equals the page width used for its content size and tile frames. Paging
    // divides offsets by this frame width, so changing one alone would make the pages come to rest
    // between tiles.
    m_scrollView->setFrame(QRectF(10, kStripTop, pageWidth(m_screenWidth), tileHeight(m_screenWidth)));
    m_pageControl->setFrame(QRectF(0, kStripTop + tileHeight(m_screenWidth), w, kPageControlHeight));
    m_lineImageView->setFrame(QRectF(0, frame().height() - hairline(), w, hairline()));
}

// --- Comment total and no-comment tip ---------------------------------------------------------

MediaDetailCmtBottomTableViewCell::MediaDetailCmtBottomTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent), m_button(new platform::Button)
{
    setBackgroundColor(Qt::white);
    m_button->setTitleFont(AppFont::hyQiHei(12));
    m_button->setTitleColor(Palette::textLight);
    m_button->setBackgroundColor(QColor(247, 247, 247));
    m_button->layer()->setBorderWidth(hairline());
    m_button->layer()->setBorderColor(QColor(204, 204, 204));
    m_button->layer()->setCornerRadius(kAllCommentsRadius);
    connect(m_button, &platform::Button::touchUpInside, this, [this] {
        if (m_delegate)
            m_delegate->mediaDetailCmtBottomTableViewCellAllCmtBtnPress();
    });
    contentView()->addSubview(m_button);
}

void MediaDetailCmtBottomTableViewCell::configCellData(qint64 total)
{
    m_button->setTitle(localText(QStringLiteral("全部%1条评论").arg(total)));
}

void MediaDetailCmtBottomTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    // A pill as high as twice its radius, centred, wide enough for the longest total.
    const qreal height = 2 * kAllCommentsRadius;
    const qreal textWidth = QFontMetricsF(m_button->titleFont()).horizontalAdvance(m_button->title());
    // Takes the title with 20 points on either side, but at least 150 and at most the row less its
    // margins. A title 80 wide gives 150, one 130 wide gives 170.
    const qreal width = std::min(std::max<qreal>(150, std::ceil(textWidth) + 40), frame().width() - 2 * kSide);
    m_button->setFrame(QRectF((frame().width() - width) / 2, (frame().height() - height) / 2, width, height));
}

MediaDetailNoCmtTipTableViewCell::MediaDetailNoCmtTipTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_tipLabel(DetailLook::label(13, Palette::greyF(0.5))),
      m_descLabel(DetailLook::label(13, DetailLook::orange()))
{
    setBackgroundColor(Qt::white);
    m_tipLabel->setTextAlignment(Qt::AlignCenter);
    m_descLabel->setTextAlignment(Qt::AlignCenter);
    m_tipLabel->setText(localText("- 没人评论，好伤心 55555 -"));
    contentView()->addSubview(m_tipLabel);
    contentView()->addSubview(m_descLabel);
}

void MediaDetailNoCmtTipTableViewCell::configTipDesc(qint64 type)
{
    m_descLabel->setText(localText(type == 1 ? "发表书评吧" : "发表简评吧"));
}

// Both lines sit at fixed heights, 45 to 69 and 75 to 99, so the row has to be at least 99 high to
// show them whole.
void MediaDetailNoCmtTipTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_tipLabel->setFrame(QRectF(0, 45, w, 24));
    m_descLabel->setFrame(QRectF(0, 75, w, 24));
}
