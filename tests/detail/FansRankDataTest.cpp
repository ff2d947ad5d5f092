// The fans ranking's list against the fixture service (novel 1001 has 45 fans): pages
// of 20 until a short page, the cached list on the next opening, the page rule as a
// table, and a failed page asked for again.

#include "DetailTestSupport.h"

#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "detail/phone/NovelDetailFansRankViewModel.h"

#include <gtest/gtest.h>

using namespace detailtest;

namespace {

// Checks the ranking's paging and caching through the view model's two signals and the server's
// request log. A WatchedRank subscribes in its constructor, before a test calls loadData, so no
// signal of a load is missed; the subscriptions capture its address, so it must not be copied or
// moved. Tests then wait for a row count or a reload to arrive, and spin for a fixed time where
// the point is that nothing happens. The failure test swaps the fixture service for a scripted
// server.
struct WatchedRank {
    NovelDetailFansRankViewModel model;
    QStringList reloads;
    QList<qint64> fromRemote;
    explicit WatchedRank(qint64 novelId) : model(novelId)
    {
        model.reloadSignal().subscribe([this](const QString &value) { reloads << value; });
        model.reladFromRemoteSignal().subscribe([this](qint64 value) { fromRemote << value; });
    }
};

// gtest builds a new fixture object for each test, so the server's request log starts empty every
// time.
struct FansRankData : ::testing::Test {
    fixture::FixtureServer server;
    void SetUp() override { useFixture(server); }
};

TEST_F(FansRankData, PagesOfTwentyUntilAShortPageThenTheCacheOnTheNextOpening)
{
    {
        // The inner scope destroys this model before the second opening, so the rows found there
        // cannot come from its memory.
        WatchedRank rank(1001);
        rank.model.loadData();
        ASSERT_TRUE(testsupport::waitUntil([&] { return rank.reloads.size() == 1; }, 10000));
        EXPECT_EQ(rank.fromRemote, QList<qint64>{1});
        EXPECT_EQ(rank.model.fansList().size(), 20);
        EXPECT_EQ(requestLines(server).filter("/fans"), QStringList{"GET /novels/1001/fans?novelId=1001&page=0&size=20"});

        rank.model.loadNextPageData();
        rank.model.loadNextPageData(); // a page on its way: nothing more
        ASSERT_TRUE(testsupport::waitUntil([&] { return rank.model.fansList().size() == 40; }, 10000));
        rank.model.loadNextPageData();
        ASSERT_TRUE(testsupport::waitUntil([&] { return rank.model.fansList().size() == 45; }, 10000));
        rank.model.loadNextPageData();   // a short page ends the paging
        testsupport::spinEventLoop(100); // nothing is asked for within this time
        // Pages 0, 1 and 2 bring 20, 20 and 5 rows. The doubled call and the call after the short
        // page would each show up here as a fourth request.
        EXPECT_EQ(countOf(server, "GET /novels/1001/fans"), 3);
        // Index 44 is the last of the 45 rows, worth 98000 - 60280 = 37720 points, which shows
        // that the pages were appended in rank order.
        EXPECT_EQ(rank.model.fansList().value(44).toMap().value("fansPoint").toLongLong(), 98000 - 44 * 1370);
    }
    server.http().clearRequests();
    WatchedRank again(1001);
    again.model.loadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return again.reloads == QStringList{"200"}; }, 10000));
    EXPECT_TRUE(again.fromRemote.isEmpty());
    EXPECT_EQ(again.model.fansList().size(), 45);
    // The page number is worked out from the cached rows: 45 rows are two full pages and a short
    // one, hence the zero-based page 2.
    EXPECT_EQ(again.model.currentPage(), 2);
    EXPECT_EQ(countOf(server, "GET /novels/1001/fans"), 0);
}

TEST_F(FansRankData, ThePageRuleStopsAtAShortPageAndAtOneHundred)
{
    struct Case {
        int count;
        qint64 currentPage;
        bool nextPage;
    };
    // An empty list still has a next page. 40 rows are the full pages 0 and 1, so another may
    // follow; 45 and 99 end in a short page, and 100 rows stop although the last page is full.
    const Case cases[] = {{0, 0, true}, {20, 0, true}, {40, 1, true}, {45, 2, false}, {99, 4, false}, {100, 5, false}};
    for (const Case &c : cases) {
        NovelDetailFansRankViewModel model(1001);
        QVariantList fans;
        for (int i = 0; i < c.count; ++i)
            fans << QVariantMap{{"nickName", i}};
        // The list is stored under the model's own key before loadData, so that the load finds
        // exactly this many rows.
        QKCache::commonCache().setObject(fans, model.novelFansListCacheKey(), 600);
        bool loaded = false;
        model.reloadSignal().subscribe([&](const QString &) { loaded = true; });
        model.loadData();
        // No reload is awaited for zero rows; that case rests on checkHasNextPage alone.
        if (c.count > 0) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return loaded; }, 5000));
            EXPECT_EQ(model.currentPage(), c.currentPage) << c.count;
        }
        EXPECT_EQ(model.checkHasNextPage(c.count, 20), c.nextPage) << c.count;
    }
}

TEST_F(FansRankData, ANovelIdOfZeroLoadsNothing)
{
    WatchedRank rank(0);
    rank.model.loadData();
    testsupport::spinEventLoop(200); // nothing is loaded within this time
    EXPECT_TRUE(rank.reloads.isEmpty());
    EXPECT_TRUE(rank.fromRemote.isEmpty());
    EXPECT_EQ(server.http().requestCount(), 0);
}

TEST_F(FansRankData, AFailedPageIsAskedForAgainByTheNextLoadMore)
{
    testsupport::TestHttpServer scripted;
    ApiContext::sharedInstance().setOnlineApiBaseUrl(scripted.baseUrl().toString());
    QVariantList page;
    for (int i = 0; i < 20; ++i)
        page << QVariantMap{{"nickName", QStringLiteral("粉丝%1").arg(i)}, {"fansPoint", 100 - i}};
    // The first page, then a failure, then the second page.
    scripted.setHandler([page](const testsupport::RecordedRequest &request) {
        if (request.query().queryItemValue("page") == "0")
            return testsupport::ScriptedResponse::envelope(200, page);
        // Static, because the counter must outlive one call and a lambda that is not mutable
        // cannot change its captures.
        static int asked = 0;
        if (++asked == 1)
            return testsupport::ScriptedResponse::envelope(500, {}, 500, QStringLiteral("稍后再试"), 500);
        return testsupport::ScriptedResponse::envelope(200, page);
    });
    WatchedRank rank(1001);
    rank.model.loadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return rank.model.fansList().size() == 20; }, 10000));

    rank.model.loadNextPageData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return rank.reloads.size() == 2; }, 10000));
    // The failure arrives through the same reload signal as a success, carrying the service's
    // message where the cached load above carried "200".
    EXPECT_EQ(rank.reloads.last(), QStringLiteral("稍后再试"));
    EXPECT_EQ(rank.model.fansList().size(), 20) << "the rows shown stay";
    EXPECT_EQ(rank.model.currentPage(), 0) << "the failed page is not counted as had";

    rank.model.loadNextPageData();
    // The handler repeats the same 20 rows for the second page, and the list still grows to 40:
    // rows are appended without matching names.
    ASSERT_TRUE(testsupport::waitUntil([&] { return rank.model.fansList().size() == 40; }, 10000));
    EXPECT_EQ(rank.model.currentPage(), 1);
}

} // namespace
