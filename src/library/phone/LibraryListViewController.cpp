#include "library/phone/LibraryListViewController.h"

#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "library/phone/LibraryListViewModel.h"
#include "library/phone/LibraryNovelCollectionViewCell.h"
#include "library/phone/StoreFrontNavigation.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Dispatch.h"
#include "platform/MainClock.h"

#include <QPointer>

#include <chrono>

namespace {

const QString kCell = QStringLiteral("list_novel_cell");
const QString kLibraryListFooter = QStringLiteral("commend_footer");

} // namespace

LibraryListViewController *LibraryListViewController::instanceWithLibraryListType(quint64 libraryListType, qint64 typeId)
{
    return new LibraryListViewController(libraryListType, typeId);
}

LibraryListViewController::LibraryListViewController(quint64 libraryListType, qint64 typeId)
    : m_libraryListViewModel(std::make_shared<LibraryListViewModel>(libraryListType, typeId)),
      m_libraryListType(libraryListType)
{
}

LibraryListViewController::~LibraryListViewController()
{
    m_reloadSubscription.dispose();
    m_remoteSubscription.dispose();
}

void LibraryListViewController::viewDidLoad()
{
    LibrarySinglePagerViewController::viewDidLoad();
    m_collectionView = new QKCollectionView(QRectF(QPointF(), view()->frame().size()));
    m_collectionView->setBackgroundColor(Palette::screenGrey);
    m_collectionView->registerClass<LibraryNovelCollectionViewCell>(kCell);
    m_collectionView->registerSupplementaryClass<platform::CollectionReusableView>(
        platform::CollectionElementKind::sectionFooter, kLibraryListFooter);
    if (auto *flow = dynamic_cast<platform::CollectionViewFlowLayout *>(m_collectionView->collectionViewLayout())) {
        // A row draws a line along its top and its foot: rows one hairline over each other
        // show one line where two meet, not the two side by side.
        flow->setMinimumLineSpacing(-hairline());
        flow->setMinimumInteritemSpacing(0);
    }
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_collectionView->setEnableRefresh(true);
    QPointer<LibraryListViewController> self(this);
    m_collectionView->setWhenRefreshStart([self] {
        if (self)
            self->m_libraryListViewModel->reloadData();
    });
    view()->addSubview(m_collectionView);
    initSignal();
    using namespace std::chrono;
    platform::MainClock::after(
        duration_cast<nanoseconds>(duration<double>(kLoadDelaySeconds)),
        [self] {
            if (self)
                self->loadData();
        },
        this);
}

void LibraryListViewController::viewDidLayoutSubviews()
{
    LibrarySinglePagerViewController::viewDidLayoutSubviews();
    if (m_collectionView)
        m_collectionView->setFrame(QRectF(QPointF(), view()->frame().size()));
}

void LibraryListViewController::initSignal()
{
    // Further pages come from the rows themselves, never from the load-more footer.
    m_collectionView->setEnableLoadMore(false);
    QPointer<LibraryListViewController> self(this);
    m_reloadSubscription = m_libraryListViewModel->reloadSignal()
                               .subscribe([self](qint64 value) {
                                   platform::Dispatch::mainAsync(self, [self, value] {
                                       UIViewControllerHudTips::hud_hide(self);
                                       if (value < 0)
                                           return;
                                       self->m_collectionView->finishLoading();
                                       self->m_collectionView->finishLoadMore();
                                       self->m_collectionView->reloadData();
                                   });
                               })
                               .disposedWith(this);
    m_remoteSubscription = m_libraryListViewModel->reladFromRemoteSignal()
                               .subscribe([self](qint64 value) {
                                   platform::Dispatch::mainAsync(self, [self, value] {
                                       self->m_collectionView->finishLoading();
                                       if (value == 1)
                                           UIViewControllerHudTips::hud_show(self);
                                       else
                                           UIViewControllerHudTips::hud_hide(self);
                                   });
                               })
                               .disposedWith(this);
}

void LibraryListViewController::loadData()
{
    m_libraryListViewModel->loadData();
}

void LibraryListViewController::openNovel(qint64 novelId)
{
    StoreFrontNavigation::openNovel(novelId);
}

bool LibraryListViewController::triggersNextPage(int row, int count)
{
    return row >= count - kTriggerRows || count < kTriggerRows;
}

int LibraryListViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    return m_libraryListViewModel ? int(m_libraryListViewModel->list().size()) : 0;
}

platform::CollectionViewCell *LibraryListViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                                const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<LibraryNovelCollectionViewCell *>(collectionView->dequeueReusableCell(kCell, indexPath));
    const QVariantList list = m_libraryListViewModel->list();
    const int row = indexPath.item();
    cell->fillDate(list.value(row).toMap());
    if (!m_libraryListViewModel->loadedAll() && triggersNextPage(row, int(list.size()))) {
        // Not from inside the layout pass that asked for this row.
        QPointer<LibraryListViewController> self(this);
        platform::Dispatch::mainAsync(self, [self] { self->m_libraryListViewModel->loadNext(); });
    }
    return cell;
}

platform::CollectionReusableView *
LibraryListViewController::viewForSupplementaryElementOfKind(platform::CollectionView *collectionView, const QString &kind,
                                                             const platform::IndexPath &indexPath)
{
    return collectionView->dequeueReusableSupplementaryView(kind, kLibraryListFooter, indexPath);
}

QSizeF LibraryListViewController::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                         const platform::IndexPath &)
{
    return QSizeF(view()->frame().width(), kRowHeight);
}

QSizeF LibraryListViewController::referenceSizeForFooterInSection(platform::CollectionView *,
                                                                  platform::CollectionViewLayout *, int)
{
    return QSizeF(view()->frame().width(), 44);
}

platform::EdgeInsets LibraryListViewController::insetForSectionAtIndex(platform::CollectionView *,
                                                                       platform::CollectionViewLayout *, int)
{
    return platform::EdgeInsets{10, 0, 10, 0};
}

void LibraryListViewController::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<LibraryNovelCollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath));
    if (cell)
        openNovel(cell->novelId());
}
