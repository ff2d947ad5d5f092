// The comic reader's models without a screen: the vertical flow's window of chapters,
// the left-right pages across chapter ends and the gate for crossing them, where the
// position moves, failures that end in a message, and the reader state's settings.

#include "ComicReaderTestSupport.h"

#include "BookShelf/ShelfRecords.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/screens/leftright/ComicsContentViewModel.h"
#include "comics/reader/screens/reader/ComicsFlowContentViewModel.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comics/reader/store/ComicsConfigurationer.h"
#include "comics/reader/store/ComicsContentService.h"
#include "platform/MainClock.h"
#include "reader/engine/AutoFlipEngine.h"

#include <gtest/gtest.h>

using namespace comictest;
using namespace comicreadertest;

namespace {

// The flow's loaded range as indices into the chapter list, both ends included. The defaulted
// comparison lets a test check the three together.
struct Window {
    qint64 formost;
    qint64 cur;
    qint64 last;
    bool operator==(const Window &) const = default;
};

Window windowOf(const ComicsFlowContentViewModel &flow)
{
    return {flow.formostSection(), flow.curSection(), flow.lastSection()};
}

// Counts requests for picture lists of whatever comic or chapter, so a stray one for a neighbour
// is caught too.
int pictureListRequests(fixture::FixtureServer &server)
{
    int count = 0;
    for (const auto &request : server.http().requests())
        count += request.decodedPath().contains(QStringLiteral("/chappics/"));
    return count;
}

} // namespace

TEST(ComicFlowWindow, GrowsByThreeForwardAndFiveBackAndReseedsAfterAJump)
{
    fixture::FixtureServer server;
    useFixture(server);
    storeComic(900, 30, 4);

    // A fresh window runs from five before the chapter to three after it, cut to the list: 10
    // gives 5 to 13, and 1 of 3 gives 0 to 2. Coming within one of the forward edge extends it by
    // three, 13 to 16. A chapter outside the window starts a new one: from 20 (15 to 23) a jump to
    // 3 gives 0 to 6.
    const struct {
        const char *name;
        int chapters;
        int open;
        qint64 moveTo; // -1: stay
        Window expected;
    } cases[] = {
        {"opened at 10 of 30", 30, 10, -1, {5, 10, 13}},
        {"one before the forward edge", 30, 10, 12, {5, 12, 16}},
        {"two before the forward edge", 30, 10, 11, {5, 11, 13}},
        {"a jump far past the window", 30, 10, 25, {20, 25, 28}},
        {"a jump far back", 30, 20, 3, {0, 3, 6}},
        {"opened at 1 of 3", 3, 1, -1, {0, 1, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 comicId = 900 + c.chapters;
        storeComic(comicId, c.chapters, 4);
        ComicsFlowContentViewModel flow(comic(comicId), chapter(c.open));
        int reloads = 0;
        // The subscription starts after construction, so the one reload expected below comes from
        // setCurSection, also in the cases that stay on the opening chapter.
        auto counting = flow.reloadSignal().subscribe([&reloads](const auto &) { ++reloads; });
        if (c.moveTo >= 0)
            flow.setCurSection(c.moveTo);
        else
            flow.setCurSection(c.open);
        EXPECT_EQ(windowOf(flow), c.expected);
        EXPECT_EQ(reloads, 1) << "every list of the window is stored: the reload goes at once";
        // The window promises its lists: both edges and all between must already be readable by
        // key.
        for (qint64 i = c.expected.formost; i <= c.expected.last; ++i)
            EXPECT_TRUE(flow.getPicturesByPathName(key(int(i))).has_value()) << i;
        counting.dispose();
    }
    EXPECT_EQ(pictureListRequests(server), 0) << "stored lists are never asked for";
}

TEST(ComicFlowWindow, WaitsForTheListsItAskedForAndWithoutANetworkAsksForNone)
{
    fixture::FixtureServer server;
    useFixture(server);
    // Only the opening chapter's list is stored.
    storeComic(910, 8, 3, [](int i) { return i == 4; });
    {
        // Opened at 4 of 8, the window covers 0 to 7, so seven lists are missing and are asked for
        // at construction.
        ComicsFlowContentViewModel flow(comic(910), chapter(4));
        // Nothing has turned the event loop yet, so the requests are still open and the model must
        // say that it waits.
        EXPECT_FALSE(flow.checkPreChapterLoaded());
        int reloads = 0;
        auto counting = flow.reloadSignal().subscribe([&reloads](const auto &) { ++reloads; });
        // The fixture knows no comic 910: every list fails and settles.
        ASSERT_TRUE(testsupport::waitUntil([&] { return flow.checkPreChapterLoaded(); }));
        EXPECT_GE(reloads, 1);
        // A failed neighbour settles silently; a message is due when the chapter being read has no
        // pictures.
        EXPECT_TRUE(flow.failureMessage().isNull()) << "the current chapter has its pictures";
        counting.dispose();
    }
    // The count is taken after the first model is gone, so that later requests could come just
    // from the offline one.
    const int asked = pictureListRequests(server);
    EXPECT_EQ(asked, 7);

    // The network is cut before the second model is built, because the constructor already decides
    // which lists to ask for.
    setNetwork(platform::Reachability::NotReachable);
    ComicsFlowContentViewModel offline(comic(910), chapter(4));
    EXPECT_TRUE(offline.checkPreChapterLoaded()) << "nothing is waited for that cannot come";
    EXPECT_EQ(windowOf(offline), (Window{0, 4, 7}));
    EXPECT_EQ(offline.pictureCount(4), 3);
    // The condition never holds, so this simply runs for 200 ms and gives an unwanted request time
    // to reach the server before the count is compared.
    testsupport::waitUntil([] { return false; }, 200);
    EXPECT_EQ(pictureListRequests(server), asked);
}

TEST(ComicLeftRightPages, NeighboursAcrossChapterEndsAndTheLastChapterIsPrepared)
{
    fixture::FixtureServer server;
    useFixture(server);
    // k3 (the last chapter) has no stored list.
    storeComic(920, 3, 5, [](int i) { return i < 2; });
    ComicsContentViewModel content(comic(920), chapter(1));
    ASSERT_EQ(content.chapterArray().size(), 3);
    EXPECT_EQ(content.chapterArray().first()->pathName, key(0)) << "reading starts at the oldest chapter";

    // The index counts from 0 and the label from 1, so index 0 of five pictures reads "1 / 5".
    const auto current = content.currentPageViewModelForChapter(content.chapterArray().at(1));
    EXPECT_EQ(current->pathName, key(1));
    EXPECT_EQ(current->curentIndex, 0);
    EXPECT_EQ(current->percent, QStringLiteral("1 / 5"));
    // Making the second-to-last chapter current prepares the last one: its list is asked for.
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsFor(server.http(), "GET", "/comics/920/chappics/k3") >= 1; }));

    const auto before = content.preventPageViewModelForChapter(*content.chapterArray().at(0));
    EXPECT_EQ(before->pathName, key(0));
    EXPECT_EQ(before->curentIndex, 4) << "the chapter before ends at its last picture";
    EXPECT_EQ(before->percent, QStringLiteral("5 / 5"));
    // Without a list the two kinds of page differ: a prepared neighbour reads "0 / 0", while the
    // current page still adds one to its index and reads "1 / 0".
    const auto after = content.nextPageViewModelForChapter(*content.chapterArray().at(2));
    EXPECT_EQ(after->curentIndex, 0);
    EXPECT_EQ(after->percent, QStringLiteral("0 / 0")) << "a neighbour without a stored list";
    const auto unlisted = content.currentPageViewModelForChapter(content.chapterArray().at(2));
    EXPECT_EQ(unlisted->percent, QStringLiteral("1 / 0"));
}

TEST(ComicLeftRightPages, APreparedPageMovesNothingAFinishedTurnMovesThePosition)
{
    fixture::FixtureServer server;
    useFixture(server);
    storeComic(930, 3, 4);
    auto state = std::make_shared<ComicsReaderViewModel>(comic(930), chapter(0));
    ComicsContentViewModel &content = state->contentLeftRightViewModel();
    // The record is held from the start and read again after each step, so it must be the live
    // object and not a snapshot.
    const auto record = content.readingRecord();
    ASSERT_EQ(record->pathName, key(0));
    content.currentPageViewModelForChapter(content.chapterArray().at(0));

    // Pages on both sides are built ahead of a swipe that may never finish; if building them wrote
    // the record, the reader would reopen at a page never reached.
    const auto prepared = content.nextPageViewModelForChapter(*content.chapterArray().at(1));
    content.preventPageViewModelForChapter(*content.chapterArray().at(0));
    EXPECT_EQ(record->pathName, key(0));
    EXPECT_EQ(record->picIndex, 0);

    // A turn that ends without a page must leave both the record and the current page as they
    // were. This is checked first, since the next finished turn sets them.
    state->readerPagerAnimationCommplate(nullptr);
    EXPECT_EQ(record->pathName, key(0));
    EXPECT_EQ(state->currentSingleChapterVieModel(), nullptr);

    // The index is changed on the page after it was prepared, so the finished turn has to read it
    // from the page at that moment: the record ends at chapter index 1, picture index 2.
    prepared->curentIndex = 2;
    state->readerPagerAnimationCommplate(prepared.get());
    EXPECT_EQ(record->pathName, key(1));
    EXPECT_EQ(record->picIndex, 2);
    EXPECT_EQ(record->serialPath, QStringLiteral("2"));
    ASSERT_NE(state->currentSingleChapterVieModel(), nullptr);
    EXPECT_EQ(state->contentViewModel().readingRecord()->picIndex, 2) << "one live position for both modes";
}

TEST(ComicLeftRightPages, CrossingIntoANeighbourFollowsTheNetworkOrWhatIsOnTheDevice)
{
    // Three states of a chapter are set up: index 0 has a list but no files, index 1 a list and
    // its first picture, index 2 nothing.
    storeComic(940, 3, 4, [](int i) { return i != 2; });
    putPicture(940, 1, 0);
    ComicsContentViewModel content(comic(940), chapter(0));
    const ComicsChaps &onDevice = *content.chapterArray().at(1); // list and first picture
    const ComicsChaps &listOnly = *content.chapterArray().at(0); // list, no files
    const ComicsChaps &nothing = *content.chapterArray().at(2);  // no list
    // On Wi-Fi even a chapter without a list may be entered, and on mobile data too unless the
    // answer is 2, which refuses although the list is stored. Offline the list alone is not
    // enough: the picture itself must be on the device.
    const struct {
        const char *name;
        int network;
        qint64 answer;
        const ComicsChaps &chapter;
        qint64 index;
        bool allowed;
    } cases[] = {
        {"Wi-Fi", platform::Reachability::ViaWiFi, 0, nothing, 0, true},
        {"mobile data, not asked", platform::Reachability::ViaMobileData, 0, nothing, 0, true},
        {"mobile data, declined", platform::Reachability::ViaMobileData, 2, listOnly, 0, false},
        {"offline, on the device", platform::Reachability::NotReachable, 0, onDevice, 0, true},
        {"offline, list without the picture", platform::Reachability::NotReachable, 0, listOnly, -1, false},
        {"offline, no list", platform::Reachability::NotReachable, 0, nothing, 0, false},
        {"not known yet, on the device", platform::Reachability::Unknown, 0, onDevice, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One model answers all the cases, so the network and the stored answer have to be read at
        // each question. Both are shared settings and are set anew for each case.
        setNetwork(c.network);
        ComicsConfigurationer::sharedInstance().changeReaderComicWithNotWifi(c.answer);
        EXPECT_EQ(content.canCrossInto(c.chapter, c.index), c.allowed);
    }
}

TEST(ComicReaderFailures, AChapterListFailureIsJudgedByThisComicsChaptersAndRetried)
{
    fixture::FixtureServer server;
    useFixture(server);
    // The user's shelf holds comics; this comic has no stored chapters.
    ComicsService::sharedInstance().saveComics({QVariantMap{{"comicId", 501}, {"comicName", "星河列车"}}}, Pocket());
    // A shelf that is not empty is the point of the test: a failure judged by the number of comics
    // on it would be swallowed, as if there were something to show.
    ASSERT_GT(ComicsService::sharedInstance().getComicsCount(), 0u);
    server.http().route("GET", "/comics/950/chaps", testsupport::ScriptedResponse::envelope(500, {}, 500, "服务器繁忙", 500));

    auto state = std::make_shared<ComicsReaderViewModel>(comic(950), nullptr);
    // Both modes load the chapter list for themselves, so the wait needs both messages; either may
    // come first.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return !state->contentViewModel().failureMessage().isNull()
               && !state->contentLeftRightViewModel().failureMessage().isNull();
    }));
    EXPECT_EQ(state->contentViewModel().failureMessage(), QStringLiteral("服务器繁忙"));
    EXPECT_EQ(state->contentLeftRightViewModel().contentType(), ComicsContentViewModel::Failed);

    // The server's answer is built newest first, chapter 1 before chapter 0, yet reading must
    // begin at key(0), as the last check shows.
    QVariantList chapters;
    for (int i = 1; i >= 0; --i)
        chapters << chapter(i)->json();
    // The good answer replaces the failing one before the retries, or they would meet the 500
    // again. Each mode holds its own failure and is retried on its own.
    server.http().route("GET", "/comics/950/chaps", testsupport::ScriptedResponse::envelope(200, chapters));
    state->contentViewModel().retry();
    state->contentLeftRightViewModel().retry();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return state->contentViewModel().chapterArray().size() == 2
               && state->contentLeftRightViewModel().contentType() == ComicsContentViewModel::Normal;
    }));
    EXPECT_TRUE(state->contentViewModel().failureMessage().isNull());
    EXPECT_TRUE(state->contentLeftRightViewModel().failureMessage().isNull());
    EXPECT_EQ(state->contentLeftRightViewModel().getCurComicChaps()->pathName, key(0)) << "never read: the first chapter";
}

TEST(ComicReaderFailures, TheCurrentChaptersFailedPictureListBecomesAMessage)
{
    fixture::FixtureServer server;
    useFixture(server);
    storeComic(960, 3, 4, [](int i) { return i != 1; });
    // The address counts chapters from 1: k2 is the chapter at index 1, the one left without a
    // list and opened below.
    server.http().route("GET", "/comics/960/chappics/k2",
                        testsupport::ScriptedResponse::envelope(404, {}, 404, "请求的内容不存在", 404));
    ComicsFlowContentViewModel flow(comic(960), chapter(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !flow.failureMessage().isNull(); }));
    EXPECT_EQ(flow.failureMessage(), QStringLiteral("请求的内容不存在"));

    server.http().route("GET", "/comics/960/chappics/k2",
                        testsupport::ScriptedResponse::envelope(200, QVariantList{pictureUrl(960, 1, 0)}));
    flow.retry();
    // The message goes as soon as retry is called, before any answer can have arrived; the picture
    // is waited for afterwards.
    EXPECT_TRUE(flow.failureMessage().isNull());
    ASSERT_TRUE(testsupport::waitUntil([&] { return flow.pictureCount(1) == 1; }));
}

TEST(ComicReaderState, TheFlowTakesUpWhereTheOtherModeLeftThePosition)
{
    fixture::FixtureServer server;
    useFixture(server);
    storeComic(970, 20, 3);
    ComicsConfigurationer &settings = ComicsConfigurationer::sharedInstance();
    // The type is set to 0 first because the settings are shared between tests; the later change
    // to 1 must be a real change.
    settings.changePagerFlipTypt(0);
    // Auto page-turning has to be running before the reader state is built, or the check that
    // construction stops it would pass for nothing.
    AutoFlipEngine::sharedInstance().start();
    auto state = std::make_shared<ComicsReaderViewModel>(comic(970), chapter(2));
    EXPECT_FALSE(AutoFlipEngine::sharedInstance().isWorking()) << "a new reader stops auto page-turning";
    EXPECT_EQ(state->contentViewModel().curSection(), 2);

    // Reading on in the left-right mode, far from the flow's window.
    const auto page = state->contentLeftRightViewModel().nextPageViewModelForChapter(
        *state->contentLeftRightViewModel().chapterArray().at(15));
    // This moves the shared position to chapter 15, while the flow still stands at 2 and learns of
    // it when the flip type changes.
    state->readerPagerAnimationCommplate(page.get());
    settings.changePagerFlipTypt(0);
    EXPECT_EQ(state->contentViewModel().curSection(), 2) << "the same type again changes nothing";
    // Chapter 15 is outside the flow's window, so a new one is laid around it: 15 - 5 = 10 to 15 +
    // 3 = 18.
    settings.changePagerFlipTypt(1);
    EXPECT_EQ(state->contentViewModel().curSection(), 15);
    EXPECT_EQ(windowOf(state->contentViewModel()), (Window{10, 15, 18}));
    EXPECT_EQ(state->pagerFlipType().value(), 1);

    int reloads = 0;
    // Subscribed after the flip type changes, so the single reload counted is the one of the
    // orientation.
    auto counting = state->reloadSignal().subscribe([&reloads](const auto &) { ++reloads; });
    state->changeReaerScreenOrientationType(1);
    EXPECT_EQ(reloads, 1) << "an orientation change reloads whatever the flip type";
    EXPECT_EQ(state->readerStyleScreenOrientation().value(), 1);
    counting.dispose();
    // The settings outlive this test, so the orientation is put back to 0 for those that follow.
    settings.changeOrientationMode(0);
}

TEST(ComicReaderState, AutoPageTurningTicksAskForTheNextPage)
{
    // The manual clock has to be in place before the engine starts, so that advancing it brings
    // the ticks without real waiting.
    platform::ManualClock clock;
    storeComic(980, 2, 2);
    auto state = std::make_shared<ComicsReaderViewModel>(comic(980), chapter(0));
    int next = 0;
    auto counting = state->pagingNextSignal().subscribe([&next](const auto &) { ++next; });
    AutoFlipEngine::sharedInstance().start();
    clock.advance(std::chrono::seconds(60));
    // The number of ticks in a minute depends on the turning interval, which this test does not
    // set, so it asks for at least one.
    EXPECT_GT(next, 0);
    // The engine is shared and would go on ticking after this reader, so leaving the mode must
    // stop the engine itself.
    state->exitAutoFlip();
    EXPECT_FALSE(AutoFlipEngine::sharedInstance().isWorking());
    counting.dispose();
}
