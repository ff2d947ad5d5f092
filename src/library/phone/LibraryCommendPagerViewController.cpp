#include "library/phone/LibraryCommendPagerViewController.h"

#include "foundation/lists/QKCollectionView.h"
#include "library/phone/AudioCommendCollectionViewCell.h"
#include "library/phone/CommendTileCell.h"
#include "library/phone/LibraryCommendNavCollectionViewCell.h"
#include "library/phone/LibraryCommendPagerViewModel.h"
#include "library/phone/StoreFrontNavigation.h"
#include "library/phone/TopPushCollectionReusableView.h"
#include "platform/Device.h"
#include "platform/Dispatch.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

namespace {

const QString kNovelCell = QStringLiteral("novel_cell");
const QString kAlbumCell = QStringLiteral("AudioCommendCollectionViewCell");
const QString kComicCell = QStringLiteral("commend_comic_cell");
const QString kNavCell = QStringLiteral("commend_nav_cell");

} // namespace

LibraryCommendPagerViewController *LibraryCommendPagerViewController::instance()
{
    auto viewModel = std::make_shared<LibraryCommendPagerViewModel>();
    auto *page = new LibraryCommendPagerViewController(viewModel);
    viewModel->loadData();
    return page;
}

LibraryCommendPagerViewController::LibraryCommendPagerViewController(std::shared_ptr<LibraryCommendPagerViewModel> viewModel)
    : CommendCollectionPage(QString::fromUtf8(kAnalyticsPageName), QStringLiteral("top_push_header")),
      m_viewModel(std::move(viewModel))
{
}

LibraryCommendPagerViewController::~LibraryCommendPagerViewController()
{
    m_subscription.dispose();
}

void LibraryCommendPagerViewController::viewDidLoad()
{
    CommendCollectionPage::viewDidLoad();
    collectionView()->registerClass<CommendNovelCollectionViewCell>(kNovelCell);
    collectionView()->registerClass<AudioCommendCollectionViewCell>(kAlbumCell);
    collectionView()->registerClass<CommendComicCollectionViewCell>(kComicCell);
    collectionView()->registerClass<LibraryCommendNavCollectionViewCell>(kNavCell);
    QPointer<LibraryCommendPagerViewController> self(this);
    m_subscription = m_viewModel->reloadSignal()
                         .subscribe([self](qint64 value) {
                             if (!self)
                                 return;
                             self->endLoadingIndicators();
                             // Banners (0) and failures (-1) leave the sections: the
                             // carousel reloads itself.
                             if (value >= 1 && value <= 5)
                                 platform::Dispatch::mainAsync(self, [self] { self->collectionView()->reloadData(); });
                         })
                         .disposedWith(this);
}

bool LibraryCommendPagerViewController::nothingToShow() const
{
    return m_viewModel->topPushList().isEmpty() && m_viewModel->lastestPushList().isEmpty()
           && m_viewModel->hotPushList().isEmpty() && m_viewModel->specialPushList().isEmpty()
           && m_viewModel->goodComicList().isEmpty();
}

void LibraryCommendPagerViewController::reloadFromNetwork()
{
    m_viewModel->reloadData();
}

QVariantList LibraryCommendPagerViewController::listOf(int section) const
{
    switch (section) {
    case 1: return m_viewModel->hotPushList();
    case 2: return m_viewModel->lastestPushList();
    case 3: return m_viewModel->specialPushList();
    case 4: return m_viewModel->audioList();
    case 5: return m_viewModel->goodComicList();
    default: return {};
    }
}

int LibraryCommendPagerViewController::itemCount(int section) const
{
    return section == 0 ? 6 : int(listOf(section).size());
}

QSizeF LibraryCommendPagerViewController::itemSize(int section) const
{
    const qreal width = platform::Device::screenSize().width();
    switch (section) {
    case 0: return QSizeF((width - 50) / 6, 65);
    case 1:
    case 2: return tileSize(4, 60);
    case 3: return tileSize(3, 60);
    case 4: {
        const qreal w = (width - 30) / 2;
        return QSizeF(w, w * 186 / 350 + 40);
    }
    default: return tileSize(3, 40);
    }
}

QString LibraryCommendPagerViewController::sectionTitle(int section) const
{
    switch (section) {
    case 1: return localText("人气风向标(更新稳定有特点)");
    case 2: return localText("最近有意思的新书");
    case 3: return localText(QStringLiteral("专题推荐(%1)").arg(m_viewModel->specialTitle()));
    case 4: return localText("有声轻小说/电台");
    case 5: return localText("精彩漫画推荐");
    default: return {};
    }
}

std::function<void()> LibraryCommendPagerViewController::moreAction(int section)
{
    if (section == 4)
        return &openAlbumList;
    if (section == 5)
        return &openComicList;
    return {};
}

void LibraryCommendPagerViewController::bindCarousel(TopPushCollectionReusableView *header)
{
    header->bindViewModel(m_viewModel);
}

void LibraryCommendPagerViewController::openComic(qint64 comicId)
{
    StoreFrontNavigation::openComic(comicId);
}

void LibraryCommendPagerViewController::openNavViewController(qint64 row)
{
    using namespace StoreFrontNavigation;
    switch (row) {
    case 0: return openNamed(HubScreenNames::channelPage, {{QStringLiteral("metaType"), 0}});
    case 1: return openAlbumList();
    case 2: return openComicList();
    case 3: return openNamed(HubScreenNames::channelPage, {{QStringLiteral("metaType"), 1}});
    case 4: return openNamed(HubScreenNames::channelPage, {{QStringLiteral("metaType"), 2}});
    case 5: return openNamed(HubScreenNames::categoryPage);
    default: return openEmptyPage();
    }
}

void LibraryCommendPagerViewController::openComicList()
{
    StoreFrontNavigation::openNamed(HubScreenNames::comicList);
}

void LibraryCommendPagerViewController::openAlbumList()
{
    StoreFrontNavigation::openNamed(HubScreenNames::albumList);
}

platform::CollectionViewCell *LibraryCommendPagerViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                                        const platform::IndexPath &indexPath)
{
    const int section = indexPath.section;
    const int row = indexPath.item();
    if (section == 0) {
        auto *cell = static_cast<LibraryCommendNavCollectionViewCell *>(
            collectionView->dequeueReusableCell(kNavCell, indexPath));
        cell->configCellDataWithType(row);
        return cell;
    }
    const QVariantList list = listOf(section);
    const QVariantMap item = row < list.size() ? list.at(row).toMap() : QVariantMap();
    if (section == 4) {
        auto *cell = static_cast<AudioCommendCollectionViewCell *>(collectionView->dequeueReusableCell(kAlbumCell, indexPath));
        if (!item.isEmpty())
            cell->bindAlbum(item);
        return cell;
    }
    if (section == 5) {
        auto *cell = static_cast<CommendComicCollectionViewCell *>(collectionView->dequeueReusableCell(kComicCell, indexPath));
        cell->fillDate(item);
        return cell;
    }
    auto *cell = static_cast<CommendNovelCollectionViewCell *>(collectionView->dequeueReusableCell(kNovelCell, indexPath));
    cell->fillDate(item);
    return cell;
}

void LibraryCommendPagerViewController::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                                 const platform::IndexPath &indexPath)
{
    platform::CollectionViewCell *cell = collectionView->cellForItemAtIndexPath(indexPath);
    switch (indexPath.section) {
    case 0: openNavViewController(indexPath.item()); return;
    case 4:
        if (auto *album = dynamic_cast<AudioCommendCollectionViewCell *>(cell))
            AppService::toOpenAlbumWithNovelId(0, album->albumId(), {});
        return;
    case 5:
        if (auto *comic = dynamic_cast<CommendComicCollectionViewCell *>(cell))
            AppService::toOpenComicDetailWithComicId(comic->comicId());
        return;
    default:
        if (auto *novel = dynamic_cast<CommendNovelCollectionViewCell *>(cell))
            StoreFrontNavigation::openNovel(novel->novelId());
        return;
    }
}
