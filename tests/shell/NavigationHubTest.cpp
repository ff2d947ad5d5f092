// The navigation hub's rules, read off the application's navigation stack: one reader
// of a kind at a time, album and comic pages reused, tab roots swapped in the root
// container (new each time, except the phone's shared mine page).

#include "HubScreens.h"

#include "platform/Device.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"
#include "shell/TabView.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Runs each test against the shared AppService with probe openers in place, so what a destination
// built can be told by its kind, id or tab. Tests push starting screens straight onto the stack,
// call a hub function and compare the stack afterwards. Index 0 is the root container, so two
// pushed screens give a size of 3.
struct NavigationHub : ::testing::Test {
    HubCounts counts;

    // Set before a test first asks for the root controller, because the container's first tab root
    // is expected to be a ProbeTab and to show up in counts.
    void SetUp() override { AppService::setOpeners(probeOpeners(counts)); }

    QKNavigationController *nav() { return AppService::rootController(); }
    QList<platform::ViewController *> stack() { return nav()->viewControllers(); }
    // Hands the screen back in its own type, so a test can later compare it by address. The push
    // is not animated, and tests read the stack straight after it.
    template <class T = platform::ViewController>
    T *push(T *screen)
    {
        nav()->pushViewController(screen, false);
        return screen;
    }
    ProbeScreen *pushKind(HubScreenKind kind, qint64 id = 0) { return push(new ProbeScreen(kind, id)); }
    // The controller must be a HubScreen: the cast's result is used directly, so a plain
    // ViewController or the root container must not be passed.
    static HubScreenKind kindOf(platform::ViewController *controller)
    {
        return dynamic_cast<HubScreen *>(controller)->hubScreenKind();
    }
    // Lets popped screens go (they are deleted on the next turn of the run loop).
    static void settle()
    {
        QCoreApplication::processEvents();
        // processEvents() does not dispatch deferred deletes posted at this loop level, so they
        // are sent explicitly. Without this, a QPointer to a popped screen would stay non-null and
        // the release checks would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(NavigationHub, OpeningABookOverAReaderLeavesExactlyOneReader)
{
    auto *list = push(new platform::ViewController);
    // QPointer turns null when its object is destroyed, which is how the release of both screens
    // is observed below without touching freed memory.
    QPointer<ProbeScreen> oldReader = pushKind(HubScreenKind::NovelReader);
    QPointer<ProbeScreen> detailOverReader = pushKind(HubScreenKind::WebNovelDetail, 9);

    // The stack goes from [root, list, reader, detail 9] to [root, list, new reader]: the old
    // reader and what lies above it leave, and the list below it stays.
    AppService::toReadBook(nullptr, detailOverReader);
    settle();

    const auto now = stack();
    ASSERT_EQ(now.size(), 3);
    EXPECT_EQ(now.at(0), &RootViewController::sharedInstance());
    EXPECT_EQ(now.at(1), list);
    EXPECT_EQ(kindOf(now.at(2)), HubScreenKind::NovelReader);
    EXPECT_NE(now.at(2), oldReader.data());
    EXPECT_TRUE(oldReader.isNull()) << "the old reader is released";
    EXPECT_TRUE(detailOverReader.isNull()) << "and so is every screen above it";
}

TEST_F(NavigationHub, OpeningABookWithNoReaderBelowOnlyPushes)
{
    auto *list = push(new platform::ViewController);
    // With [root, list] there is nothing to take away, so the list keeps index 1 and the reader
    // lands at index 2.
    AppService::toReadBook(nullptr, list);
    ASSERT_EQ(stack().size(), 3);
    EXPECT_EQ(stack().at(1), list);
    EXPECT_EQ(kindOf(stack().last()), HubScreenKind::NovelReader);
}

TEST_F(NavigationHub, ReadersOfTheOtherKindStay)
{
    auto *novelReader = pushKind(HubScreenKind::NovelReader);
    // The request comes from a novel reader, which is not of the comic kind, so the comic reader
    // goes on top of it: [root, novel, comic].
    AppService::toReadComic(nullptr, nullptr, novelReader);
    ASSERT_EQ(stack().size(), 3);
    EXPECT_EQ(stack().at(1), novelReader);
    EXPECT_EQ(kindOf(stack().at(2)), HubScreenKind::ComicReader);

    // A chapter opened from the comic reader's own list replaces that comic reader.
    AppService::toReadComic(nullptr, nullptr, stack().at(2));
    settle();
    ASSERT_EQ(stack().size(), 3);
    EXPECT_EQ(stack().at(1), novelReader);
    // One comic reader for each toReadComic call. The novel reader was pushed by the test itself,
    // not through an opener, so it does not count.
    EXPECT_EQ(counts.readersMade, 2);
}

TEST_F(NavigationHub, AlbumPagesAreReused)
{
    auto *deepSeven = pushKind(HubScreenKind::AlbumDetail, 7);
    auto *topSeven = pushKind(HubScreenKind::AlbumDetail, 7);
    pushKind(HubScreenKind::AlbumDetail, 8);

    // The second argument is the album id that is matched. The stack is [root, 7, 7, 8] and 8 is
    // already on top, so nothing is pushed or popped.
    AppService::toOpenAlbumWithNovelId(1, 8, {});
    EXPECT_EQ(stack().size(), 4) << "the album on top stays as it is";

    // Searching from the top finds 7 at index 2. Popping back to it removes 8 and leaves the
    // deeper page of the same album at index 1.
    AppService::toOpenAlbumWithNovelId(1, 7, {});
    ASSERT_EQ(stack().size(), 3);
    EXPECT_EQ(stack().last(), topSeven) << "the topmost page of the album is popped back to";
    EXPECT_EQ(stack().at(1), deepSeven);

    // No page of album 3 is on the stack, so one is pushed and the size goes from 3 to 4.
    AppService::toOpenAlbumWithNovelId(1, 3, {});
    ASSERT_EQ(stack().size(), 4);
    EXPECT_EQ(dynamic_cast<HubScreen *>(stack().last())->hubItemId(), 3);
}

TEST_F(NavigationHub, ComicDetailPagesPopBackToTheLowestOnThePhone)
{
    auto *lowest = pushKind(HubScreenKind::ComicDetail, 5);
    pushKind(HubScreenKind::ComicDetail, 5);
    pushKind(HubScreenKind::ComicDetail, 6);

    // Unlike albums, the lowest match wins: [root, 5, 5, 6] is cut back to index 1, which also
    // drops the second page of comic 5.
    AppService::toOpenComicDetailWithComicId(5);
    ASSERT_EQ(stack().size(), 2);
    EXPECT_EQ(stack().last(), lowest);

    // The page of comic 6 went with the pop above, so this call has to push a fresh one.
    AppService::toOpenComicDetailWithComicId(6);
    ASSERT_EQ(stack().size(), 3);
    EXPECT_EQ(dynamic_cast<HubScreen *>(stack().last())->hubItemId(), 6);
}

TEST_F(NavigationHub, ComicDetailPagesAreNotOpenedOnTheTablet)
{
    platform::Device::setIdiom(platform::Idiom::Tablet);
    AppService::toOpenComicDetailWithComicId(5);
    EXPECT_EQ(stack().size(), 1);
    // SetUp does not set the idiom, so it is put back here for the tests that follow. The check
    // above is an EXPECT, which does not return early, so this line is reached even when it fails.
    platform::Device::setIdiom(platform::Idiom::Phone);
}

TEST_F(NavigationHub, NovelDetailPagesAreAlwaysNew)
{
    AppService::toOpenNovelDetailWithNovelId(42, 0, {});
    // The same id is opened twice on purpose: reuse as for albums would leave a size of 2 instead
    // of 3.
    AppService::toOpenNovelDetailWithNovelId(42, 0, {});
    ASSERT_EQ(stack().size(), 3);
    EXPECT_NE(stack().at(1), stack().at(2));
}

TEST_F(NavigationHub, TheNewNovelFormGivesWayToTheReviewPage)
{
    push(new platform::ViewController);
    auto *form = push(new platform::ViewController);
    // The form leaves as the review page enters, so [root, screen, form] keeps its size of 3, and
    // the text passed here becomes the new page's title.
    AppService::toAddArticleFrom(form, 12, QStringLiteral("新书"));
    ASSERT_EQ(stack().size(), 3);
    EXPECT_NE(stack().at(1), form);
    EXPECT_EQ(stack().last()->title(), QStringLiteral("新书"));
}

TEST_F(NavigationHub, DestinationsWithoutAnOpenerLeaveTheStackAlone)
{
    // Replaces the probes from SetUp before the root controller is first used, so no destination
    // has anything to build a screen with.
    AppService::setOpeners(HubOpeners{});
    auto *reader = pushKind(HubScreenKind::NovelReader);
    // The calls start from a reader that is already open. It must survive them: an existing reader
    // may not be removed when no replacement can be made.
    AppService::toReadBook(nullptr, reader);
    AppService::toReadComic(nullptr, nullptr, reader);
    AppService::toReadNovel(nullptr, reader);
    AppService::toOpenNovelDetailWithNovelId(1, 0, {});
    AppService::toOpenAlbumWithNovelId(1, 2, {});
    AppService::toOpenComicDetailWithComicId(3);
    AppService::toAddArticleFrom(reader, 1, {});
    AppService::changeRootViewControllerTo(2);
    settle();
    ASSERT_EQ(stack().size(), 2);
    EXPECT_EQ(stack().last(), reader);
}

TEST_F(NavigationHub, TheContainerStartsOnTheStoreFrontTab)
{
    nav();
    auto *shown = RootViewController::sharedInstance().currentViewController();
    ASSERT_NE(shown, nullptr);
    // The static cast holds because the fixture's openers make the tab roots; with other openers
    // the type would have to be checked first.
    EXPECT_EQ(static_cast<ProbeTab *>(shown)->tab, AppService::kStoreFrontTab);
    EXPECT_EQ(shown->tabView()->selected(), AppService::kStoreFrontTab);
}

TEST_F(NavigationHub, EverySwitchMakesANewRootAndMarksTheSameTab)
{
    nav();
    QPointer<TabViewController> storeFront = RootViewController::sharedInstance().currentViewController();
    // The shelf is shown between the rounds, so round 2 comes back to a tab whose root was swapped
    // out. The count reaches 2 because that root is not kept for reuse.
    for (int round = 1; round <= 2; ++round) {
        AppService::changeRootViewControllerTo(AppService::kCommentsTab);
        settle();
        TabViewController *shown = RootViewController::sharedInstance().currentViewController();
        EXPECT_EQ(static_cast<ProbeTab *>(shown)->tab, AppService::kCommentsTab);
        EXPECT_EQ(shown->tabView()->selected(), AppService::kCommentsTab);
        EXPECT_EQ(counts.tabRootsMade[AppService::kCommentsTab], round);
        EXPECT_EQ(shown->view()->frame(), RootViewController::sharedInstance().view()->bounds());
        AppService::changeRootViewControllerTo(AppService::kShelfTab);
        settle();
    }
    EXPECT_TRUE(storeFront.isNull()) << "a root that was swapped out is released";
    EXPECT_EQ(counts.tabRootsMade[AppService::kShelfTab], 2);
    // Five roots were made by now: the store front once, comments and shelf twice each. One child
    // left means each swap also detached the old root.
    EXPECT_EQ(RootViewController::sharedInstance().children().size(), 1);
}

TEST_F(NavigationHub, ThePhoneMinePageIsOneSharedPage)
{
    nav();
    AppService::changeRootViewControllerTo(AppService::kMineTab);
    QPointer<TabViewController> mine = RootViewController::sharedInstance().currentViewController();
    AppService::changeRootViewControllerTo(AppService::kShelfTab);
    // Gives a deferred delete the chance to run. Without it the next check would pass even if the
    // page had been scheduled for deletion.
    settle();
    ASSERT_FALSE(mine.isNull()) << "swapping it out keeps the shared page";
    AppService::changeRootViewControllerTo(AppService::kMineTab);
    EXPECT_EQ(RootViewController::sharedInstance().currentViewController(), mine.data());
    EXPECT_EQ(mine->tabView()->selected(), AppService::kMineTab);
    EXPECT_EQ(counts.tabRootsMade[AppService::kMineTab], 1);
}

TEST_F(NavigationHub, TheTabletMinePageIsNewEachTime)
{
    // The device idiom stays as it is; the flag given to probeOpeners is what makes the mine page
    // a new one per visit.
    AppService::setOpeners(probeOpeners(counts, /*sharedMine=*/false));
    nav();
    AppService::changeRootViewControllerTo(AppService::kMineTab);
    AppService::changeRootViewControllerTo(AppService::kShelfTab);
    AppService::changeRootViewControllerTo(AppService::kMineTab);
    EXPECT_EQ(counts.tabRootsMade[AppService::kMineTab], 2);
}

TEST_F(NavigationHub, IndicesOutsideTheFourTabsChangeNothing)
{
    nav();
    TabViewController *shown = RootViewController::sharedInstance().currentViewController();
    // Valid indices are 0 to 3, so 4 is the first one past the end and -1 the first one below.
    // Comparing addresses would also catch the same tab being built anew.
    for (qint64 index : {4, -1, 99}) {
        AppService::changeRootViewControllerTo(index);
        EXPECT_EQ(RootViewController::sharedInstance().currentViewController(), shown);
    }
}

TEST_F(NavigationHub, ADetailPageShownAgainOverTheLoginFormReloads)
{
    auto *detail = pushKind(HubScreenKind::WebNovelDetail, 1);
    auto *login = pushKind(HubScreenKind::TabletLogin);
    // The delegate call is made by hand while the login form still tops [root, detail, login],
    // which is the condition for the reload.
    AppService::sharedInstance().willShowViewController(nav(), detail, true);
    EXPECT_EQ(detail->reloads, 1);
    nav()->popViewController(false);
    AppService::sharedInstance().willShowViewController(nav(), detail, true);
    EXPECT_EQ(detail->reloads, 1) << "only while the login form is on top";
    Q_UNUSED(login)
}

} // namespace

TEST_F(NavigationHub, NamedScreensArePushedWithTheirArgumentsOrLoggedWhenMissing)
{
    QVariantMap received;
    HubOpeners openers = probeOpeners(counts);
    // The key is the name that pushScreenNamed looks up. The map is recorded as it arrives, and
    // its id becomes the screen's item id, so both ends of the hand-over can be checked.
    openers.screens.insert(QStringLiteral("ProbeScreen"), [&received](const QVariantMap &arguments) {
        received = arguments;
        return new ProbeScreen(HubScreenKind::AlbumDetail, arguments.value(QStringLiteral("id")).toLongLong());
    });
    AppService::setOpeners(openers);
    auto *from = push(new platform::ViewController);

    // An unknown name yields false and a null screen, and the stack must still end with the screen
    // the request came from.
    EXPECT_FALSE(AppService::pushScreenNamed(QStringLiteral("NotInstalled"), from));
    EXPECT_EQ(AppService::screenNamed(QStringLiteral("NotInstalled")), nullptr);
    ASSERT_EQ(stack().last(), from);

    EXPECT_TRUE(AppService::pushScreenNamed(QStringLiteral("ProbeScreen"), from, {{QStringLiteral("id"), 7}}));
    settle();
    EXPECT_EQ(received.value(QStringLiteral("id")).toInt(), 7);
    ASSERT_EQ(stack().size(), 3);
    EXPECT_EQ(kindOf(stack().last()), HubScreenKind::AlbumDetail);
    EXPECT_EQ(dynamic_cast<HubScreen *>(stack().last())->hubItemId(), 7);
}
