#include "social/user/UserTabPages.h"

#include "comments/model/BookLibCommentDetail.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "foundation/lists/ListDecorations.h"
#include "foundation/values/UIColorExtension.h"
#include "library/phone/AlbumTileCell.h"
#include "library/phone/CommendTileCell.h"
#include "library/records/BookLibNovel.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "shell/AppService.h"
#include "social/user/UserTabModels.h"

namespace {
const QString kFeedCell = QStringLiteral("UICollectionViewCell");
const QString kAlbumCell = QStringLiteral("AudioCommendCollectionViewCell");
const QString kNovelCell = QStringLiteral("novel_cell");
const QColor kGreyBackground(240, 240, 240);
} // namespace

// ---- the page base ---------------------------------------------------------------------

qreal UserTabPage::screenWidth()
{
    return platform::Screen::mainBounds().width();
}

void UserTabPage::viewDidLoad()
{
    auto *layout = new platform::CollectionViewFlowLayout;
    layout->setMinimumLineSpacing(10);
    m_collectionView = new RecognizeSimultaneousCollectionView(view()->bounds(),
                                                               std::unique_ptr<platform::CollectionViewLayout>(layout), view());
    m_collectionView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_collectionView->registerSupplementaryClass<NavCollectionReusableView>(platform::CollectionElementKind::sectionHeader,
                                                                            kHeaderIdentifier);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    setMainContentView(m_collectionView);
    BaseSingleScrollPagerViewController::viewDidLoad();
    // The outer page owns the vertical scrolling until it hands it over.
    m_collectionView->setShowsVerticalScrollIndicator(false);
    setUpGrid();
    m_collectionView->reloadData();
}

platform::EdgeInsets UserTabPage::insetForSectionAtIndex(platform::CollectionView *, platform::CollectionViewLayout *, int)
{
    return sectionInset();
}

platform::CollectionReusableView *UserTabPage::viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                              const QString &kind,
                                                                              const platform::IndexPath &indexPath)
{
    if (kind != platform::CollectionElementKind::sectionHeader || !hasTopBand() || indexPath.section != 0)
        return nullptr;
    auto *header = static_cast<NavCollectionReusableView *>(
        collectionView->dequeueReusableSupplementaryView(kind, kHeaderIdentifier, indexPath));
    header->hideTopLine(true);
    header->fillTips(std::nullopt);
    return header;
}

QSizeF UserTabPage::referenceSizeForHeaderInSection(platform::CollectionView *, platform::CollectionViewLayout *,
                                                    int section)
{
    return hasTopBand() && section == 0 ? QSizeF(screenWidth(), 10) : QSizeF(0, 0);
}

// ---- 动态 ------------------------------------------------------------------------------

UserFeedViewController *UserFeedViewController::instanceWithAccount(qint64 accountId)
{
    return new UserFeedViewController(accountId);
}

UserFeedViewController::UserFeedViewController(qint64 accountId, QObject *parent)
    : UserTabPage(parent), m_viewModel(std::make_unique<UserFeedViewModel>(accountId))
{
}

UserFeedViewController::~UserFeedViewController() = default;

void UserFeedViewController::setUpGrid()
{
    collectionView()->registerClass<platform::CollectionViewCell>(kFeedCell);
    collectionView()->setBackgroundColor(kGreyBackground);
}

int UserFeedViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    return 10;
}

platform::CollectionViewCell *UserFeedViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                           const platform::IndexPath &indexPath)
{
    platform::CollectionViewCell *cell = collectionView->dequeueReusableCell(kFeedCell, indexPath);
    cell->setBackgroundColor(UIColorExtension::randomColor());
    return cell;
}

QSizeF UserFeedViewController::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                      const platform::IndexPath &)
{
    const qreal w = screenWidth();
    return {w, w * 186 / 350 + 40};
}

// ---- 音频 ------------------------------------------------------------------------------

UserAlbumViewController *UserAlbumViewController::instanceWithAccount(qint64 accountId)
{
    return new UserAlbumViewController(accountId);
}

UserAlbumViewController::UserAlbumViewController(qint64 accountId, QObject *parent)
    : UserTabPage(parent), m_viewModel(std::make_unique<UserAlbumViewModel>(accountId))
{
}

UserAlbumViewController::~UserAlbumViewController() = default;

void UserAlbumViewController::setUpGrid()
{
    collectionView()->registerClass<AlbumTileCell>(kAlbumCell);
    collectionView()->setBackgroundColor(Qt::white);
    m_viewModel->reloadSignal().subscribe([this](qint64) { collectionView()->reloadData(); }).disposedWith(this);
}

int UserAlbumViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_viewModel->audioList().size());
}

platform::CollectionViewCell *UserAlbumViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                            const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<AlbumTileCell *>(collectionView->dequeueReusableCell(kAlbumCell, indexPath));
    cell->bindAlbum(m_viewModel->audioList().value(indexPath.row).toMap());
    return cell;
}

QSizeF UserAlbumViewController::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                       const platform::IndexPath &)
{
    const qreal w = (screenWidth() - 30) / 2;
    return {w, w * 186 / 350 + 40};
}

void UserAlbumViewController::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                       const platform::IndexPath &indexPath)
{
    if (auto *cell = dynamic_cast<AlbumTileCell *>(collectionView->cellForItemAtIndexPath(indexPath)))
        AppService::toOpenAlbumWithNovelId(0, cell->albumId(), QString());
}

// ---- 小说 and 收藏 ---------------------------------------------------------------------

UserNovelViewController *UserNovelViewController::instanceWithAccount(qint64 accountId)
{
    return new UserNovelViewController(accountId);
}

UserNovelViewController::UserNovelViewController(qint64 accountId, QObject *parent)
    : UserNovelViewController(std::make_unique<UserNovelViewModel>(accountId), parent)
{
}

UserNovelViewController::UserNovelViewController(std::unique_ptr<UserNovelViewModel> viewModel, QObject *parent)
    : UserTabPage(parent), m_viewModel(std::move(viewModel))
{
}

UserNovelViewController::~UserNovelViewController() = default;

void UserNovelViewController::setUpGrid()
{
    collectionView()->registerClass<CommendNovelCollectionViewCell>(kNovelCell);
    collectionView()->setBackgroundColor(Qt::white);
    m_viewModel->reloadSignal().subscribe([this](const QVariantMap &) { collectionView()->reloadData(); }).disposedWith(this);
}

int UserNovelViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_viewModel->novelList().size());
}

platform::CollectionViewCell *UserNovelViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                            const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<CommendNovelCollectionViewCell *>(collectionView->dequeueReusableCell(kNovelCell, indexPath));
    cell->fillDate(m_viewModel->novelList().value(indexPath.row).toMap());
    return cell;
}

QSizeF UserNovelViewController::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                       const platform::IndexPath &)
{
    const qreal w = (screenWidth() - 50) / 4;
    return {w, w * 85 / 68 + 60};
}

void UserNovelViewController::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                       const platform::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<CommendNovelCollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath));
    platform::NavigationController *nav = navigationController();
    if (!cell || !nav)
        return;
    if (platform::ViewController *detail = NovelDetailPhoneViewController::novelDetailWithlId(cell->novelId()))
        nav->pushViewController(detail, true);
}

UserFavViewController *UserFavViewController::instanceWithAccount(qint64 accountId)
{
    return new UserFavViewController(accountId);
}

UserFavViewController::UserFavViewController(qint64 accountId, QObject *parent)
    : UserNovelViewController(std::make_unique<UserFavViewModel>(accountId), parent)
{
}

// ---- 书评 ------------------------------------------------------------------------------

UserCommentViewController *UserCommentViewController::instanceWithAccount(qint64 accountId)
{
    return new UserCommentViewController(accountId);
}

UserCommentViewController::UserCommentViewController(qint64 accountId, QObject *parent)
    : UserTabPage(parent), m_viewModel(std::make_unique<UserCommentViewModel>(accountId))
{
}

UserCommentViewController::~UserCommentViewController() = default;

void UserCommentViewController::setUpGrid()
{
    collectionView()->registerClass<WonderfulCmtCollectionViewCell>(WonderfulCmtCollectionViewCell::reuseId);
    collectionView()->setBackgroundColor(kGreyBackground);
    collectionView()->setContentInset({0, 0, 44, 0});
}

int UserCommentViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_viewModel->commentList().size());
}

platform::CollectionViewCell *UserCommentViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                              const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<WonderfulCmtCollectionViewCell *>(
        collectionView->dequeueReusableCell(WonderfulCmtCollectionViewCell::reuseId, indexPath));
    BookLibCommentDetail comment;
    const QVariantList list = m_viewModel->commentList();
    if (indexPath.row < list.size())
        comment.setMemberships(list.at(indexPath.row));
    cell->configWithComment(comment, BookLibNovelDetail());
    cell->setCurRow(indexPath.row);
    cell->setDelegate(this);
    cell->setBackgroundColor(Qt::white);
    return cell;
}

QSizeF UserCommentViewController::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                         const platform::IndexPath &)
{
    return {screenWidth(), 252};
}

void UserCommentViewController::WonderfulCmtCollectionViewCellDelegatePress(WonderfulCmtCollectionViewCell *, qint64,
                                                                             qint64, qint64, qint64, qint64,
                                                                             const QString &)
{
}
