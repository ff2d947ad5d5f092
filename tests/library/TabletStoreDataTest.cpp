// The tablet store front's data: the recommend lists cache first with their statuses,
// the newest list in pages of 20 with its kept copy, the rankings' catalogue and the
// values it sends, the category lists in their three orders, and the list rules they
// share: an answer to an earlier load is dropped, an answer's page decides whether it
// replaces or follows, and a failed next page ends the paging until the list loads anew.

#include "StoreFrontTestSupport.h"

#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "library/tablet/LibCategoryContentViewModel.h"
#include "library/tablet/LibCommendContentViewModel.h"
#include "library/tablet/LibNewestContentViewModel.h"
#include "library/tablet/LibTopsContentViewModel.h"
#include "library/tablet/TabletNovelList.h"
#include "platform/Device.h"

using namespace storefronttest;
using testsupport::ScriptedResponse;
using testsupport::TestHttpServer;

namespace tabletstoretest {

// Queries that include this part are compared as whole strings, so the order of the names matters.
// The newest list, the rankings and the category lists all send it; the recommend lists send a
// shorter one without `point`, built in their own test.
const QString kListFields = QStringLiteral(
    "expand=intro,typeName,tags&fields=novelId,novelName,novelCover,typeId,point,authorName");

// The ids run from `from` to `from + count - 1`, so novels(21, 20) gives 21 to 40. Tests give each
// page its own range of ids and can tell from an id which answer a novel came from.
QVariantList novels(int from, int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(QVariantMap{{"novelId", from + i}, {"novelName", QStringLiteral("第%1本").arg(from + i)}});
    return list;
}

// A view model with what its two signals sent.
template <class Model>
struct Watched {
    Model model;
    // Holds what the reload signal sent, in order of arrival: a status such as "200" when a load
    // went well, or the server's message when it failed.
    QStringList values;
    // A 1 lands here when a load goes to the server with nothing to show yet. A load served from
    // its kept copy adds nothing.
    QList<qint64> remote;
    // Both subscriptions are made before a test can call a load, so values sent from inside the
    // load call are caught too. They capture `this`, so a Watched must stay where it was built and
    // not be copied or moved.
    Watched()
    {
        model.reloadSignal().subscribe([this](const QString &v) { values << v; });
        model.reladFromRemoteSignal().subscribe([this](qint64 v) { remote << v; });
    }
    // `count` is the total since construction or the last clear of `values`, not the number of new
    // values. It returns true as soon as at least that many are there, so a surplus is caught only
    // by the exact comparisons that follow, and false when the wait runs out.
    bool waitForValues(int count)
    {
        return testsupport::waitUntil([&] { return values.size() >= count; }, 10000);
    }
};

// For tests that rely on the fixture's own data, such as 6 newest novels and 9 categories;
// changing the fixture changes the counts expected here. The tablet idiom is set before a test
// builds its view model.
struct TabletStoreData : ::testing::Test {
    fixture::FixtureServer server;
    void SetUp() override
    {
        platform::Device::setIdiom(platform::Idiom::Tablet);
        useFixture(server);
    }
};

// For tests that script their answers. `respond` queues one answer per call, used up in the order
// given, while `route` goes on answering its path, as where one route serves four lists at once.
struct TabletScriptedService : ::testing::Test {
    TestHttpServer http;
    void SetUp() override
    {
        platform::Device::setIdiom(platform::Idiom::Tablet);
        ApiContext::sharedInstance().setOnlineApiBaseUrl(http.baseUrl().toString());
        platform::Reachability::shared().setStatus(2);
    }
    // Reads the latest request the server has seen, so call it after waiting for that request's
    // answer. A request without a page gives an empty string.
    QString lastPage() const { return http.lastRequest().query().queryItemValue(QStringLiteral("page")); }
};

TEST_F(TabletStoreData, TheRecommendPageAsksForEverythingOnceAndThenReadsItsCopies)
{
    {
        // The inner block ends this view model before the next one starts, so what the second
        // shows can come only from the kept copies and not from lists still in memory.
        Watched<LibCommendContentViewModel> first;
        first.model.loadData();
        ASSERT_TRUE(first.waitForValues(5));
        // The five requests may be answered in any order, so the statuses are sorted before they
        // are compared. One of the two 203s is the title's, the other belongs to a list.
        first.values.sort();
        EXPECT_EQ(first.values, (QStringList{"200", "201", "202", "203", "203"}));
        EXPECT_EQ(first.remote, QList<qint64>{1});
        const QStringList lines = requestLines(server);
        // The four lists differ in filter and size, and the toppush one alone also expands the
        // intro.
        const QString common = QStringLiteral("fields=novelId,novelName,novelCover,typeId,authorName");
        EXPECT_TRUE(lines.contains("GET /novels?expand=intro&" + common + "&filter=toppush&size=6"))
            << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains("GET /novels?" + common + "&filter=hotpush&size=10"));
        EXPECT_TRUE(lines.contains("GET /novels?" + common + "&filter=newpush&size=10"));
        EXPECT_TRUE(lines.contains("GET /novels?" + common + "&filter=specialpush&size=6"));
        // The title has a request of its own, apart from the specialpush novels asked for just
        // above.
        EXPECT_TRUE(lines.contains("GET /specialpush"));
        // Five lines found and five in all: together they show that nothing else was asked for and
        // nothing was asked for twice.
        EXPECT_EQ(lines.size(), 5);
        EXPECT_EQ(first.model.topPushList().size(), 2);
        EXPECT_EQ(first.model.hotPushList().size(), 6);
        EXPECT_FALSE(first.model.specialTitle().isEmpty());
    }
    // Everything kept: no request, one "201".
    server.http().clearRequests();
    Watched<LibCommendContentViewModel> again;
    again.model.loadData();
    ASSERT_TRUE(again.waitForValues(1));
    testsupport::spinEventLoop(100); // nothing more follows within this time
    // One status stands for all the kept lists and the title together, unlike the first load,
    // where each answer sent its own.
    EXPECT_EQ(again.values, QStringList{"201"});
    EXPECT_TRUE(again.remote.isEmpty());
    EXPECT_TRUE(requestLines(server).isEmpty());
    EXPECT_EQ(again.model.lastestPushList().size(), 4);

    // A kept title of "" asks for the title again; only that.
    QKCache::commonCache().setObject(QString(QLatin1String("")), LibCommendContentViewModel::cacheKey("specialPushTitle"),
                                     600);
    Watched<LibCommendContentViewModel> title;
    title.model.loadData();
    ASSERT_TRUE(title.waitForValues(2));
    // No sorting is needed here: the kept lists report at once with 201, and the title's 203 can
    // follow only when its single request is answered.
    EXPECT_EQ(title.values, (QStringList{"201", "203"}));
    EXPECT_EQ(requestLines(server), QStringList{"GET /specialpush"});
}

TEST_F(TabletScriptedService, ARecommendListAnsweredEmptyIsEmptiedAndAFailureSaysWhy)
{
    http.route("GET", "/specialpush", ScriptedResponse::envelope(200, QVariantMap{{"novelSpecialSubject", "专题"}}));
    // The four novel lists share this path and differ only in their query, so this one route
    // empties them all.
    http.route("GET", "/novels", ScriptedResponse::envelope(200, QVariantList()));
    Watched<LibCommendContentViewModel> watched;
    watched.model.reloadData();
    ASSERT_TRUE(watched.waitForValues(5));
    EXPECT_TRUE(watched.model.hotPushList().isEmpty());
    EXPECT_EQ(watched.model.specialTitle(), QStringLiteral("专题"));
    // An empty answer is kept like a full one, so the key exists although the list has no novels.
    // The rankings treat an empty answer differently.
    EXPECT_TRUE(QKCache::commonCache().hasObjectForKey(LibCommendContentViewModel::cacheKey("hotpush")));

    http.route("GET", "/novels", ScriptedResponse::envelope(500, {}, 500, QStringLiteral("服务器忙"), 500));
    http.route("GET", "/specialpush", ScriptedResponse::envelope(500, {}, 500, QStringLiteral("忙"), 500));
    // Clearing makes the next wait count from zero, so its five values all belong to the second
    // load.
    watched.values.clear();
    // The lists now have copies, yet reloadData still asks for all five; otherwise no failure
    // could be reported here.
    watched.model.reloadData();
    ASSERT_TRUE(watched.waitForValues(5));
    // Each of the four lists reports its own failure, with the message the server sent and not a
    // status.
    EXPECT_EQ(watched.values.count(QStringLiteral("服务器忙")), 4);
    EXPECT_EQ(watched.values.count(QStringLiteral("203")), 1); // the title's failure says nothing more
    // The title from the earlier load outlives the failed request.
    EXPECT_EQ(watched.model.specialTitle(), QStringLiteral("专题"));
}

TEST_F(TabletStoreData, TheNewestListLoadsPageZeroAndKeepsTheWholeList)
{
    Watched<LibNewestContentViewModel> watched;
    watched.model.loadData();
    // Checked before any waiting: the sign that a remote load has begun is sent from within
    // loadData, not when the answer comes.
    EXPECT_EQ(watched.remote, QList<qint64>{1});
    ASSERT_TRUE(watched.waitForValues(1));
    EXPECT_EQ(watched.values, QStringList{"200"});
    EXPECT_EQ(requestLines(server), QStringList{"GET /novels?" + kListFields + "&filter=latest&page=0&size=20"});
    EXPECT_EQ(watched.model.dataList().size(), 6);
    EXPECT_EQ(QKCache::commonCache().objectForKey(LibNewestContentViewModel::kNewestCacheKey).toList().size(), 6);
    // Six novels are less than a page: nothing more to ask for.
    watched.model.loadNextPageData();
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_EQ(requestLines(server).size(), 1);

    // Loaded again once the kept copy has run out: the novels shown stay and show at
    // once, without the loading sign, while page 0 is asked for anew.
    QKCache::commonCache().removeObjectForKey(LibNewestContentViewModel::kNewestCacheKey);
    watched.model.loadData();
    // The second "200" is sent during the call, from the list still in memory. The third, waited
    // for below, is page 0's answer.
    EXPECT_EQ(watched.values, (QStringList{"200", "200"}));
    EXPECT_EQ(watched.remote, QList<qint64>{1});
    ASSERT_TRUE(watched.waitForValues(3));
    EXPECT_EQ(requestLines(server).size(), 2);
    // Still 6 and not 12, because an answer for page 0 replaces the list instead of following it.
    EXPECT_EQ(watched.model.dataList().size(), 6);
}

TEST_F(TabletScriptedService, NewestPagesGoOnToAShortPageAndAFailedPageEndsThePagingUntilARefresh)
{
    // The queue in order: page 0, a failed page 1, page 0 again after the refresh, then pages 1
    // and 2. The last has 7 novels, which is short of 20 and so ends the paging.
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(1, 20)));
    http.respond("GET", "/novels", ScriptedResponse::envelope(500, {}, 500, QStringLiteral("忙"), 500));
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(1, 20)));
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(21, 20)));
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(41, 7)));
    Watched<LibNewestContentViewModel> watched;
    watched.model.reloadData();
    ASSERT_TRUE(watched.waitForValues(1));
    watched.model.loadNextPageData();
    watched.model.loadNextPageData(); // one page pending: nothing more
    ASSERT_TRUE(watched.waitForValues(2));
    EXPECT_EQ(watched.values.last(), QStringLiteral("忙"));
    EXPECT_EQ(http.requestCount(), 2);
    // The failed page stays asked for: scrolling near the end asks for nothing more.
    EXPECT_EQ(watched.model.currentPage(), 1);
    watched.model.loadNextPageData();
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_EQ(http.requestCount(), 2);
    EXPECT_EQ(watched.model.dataList().size(), 20);

    // A pull to refresh starts over at page 0, and the pages follow again.
    watched.model.reloadData();
    ASSERT_TRUE(watched.waitForValues(3));
    EXPECT_EQ(lastPage(), QStringLiteral("0"));
    watched.model.loadNextPageData();
    ASSERT_TRUE(watched.waitForValues(4));
    EXPECT_EQ(lastPage(), QStringLiteral("1"));
    watched.model.loadNextPageData();
    ASSERT_TRUE(watched.waitForValues(5));
    EXPECT_EQ(lastPage(), QStringLiteral("2"));
    // 20 + 20 + 7 novels, with the 20 from before the refresh replaced by the new page 0.
    EXPECT_EQ(watched.model.dataList().size(), 47);
    watched.model.loadNextPageData();
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_EQ(http.requestCount(), 5);
    // The copy holds all the pages joined, not just the latest one, so a later load can go on from
    // where the paging stood.
    EXPECT_EQ(QKCache::commonCache().objectForKey(LibNewestContentViewModel::kNewestCacheKey).toList().size(), 47);
}

TEST_F(TabletScriptedService, ANewestPageDecidesByItsOwnNumberAndAnEarlierAnswerIsDropped)
{
    // The current page is worked out from the size of the copy: 40 novels in pages of 20 are pages
    // 0 and 1, so currentPage() is 1 and the next page asked for is 2.
    QKCache::commonCache().setObject(novels(1, 40), LibNewestContentViewModel::kNewestCacheKey, 600);
    Watched<LibNewestContentViewModel> watched;
    watched.model.loadData();
    EXPECT_EQ(watched.values, QStringList{"200"});
    EXPECT_EQ(watched.model.currentPage(), 1);
    EXPECT_EQ(http.requestCount(), 0);

    // The first answer goes to page 2 and is held back by 300, the second goes to the refresh at
    // once, so the older request is answered last.
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(41, 20)).withDelay(300));
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(900, 20)));
    watched.model.loadNextPageData();
    EXPECT_EQ(watched.model.currentPage(), 2);
    // A refresh while page 2 is out: page 2's late answer must not follow page 0's.
    watched.model.reloadData();
    ASSERT_TRUE(watched.waitForValues(2));
    // The wait has to outlast the delay of 300, or the checks below would pass before the late
    // answer had a chance to do harm.
    testsupport::spinEventLoop(500); // the late answer lands and changes nothing within this time
    EXPECT_EQ(watched.values, (QStringList{"200", "200"}));
    EXPECT_EQ(watched.model.dataList().size(), 20);
    EXPECT_EQ(watched.model.dataList().first().toMap().value("novelId").toInt(), 900);
}

TEST_F(TabletScriptedService, AListTakesOnlyTheAnswerInFlightAndPlacesItByItsPage)
{
    NovelsGetClient client; // no delegate: the answers below are handed over by hand
    TabletNovelList list(20);
    // Builds an answer as the client would deliver it. The parameters are those of the request it
    // belongs to, and the list compares them with the request in flight. The message is put in
    // successful answers too, so that a check below can show it is passed on only for a failure.
    auto answer = [](const QVariantMap &parameters, const QVariant &data, HttpClientResponse::Type type) {
        HttpClientResponse response;
        response.responseType = type;
        response.parameters = parameters;
        const int code = type == HttpClientResponse::Failure ? 500 : 200;
        response.responseObject = QVariantMap{{"status", QVariantMap{{"httpCode", code}, {"msg", "忙"}}}, {"data", data}};
        return response;
    };
    const QVariantMap page0{{"page", 0}, {"size", 20}};
    const QVariantMap page1{{"page", 1}, {"size", 20}};
    list.request(client, page0);
    // A stale answer changes nothing, not even what is awaited: page 0 is still in flight and is
    // taken on the next line.
    EXPECT_EQ(list.take(answer(page1, novels(1, 20), HttpClientResponse::Network)), TabletNovelList::Answer::Stale);
    EXPECT_EQ(list.take(answer(page0, novels(1, 20), HttpClientResponse::Network)), TabletNovelList::Answer::Taken);
    EXPECT_EQ(list.list().size(), 20);
    EXPECT_TRUE(list.canLoadNextPage());

    list.request(client, page1);
    EXPECT_FALSE(list.canLoadNextPage());
    // An answer from the client's cache is taken just like one from the network.
    const HttpClientResponse second = answer(page1, novels(21, 20), HttpClientResponse::Cache);
    EXPECT_EQ(list.take(second), TabletNovelList::Answer::Taken);
    // Taking an answer leaves nothing in flight. Without that rule the repeat would follow once
    // more and make 60 novels.
    EXPECT_EQ(list.take(second), TabletNovelList::Answer::Stale); // the same answer again
    EXPECT_EQ(list.list().size(), 40);

    // Page 1 again follows page 0, whatever the list held after it.
    list.request(client, page1);
    // The page number fixes where the novels go: page 1 starts at 1 * 20, so the first 20 stay,
    // the old second page is dropped and novel 500 lands at index 20.
    EXPECT_EQ(list.take(answer(page1, novels(500, 20), HttpClientResponse::Network)), TabletNovelList::Answer::Taken);
    EXPECT_EQ(list.list().size(), 40);
    EXPECT_EQ(list.list().at(20).toMap().value("novelId").toInt(), 500);

    // A failed page and an empty one both end the paging: the page stays asked for.
    const QVariantMap page2{{"page", 2}, {"size", 20}};
    // No data at all stands for the failure, a valid but empty list for the empty page. The second
    // round asks for page 2 directly, since canLoadNextPage() is already false by then.
    for (const QVariant &data : {QVariant(), QVariant(QVariantList())}) {
        const bool failed = !data.isValid();
        SCOPED_TRACE(failed ? "failed" : "empty");
        list.request(client, page2);
        QString why;
        EXPECT_EQ(list.take(answer(page2, data, failed ? HttpClientResponse::Failure : HttpClientResponse::Network), &why),
                  failed ? TabletNovelList::Answer::Failed : TabletNovelList::Answer::Empty);
        EXPECT_EQ(why, failed ? QStringLiteral("忙") : QString());
        EXPECT_EQ(list.currentPage(), 2);
        EXPECT_EQ(list.list().size(), 40);
        EXPECT_FALSE(list.canLoadNextPage());
    }
    // The requests above were really handed to this client, though their answers were made by
    // hand, so whatever is still out is cancelled before the test ends.
    client.cancelAllRequests();
}

TEST(TabletRankings, TheCatalogueTurnsARowAndATabIntoTheValuesSent)
{
    const auto rows = LibTopsContentViewModel::rankingRows();
    ASSERT_EQ(rows.size(), 7);
    struct Row {
        int row;
        int tab;
        const char *listType;
        const char *rType;
    };
    // For most rows the tab picks the period, with 0 for week, 1 for month and 2 for all, and the
    // rType is fixed. Row 3 is the other way round: its period is "all" and the tab picks the
    // rType. Row 2 gives "month" even for tab 0, because its tabs are hidden and tab 1 is forced.
    const Row table[] = {
        {0, 0, "week", "view"},  {0, 2, "all", "view"},   {1, 1, "month", "sale"},  {2, 0, "month", "ticket"},
        {3, 0, "all", "newhit"}, {3, 1, "all", "newcmt"}, {3, 2, "all", "newmark"}, {4, 1, "month", "update"},
        {5, 2, "all", "mark"},   {6, 0, "week", "cmt"},
    };
    for (const Row &r : table) {
        EXPECT_EQ(LibTopsContentViewModel::listTypeFor(rows.at(r.row), r.tab), QLatin1String(r.listType)) << r.row;
        EXPECT_EQ(LibTopsContentViewModel::rTypeFor(rows.at(r.row), r.tab), QLatin1String(r.rType)) << r.row;
    }
    EXPECT_EQ(rows.at(1).tabs, (QStringList{"周榜", "月榜"}));
    EXPECT_EQ(rows.at(3).tabs, (QStringList{"点击", "评论", "收藏"}));
    EXPECT_EQ(rows.at(3).icon, QStringLiteral("lib_icon_novel_new.png"));
    EXPECT_TRUE(rows.at(2).hidesTabs);
    EXPECT_EQ(LibTopsContentViewModel::forcedTab(rows.at(2)), 1);
    EXPECT_EQ(rows.at(0).iconName, QString(QChar(0xE920)));
    const auto jp = LibTopsContentViewModel::japNovelRows();
    ASSERT_EQ(jp.size(), 3);
    EXPECT_EQ(jp.at(1).rtype, QStringLiteral("mark"));
    EXPECT_EQ(jp.at(2).icon, QStringLiteral("lib_jap_novel_rq.png"));
}

TEST_F(TabletStoreData, ARankingAsksOnceThenShowsItsCopyAtOnce)
{
    Watched<LibTopsContentViewModel> watched;
    watched.model.loadData("month", "view", "jp");
    EXPECT_EQ(watched.remote, QList<qint64>{1});
    ASSERT_TRUE(watched.waitForValues(1));
    // The period is sent twice, in the path and as timeRange. A ranking asks for 14 novels and
    // sends no page.
    EXPECT_EQ(requestLines(server),
              QStringList{"GET /ranks/month/novels?" + kListFields + "&ntype=jp&rtype=view&size=14&timeRange=month"});
    EXPECT_EQ(watched.model.dataList().size(), 2); // the fixture's Japanese novels
    // The key joins period, rType and kind, so each combination has a copy of its own.
    EXPECT_TRUE(QKCache::commonCache().hasObjectForKey(QStringLiteral("book_lib_tops_key_month_view_jp")));

    server.http().clearRequests();
    watched.model.loadData("month", "view", "jp");
    EXPECT_EQ(watched.values, (QStringList{"200", "200"})); // at once, from the copy
    EXPECT_EQ(watched.remote, QList<qint64>{1});
    EXPECT_TRUE(requestLines(server).isEmpty());
    // The other kind never shares that copy.
    watched.model.loadData("month", "view", "origin");
    EXPECT_EQ(watched.remote, (QList<qint64>{1, 1}));
}

TEST_F(TabletScriptedService, ARankingLeftForAnotherIsNeitherShownNorKept)
{
    // The ranking left behind answers 300 later than the one chosen after it, so its answer
    // arrives when it is no longer wanted.
    http.respond("GET", "/ranks/week/novels", ScriptedResponse::envelope(200, novels(1, 14)).withDelay(300));
    http.respond("GET", "/ranks/month/novels", ScriptedResponse::envelope(200, novels(100, 14)));
    Watched<LibTopsContentViewModel> watched;
    watched.model.loadData("week", "view", "origin");
    watched.model.loadData("month", "view", "origin");
    ASSERT_TRUE(watched.waitForValues(1));
    testsupport::spinEventLoop(600); // the late answer lands and changes nothing within this time
    EXPECT_EQ(http.requestCount(), 2);
    EXPECT_EQ(watched.values, QStringList{"200"});
    EXPECT_EQ(watched.model.dataList().first().toMap().value("novelId").toInt(), 100);
    // A dropped answer is not stored even under its own key, so going back to that ranking would
    // ask the server again.
    EXPECT_FALSE(QKCache::commonCache().hasObjectForKey(QStringLiteral("book_lib_tops_key_week_view_origin")));
    EXPECT_EQ(QKCache::commonCache().objectForKey(QStringLiteral("book_lib_tops_key_month_view_origin")).toList().size(), 14);

    // An empty answer shows an empty list; the copy stays for the next load.
    http.route("GET", "/ranks/month/novels", ScriptedResponse::envelope(200, QVariantList()));
    watched.model.reloadData("month", "view", "origin");
    ASSERT_TRUE(watched.waitForValues(2));
    EXPECT_TRUE(watched.model.dataList().isEmpty());
    // The 14 novels are still kept while the list on show is empty. A recommend list answered
    // empty is stored as empty instead.
    EXPECT_EQ(QKCache::commonCache().objectForKey(QStringLiteral("book_lib_tops_key_month_view_origin")).toList().size(), 14);
}

TEST_F(TabletStoreData, TheCategoryPageAsksForTheCategoriesAndEachOrder)
{
    Watched<LibCategoryContentViewModel> watched;
    watched.model.loadData("latest", "", "all", 1);
    EXPECT_EQ(watched.remote, QList<qint64>{1});
    ASSERT_TRUE(watched.waitForValues(2));
    // The categories and the novels are two separate requests that may finish in either order, so
    // both statuses and request lines are sorted before comparing.
    QStringList statuses = watched.values;
    statuses.sort();
    EXPECT_EQ(statuses, (QStringList{"200", "201"}));
    EXPECT_EQ(watched.model.categoryList().size(), 9);
    QStringList lines = requestLines(server);
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"GET /novels?" + kListFields + "&filter=latest&ntype=all&page=0&size=20&tid=1",
                                  "GET /noveltypes"}));
    // The key joins listType, rType and category id. The newest order has an empty rType, which
    // leaves the two underscores side by side.
    EXPECT_TRUE(QKCache::commonCache().hasObjectForKey(QStringLiteral("book_lib_category_key_latest__1")));

    struct Row {
        const char *listType;
        const char *rType;
        const char *request;
    };
    // The two other orders come from the rankings' path. Unlike the newest order they send neither
    // ntype nor page nor size, although the same "all" is passed in.
    const Row rows[] = {
        {"week", "view", "GET /ranks/week/novels?%1&rtype=view&tid=3&timeRange=week"},
        {"all", "fav", "GET /ranks/all/novels?%1&rtype=fav&tid=3&timeRange=all"},
    };
    for (const Row &row : rows) {
        server.http().clearRequests();
        // `values` is not cleared between rounds, so the wait is set relative to what is already
        // there. One new value and one request also show that the categories are not asked for
        // again.
        const int before = int(watched.values.size());
        watched.model.loadData(row.listType, row.rType, "all", 3);
        ASSERT_TRUE(watched.waitForValues(before + 1));
        EXPECT_EQ(requestLines(server), QStringList{QString::fromUtf8(row.request).arg(kListFields)});
        EXPECT_TRUE(QKCache::commonCache().hasObjectForKey(
            QStringLiteral("book_lib_category_key_%1_%2_3").arg(row.listType, row.rType)));
    }
}

TEST_F(TabletScriptedService, CategoryPagesAndAFailedCategoryList)
{
    http.route("GET", "/noveltypes", ScriptedResponse::envelope(500, {}, 500, QStringLiteral("分类忙"), 500));
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(1, 20)));
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(21, 20)));
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, QVariantList()));
    Watched<LibCategoryContentViewModel> watched;
    watched.model.loadData("latest", "", "all", 1);
    // Two values: the category list's failure message and the status of the novels, which load
    // regardless of that failure.
    ASSERT_TRUE(watched.waitForValues(2));
    EXPECT_TRUE(watched.values.contains(QStringLiteral("分类忙")));
    EXPECT_TRUE(watched.model.categoryList().isEmpty());
    watched.model.loadNextPageData();
    ASSERT_TRUE(watched.waitForValues(3));
    watched.model.loadNextPageData();
    ASSERT_TRUE(watched.waitForValues(4));
    // Pages of 20, 20 and an empty third: 40 novels and nothing asked after the empty one.
    EXPECT_EQ(watched.model.dataList().size(), 40);
    // The count includes the request for the categories, so it is compared with itself before and
    // after instead of with a fixed number.
    const int asked = http.requestCount();
    watched.model.loadNextPageData();
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_EQ(http.requestCount(), asked);
    // The rankings of a category have no pages.
    watched.model.loadData("week", "view", "all", 1);
    // No answer is scripted for this path, so the test waits for the request to reach the server
    // and not for a status.
    ASSERT_TRUE(testsupport::waitUntil([&] { return http.lastRequest().path == QByteArray("/ranks/week/novels"); }));
    const int rankingsAsked = http.requestCount();
    watched.model.loadNextPageData();
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_EQ(http.requestCount(), rankingsAsked);
    EXPECT_EQ(http.lastRequest().path, QByteArray("/ranks/week/novels"));
}

} // namespace tabletstoretest
