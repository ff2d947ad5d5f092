#include "library/phone/LibrarySelectionCommendPagerViewController.h"

#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "library/phone/CommendTileCell.h"
#include "library/phone/LibrarySelectionCommendPagerViewModel.h"
#include "library/phone/StoreFrontNavigation.h"
#include "library/phone/TopPushCollectionReusableView.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

namespace {
const QString kSelectionCommendNovelCell = QStringLiteral("novel_cell");
}

LibrarySelectionCommendPagerViewController *LibrarySelectionCommendPagerViewController::instance()
{
    auto viewModel = std::make_shared<LibrarySelectionCommendPagerViewModel>();
    auto *page = new LibrarySelectionCommendPagerViewController(viewModel);
    viewModel->loadData();
    return page;
}

LibrarySelectionCommendPagerViewController::LibrarySelectionCommendPagerViewController(
    std::shared_ptr<LibrarySelectionCommendPagerViewModel> viewModel)
    : CommendCollectionPage(QString::fromUtf8(kAnalyticsPageName), QStringLiteral("vip_top_push_header")),
      m_viewModel(std::move(viewModel))
{
}

LibrarySelectionCommendPagerViewController::~LibrarySelectionCommendPagerViewController()
{
    m_subscription.dispose();
}

void LibrarySelectionCommendPagerViewController::viewDidLoad()
{
    CommendCollectionPage::viewDidLoad();
    collectionView()->registerClass<CommendNovelCollectionViewCell>(kSelectionCommendNovelCell);
    QPointer<LibrarySelectionCommendPagerViewController> self(this);
    m_subscription = m_viewModel->reloadSignal()
                         .subscribe([self](qint64 value) {
                             if (!self)
                                 return;
                             UIViewControllerHudTips::hud_hide(self);
                             // A novel list (1 to 3) redraws its own section alone; the
                             // banners and a failure redraw the page.
                             if (value >= 1 && value <= 3)
                                 self->collectionView()->reloadSections({int(value)});
                             else
                                 self->collectionView()->reloadData();
                             self->collectionView()->finishLoading();
                         })
                         .disposedWith(this);
}

bool LibrarySelectionCommendPagerViewController::nothingToShow() const
{
    return m_viewModel->vipHotPushList().isEmpty() && m_viewModel->vipLastestPushList().isEmpty()
           && m_viewModel->vipFinishPushList().isEmpty() && m_viewModel->vipTopPushhomePushList().isEmpty();
}

void LibrarySelectionCommendPagerViewController::reloadFromNetwork()
{
    m_viewModel->reloadData();
}

QVariantList LibrarySelectionCommendPagerViewController::listOf(int section) const
{
    switch (section) {
    case 1: return m_viewModel->vipHotPushList();
    case 2: return m_viewModel->vipLastestPushList();
    case 3: return m_viewModel->vipFinishPushList();
    default: return {};
    }
}

QSizeF LibrarySelectionCommendPagerViewController::itemSize(int section) const
{
    return section == 3 ? tileSize(3, 60) : tileSize(4, 60);
}

QString LibrarySelectionCommendPagerViewController::sectionTitle(int section) const
{
    switch (section) {
    case 1: return localText("重点推荐作品");
    case 2: return localText("本期热销新书");
    case 3: return localText("完结作品推荐");
    default: return {};
    }
}

void LibrarySelectionCommendPagerViewController::bindCarousel(TopPushCollectionReusableView *header)
{
    header->bindSelectionViewModel(m_viewModel);
}

void LibrarySelectionCommendPagerViewController::openComic(qint64 comicId)
{
    Q_UNUSED(comicId)
    StoreFrontNavigation::openNamed(HubScreenNames::comicList);
}

platform::CollectionViewCell *
LibrarySelectionCommendPagerViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                   const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<CommendNovelCollectionViewCell *>(
        collectionView->dequeueReusableCell(kSelectionCommendNovelCell, indexPath));
    const QVariantList list = listOf(indexPath.section);
    if (indexPath.item() < list.size())
        cell->fillDate(list.at(indexPath.item()).toMap());
    return cell;
}

void LibrarySelectionCommendPagerViewController::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                                          const platform::IndexPath &indexPath)
{
    if (auto *novel = dynamic_cast<CommendNovelCollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath)))
        StoreFrontNavigation::openNovel(novel->novelId());
}
