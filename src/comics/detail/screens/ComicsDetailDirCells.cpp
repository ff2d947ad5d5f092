/*
 * Builds three table rows for a comic's chapters: the order header, a grid of chapter tiles inside
 * a single row, and a show-all line. The grid row takes its chapters through configCellData, which
 * also looks up the chapter last read, and then answers its inner collection view from that stored
 * list. Taps on tiles and on the order button leave through delegates, which may be null. Sizes
 * come from ChapterGrid and the column count fixed at construction, so tile width, content height
 * and shown lines agree.
 */
#include "comics/detail/screens/ComicsDetailDirCells.h"

#include "comics/detail/ComicsDetailTable.h"
#include "comics/reader/records/ComicsVisits.h"
#include "comics/reader/store/ComicsService.h"
#include "detail/kit/DetailLook.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "shell/LocaleService.h"

using ComicsDetailTable::ChapterGrid;

namespace {

const QString kTitleKey = QStringLiteral("chapterTitle");
const QString kPathKey = QStringLiteral("pathName");

} // namespace

// --- Grid row -------------------------------------------------------------------------------------

ComicsDetailDirContentTableViewCell::ComicsDetailDirContentTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent), m_colCount(ChapterGrid::columnsFor(platform::Screen::mainBounds().width()))
{
    setBackgroundColor(Qt::white);
    auto layout = std::make_unique<platform::CollectionViewFlowLayout>();
    // The frame set in layoutSubviews is exactly m_colCount tile widths, so a spacing above 0
    // would leave no room for the last tile of a line and push it down.
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    m_collectionView = new platform::CollectionView(QRectF(), std::move(layout));
    m_collectionView->setBackgroundColor(Qt::white);
    m_collectionView->registerClass<ComicsDetailDirContentCollectionViewCell>(
        ComicsDetailDirContentCollectionViewCell::reuseId);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    contentView()->addSubview(m_collectionView);
}

ComicsDetailDirContentTableViewCell::~ComicsDetailDirContentTableViewCell()
{
    m_delegate = nullptr;
    // The collection view sits in the content view and can outlive this part of the object, so its
    // bare pointers back to the row are cleared first.
    m_collectionView->setDataSource(nullptr);
    m_collectionView->setDelegate(nullptr);
}

void ComicsDetailDirContentTableViewCell::configCellData(const QVariantList &chapters, qint64 comicId)
{
    // An empty list is ignored: the chapters already shown stay and nothing is reloaded.
    if (chapters.isEmpty())
        return;
    m_dataArray = chapters;
    // The path has to be set before reloadData, because each tile is compared with it; without a
    // stored visit it stays as it was.
    if (const auto visit = ComicsService::sharedInstance().comicVisitsWithId(comicId))
        m_pathName = visit->chapterPath;
    m_collectionView->reloadData();
}

qreal ComicsDetailDirContentTableViewCell::getDefaultHeight() const
{
    return ChapterGrid::defaultHeight();
}

qreal ComicsDetailDirContentTableViewCell::getContentHeight()
{
    // m_height keeps the grid's height alone; the 20 added on return makes room for the 10 that
    // layoutSubviews leaves above the tiles.
    m_height = ChapterGrid::contentHeight(m_dataArray.size(), m_colCount);
    return m_height + 20;
}

int ComicsDetailDirContentTableViewCell::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_dataArray.size());
}

platform::CollectionViewCell *
ComicsDetailDirContentTableViewCell::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                            const platform::IndexPath &indexPath)
{
    auto *tile = static_cast<ComicsDetailDirContentCollectionViewCell *>(
        collectionView->dequeueReusableCell(ComicsDetailDirContentCollectionViewCell::reuseId, indexPath));
    if (indexPath.row < m_dataArray.size()) {
        const QVariantMap chapter = m_dataArray.at(indexPath.row).toMap();
        // Two empty paths would be equal, so without the first test a chapter lacking a path would
        // be marked when nothing has been read.
        tile->configCellData(chapter.value(kTitleKey).toString(),
                             !m_pathName.isEmpty() && m_pathName == chapter.value(kPathKey).toString());
    }
    return tile;
}

QSizeF ComicsDetailDirContentTableViewCell::sizeForItemAtIndexPath(platform::CollectionView *,
                                                                   platform::CollectionViewLayout *,
                                                                   const platform::IndexPath &)
{
    return {ChapterGrid::tileWidth(platform::Screen::mainBounds().width(), m_colCount), ChapterGrid::kLineHeight};
}

void ComicsDetailDirContentTableViewCell::didSelectItemAtIndexPath(platform::CollectionView *,
                                                                   const platform::IndexPath &indexPath)
{
    // With tiles disabled or a row outside the list, the remembered path stays unchanged too.
    if (!m_tilesEnabled || indexPath.row < 0 || indexPath.row >= m_dataArray.size())
        return;
    const QVariantMap chapter = m_dataArray.at(indexPath.row).toMap();
    // The mark moves only when the row is configured again, after reading.
    m_pathName = chapter.value(kPathKey).toString();
    if (m_delegate)
        m_delegate->comicsDetailDirContentTableViewCellDelegteTapCell(chapter);
}

void ComicsDetailDirContentTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    const qreal width = ChapterGrid::tileWidth(platform::Screen::mainBounds().width(), m_colCount) * m_colCount;
    // Whole lines only: a collapsed grid shows no part of its fourth line.
    const int lines = ChapterGrid::shownLines(frame().height(), m_dataArray.size(), m_colCount);
    // Centres the block of tiles: four tiles of 90 in a row 375 wide take 360 and start at 7.5.
    m_collectionView->setFrame(QRectF((frame().width() - width) / 2, 10, width, lines * ChapterGrid::kLineHeight));
}

// --- Header row -----------------------------------------------------------------------------------

ComicsDetailDirHeaderTableViewCell::ComicsDetailDirHeaderTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent)
{
    setBackgroundColor(Qt::white);
    addOrderParts(contentView(), this);
}

void ComicsDetailDirHeaderTableViewCell::orderChanged(bool isDesc)
{
    if (m_delegate)
        m_delegate->comicsDetailDirHeaderTableViewCellOrderByChange(isDesc);
}

void ComicsDetailDirHeaderTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    // The parts lie in the content view, which has just been given the row's bounds, so they are
    // laid out for the same size.
    layoutOrderParts(frame().width(), frame().height());
}

// --- Show-all row ---------------------------------------------------------------------------------

ComicsDetailDirFooterTableViewCell::ComicsDetailDirFooterTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent), m_titleLabel(DetailLook::label(13, Palette::textGrey))
{
    setBackgroundColor(Qt::white);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    // Set once here, since the row has no configuring method and its text does not depend on the
    // comic.
    m_titleLabel->setText(localText("查看全部章节"));
    contentView()->addSubview(m_titleLabel);
}

void ComicsDetailDirFooterTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    m_titleLabel->setFrame(bounds());
}
