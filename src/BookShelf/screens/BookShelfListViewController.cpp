/*
 * Runs one page of the shelf as a grid of books, comics and albums, either the favourites or the
 * downloads. The page owns the list model that feeds the grid and holds the root and pocket models
 * weakly, so each use locks them and copes with their absence. Requests go to the list model from
 * appearing, pulling to refresh, login changes and pocket changes; its signals then redraw the
 * grid. viewDidLoad has to build the grid before it subscribes, since the handlers use the grid
 * unchecked. The edit selection is kept here as copies of entries, matched by kind and id, and is
 * emptied at each mode change.
 */
#include "BookShelf/screens/BookShelfListViewController.h"

#include "audio/AlbumRecords.h"
#include "audio/AlbumService.h"

#include "BookShelf/BookShelfListViewModel.h"
#include "BookShelf/BookShelfPocketTypeViewModel.h"
#include "BookShelf/BookShelfViewModel.h"
#include "BookShelf/BookcaseService.h"
#include "BookShelf/screens/BookShelfNoLoginTipViewController.h"
#include "BookShelf/screens/BookViewCell.h"
#include "BookShelf/screens/ShelfLook.h"
#include "account/AccountService.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsVisits.h"
#include "comics/reader/store/ComicsService.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/NSDateExtension.h"
#include "platform/AlertView.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/MainClock.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/LocalNovel.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelViews.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

#include <QPointer>

#include <chrono>

namespace {

// viewDidLoad enlarges the cells on phones wider than this.
constexpr qreal kPhoneRatioWidth = 320;

// Three cells in a row leave four equal gaps, two between them and one at each edge. With a screen
// of 375 and scaled cells of 100 that is (375 - 300) / 4 = 18.75. The result is negative when
// three cells are wider than the screen, which is why the item spacing is clamped to 0.
qreal phoneGap(qreal ratio)
{
    return (platform::Device::screenSize().width() - 3 * BookViewCell::kPhoneWidth * ratio) / 4;
}

// Takes the id from the record that the entry's kind points to, or 0 when that record is missing.
// Ids of different kinds can coincide, so an id identifies an entry only together with its kind.
qint64 entryId(const MyNovel &entry)
{
    switch (entry.local) {
    case MyNovel::LocalText: return entry.localNovel ? entry.localNovel->novelId : 0;
    case MyNovel::Comic: return entry.comics ? entry.comics->comicId : 0;
    case MyNovel::Album: return entry.album ? entry.album->albumId : 0;
    default: return entry.novel ? entry.novel->novelId : 0;
    }
}

} // namespace

BookShelfListViewController *
BookShelfListViewController::instanceWithListViewModel(const std::shared_ptr<BookShelfViewModel> &viewModel,
                                                       uint bookShelfListType)
{
    return new BookShelfListViewController(viewModel, bookShelfListType);
}

// A null viewModel is allowed: the pocket model then stays unset, and subscribe() leaves out the
// handlers that depend on either of them.
BookShelfListViewController::BookShelfListViewController(const std::shared_ptr<BookShelfViewModel> &viewModel,
                                                         uint bookShelfListType)
    : m_bookShelfListType(bookShelfListType),
      m_bookShelfViewModel(viewModel),
      m_bookShelfListViewModel(std::make_shared<BookShelfListViewModel>(bookShelfListType, nullptr))
{
    if (viewModel)
        m_bookShelfPocketTypeViewModel = viewModel->getBookShelfPocketTypeViewModel();
}

// The handlers' QPointer is cleared only later, in the QObject destructor, so it still passes
// their check while this body runs. Disposing first keeps a signal sent during the teardown from
// entering a half-destroyed page.
BookShelfListViewController::~BookShelfListViewController()
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
    if (m_collectionView)
        m_collectionView->finishLoading();
}

// The mode belongs to the root model, not to this page; once the root is gone the page behaves as
// in normal mode.
uint BookShelfListViewController::operationMode() const
{
    const std::shared_ptr<BookShelfViewModel> root = m_bookShelfViewModel.lock();
    return root ? root->operationMode() : BookShelfViewModel::Normal;
}

void BookShelfListViewController::viewDidLoad()
{
    BookShelfSinglePageViewController::viewDidLoad();
    // A phone 375 wide gets 1.17, one exactly 320 wide gets 1.0, and a tablet gets 1.0 at any
    // width. Cell size and gaps both derive from this value, so it has to be set before the layout
    // is configured below.
    m_ratio = !platform::Device::isTablet() && platform::Screen::mainBounds().width() > kPhoneRatioWidth ? 1.17 : 1.0;
    // reload() leaves this mark in the cache for a limited time. While it stands, a newly created
    // page starts with an unforced load; once it has expired, the first load is forced.
    m_isNeedReloadData = !QKCache::commonCache().objectForKey(kNeedReloadDataKey).isValid();
    if (isFavourites())
        m_isNeedReloadPocket = true;

    m_collectionView = new QKCollectionView(view()->bounds());
    m_collectionView->registerClass<BookViewCell>(BookViewCell::kReuseIdentifier);
    m_collectionView->setEnableLoadMore(false);
    m_collectionView->setEnableRefresh(true);
    m_collectionView->setBackgroundColor(QColor(242, 242, 242));
    // With another kind of layout the spacing is left untouched. Tablets use fixed distances,
    // phones the computed gap.
    if (auto *flow = dynamic_cast<platform::CollectionViewFlowLayout *>(m_collectionView->collectionViewLayout())) {
        const qreal gap = platform::Device::isTablet() ? 10 : phoneGap(m_ratio);
        // A hair under the gap, so that rounding never pushes a third item to a new row.
        flow->setMinimumInteritemSpacing(qMax(0.0, gap - 0.01));
        flow->setMinimumLineSpacing(platform::Device::isTablet() ? 20 : 10);
    }
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    view()->addSubview(m_collectionView);

    // Shared guard of the handlers below, which may be called after the page has been deleted.
    QPointer<BookShelfListViewController> self(this);
    platform::NotificationCenter::defaultCenter().observe(this, AccountService::kLoginOrLogoutNotification,
                                                          [self](const platform::Notification &) {
                                                              if (self)
                                                                  self->loginOrLogoutNotification();
                                                          });
    // Comes after the grid was added, so that the panel lies on top of it.
    if (isFavourites())
        showNoLoginTipViewController();

    // In edit mode the refresh is ended at once and the list stays as it is while the user is
    // selecting. Otherwise the indicator keeps running until one of the list model's signals calls
    // finishLoading.
    m_collectionView->setWhenRefreshStart([self] {
        if (!self)
            return;
        Log::info(QStringLiteral("-------------------------  self.bookCollectionView.whenRefreshStart:"));
        if (self->operationMode() == BookShelfViewModel::Edit)
            self->m_collectionView->finishLoading();
        else
            self->m_bookShelfListViewModel->reloadData(true);
    });
    // Has to happen before viewWillAppear issues the first load, or that load's signals could be
    // missed.
    subscribe();

    // An empty favourites page shows a waiting indicator if there is a network or a login; with
    // neither it stays plain. Both of the list model's signal handlers hide it again.
    if (m_bookShelfListViewModel->datalist().isEmpty() && isFavourites()) {
        const qint64 status = AppService::networkStatus();
        if (status >= 1 || AccountService::sharedInstance().isLogin())
            UIViewControllerHudTips::hud_show(this);
    }
}

// Connects the page to its three models and keeps each subscription for the destructor. Handlers
// of a model that does not exist at this moment are not added later, so the models have to be in
// place before the view loads.
void BookShelfListViewController::subscribe()
{
    QPointer<BookShelfListViewController> self(this);
    // The grid is redrawn whatever the status says, since the list may have changed even without a
    // successful request. Only "200" goes on to load the pocket list as well.
    m_subscriptions << m_bookShelfListViewModel->reloadSignal()
                           .subscribe([self](const QString &status) {
                               if (!self)
                                   return;
                               UIViewControllerHudTips::hud_hide(self);
                               self->m_collectionView->finishLoading();
                               self->m_collectionView->reloadData();
                               if (status == QStringLiteral("200")) {
                                   self->m_isNeedReloadPocket = false;
                                   if (const auto pockets = self->m_bookShelfPocketTypeViewModel.lock())
                                       pockets->loadPocketTypeList();
                               }
                           })
                           .disposedWith(this);
    // The status doubles as the message: "200" redraws, "201" and an empty text pass silently, and
    // any other text is shown to the user as it is for 1.5 seconds.
    m_subscriptions << m_bookShelfListViewModel->interfaceResultSignal()
                           .subscribe([self](const QString &status) {
                               if (!self)
                                   return;
                               UIViewControllerHudTips::hud_hide(self);
                               self->m_collectionView->finishLoading();
                               if (status == QStringLiteral("200"))
                                   self->m_collectionView->reloadData();
                               else if (status != QStringLiteral("201") && !status.isEmpty())
                                   UIViewControllerHudTips::hud_showMessage(self, status, 1.5);
                           })
                           .disposedWith(this);
    if (const std::shared_ptr<BookShelfPocketTypeViewModel> pockets = m_bookShelfPocketTypeViewModel.lock()) {
        // Copied into the handler so that it can tell whether its own page is the current one. If
        // the root shows channel 1, the page of channel 0 ignores the change and takes its pocket
        // in viewWillAppear instead. With the root gone, the change is applied.
        const uint channel = m_bookShelfListType;
        m_subscriptions << pockets->pocketTypeChangeSignal()
                               .subscribe([self, channel](const std::shared_ptr<Pocket> &pocket) {
                                   if (!self)
                                       return;
                                   // The pocket model serves the page now shown.
                                   const auto root = self->m_bookShelfViewModel.lock();
                                   if (root && root->channelIndex() != channel)
                                       return;
                                   self->m_bookShelfListViewModel->changePocket(pocket);
                               })
                               .disposedWith(this);
        // Unlike the pocket change above, this is not filtered by channel, so a page that is not
        // the current one reloads too.
        m_subscriptions << pockets->interfaceResultSignal()
                               .subscribe([self](const QString &status) {
                                   if (!self || status != QStringLiteral("200"))
                                       return;
                                   self->m_isNeedReloadPocket = true;
                                   self->m_bookShelfListViewModel->reloadData(true);
                               })
                               .disposedWith(this);
    }
    if (const std::shared_ptr<BookShelfViewModel> root = m_bookShelfViewModel.lock()) {
        // Clearing on entering and on leaving edit mode means no selection carries over into the
        // next edit. The redraw is needed because the cells look different in each mode and the
        // add-book cell exists in normal mode only.
        m_subscriptions << root->operationModeChangeSignal()
                               .subscribe([self](const QVariant &) {
                                   if (!self)
                                       return;
                                   self->m_selectBookList.clear();
                                   self->m_collectionView->reloadData();
                               })
                               .disposedWith(this);
        m_subscriptions << root->clickToDownAllSignal()
                               .subscribe([self](const QVariant &) {
                                   if (self)
                                       self->m_collectionView->reloadData();
                               })
                               .disposedWith(this);
        // The root sends this to all its pages, so each one compares channels and only the current
        // page reacts. True selects a copy of the whole list, false leaves the selection empty;
        // books that join the list afterwards are not selected.
        m_subscriptions << root->selectAllSignal()
                               .subscribe([self](const QVariant &selected) {
                                   const auto model = self ? self->m_bookShelfViewModel.lock() : nullptr;
                                   if (!model || model->channelIndex() != self->channelIndex())
                                       return;
                                   self->m_selectBookList.clear();
                                   if (selected.toBool())
                                       self->m_selectBookList = self->m_bookShelfListViewModel->datalist();
                                   self->m_collectionView->reloadData();
                               })
                               .disposedWith(this);
        // Uses the same channel check, so that one press does not raise an alert on several pages.
        // An empty selection raises none.
        m_subscriptions << root->deleteSelcetSignal()
                               .subscribe([self](const QVariant &) {
                                   const auto model = self ? self->m_bookShelfViewModel.lock() : nullptr;
                                   if (!model || model->channelIndex() != self->channelIndex()
                                       || self->m_selectBookList.isEmpty())
                                       return;
                                   self->showDeleteAlert();
                               })
                               .disposedWith(this);
    }
}

void BookShelfListViewController::viewWillAppear(bool animated)
{
    BookShelfSinglePageViewController::viewWillAppear(animated);
    reload();
    // The pocket is looked up here, before the task is queued, so the background task touches
    // neither the page nor the pocket model. It stays null when there is no pocket model.
    // Favourites and downloads each have a current pocket of their own.
    std::shared_ptr<Pocket> pocket;
    if (const auto pockets = m_bookShelfPocketTypeViewModel.lock())
        pocket = isFavourites() ? pockets->currentPocket() : pockets->curDownloadPocket();
    // The list model builds its list off the main thread and swaps it in on it.
    std::weak_ptr<BookShelfListViewModel> model = m_bookShelfListViewModel;
    // The weak pointer lets the page and its list model go away before the task runs, in which
    // case the task does nothing.
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [model, pocket] {
        if (const std::shared_ptr<BookShelfListViewModel> list = model.lock())
            list->changePocket(pocket);
    });
}

// Acts only for a phone in one of the two landscape orientations; tablets and upright phones
// return early and skip the extra reload.
void BookShelfListViewController::viewDidAppear(bool animated)
{
    BookShelfSinglePageViewController::viewDidAppear(animated);
    const platform::Screen::Orientation now = platform::Screen::statusBarOrientation();
    if (platform::Device::isTablet() || (now != platform::Screen::LandscapeLeft && now != platform::Screen::LandscapeRight))
        return;
    // A phone left in landscape (by a reader) comes back upright, and the grid is laid out anew.
    UIDeviceOrientation::turnPhoneBackToPortrait(view());
    // Unforced, since it is the layout that has changed and not the data.
    m_bookShelfListViewModel->reloadData(false);
}

// The grid is checked because a layout pass may come before viewDidLoad has created it.
void BookShelfListViewController::viewDidLayoutSubviews()
{
    BookShelfSinglePageViewController::viewDidLayoutSubviews();
    if (m_collectionView)
        m_collectionView->setFrame(view()->bounds());
}

// Loads the list, forced if the flag is set and the page can use a forced load. With the flag set
// and the user logged out, favourites call reloadData(false) while downloads call
// reloadData(true). The flag is spent by the call, so the next appearance loads unforced until a
// login or logout sets it again.
void BookShelfListViewController::reload()
{
    bool force = m_isNeedReloadData;
    if (isFavourites() && (AppService::networkStatus() == 0 || !AccountService::sharedInstance().isLogin()))
        force = false;
    // Renewed when the flag was set, even if force was dropped above, so pages created while the
    // mark lasts begin unforced.
    if (m_isNeedReloadData)
        QKCache::commonCache().setObject(true, kNeedReloadDataKey, kNeedReloadDataSeconds);
    m_bookShelfListViewModel->reloadData(force);
    m_isNeedReloadData = false;
}

// The flags have to be set before reload(), which reads and clears the reload flag. Both kinds of
// page reload, but only favourites have a panel to renew.
void BookShelfListViewController::loginOrLogoutNotification()
{
    if (isFavourites())
        showNoLoginTipViewController();
    m_isNeedReloadPocket = true;
    m_isNeedReloadData = true;
    reload();
}

// Brings the panel in line with the account and can be called repeatedly: the old panel is removed
// first, so panels never pile up, and after a login the early return leaves none.
void BookShelfListViewController::showNoLoginTipViewController()
{
    if (m_noLoginTipViewController) {
        m_noLoginTipViewController->removeFromParentViewController();
        m_noLoginTipViewController->view()->removeFromSuperview();
        // Deferred, because the login or logout that led here may have been started from the panel
        // itself, whose code would still be running.
        m_noLoginTipViewController->deleteLater();
        m_noLoginTipViewController = nullptr;
    }
    if (AccountService::currentAccount())
        return;
    m_noLoginTipViewController = new BookShelfNoLoginTipViewController;
    addChildViewController(m_noLoginTipViewController);
    m_noLoginTipViewController->view()->setFrame(view()->bounds());
    m_noLoginTipViewController->view()->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    view()->addSubview(m_noLoginTipViewController->view());
}

// Null before the grid exists, and also when the grid has no book cell to give for that item.
BookViewCell *BookShelfListViewController::cellAt(int item) const
{
    return m_collectionView ? dynamic_cast<BookViewCell *>(m_collectionView->cellForItemAtIndexPath({0, item})) : nullptr;
}

// Both times have to be valid, so an entry without a recorded visit or without an update time
// shows no flag.
bool BookShelfListViewController::showsNewFlag(const QDateTime &updated, const QDateTime &lastVisit)
{
    return updated.isValid() && lastVisit.isValid() && !NSDateExtension::after(lastVisit, updated);
}

// A comic with id 5 and an album with id 5 are different entries. Two entries of one kind whose
// records are both missing have id 0 and count as the same.
bool BookShelfListViewController::sameEntry(const MyNovel &a, const MyNovel &b)
{
    return a.local == b.local && entryId(a) == entryId(b);
}

// Goes by the records an entry carries rather than by its kind, and the first one with news
// decides. An entry without a visit record gets no flag. It runs for each favourites cell that is
// filled in normal mode, so the lookups should stay cheap.
bool BookShelfListViewController::newFlagFor(const MyNovel &entry) const
{
    if (entry.novel) {
        const std::shared_ptr<NovelViews> views = BookcaseService::sharedInstance().getNovelViews(entry.novel->novelId);
        if (views && showsNewFlag(entry.novel->lastUpdateTime, views->lastViewTime))
            return true;
    }
    if (entry.album) {
        const std::optional<AlbumVisits> visit = AlbumService::sharedInstance().albumVisitsWithId(entry.album->albumId);
        if (visit && showsNewFlag(entry.album->lastUpdateTime, visit->lastVisitTime))
            return true;
    }
    if (entry.comics) {
        const std::shared_ptr<ComicsVisits> visit = ComicsService::sharedInstance().comicVisitsWithId(entry.comics->comicId);
        if (visit && showsNewFlag(entry.comics->lastUpdateTime, visit->lastVisitTime))
            return true;
    }
    return false;
}

// Has to agree with cellForItemAtIndexPath, which turns an index past the list into the add-book
// cell. With 5 entries, favourites report 6 in normal mode and 5 in edit mode; downloads report 5
// in both.
int BookShelfListViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    const int entries = int(m_bookShelfListViewModel->datalist().size());
    return entries + (isFavourites() && operationMode() == BookShelfViewModel::Normal ? 1 : 0);
}

platform::CollectionViewCell *BookShelfListViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                                  const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<BookViewCell *>(collectionView->dequeueReusableCell(BookViewCell::kReuseIdentifier, indexPath));
    // This local list keeps the reference to the entry valid even if the model swaps in a new list
    // meanwhile.
    const QList<MyNovel> list = m_bookShelfListViewModel->datalist();
    // With 5 entries, item 5 is the add-book cell. The test also catches an index counted before
    // the list became shorter, which would otherwise read past its end.
    if (indexPath.item() >= list.size()) {
        cell->setToAddBookCell();
        return cell;
    }
    const MyNovel &entry = list.at(indexPath.item());
    if (operationMode() == BookShelfViewModel::Edit) {
        cell->setToBookCell(entry, true, false);
        // Matching by kind and id instead of by position keeps the marks on the right books after
        // the list was replaced or reordered. The search is linear, so with 200 books selected a
        // cell may take 200 comparisons.
        for (const MyNovel &selected : m_selectBookList) {
            if (sameEntry(selected, entry)) {
                cell->setBookSelected(true);
                break;
            }
        }
        return cell;
    }
    cell->setToBookCell(entry, false, !isFavourites());
    // Only favourites look up visits; the download page sets no flag here.
    if (isFavourites())
        cell->setNewFlag(newFlagFor(entry));
    return cell;
}

// Width and height take the same factor, which keeps the cell's proportions. The width has to
// match the one phoneGap() reckons with, or three cells no longer fill a row.
QSizeF BookShelfListViewController::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                           const platform::IndexPath &)
{
    if (platform::Device::isTablet())
        return QSizeF(BookViewCell::kTabletWidth, BookViewCell::kTabletHeight);
    return QSizeF(BookViewCell::kPhoneWidth * m_ratio, BookViewCell::kPhoneHeight * m_ratio);
}

// The side insets equal the gap between cells. In the example of phoneGap(), 4 gaps of 18.75 and 3
// cells of 100 add up to the full 375.
platform::EdgeInsets BookShelfListViewController::insetForSectionAtIndex(platform::CollectionView *,
                                                                         platform::CollectionViewLayout *, int)
{
    if (platform::Device::isTablet())
        return platform::EdgeInsets{10, 10, 44, 10};
    const qreal gap = phoneGap(m_ratio);
    return platform::EdgeInsets{5.5, gap, 44, gap};
}

// In edit mode a tap toggles the book and opens nothing; in normal mode it opens what the cell
// shows.
void BookShelfListViewController::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                           const platform::IndexPath &indexPath)
{
    Log::info(QStringLiteral("------  did select item at %1").arg(indexPath.item()));
    auto *cell = dynamic_cast<BookViewCell *>(collectionView->cellForItemAtIndexPath(indexPath));
    if (!cell)
        return;
    if (operationMode() == BookShelfViewModel::Edit) {
        if (!cell->myNovel())
            return;
        // Copied, so that the entry does not depend on the cell while the cell is being changed.
        const MyNovel entry = *cell->myNovel();
        if (cell->selectedBook()) {
            cell->setBookSelected(false);
            // Removes every matching entry, so a book that got into the selection twice is fully
            // deselected by one tap. Cell and list are changed together because showing the cell
            // again reads its mark from the list.
            m_selectBookList.removeIf([&](const MyNovel &selected) { return sameEntry(selected, entry); });
        } else {
            cell->setBookSelected(true);
            m_selectBookList << entry;
        }
        return;
    }
    // The cell says what it shows, so a list replaced meanwhile cannot misdirect a tap.
    if (cell->isAddBookCell())
        openAddBook();
    else if (cell->myNovel())
        openEntry(*cell->myNovel());
}

// The pocket with id -1 leads to the transfer screen; another pocket, or none at all, leads to the
// store tab.
void BookShelfListViewController::openAddBook()
{
    const auto pockets = m_bookShelfPocketTypeViewModel.lock();
    const std::shared_ptr<Pocket> pocket = pockets ? pockets->currentPocket() : nullptr;
    if (pocket && pocket->pocketId == -1)
        AppService::pushScreenNamed(HubScreenNames::transfer, this);
    else
        AppService::changeRootViewControllerTo(AppService::kStoreFrontTab);
}

// The device is decided first, then the page, then the kind of entry. An online novel tapped on a
// phone opens its chapter page from downloads but the reader from favourites, and on a tablet the
// reader from either page.
void BookShelfListViewController::openEntry(const MyNovel &entry)
{
    const bool readable = entry.local == MyNovel::Online || entry.local == MyNovel::LocalText;
    if (platform::Device::isTablet()) {
        // On a tablet, a tap on a comic or an album has no effect.
        if (readable)
            toReadBook(entry);
        return;
    }
    // The choice here follows the records present, in the order album, novel, comic, and an entry
    // with none of them opens nothing.
    if (!isFavourites()) {
        // The download area's chapter pages, by name: the shelf sits below that area.
        if (entry.album)
            AppService::pushScreenNamed(HubScreenNames::downloadCategoryList, this,
                                        {{QStringLiteral("album"), entry.album->json()}});
        else if (entry.novel)
            AppService::pushScreenNamed(HubScreenNames::downloadCategoryList, this,
                                        {{QStringLiteral("novelId"), entry.novel->novelId}});
        else if (entry.comics)
            AppService::pushScreenNamed(
                HubScreenNames::comicCategoryList, this,
                {{QStringLiteral("comicId"), entry.comics->comicId}, {QStringLiteral("comic"), entry.comics->json()}});
        return;
    }
    // Albums and comics also need their record, whose ids are read for the call; an entry without
    // it ends in the error tip.
    if (readable)
        toReadBook(entry);
    else if (entry.local == MyNovel::Album && entry.album)
        AppService::toOpenAlbumWithNovelId(entry.album->novelId, entry.album->albumId, entry.album->authorName);
    else if (entry.local == MyNovel::Comic && entry.comics)
        AppService::toOpenComicDetailWithComicId(entry.comics->comicId);
    else
        UIViewControllerHudTips::hud_showSlowTips(this, localText("出错了."));
}

// The reader gets a newly converted Book of its own, not the shelf's entry.
void BookShelfListViewController::toReadBook(const MyNovel &entry)
{
    AppService::toReadBook(std::make_shared<Book>(entry.convert2Book()), this);
}

// Only asks the root for the change. The selection is emptied and the grid redrawn by the mode
// handler set up in subscribe(), so nothing has to be cleared here.
void BookShelfListViewController::changeNormalMode()
{
    if (const std::shared_ptr<BookShelfViewModel> root = m_bookShelfViewModel.lock())
        root->changeOperationMode(BookShelfViewModel::Normal);
}

// Asks before removing the selected entries. The selection is read when the user confirms, not
// when the alert opens.
void BookShelfListViewController::showDeleteAlert()
{
    QPointer<BookShelfListViewController> self(this);
    platform::AlertView *alert = platform::AlertView::alert(QString(), localText("确定要移除收藏?"), localText("取消"),
                                                            {localText("确定")});
    alert->setHandler([self](platform::AlertView *, int buttonIndex) {
        // Index 1 is the confirm button; any other index leaves the selection and the edit mode as
        // they are.
        if (!self || buttonIndex != 1)
            return;
        UIViewControllerHudTips::hud_showMessage(self, localText("正在删除..."));
        // Has to come before the return to normal mode, which empties the selection.
        self->m_bookShelfListViewModel->deleteNovels(self->m_selectBookList);
        using namespace std::chrono_literals;
        // Leaves the deleting message half a second before the mode changes. The delay is fixed
        // and does not wait for the outcome of the deletion. The inner check covers a page that is
        // closed within that time.
        platform::MainClock::after(
            500ms,
            [self] {
                if (self)
                    self->changeNormalMode();
            },
            self);
    });
    alert->show();
}
