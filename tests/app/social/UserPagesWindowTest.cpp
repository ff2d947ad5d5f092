// The user home page, its follow and fans lists and the message centre in the real
// window against the fixture service, phone form. Nothing in the application opens
// these screens yet, so each test pushes its screen itself and then drives it as a
// person would: drags that hand the vertical scrolling between the page and its tab
// pages, taps on the tab strip, swipes of the pager, taps on the counts and rows. Each
// leaves a picture in build/screens/.

#include "AppWindowTestSupport.h"

#include "FixtureAudio.h"
#include "ScreenshotPath.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/AccountViewModel.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "foundation/lists/ListDecorations.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/NestedScrolling.h"
#include "library/phone/AudioCommendCollectionViewCell.h"
#include "library/phone/CommendTileCell.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"
#include "shell/views/LibTopsTableViewCell.h"
#include "social/MessageViewController.h"
#include "social/user/MessageTypeListController.h"
#include "social/user/UserActionHeaderView.h"
#include "social/user/UserFollowViewController.h"
#include "social/user/UserHeaderView.h"
#include "social/user/UserPageViewController.h"
#include "social/user/UserTabModels.h"
#include "social/user/UserTabPages.h"
#include "social/user/UserViewController.h"
#include "social/user/UserViewModel.h"

#include <QThread>

namespace {

using namespace std::chrono_literals;

// The cache keys written out in the tests below end in this number, such as
// user.album.view.model.10001, so a change here has to be made in those strings too.
constexpr qint64 kAccount = 10001;

// Screens are pushed on the application's own navigation controller, and input goes through the
// window as mouse events. The helpers return null when a screen or cell is not there, so tests
// assert on a pointer before using it, and lambdas that poll can call the helpers again and again.
struct UserPagesWindow : AppWindowTest {
    // Names of the two hand-over notifications in the order they arrived. A test clears the list
    // before a drag when it wants to know what that drag alone caused.
    QStringList notices;

    void SetUp() override
    {
        // Set before the base SetUp runs, so that whatever it builds already sees the phone idiom.
        platform::Device::setIdiom(platform::Idiom::Phone);
        AppWindowTest::SetUp();
        auto &center = platform::NotificationCenter::defaultCenter();
        // Both names feed one list, which keeps their order relative to each other. The fixture's
        // address is the observer key that TearDown removes them by.
        for (const QString &name : {NestedScrolling::intoTopNotification, NestedScrolling::outOfTopNotification})
            center.addObserver(this, name, [this](const platform::Notification &n) { notices << n.name; });
    }
    void TearDown() override
    {
        // The handlers capture this fixture but sit in a shared centre, so they have to go before
        // the fixture is destroyed; otherwise a later notification would write into a dead list.
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        AppWindowTest::TearDown();
    }

    static QKNavigationController *nav() { return AppService::rootController(); }
    // Polls until the top controller is a T and no transition is running. A timeout records a
    // failure but does not stop the test, and the result is then whatever the last poll saw: null
    // if another class was on top. Callers therefore follow with their own ASSERT.
    template <class T>
    T *waitForTop()
    {
        T *screen = nullptr;
        EXPECT_TRUE(waitFor([&] {
            // Assigned afresh on each poll, so a screen of another class that is on top for a
            // while leaves null here and not a stale pointer.
            screen = dynamic_cast<T *>(nav()->topViewController());
            return screen && !nav()->isTransitioning();
        })) << "waiting for "
            << T::staticMetaObject.className();
        step(50ms);
        return screen;
    }
    template <class T>
    T *push(T *screen)
    {
        // The push is animated, so the screen is not ready when this call returns; waitForTop sits
        // out the transition. It finds the screen by class and does not compare it with the
        // argument.
        nav()->pushViewController(screen, true);
        return waitForTop<T>();
    }
    void shot(const QString &name)
    {
        step(100ms);
        EXPECT_TRUE(saveShot(shotPath(name)));
    }
    void back()
    {
        nav()->popViewController(true);
        // The result of this wait is not checked. Where the screen landed on matters, the caller
        // adds a waitForTop, as the message centre test does.
        waitFor([] { return !nav()->isTransitioning(); });
        step(50ms);
    }

    // The page shown by the user page's pager, of the class asked for.
    template <class T>
    static T *shownPage(UserViewController *page)
    {
        // Null covers three cases alike: no pager yet, a pager with no page, and a page of another
        // class. That is what lets a test poll this until the right tab page appears.
        if (!page->pager())
            return nullptr;
        return dynamic_cast<T *>(page->pager()->viewControllers().value(0));
    }
    // Offset of the outer list. It equals sectionTop() while the strip is pinned and is smaller
    // while part of the header shows.
    qreal outerY(UserViewController *page) const { return page->qkTableView()->contentOffset().y(); }
    // A finger drawn from `from` by `dy` points (negative: upwards, the content follows
    // it up), held still before it lets go so that nothing flicks on.
    void drag(QPointF from, qreal dy)
    {
        // Looked up once, at the press point. The moves and the release go to this same widget
        // even when the finger has left it, as with a real mouse grab.
        QWidget *target = widgetAt(from);
        const QPointF to = from + QPointF(0, dy);
        mouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Six equal moves, the last exactly at the end point, so the release adds no distance. A
        // drag of -540 goes in steps of 90 points.
        for (int i = 1; i <= 6; ++i) {
            mouse(target, QEvent::MouseMove, from + (to - from) * i / 6, Qt::LeftButton);
            step(16ms);
        }
        // Real time has to pass between the last move and the release for the finger to count as
        // still. With a flick the offsets checked afterwards would depend on speed as well as
        // distance.
        QThread::msleep(150);
        mouse(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
        step(600ms);
    }
    void dragPage(qreal fromY, qreal dy) { drag(QPointF(delegate.window()->width() / 2.0, fromY), dy); }
    // The tab constants of UserViewModel serve directly as item indexes in the strip. Null comes
    // back while there is no strip or no cell for that tab, so tests pass this to tapFound inside
    // a lambda that can be asked again.
    platform::View *stripCell(UserViewController *page, int tab)
    {
        UserActionHeaderView *strip = page->actionHeaderView();
        return strip ? strip->actionCollectionView()->cellForItemAtIndexPath({0, tab}) : nullptr;
    }
};

TEST_F(UserPagesWindow, ScrollingPassesToTheTabPageAtTheTopAndBackWhenThePageIsPulledDown)
{
    UserViewController *page = push(UserViewController::instanceWithAccountId(kAccount));
    ASSERT_NE(page, nullptr);
    auto *feed = shownPage<UserFeedViewController>(page);
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->collectionView()->numberOfItemsInSection(0), 10);
    // The header fills the space above the strip, so its height is the outer offset at which the
    // strip pins. The later checks compare outerY with this value.
    EXPECT_EQ(page->sectionTop(), UserHeaderView::kHeight);
    shot(QStringLiteral("user_page.png"));

    // Upwards from the tab page: the header leaves, the strip pins at the top and the
    // rest of the drag scrolls the page's own grid.
    const qreal height = delegate.window()->height();
    // The drag has to be longer than the header is tall: the outer list uses up sectionTop()
    // points of the 540, and only what remains can move the grid, which the offset check below
    // needs to be above zero.
    dragPage(height - 40, -540);
    EXPECT_EQ(outerY(page), page->sectionTop());
    EXPECT_TRUE(page->isTopIsCanNotMoveTabView());
    // Fatal, because first() on the next line may not be called on an empty list.
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.first(), NestedScrolling::intoTopNotification);
    EXPECT_TRUE(feed->canScroll());
    EXPECT_GT(feed->collectionView()->contentOffset().y(), 0);
    // Kept so that the next drag can be shown to move the grid on from here, with the outer offset
    // unchanged.
    const qreal scrolled = feed->collectionView()->contentOffset().y();
    shot(QStringLiteral("user_page_pinned.png"));

    // Further up: only the grid moves.
    dragPage(height - 60, -200);
    EXPECT_EQ(outerY(page), page->sectionTop());
    EXPECT_GT(feed->collectionView()->contentOffset().y(), scrolled);

    // A drag on the strip while the page owns the scrolling leaves the list pinned.
    notices.clear();
    // With the strip pinned at the top of the window, this point lies in its status band and not
    // on the tab page. Pulling down 150 points here would bring the header back if the outer list
    // were free to move.
    drag(QPointF(30, UserActionHeaderView::kStatusBand / 2), 150);
    EXPECT_EQ(outerY(page), page->sectionTop());
    EXPECT_FALSE(notices.contains(NestedScrolling::outOfTopNotification));

    // Downwards on the page, past its own top: the page hands the scrolling back and the
    // same drag brings the header back into view.
    notices.clear();
    // Starts 20 points below the pinned strip and ends 20 points above the bottom of the window.
    // The length matters: the drag must first undo all the scrolling the grid gained from the two
    // upward drags, and still have some left to move the outer list.
    dragPage(UserActionHeaderView::kHeight + 20, height - UserActionHeaderView::kHeight - 40);
    EXPECT_TRUE(notices.contains(NestedScrolling::outOfTopNotification));
    // Exactly zero, since the grid must be back at its own top when the scrolling changes hands.
    // The checks after it show the roles swapped: the tab page may no longer scroll and the outer
    // page may.
    EXPECT_EQ(feed->collectionView()->contentOffset().y(), 0);
    EXPECT_FALSE(feed->canScroll());
    EXPECT_LT(outerY(page), page->sectionTop());
    EXPECT_TRUE(page->canScroll());
    shot(QStringLiteral("user_page_released.png"));
}

TEST_F(UserPagesWindow, ANovelTappedOnTheNovelsPageOpensItsDetailPage)
{
    UserViewController *page = push(UserViewController::instanceWithAccountId(kAccount));
    ASSERT_NE(page, nullptr);
    tapFound([&] { return stripCell(page, UserViewModel::NovelTab); });
    UserNovelViewController *novels = nullptr;
    // The tab page appears before its novels have arrived, so the wait covers both the class of
    // the page and the six novels of the fixture. The pointer is captured by reference and stays
    // valid for the tap below.
    ASSERT_TRUE(waitFor([&] {
        novels = shownPage<UserNovelViewController>(page);
        return novels && novels->collectionView()->numberOfItemsInSection(0) == 6;
    }));
    tapFound([&] { return novels->collectionView()->cellForItemAtIndexPath({0, 0}); });
    auto *detail = waitForTop<NovelDetailPhoneViewController>();
    ASSERT_NE(detail, nullptr);
    // The first tile is novel 1001, the same id the strip and pager test reads from that cell, so
    // this shows that the tapped novel is the one opened.
    EXPECT_EQ(detail->novelDetailViewModel()->novelId(), 1001);
}

TEST_F(UserPagesWindow, ATabChosenWhileTheStripIsPinnedScrollsAtOnceAndCanHandTheScrollingBack)
{
    UserViewController *page = push(UserViewController::instanceWithAccountId(kAccount));
    ASSERT_NE(page, nullptr);
    const qreal height = delegate.window()->height();
    dragPage(height - 40, -540);
    // Precondition for the rest: the tab has to be chosen with the strip already pinned, or the
    // outer list would take the next upward drag first.
    ASSERT_TRUE(page->isTopIsCanNotMoveTabView());

    tapFound([&] { return stripCell(page, UserViewModel::AlbumTab); });
    UserAlbumViewController *albums = nullptr;
    ASSERT_TRUE(waitFor([&] {
        albums = shownPage<UserAlbumViewController>(page);
        return albums && albums->collectionView()->numberOfItemsInSection(0) == 10;
    }));
    // The strip was pinned before this page was shown, so the page must take up the current state
    // when it appears; no new drag has told it that it may scroll.
    EXPECT_TRUE(albums->canScroll());
    dragPage(height - 40, -200);
    EXPECT_GT(albums->collectionView()->contentOffset().y(), 0);
    EXPECT_EQ(outerY(page), page->sectionTop());

    // The same long pull as in the first test, now with a page that was not on show when the strip
    // pinned. It has to be able to give the scrolling back as well.
    dragPage(UserActionHeaderView::kHeight + 20, height - UserActionHeaderView::kHeight - 40);
    EXPECT_EQ(albums->collectionView()->contentOffset().y(), 0);
    EXPECT_LT(outerY(page), page->sectionTop());
}

TEST_F(UserPagesWindow, TheStripAndThePagerStayInStepAndTheListsComeFromTheServiceAndTheirCopies)
{
    UserViewController *page = push(UserViewController::instanceWithAccountId(kAccount));
    ASSERT_NE(page, nullptr);
    UserViewModel *model = page->viewModel();

    // A tap on 小说 shows its page at once, with the hot-push novels.
    tapFound([&] { return stripCell(page, UserViewModel::NovelTab); });
    // Read straight after the tap, with no waitFor: the index changes with the tap and does not
    // depend on the novels arriving.
    EXPECT_EQ(model->currentTabIndex(), UserViewModel::NovelTab);
    UserNovelViewController *novels = nullptr;
    ASSERT_TRUE(waitFor([&] {
        novels = shownPage<UserNovelViewController>(page);
        return novels && novels->collectionView()->numberOfItemsInSection(0) == 6;
    }));
    auto *first = dynamic_cast<CommendNovelCollectionViewCell *>(novels->collectionView()->cellForItemAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->novelId(), 1001);
    // Both cells are checked, because moving the mark means showing it on the new tab and also
    // hiding it on the one left behind.
    EXPECT_FALSE(
        static_cast<UserActionCollectionViewCell *>(stripCell(page, UserViewModel::NovelTab))->currentFlagView()->isHidden());
    EXPECT_TRUE(
        static_cast<UserActionCollectionViewCell *>(stripCell(page, UserViewModel::FeedTab))->currentFlagView()->isHidden());
    shot(QStringLiteral("user_page_novels.png"));
    // Each cover is drawn as sharp as its picture decoded for the tile's size: the tiles
    // are filled before they are framed.
    for (int i = 0; i < 6; ++i) {
        auto *tile = dynamic_cast<CommendNovelCollectionViewCell *>(novels->collectionView()->cellForItemAtIndexPath({0, i}));
        ASSERT_NE(tile, nullptr);
        // The cached file is found by the address of the picture, so this must match the address
        // the tile loaded: novel 1001 gives /covers/1001.png under the fixture server.
        const QString address = server.baseUrl().toString() + QStringLiteral("/covers/%1.png").arg(tile->novelId());
        EXPECT_GT(screenshape::sharpnessAgainst(tile->novelCoverImage(), CoverImageLoader::cacheFilePath(address)), 0.9)
            << "novel " << tile->novelId();
    }

    // Tapping the shown tab again makes no new page.
    tapFound([&] { return stripCell(page, UserViewModel::NovelTab); });
    // Compares pointers, so a new page with the same content would fail here.
    EXPECT_EQ(shownPage<UserNovelViewController>(page), novels);

    // A swipe to the left turns to 书评, and the strip follows.
    const qreal y = delegate.window()->height() - 120;
    // Travels 280 points to the left at a height 120 points above the bottom edge, which is on the
    // tab page and clear of the strip.
    swipe(QPointF(320, y), QPointF(40, y));
    step(600ms);
    ASSERT_TRUE(waitFor([&] { return model->currentTabIndex() == UserViewModel::CommentTab; }));
    EXPECT_NE(shownPage<UserCommentViewController>(page), nullptr);
    EXPECT_FALSE(
        static_cast<UserActionCollectionViewCell *>(stripCell(page, UserViewModel::CommentTab))->currentFlagView()->isHidden());
    // Nothing was put in the cache for the reviews here, unlike in the reviews test below, so the
    // page has none to show.
    EXPECT_EQ(shownPage<UserCommentViewController>(page)->collectionView()->numberOfItemsInSection(0), 0);

    // 收藏 shows the novels 小说 kept, before its own answer.
    tapFound([&] { return stripCell(page, UserViewModel::FavTab); });
    auto *favourites = shownPage<UserFavViewController>(page);
    ASSERT_NE(favourites, nullptr);
    // Checked without waiting on purpose: the six novels must be there from the kept copy, and a
    // wait would let the service's answer account for them.
    EXPECT_EQ(favourites->viewModel()->novelList().size(), 6);
    // Nothing after the last tab.
    swipe(QPointF(320, y), QPointF(40, y));
    step(600ms);
    EXPECT_EQ(model->currentTabIndex(), UserViewModel::FavTab);

    // 音频: the latest albums, kept for the next time.
    tapFound([&] { return stripCell(page, UserViewModel::AlbumTab); });
    UserAlbumViewController *albums = nullptr;
    ASSERT_TRUE(waitFor([&] {
        albums = shownPage<UserAlbumViewController>(page);
        return albums && albums->collectionView()->numberOfItemsInSection(0) == 10;
    }));
    shot(QStringLiteral("user_page_albums.png"));
    // The key ends in the account id, so each account keeps its own list. The size must match the
    // ten albums just shown, since the second half of the test relies on this copy.
    const QVariantList kept = QKCache::longTermCache().objectForKey(QStringLiteral("user.album.view.model.10001")).toList();
    EXPECT_EQ(kept.size(), 10);

    // With the service answering no albums, a new page still shows the kept copy.
    server.service().audio().setAlbumListsEmpty(true);
    back();
    UserViewController *again = push(UserViewController::instanceWithAccountId(kAccount));
    ASSERT_NE(again, nullptr);
    tapFound([&] { return stripCell(again, UserViewModel::AlbumTab); });
    auto *keptAlbums = shownPage<UserAlbumViewController>(again);
    ASSERT_NE(keptAlbums, nullptr);
    // Leaves time for the empty answer to arrive. Without it the check would pass even if that
    // answer wiped the kept albums a moment later.
    step(500ms);
    EXPECT_EQ(keptAlbums->collectionView()->numberOfItemsInSection(0), 10);
}

TEST_F(UserPagesWindow, TheReviewsTabShowsTheReviewsKeptForTheAccount)
{
    QVariantList reviews;
    for (int i = 0; i < 2; ++i)
        reviews << QVariantMap{{"cmtId", 9201 + i},
                               {"title", QStringLiteral("第%1篇书评").arg(i + 1)},
                               {"content", QStringLiteral("读到第三卷才明白开头的伏笔，值得再读一遍。")},
                               {"displayName", QStringLiteral("书友小林")},
                               {"createTime", "2026-03-01 10:00:00"},
                               {"point", 4.5}};
    // Stored before the page is pushed, under the key for kAccount, so the reviews are there when
    // the tab first opens. The count is then checked without a wait for the service.
    QKCache::longTermCache().setObject(reviews, QStringLiteral("user.comment.view.model.10001"));
    UserViewController *page = push(UserViewController::instanceWithAccountId(kAccount));
    ASSERT_NE(page, nullptr);
    tapFound([&] { return stripCell(page, UserViewModel::CommentTab); });
    auto *comments = shownPage<UserCommentViewController>(page);
    ASSERT_NE(comments, nullptr);
    ASSERT_EQ(comments->collectionView()->numberOfItemsInSection(0), 2);
    // Item 1 is the second review: the loop numbers its titles from i + 1, so index 1 reads 第2篇书评,
    // while curRow() keeps counting from zero.
    auto *card = dynamic_cast<WonderfulCmtCollectionViewCell *>(comments->collectionView()->cellForItemAtIndexPath({0, 1}));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->titleLabel()->text(), QStringLiteral("第2篇书评"));
    EXPECT_EQ(card->curRow(), 1);
    shot(QStringLiteral("user_page_reviews.png"));
}

TEST_F(UserPagesWindow, TheCountsOpenTheFollowAndFansListsAndTheReturnButtonGoesBack)
{
    UserViewController *page = push(UserViewController::instanceWithAccountId(kAccount));
    ASSERT_NE(page, nullptr);
    // Counts the user page itself, so one press of the return button at the end must leave depth -
    // 1.
    const int depth = int(nav()->viewControllers().size());

    // The more, edit, follow and message buttons do nothing.
    tap(page->headerView()->moreButton());
    tap(page->headerView()->followButton());
    tap(page->headerView()->sendMessageButton());
    step(400ms);
    EXPECT_EQ(nav()->topViewController(), page);

    tap(page->headerView()->followLabel());
    auto *follows = waitForTop<UserFollowViewController>();
    ASSERT_NE(follows, nullptr);
    EXPECT_EQ(follows->navTitleLabel()->text(), QStringLiteral("关注"));
    EXPECT_EQ(follows->viewModel()->accountId(), kAccount);
    // Both counts open the same class of screen, and the type tells them apart: 0 for 关注 here, 1
    // for 粉丝 further down.
    EXPECT_EQ(follows->viewModel()->type(), 0);
    QKTableView *list = follows->qkTableView();
    // Ten people in rows 0 to 9, then the end marker in row 10 with its fixed height of 50.
    ASSERT_EQ(list->numberOfRowsInSection(0), 11);
    EXPECT_EQ(list->rectForRowAtIndexPath({0, 10}).height(), 50);
    EXPECT_GT(list->rectForRowAtIndexPath({0, 0}).height(), 100) << "the long introduction wraps";
    shot(QStringLiteral("user_follow_list.png"));

    // A row scrolled out and reused shows the default avatar and the placeholder again.
    list->setContentOffset(QPointF(0, list->contentSize().height() - list->height()));
    step(100ms);
    for (platform::TableViewCell *cell : list->visibleCells()) {
        // The end marker is a cell of another class, so the cast skips it. The rows left must show
        // the placeholder, and not the long introduction that a reused cell may have carried from
        // the top.
        if (auto *row = dynamic_cast<UserFollowTableViewCell *>(cell)) {
            EXPECT_EQ(row->introLabel()->text(), UserFollowTableViewCell::placeholderIntro());
        }
    }
    EXPECT_NE(dynamic_cast<EndFlagTableViewCell *>(list->cellForRowAtIndexPath({0, 10})), nullptr);
    shot(QStringLiteral("user_follow_list_end.png"));
    tap(follows->navLeftBtn());
    // The pointer is compared, so this has to be the very page that was left and not a new one for
    // the same account.
    ASSERT_EQ(waitForTop<UserViewController>(), page);

    tap(page->headerView()->fansLabel());
    auto *fans = waitForTop<UserFollowViewController>();
    ASSERT_NE(fans, nullptr);
    EXPECT_EQ(fans->navTitleLabel()->text(), QStringLiteral("粉丝"));
    EXPECT_EQ(fans->viewModel()->type(), 1);
    back();

    tap(page->headerView()->returnButton());
    waitFor([] { return !nav()->isTransitioning(); });
    EXPECT_EQ(int(nav()->viewControllers().size()), depth - 1);
}

TEST_F(UserPagesWindow, TheMessageCentreLeadsToTheFansListAndThePrivateMessages)
{
    MessageTypeListController *centre = push(MessageTypeListController::instance());
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->navTitleLabel()->text(), QStringLiteral("消 息"));
    QKTableView *list = centre->qkTableView();
    ASSERT_EQ(list->numberOfSections(), 2);
    QStringList kinds;
    for (int row = 0; row < list->numberOfRowsInSection(0); ++row) {
        auto *cell = dynamic_cast<LibTopsTableViewCell *>(list->cellForRowAtIndexPath({0, row}));
        // A cell of the wrong class adds an empty string, so it shows up as a mismatch in the
        // comparison below and is not dereferenced.
        kinds << (cell ? cell->nameLabel()->text() : QString());
        EXPECT_EQ(list->rectForRowAtIndexPath({0, row}).height(), 40);
    }
    EXPECT_EQ(kinds, (QStringList{"评论", "转发", "赞", "粉丝", "私信"}));
    ASSERT_EQ(list->numberOfRowsInSection(1), 2);
    auto *note = dynamic_cast<AnnouncementTableViewCell *>(list->cellForRowAtIndexPath({1, 0}));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->timeLabel()->text(), QStringLiteral("2016/5/16"));
    // An announcement is as tall as its text needs at the list's width, plus one point. The
    // half-point tolerance allows for rounding.
    EXPECT_NEAR(list->rectForRowAtIndexPath({1, 0}).height(), note->fittingHeight(list->width()) + 1, 0.5);
    // Every row's separator starts 45 points in, the announcements' too.
    for (const platform::IndexPath at : {platform::IndexPath{0, 0}, platform::IndexPath{1, 0}}) {
        platform::TableViewCell *cell = list->cellForRowAtIndexPath(at);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->separatorView()->mapTo(cell, QPoint()).x(), 45) << at.section;
    }
    shot(QStringLiteral("message_centre.png"));

    // Takes the same positions as the names checked above: row 0 is 评论, 3 is 粉丝 and 4 is 私信. The
    // cell is looked up inside the lambda and not held between taps.
    auto tapRow = [&](int section, int row) {
        tapFound([&]() -> QWidget * { return list->cellForRowAtIndexPath({section, row}); });
    };
    // Signed out, 粉丝 does nothing.
    tapRow(0, 3);
    step(400ms);
    EXPECT_EQ(nav()->topViewController(), centre);

    tapRow(0, 0);
    auto *comments = waitForTop<MyCommentViewController>();
    ASSERT_NE(comments, nullptr);
    EXPECT_EQ(comments->navTitleLabel()->text(), QStringLiteral("评论"));
    back();

    tapRow(0, 4);
    ASSERT_NE(waitForTop<MessageViewController>(), nullptr);
    shot(QStringLiteral("message_centre_private_messages.png"));
    back();
    // The centre has to be on top again before the tap on 粉丝 is repeated, since tapRow uses the
    // list of this same instance.
    ASSERT_EQ(waitForTop<MessageTypeListController>(), centre);

    // Signing in is the only thing that changed since row 3 was first tapped, so it is what makes
    // the row open a list.
    signIn();
    tapRow(0, 3);
    auto *fans = waitForTop<UserFollowViewController>();
    ASSERT_NE(fans, nullptr);
    EXPECT_EQ(fans->navTitleLabel()->text(), QStringLiteral("粉丝"));
    // The fans are those of the signed-in account, not of kAccount, which the user page tests pass
    // in themselves.
    EXPECT_EQ(fans->viewModel()->accountId(), AccountService::currentAccount()->accountId);
    shot(QStringLiteral("message_centre_fans.png"));
}

} // namespace
