#include "social/user/UserTabPages.h"

#include "comments/model/BookLibCommentDetail.h"
#include "foundation/lists/ListDecorations.h"
#include "foundation/values/UIColorExtension.h"
#include "library/phone/AudioCommendCollectionViewCell.h"
#include "library/phone/CommendTileCell.h"
#include "library/records/BookLibNovel.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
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
    m_collectionView = new RecognizeSimultaneousCollectionView(
        view()->bounds(), std::unique_ptr<platform::CollectionViewLayout>(layout), view());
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

int UserTabPage::numberOfItemsInSection(platform::CollectionView *, int)
{
    return itemCount();
}

platform::CollectionViewCell *UserTabPage::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                  const platform::IndexPath &indexPath)
{
    platform::CollectionViewCell *cell = collectionView->dequeueReusableCell(cellIdentifier(), indexPath);
    fillCell(cell, indexPath.row);
    return cell;
}

QSizeF UserTabPage::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                           const platform::IndexPath &)
{
    return itemSize();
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

QSizeF UserTabPage::referenceSizeForHeaderInSection(platform::CollectionView *, platform::CollectionViewLayout *, int section)
{
    return hasTopBand() && section == 0 ? QSizeF(screenWidth(), 10) : QSizeF(0, 0);
}

// ---- 动态 ------------------------------------------------------------------------------

UserFeedViewController::UserFeedViewController(qint64 accountId, QObject *parent)
    : UserModelTabPage(std::make_unique<UserFeedViewModel>(accountId), parent)
{
}

UserFeedViewController::~UserFeedViewController() = default;

void UserFeedViewController::setUpGrid()
{
    collectionView()->registerClass<platform::CollectionViewCell>(kFeedCell);
    collectionView()->setBackgroundColor(kGreyBackground);
}

QString UserFeedViewController::cellIdentifier() const
{
    return kFeedCell;
}

void UserFeedViewController::fillCell(platform::CollectionViewCell *cell, int)
{
    cell->setBackgroundColor(UIColorExtension::randomColor());
}

QSizeF UserFeedViewController::itemSize() const
{
    const qreal w = screenWidth();
    return {w, w * 186 / 350 + 40};
}

// ---- 音频 ------------------------------------------------------------------------------

UserAlbumViewController::UserAlbumViewController(qint64 accountId, QObject *parent)
    : UserModelTabPage(std::make_unique<UserAlbumViewModel>(accountId), parent)
{
}

UserAlbumViewController::~UserAlbumViewController() = default;

void UserAlbumViewController::setUpGrid()
{
    collectionView()->registerClass<AudioCommendCollectionViewCell>(kAlbumCell);
    collectionView()->setBackgroundColor(Qt::white);
    viewModel()->reloadSignal().subscribe([this](qint64) { collectionView()->reloadData(); }).disposedWith(this);
}

int UserAlbumViewController::itemCount() const
{
    return int(viewModel()->audioList().size());
}

QString UserAlbumViewController::cellIdentifier() const
{
    return kAlbumCell;
}

void UserAlbumViewController::fillCell(platform::CollectionViewCell *cell, int row)
{
    static_cast<AudioCommendCollectionViewCell *>(cell)->bindAlbum(viewModel()->audioList().value(row).toMap());
}

QSizeF UserAlbumViewController::itemSize() const
{
    const qreal w = (screenWidth() - 30) / 2;
    return {w, w * 186 / 350 + 40};
}

void UserAlbumViewController::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                       const platform::IndexPath &indexPath)
{
    if (auto *cell = dynamic_cast<AudioCommendCollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath)))
        AppService::toOpenAlbumWithNovelId(0, cell->albumId(), QString());
}

// ---- 小说 and 收藏 ---------------------------------------------------------------------

UserNovelViewController::UserNovelViewController(qint64 accountId, QObject *parent)
    : UserNovelViewController(std::make_unique<UserNovelViewModel>(accountId), parent)
{
}

UserNovelViewController::UserNovelViewController(std::unique_ptr<UserNovelViewModel> viewModel, QObject *parent)
    : UserModelTabPage(std::move(viewModel), parent)
{
}

UserNovelViewController::~UserNovelViewController() = default;

void UserNovelViewController::setUpGrid()
{
    collectionView()->registerClass<CommendNovelCollectionViewCell>(kNovelCell);
    collectionView()->setBackgroundColor(Qt::white);
    viewModel()->reloadSignal().subscribe([this](const QVariantMap &) { collectionView()->reloadData(); }).disposedWith(this);
}

int UserNovelViewController::itemCount() const
{
    return int(viewModel()->novelList().size());
}

QString UserNovelViewController::cellIdentifier() const
{
    return kNovelCell;
}

void UserNovelViewController::fillCell(platform::CollectionViewCell *cell, int row)
{
    static_cast<CommendNovelCollectionViewCell *>(cell)->fillDate(viewModel()->novelList().value(row).toMap());
}

QSizeF UserNovelViewController::itemSize() const
{
    const qreal w = (screenWidth() - 50) / 4;
    return {w, w * 85 / 68 + 60};
}

void UserNovelViewController::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                       const platform::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<CommendNovelCollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath));
    if (!cell || !navigationController())
        return;
    AppService::pushScreenNamed(HubScreenNames::novelDetail, this, {{QStringLiteral("novelId"), cell->novelId()}});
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

UserCommentViewController::UserCommentViewController(qint64 accountId, QObject *parent)
    : UserModelTabPage(std::make_unique<UserCommentViewModel>(accountId), parent)
{
}

UserCommentViewController::~UserCommentViewController() = default;

void UserCommentViewController::setUpGrid()
{
    collectionView()->registerClass<WonderfulCmtCollectionViewCell>(WonderfulCmtCollectionViewCell::reuseId);
    collectionView()->setBackgroundColor(kGreyBackground);
    collectionView()->setContentInset({0, 0, 44, 0});
}

int UserCommentViewController::itemCount() const
{
    return int(viewModel()->commentList().size());
}

QString UserCommentViewController::cellIdentifier() const
{
    return WonderfulCmtCollectionViewCell::reuseId;
}

void UserCommentViewController::fillCell(platform::CollectionViewCell *cell, int row)
{
    auto *card = static_cast<WonderfulCmtCollectionViewCell *>(cell);
    BookLibCommentDetail comment;
    const QVariantList list = viewModel()->commentList();
    if (row < list.size())
        comment.setMemberships(list.at(row));
    card->configWithComment(comment, BookLibNovelDetail());
    card->setCurRow(row);
    card->setDelegate(this);
    card->setBackgroundColor(Qt::white);
}

QSizeF UserCommentViewController::itemSize() const
{
    return {screenWidth(), 252};
}

void UserCommentViewController::WonderfulCmtCollectionViewCellDelegatePress(WonderfulCmtCollectionViewCell *, qint64, qint64,
                                                                            qint64, qint64, qint64, const QString &)
{
}
