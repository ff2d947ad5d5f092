#include "comics/download/ComicChapterGridPage.h"

#include "comics/detail/ComicsDetailTable.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "download/screens/DirBottomOprateView.h"
#include "foundation/lists/QKCollectionView.h"
#include "library/phone/LibraryCommendPagerFooterView.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Screen.h"

namespace {

const QString kHeaderId = QStringLiteral("ComicDirctoryCollectionReusableViewIdentifier");
const QString kFooterId = QStringLiteral("LibraryCommendPagerFooterViewIdentifier");
const QColor kFooterGrey(244, 244, 244);

} // namespace

ComicChapterGridPage::ComicChapterGridPage(std::shared_ptr<ComicsDetailModel> detailModel)
    : m_detailModel(std::move(detailModel))
{
}

ComicChapterGridPage::~ComicChapterGridPage()
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
    removeBottomBar();
}

void ComicChapterGridPage::removeBottomBar()
{
    delete m_bottomView.data();
}

QKCollectionView *ComicChapterGridPage::collectionView() const
{
    return m_collectionView.data();
}

platform::CollectionViewCell *ComicChapterGridPage::tileAt(int row) const
{
    return m_collectionView ? m_collectionView->cellForItemAtIndexPath(platform::IndexPath{1, row}) : nullptr;
}

void ComicChapterGridPage::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    addLeftBarPopButtonItem();
}

void ComicChapterGridPage::buildGrid(const QString &tileReuseId)
{
    m_tileReuseId = tileReuseId;
    m_colCount = ComicsDetailTable::ChapterGrid::columnsFor(platform::Screen::mainBounds().width());
    m_collectionView = new QKCollectionView(contentView()->bounds());
    m_collectionView->setBackgroundColor(Qt::white);
    m_collectionView->registerSupplementaryClass<ComicDirctoryCollectionReusableView>(
        platform::CollectionElementKind::sectionHeader, kHeaderId);
    m_collectionView->registerSupplementaryClass<LibraryCommendPagerFooterView>(platform::CollectionElementKind::sectionFooter,
                                                                               kFooterId);
    m_collectionView->setEnableRefresh(true);
    m_collectionView->setEnableLoadMore(false);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    contentView()->addSubview(m_collectionView);
    const QPointer<ComicChapterGridPage> self(this);
    m_collectionView->setWhenRefreshStart([self] {
        if (self)
            self->pulled();
    });
}

void ComicChapterGridPage::setBottomBar(DirBottomOprateViewModel *model)
{
    if (!model) {
        removeBottomBar();
    } else if (!m_bottomView) {
        m_bottomView = DirBottomOprateView::instanceWithViewModel(model);
        contentView()->addSubview(m_bottomView);
    }
    viewDidLayoutSubviews();
}

void ComicChapterGridPage::endPull()
{
    if (m_collectionView)
        m_collectionView->finishLoading();
}

void ComicChapterGridPage::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    if (!m_collectionView)
        return;
    m_colCount = ComicsDetailTable::ChapterGrid::columnsFor(platform::Screen::mainBounds().width());
    QRectF grid = contentView()->bounds();
    if (m_bottomView) {
        grid.setHeight(qMax<qreal>(0, grid.height() - DirBottomOprateView::kHeight));
        m_bottomView->setFrame(QRectF(0, grid.bottom(), grid.width(), DirBottomOprateView::kHeight));
    }
    if (m_collectionView->frame() != grid) {
        m_collectionView->setFrame(grid);
        m_collectionView->reloadData();
    }
}

int ComicChapterGridPage::numberOfSectionsInCollectionView(platform::CollectionView *)
{
    return 2;
}

int ComicChapterGridPage::numberOfItemsInSection(platform::CollectionView *, int section)
{
    return section == 1 ? chapterCount() : 0;
}

platform::CollectionViewCell *ComicChapterGridPage::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                           const platform::IndexPath &indexPath)
{
    platform::CollectionViewCell *cell = collectionView->dequeueReusableCell(m_tileReuseId, indexPath);
    if (cell && indexPath.section == 1 && indexPath.row >= 0 && indexPath.row < chapterCount())
        configureTile(cell, indexPath.row);
    return cell;
}

platform::CollectionReusableView *ComicChapterGridPage::viewForSupplementaryElementOfKind(
    platform::CollectionView *collectionView, const QString &kind, const platform::IndexPath &indexPath)
{
    if (kind == platform::CollectionElementKind::sectionHeader) {
        if (indexPath.section != 1)
            return nullptr;
        auto *header = static_cast<ComicDirctoryCollectionReusableView *>(
            collectionView->dequeueReusableSupplementaryView(kind, kHeaderId, indexPath));
        if (!header)
            return nullptr;
        m_headerView = header;
        header->setDelegate(this);
        header->setIsDesc(headerIsDesc());
        const QDateTime updated = m_detailModel ? m_detailModel->lastUpdateTime : QDateTime();
        header->conifgCellData(QStringLiteral("目录列表"), chapterCount(),
                               updated.isValid() ? updated.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")) : QString());
        return header;
    }
    auto *footer = static_cast<LibraryCommendPagerFooterView *>(
        collectionView->dequeueReusableSupplementaryView(kind, kFooterId, indexPath));
    if (footer)
        footer->configLineStyle(indexPath.section != 0, indexPath.section != 1, kFooterGrey);
    return footer;
}

QSizeF ComicChapterGridPage::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                    const platform::IndexPath &)
{
    return {ComicsDetailTable::ChapterGrid::tileWidth(platform::Screen::mainBounds().width(), m_colCount), kLineHeight};
}

QSizeF ComicChapterGridPage::referenceSizeForHeaderInSection(platform::CollectionView *, platform::CollectionViewLayout *,
                                                             int section)
{
    return section == 1 ? QSizeF(platform::Screen::mainBounds().width(), headerHeight()) : QSizeF();
}

QSizeF ComicChapterGridPage::referenceSizeForFooterInSection(platform::CollectionView *, platform::CollectionViewLayout *,
                                                             int section)
{
    const QRectF screen = platform::Screen::mainBounds();
    if (section == 0)
        return {screen.width(), 10};
    return {screen.width(), ComicDirectoryViewController::sectionFooterHeight(chapterCount(), m_colCount, screen.height())};
}

platform::EdgeInsets ComicChapterGridPage::insetForSectionAtIndex(platform::CollectionView *,
                                                                  platform::CollectionViewLayout *, int section)
{
    return section == 1 ? platform::EdgeInsets{10, 10, 10, 10} : platform::EdgeInsets{};
}

void ComicChapterGridPage::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    if (indexPath.section == 1 && indexPath.row >= 0 && indexPath.row < chapterCount())
        tappedTile(indexPath.row);
}
