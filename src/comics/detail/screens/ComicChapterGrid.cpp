/*
 * Draws the chapter tiles, the order header and the two-section grid page that subclasses
 * complete. Once a subclass has called buildGrid, the collection view asks this page for
 * everything through the data source and delegate methods, and the virtual chapterCount,
 * configureTile, headerIsDesc and tappedTile supply what differs. Section 0 has no tiles and gives
 * only a thin footer; section 1 holds the header, the tiles and the filling footer. A press on the
 * order button goes from myBtnPress through orderChanged to the header's delegate, which is the
 * page.
 */
#include "comics/detail/screens/ComicChapterGrid.h"

#include "comics/detail/ComicsChapterTile.h"
#include "comics/detail/ComicsDetailTable.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "detail/kit/DetailLook.h"
#include "foundation/lists/LibraryCommendPagerFooterView.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Button.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "shell/LocaleService.h"

namespace {

const QString kGridHeaderId = QStringLiteral("ComicDirctoryCollectionReusableViewIdentifier");
const QString kGridFooterId = QStringLiteral("LibraryCommendPagerFooterViewIdentifier");

// Clipping has to be on for the corner radius to cut the background. The radius depends on the
// tile's height, so layoutSubviews sets it and not this function.
void roundChapterTile(platform::View *view)
{
    view->layer()->setMasksToBounds(true);
    view->layer()->setBorderWidth(hairline());
    view->layer()->setBorderColor(ComicsChapterTile::borderColor());
}

} // namespace

// --- Tile -----------------------------------------------------------------------------------------

ComicsDetailDirContentCollectionViewCell::ComicsDetailDirContentCollectionViewCell(const QString &reuseIdentifier,
                                                                                   QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_titleLabel(DetailLook::label(13, Palette::textGrey)),
      m_normalBGView(new platform::View),
      m_selectedBGView(new platform::View)
{
    m_normalBGView->setBackgroundColor(Qt::white);
    m_selectedBGView->setBackgroundColor(ComicsChapterTile::markColor());
    roundChapterTile(m_normalBGView);
    roundChapterTile(m_selectedBGView);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    contentView()->addSubview(m_normalBGView);
    contentView()->addSubview(m_selectedBGView);
    contentView()->addSubview(m_titleLabel);
    // Runs the setup once with an empty title, so that only one of the two backgrounds shows
    // before a chapter is set.
    configCellData(QString(), false);
}

void ComicsDetailDirContentCollectionViewCell::configCellData(const QString &title, bool isSelected)
{
    configCellData(title, isSelected, false);
    // The three-argument form may have painted this background in the selected colour, while here
    // a marked chapter takes the mark colour. The line must come after that call, which would
    // otherwise undo it.
    m_selectedBGView->setBackgroundColor(ComicsChapterTile::markColor());
}

void ComicsDetailDirContentCollectionViewCell::configCellData(const QString &title, bool isSelected, bool isDownloaded)
{
    using ComicsChapterTile::State;
    const State state = ComicsChapterTile::state(isSelected, isDownloaded);
    m_titleLabel->setText(localText(ComicsChapterTile::shownTitle(title)));
    m_titleLabel->setTextColor(ComicsChapterTile::titleColor(state));
    // The two tests are opposites, so exactly one background shows in every state and a reused
    // tile loses its former look.
    m_normalBGView->setHidden(state != State::Plain);
    m_selectedBGView->setHidden(state == State::Plain);
    m_selectedBGView->setBackgroundColor(state == State::Selected ? ComicsChapterTile::selectedColor()
                                                                  : ComicsChapterTile::markColor());
}

void ComicsDetailDirContentCollectionViewCell::layoutSubviews()
{
    const QRectF box = bounds();
    contentView()->setFrame(box);
    // A little air between neighbouring tiles, each with fully rounded ends.
    const QRectF tile = box.adjusted(4, 5, -4, -5);
    for (platform::View *background : {m_normalBGView, m_selectedBGView}) {
        background->setFrame(tile);
        // Half the height gives the round ends: a cell 40 high leaves a tile of 40 - 5 - 5 = 30
        // and a radius of 15.
        background->layer()->setCornerRadius(tile.height() / 2);
    }
    m_titleLabel->setFrame(tile);
}

// --- Order header ---------------------------------------------------------------------------------

void ComicChapterOrderHeader::addOrderParts(platform::View *host, QObject *context)
{
    m_titleLabel = DetailLook::label(15, Palette::textDark);
    m_timeLabel = DetailLook::label(12, Palette::textLight);
    m_descLabel = DetailLook::label(12, Palette::textGrey);
    m_iconLabel = DetailLook::label(12, Palette::textGrey);
    m_orderButton = new platform::Button;
    m_iconLabel->setFont(IcomoonIcon::iconFontWithSize(14));
    m_descLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The header class is no QObject and the lambda holds a bare this, so the connection is tied
    // to context and ends when that object goes.
    QObject::connect(m_orderButton, &platform::Button::touchUpInside, context, [this] { myBtnPress(); });
    // The button is added last and so lies over the word and the arrow, taking the taps on them.
    for (platform::View *part :
         std::initializer_list<platform::View *>{m_titleLabel, m_timeLabel, m_descLabel, m_iconLabel, m_orderButton})
        host->addSubview(part);
    m_titleLabel->setText(localText(QStringLiteral("目录列表")));
    showOrder(m_isDesc);
}

void ComicChapterOrderHeader::conifgCellData(const QString &title, qint64 totalChaps, const QString &timeLabelText)
{
    m_titleLabel->setText(localText(title));
    // With 12 chapters and an empty date the text is 共12话 and a trailing space.
    m_timeLabel->setText(localText(QStringLiteral("共%1话 %2").arg(totalChaps).arg(timeLabelText)));
}

void ComicChapterOrderHeader::showOrder(bool isDesc)
{
    m_isDesc = isDesc;
    m_iconLabel->setText(m_isDesc ? QStringLiteral("\ue097") : QStringLiteral("\ue096"));
    m_descLabel->setText(localText(m_isDesc ? QStringLiteral("正序") : QStringLiteral("倒序")));
}

void ComicChapterOrderHeader::myBtnPress()
{
    // The look turns first, so the listener is told the new order and finds isDesc() already
    // agreeing with it.
    showOrder(!m_isDesc);
    orderChanged(m_isDesc);
}

void ComicChapterOrderHeader::layoutOrderParts(qreal width, qreal height) const
{
    m_titleLabel->setFrame(QRectF(15, 0, 80, height));
    // The title side takes 95 and the button side 90: at width 375 the time label gets 190, and
    // below 185 it gets 0 instead of a negative width.
    m_timeLabel->setFrame(QRectF(95, 0, qMax<qreal>(0, width - 95 - 90), height));
    m_descLabel->setFrame(QRectF(width - 85, 0, 50, height));
    m_iconLabel->setFrame(QRectF(width - 32, 0, 20, height));
    m_orderButton->setFrame(QRectF(width - 90, 0, 90, height));
}

ComicDirctoryCollectionReusableView::ComicDirctoryCollectionReusableView(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionReusableView(reuseIdentifier, parent)
{
    setBackgroundColor(Qt::white);
    addOrderParts(this, this);
}

void ComicDirctoryCollectionReusableView::orderChanged(bool isDesc)
{
    // Until a delegate is set, a change of order is shown but reported to nobody.
    if (m_delegate)
        m_delegate->comicDirctoryCollectionReusableViewDelegateOrderByChange(isDesc);
}

void ComicDirctoryCollectionReusableView::layoutSubviews()
{
    platform::CollectionReusableView::layoutSubviews();
    layoutOrderParts(bounds().width(), bounds().height());
}

// --- Grid page ------------------------------------------------------------------------------------

ComicChapterGrid::ComicChapterGrid(std::shared_ptr<ComicsDetailModel> detailModel) : m_detailModel(std::move(detailModel))
{
}

ComicChapterGrid::~ComicChapterGrid()
{
    // Ends the subscriptions kept in the protected list, so that none of them calls into a page
    // that is gone.
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
}

qreal ComicChapterGrid::sectionFooterHeight(qint64 chapterCount, int colCount, qreal screenHeight)
{
    // Each row takes 60 and the rest 74: 40 chapters in 4 columns on a screen 800 high need 10 *
    // 60 + 74 = 674 and leave 126, while 60 chapters need 974 and get the minimum of 10. No
    // chapters count as one row, and a column count of 0 is taken as 1 to keep the division valid.
    const qint64 rows = chapterCount > 0 ? chapterCount / qMax(1, colCount) : 1;
    return qMax<qreal>(10, screenHeight - (qreal(rows) * (kLineHeight + 20) + 74));
}

QKCollectionView *ComicChapterGrid::collectionView() const
{
    // Null before buildGrid and again once the widget is destroyed, since the member is a
    // QPointer.
    return m_collectionView.data();
}

platform::CollectionViewCell *ComicChapterGrid::tileAt(int row) const
{
    return m_collectionView ? m_collectionView->cellForItemAtIndexPath(platform::IndexPath{1, row}) : nullptr;
}

void ComicChapterGrid::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    addLeftBarPopButtonItem();
}

void ComicChapterGrid::buildGrid(const QString &tileReuseId)
{
    // The id is kept for cellForItemAtIndexPath. Only the header and footer classes are registered
    // below, so the tile class has to be registered under this id separately, before a tile is
    // dequeued.
    m_tileReuseId = tileReuseId;
    m_colCount = ComicsDetailTable::ChapterGrid::columnsFor(platform::Screen::mainBounds().width());
    m_collectionView = new QKCollectionView(contentView()->bounds());
    m_collectionView->setBackgroundColor(Qt::white);
    m_collectionView->registerSupplementaryClass<ComicDirctoryCollectionReusableView>(
        platform::CollectionElementKind::sectionHeader, kGridHeaderId);
    m_collectionView->registerSupplementaryClass<LibraryCommendPagerFooterView>(
        platform::CollectionElementKind::sectionFooter, kGridFooterId);
    m_collectionView->setEnableRefresh(true);
    m_collectionView->setEnableLoadMore(false);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    contentView()->addSubview(m_collectionView);
    // The widget keeps the refresh callback, so it holds a QPointer and does nothing once the page
    // is gone.
    const QPointer<ComicChapterGrid> self(this);
    m_collectionView->setWhenRefreshStart([self] {
        if (self)
            self->pulled();
    });
}

void ComicChapterGrid::endPull()
{
    if (m_collectionView)
        m_collectionView->finishLoading();
}

QRectF ComicChapterGrid::gridFrame()
{
    return contentView()->bounds();
}

void ComicChapterGrid::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    // Layout can run before the subclass has called buildGrid.
    if (!m_collectionView)
        return;
    m_colCount = ComicsDetailTable::ChapterGrid::columnsFor(platform::Screen::mainBounds().width());
    const QRectF grid = gridFrame();
    // Reloads only when the frame really changes, so that the sizes are asked for again; reloading
    // without the test would set up the tiles anew on every layout pass.
    if (m_collectionView->frame() != grid) {
        m_collectionView->setFrame(grid);
        m_collectionView->reloadData();
    }
}

int ComicChapterGrid::numberOfSectionsInCollectionView(platform::CollectionView *)
{
    return 2;
}

int ComicChapterGrid::numberOfItemsInSection(platform::CollectionView *, int section)
{
    return section == 1 ? chapterCount() : 0;
}

platform::CollectionViewCell *ComicChapterGrid::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                       const platform::IndexPath &indexPath)
{
    platform::CollectionViewCell *cell = collectionView->dequeueReusableCell(m_tileReuseId, indexPath);
    // A row beyond the current count gets its cell back unconfigured, so configureTile is not
    // handed an index outside the list.
    if (cell && indexPath.section == 1 && indexPath.row >= 0 && indexPath.row < chapterCount())
        configureTile(cell, indexPath.row);
    return cell;
}

platform::CollectionReusableView *ComicChapterGrid::viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                                      const QString &kind,
                                                                                      const platform::IndexPath &indexPath)
{
    if (kind == platform::CollectionElementKind::sectionHeader) {
        if (indexPath.section != 1)
            return nullptr;
        // The grid hands back its one header on every reload; the order it shows is the page's.
        auto *header = static_cast<ComicDirctoryCollectionReusableView *>(
            collectionView->dequeueReusableSupplementaryView(kind, kGridHeaderId, indexPath));
        if (!header)
            return nullptr;
        m_headerView = header;
        header->setDelegate(this);
        // This goes through showOrder and does not call the delegate, otherwise a reload would
        // look like a tap on the order button.
        header->setIsDesc(headerIsDesc());
        const QDateTime updated = m_detailModel ? m_detailModel->lastUpdateTime : QDateTime();
        header->conifgCellData(QStringLiteral("目录列表"), chapterCount(),
                               updated.isValid() ? updated.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")) : QString());
        return header;
    }
    auto *footer = static_cast<LibraryCommendPagerFooterView *>(
        collectionView->dequeueReusableSupplementaryView(kind, kGridFooterId, indexPath));
    // The first footer draws its lower line, just over the tiles; the last its upper one, just under them.
    if (footer)
        footer->configLineStyle(indexPath.section == 0, indexPath.section == 1, Palette::pageGrey);
    return footer;
}

QSizeF ComicChapterGrid::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                const platform::IndexPath &)
{
    return {ComicsDetailTable::ChapterGrid::tileWidth(platform::Screen::mainBounds().width(), m_colCount), kLineHeight};
}

QSizeF ComicChapterGrid::referenceSizeForHeaderInSection(platform::CollectionView *, platform::CollectionViewLayout *,
                                                         int section)
{
    return section == 1 ? QSizeF(platform::Screen::mainBounds().width(), headerHeight()) : QSizeF();
}

QSizeF ComicChapterGrid::referenceSizeForFooterInSection(platform::CollectionView *, platform::CollectionViewLayout *,
                                                         int section)
{
    const QRectF screen = platform::Screen::mainBounds();
    if (section == 0)
        return {screen.width(), 10};
    return {screen.width(), sectionFooterHeight(chapterCount(), m_colCount, screen.height())};
}

platform::EdgeInsets ComicChapterGrid::insetForSectionAtIndex(platform::CollectionView *, platform::CollectionViewLayout *,
                                                              int section)
{
    return section == 1 ? platform::EdgeInsets{10, 10, 10, 10} : platform::EdgeInsets{};
}

void ComicChapterGrid::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    // The range check drops a tap on a row the list no longer has, so tappedTile can rely on a
    // valid index.
    if (indexPath.section == 1 && indexPath.row >= 0 && indexPath.row < chapterCount())
        tappedTile(indexPath.row);
}
