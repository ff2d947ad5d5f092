// The channel lists' data: the fourteen list types and their requests, the kept copy
// and its lifetime, paging forward to the end, refreshes, failures and answers for a
// page no longer asked for; the channel table of the meta types; the categories.

#include "StoreFrontTestSupport.h"

#include "data/api/ApiCacheTimeService.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "library/phone/LibraryListViewController.h"
#include "library/phone/LibraryListViewModel.h"
#include "library/phone/LibraryMetaViewModel.h"
#include "library/phone/LibraryTypeViewModel.h"

using namespace storefronttest;
using testsupport::ScriptedResponse;
using testsupport::TestHttpServer;

namespace channellisttest {

// The expected request lines list their parameters in alphabetical order. expand and fields sort
// before the others used here, so this text can open each query.
const QString kCommon = QStringLiteral(
    "expand=tags,typeName&fields=novelId,novelName,novelCover,typeId,authorName,signStatus,point");

// Ids run on from the given start, so novels(11, 10) holds 11 to 20 and consecutive pages do not
// overlap.
QVariantList novels(int from, int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(QVariantMap{{"novelId", from + i}, {"novelName", QStringLiteral("第%1本").arg(from + i)}});
    return list;
}

// Records what a view model reports: values receives the loaded page number or -1 for a failure,
// remote receives the notice that the service is being asked. Subscribing in the constructor means
// nothing sent by a later load is missed. The lambdas capture this, so an object must stay where
// it was built.
struct Watched {
    LibraryListViewModel model;
    QList<qint64> values;
    QList<qint64> remote;
    Watched(quint64 type, qint64 tid = 0) : model(type, tid)
    {
        model.reloadSignal().subscribe([this](qint64 v) { values << v; });
        model.reladFromRemoteSignal().subscribe([this](qint64 v) { remote << v; });
    }
    // Counts the values since construction, not since the last wait, so callers pass a running
    // total. Returns false after ten seconds.
    bool waitForValues(int count)
    {
        return testsupport::waitUntil([&] { return values.size() >= count; }, 10000);
    }
};

struct ChannelListData : ::testing::Test {
    fixture::FixtureServer server;
    void SetUp() override { useFixture(server); }
};

TEST_F(ChannelListData, EachListTypeAsksForItsListWithItsParameters)
{
    // Gives a list type and category id with the one request expected of them and the lifetime, in
    // minutes, of that request's cached answer.
    struct Row {
        quint64 type;
        qint64 tid;
        QString request;
        double minutes;
    };
    const QString novelsPage = QStringLiteral("GET /novels?") + kCommon;
    // Types 1, 2, 9, 11 and 12 page through /novels with a size; the others ask for rankings and
    // send none. Types 5 and 10 send the same request. Only the last three types pass on the
    // category id 27.
    const Row rows[] = {
        {1, 0, novelsPage + "&filter=latest&page=0&size=10", 5},
        {2, 0, novelsPage + "&filter=latest-signnvip&page=0&size=10", 5},
        {3, 0, "GET /ranks/week/novels?" + kCommon + "&ntype=origin&page=0&rtype=view", 720},
        {4, 0, "GET /ranks/week/novels?" + kCommon + "&page=0&rtype=sale", 720},
        {5, 0, "GET /ranks/week/novels?" + kCommon + "&ntype=jp&page=0&rtype=view", 720},
        {6, 0, "GET /ranks/week/novels?" + kCommon + "&page=0&rtype=newhit", 720},
        {7, 0, "GET /ranks/week/novels?" + kCommon + "&page=0&rtype=ticket", 720},
        {8, 0, "GET /ranks/week/novels?" + kCommon + "&page=0&rtype=mark", 720},
        {9, 0, novelsPage + "&filter=latest&ntype=jp&page=0&size=10", 720},
        {10, 0, "GET /ranks/week/novels?" + kCommon + "&ntype=jp&page=0&rtype=view", 720},
        {11, 0, novelsPage + "&filter=finish&ntype=jp&page=0&size=10", 720},
        {12, 27, novelsPage + "&filter=latest&page=0&size=10&tid=27", 60},
        {13, 27, "GET /ranks/week/novels?" + kCommon + "&page=0&rtype=view&tid=27&timeRange=week", 60},
        {14, 27, "GET /ranks/all/novels?" + kCommon + "&page=0&rtype=fav&tid=27&timeRange=all", 60},
    };
    for (const Row &row : rows) {
        // Requests of the previous row must go first, because the check below expects exactly one
        // line.
        server.http().clearRequests();
        Watched watched(row.type, row.tid);
        // The ranking flag has to agree with the kind of client the model created.
        EXPECT_EQ(watched.model.ranks(), dynamic_cast<RanksGetClient *>(watched.model.httpClient()) != nullptr);
        EXPECT_EQ(watched.model.cacheKey(), QStringLiteral("library_get_novels_%1_%2").arg(row.type).arg(row.tid));
        // The lifetime is in seconds, so 720 minutes is expected as 43200.
        EXPECT_EQ(watched.model.loadCacheTime(), row.minutes * 60) << row.type;
        watched.model.reloadData();
        ASSERT_TRUE(watched.waitForValues(1)) << row.type;
        EXPECT_EQ(watched.values, QList<qint64>{0}) << row.type;
        EXPECT_EQ(requestLines(server), QStringList{row.request}) << row.type;
    }
    // Valid types run from 1 to 14. A model built with a type outside that range still exists but
    // has a lifetime of 0.
    EXPECT_FALSE(LibraryListViewModel::listType(0).has_value());
    EXPECT_FALSE(LibraryListViewModel::listType(15).has_value());
    EXPECT_EQ(LibraryListViewModel(15, 0).loadCacheTime(), 0);
}

TEST_F(ChannelListData, TheRankingsAndTheNewestListsKeepApartThoughTheyAskAlike)
{
    // These two types send identical requests, so only the list type in the cache key keeps their
    // stored lists from overwriting each other.
    Watched five(5), ten(10);
    five.model.reloadData();
    ten.model.reloadData();
    ASSERT_TRUE(five.waitForValues(1));
    ASSERT_TRUE(ten.waitForValues(1));
    EXPECT_TRUE(QKCache::commonCache().hasObjectForKey(QStringLiteral("library_get_novels_5_0")));
    EXPECT_TRUE(QKCache::commonCache().hasObjectForKey(QStringLiteral("library_get_novels_10_0")));
    // The fixture's Japanese novels, by views.
    EXPECT_EQ(five.model.list().size(), 2);
}

TEST_F(ChannelListData, AKeptCopyIsShownWithoutARequestAndPagingGoesOnAfterIt)
{
    // Pairs the number of stored novels with the page the model should believe it is on.
    struct Row {
        int kept;
        qint64 currentPage;
    };
    // With ten novels to a page, the current page is the index of the last one begun: 20 novels
    // fill pages 0 and 1, 25 reach into page 2, and 7 are still on page 0.
    for (const Row row : {Row{20, 1}, Row{25, 2}, Row{7, 0}}) {
        // The copy must be in the cache before loadData looks for it.
        QKCache::commonCache().setObject(novels(1, row.kept), QStringLiteral("library_get_novels_1_0"), 600);
        server.http().clearRequests();
        Watched watched(1);
        watched.model.loadData();
        ASSERT_TRUE(watched.waitForValues(1));
        EXPECT_EQ(watched.values, QList<qint64>{0});
        // No notice of a remote load may be sent when the stored list is enough.
        EXPECT_TRUE(watched.remote.isEmpty());
        EXPECT_EQ(watched.model.list().size(), row.kept);
        EXPECT_EQ(watched.model.currentPage(), row.currentPage);
        testsupport::spinEventLoop(50); // nothing is asked for within this time
        EXPECT_EQ(server.http().requestCount(), 0);
        watched.model.loadNext();
        ASSERT_TRUE(server.http().waitForRequests(1, 10000));
        // Paging continues after the stored novels: 25 of them mean page 2, so the next request is
        // for page 3.
        EXPECT_TRUE(requestLines(server).first().contains(QStringLiteral("page=%1").arg(row.currentPage + 1)));
    }
}

TEST_F(ChannelListData, AnEmptyKeptCopyAsksTheServiceAndSaysSo)
{
    // An empty stored list counts as no copy at all. Otherwise a list that was once empty would
    // stay so until it expired.
    QKCache::commonCache().setObject(QVariantList(), QStringLiteral("library_get_novels_1_0"), 600);
    Watched watched(1);
    watched.model.loadData();
    ASSERT_TRUE(watched.waitForValues(1));
    EXPECT_EQ(watched.remote, QList<qint64>{1});
    EXPECT_EQ(watched.model.list().size(), 6);
}

// The list's own copy lives the common cache's default day, whatever its list type; the
// type's lifetime is that of the request's own copy.
TEST_F(ChannelListData, TheKeptCopyLivesTheCachesDefaultDayWhateverItsListType)
{
    // The two types are chosen for their different request lifetimes, 5 and 720 minutes, to show
    // that neither affects the stored list.
    Watched newest(1), ranking(4);
    newest.model.reloadData();
    ranking.model.reloadData();
    ASSERT_TRUE(newest.waitForValues(1));
    ASSERT_TRUE(ranking.waitForValues(1));
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 newestLife = now.secsTo(QKCache::commonCache().expiryDateForKey(newest.model.cacheKey()));
    const qint64 rankingLife = now.secsTo(QKCache::commonCache().expiryDateForKey(ranking.model.cacheKey()));
    // 86400 s is one day; the tolerance of five seconds covers the time between storing and
    // checking.
    EXPECT_NEAR(newestLife, 86400, 5);
    EXPECT_NEAR(rankingLife, 86400, 5);
}

// A service of our own for paging: answers in the order given.
struct PagedService : ::testing::Test {
    TestHttpServer http;
    void SetUp() override
    {
        // The base address belongs to a shared instance, which is how view models that are never
        // given a server still reach this one.
        ApiContext::sharedInstance().setOnlineApiBaseUrl(http.baseUrl().toString());
        platform::Reachability::shared().setStatus(2);
    }
    // Reads the page parameter of the latest request; empty if that request had none.
    QString lastPage() const { return http.lastRequest().query().queryItemValue(QStringLiteral("page")); }
};

TEST_F(PagedService, PagesGoOnUntilALaterPageIsEmptyAndARefreshStartsAgain)
{
    // The answers are used up in this order, one for each page from 0 to 3.
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(1, 10)));
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(11, 10)));
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(21, 3)));
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, QVariantList()));
    Watched watched(12, 27);
    watched.model.reloadData();
    ASSERT_TRUE(watched.waitForValues(1));
    // Page 0 has already reported one value, so after page n the total is n + 1.
    for (int page = 1; page <= 3; ++page) {
        watched.model.loadNext();
        ASSERT_TRUE(watched.waitForValues(page + 1));
        EXPECT_EQ(lastPage(), QString::number(page));
    }
    // A short page did not end the list; the empty one after it did.
    EXPECT_EQ(watched.values, (QList<qint64>{0, 1, 2, 3}));
    // 10 + 10 + 3 novels; the empty page adds none but marks the list as complete.
    EXPECT_EQ(watched.model.list().size(), 23);
    EXPECT_TRUE(watched.model.loadedAll());
    // The stored copy grows with each page, so it holds the whole list and not just the last
    // answer.
    EXPECT_EQ(QKCache::commonCache().objectForKey(QStringLiteral("library_get_novels_12_27")).toList().size(), 23);
    // Remembered so that the next check can show that loadNext sends nothing once the list is
    // complete.
    const int asked = http.requestCount();
    watched.model.loadNext();
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_EQ(http.requestCount(), asked);

    http.route("GET", "/novels", ScriptedResponse::envelope(200, novels(100, 10)));
    watched.model.reloadData();
    // Four values came from the pages above, so the fifth belongs to the refresh.
    ASSERT_TRUE(watched.waitForValues(5));
    // A refresh lifts the end mark, goes back to page 0 and replaces the 23 novels instead of
    // adding to them. If the mark stayed, paging could not start again.
    EXPECT_FALSE(watched.model.loadedAll());
    EXPECT_EQ(watched.model.list().size(), 10);
    EXPECT_EQ(watched.model.currentPage(), 0);
}

TEST_F(PagedService, ARankingHasOnePageAndSendsNoSize)
{
    // Thirty novels would be three full pages elsewhere, yet for a ranking they are the entire
    // list and loadNext asks for nothing.
    http.respond("GET", "/ranks/week/novels", ScriptedResponse::envelope(200, novels(1, 30)));
    Watched watched(7);
    watched.model.reloadData();
    ASSERT_TRUE(watched.waitForValues(1));
    EXPECT_FALSE(http.lastRequest().query().hasQueryItem(QStringLiteral("size")));
    watched.model.loadNext();
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_EQ(http.requestCount(), 1);
}

TEST_F(PagedService, AFailedNextPageIsAskedForAgain)
{
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(1, 10)));
    // The failure sits between two good answers, so the same page can first fail and then succeed.
    http.respond("GET", "/novels", ScriptedResponse::envelope(500, {}, 500, QStringLiteral("忙"), 500));
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(11, 10)));
    Watched watched(1);
    watched.model.reloadData();
    ASSERT_TRUE(watched.waitForValues(1));
    watched.model.loadNext();
    ASSERT_TRUE(watched.waitForValues(2));
    // A failure is reported as -1 in place of the page number.
    EXPECT_EQ(watched.values.last(), -1);
    EXPECT_FALSE(watched.model.loading());
    // The page number moves on only after success, so the next loadNext asks for page 1 again and
    // no novels are skipped. The loading flag must also be down, or that call would be ignored.
    EXPECT_EQ(watched.model.currentPage(), 0);
    EXPECT_EQ(watched.model.list().size(), 10);
    watched.model.loadNext();
    ASSERT_TRUE(watched.waitForValues(3));
    EXPECT_EQ(lastPage(), QStringLiteral("1"));
    EXPECT_EQ(watched.values.last(), 1);
    EXPECT_EQ(watched.model.list().size(), 20);
}

TEST_F(PagedService, AFirstPageWithoutAListIsAFailureAndKeepsTheList)
{
    // After a good first page come two successful answers without a list: one carries an object,
    // the other no data.
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(1, 10)));
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, QVariantMap{{"novels", 3}}));
    http.respond("GET", "/novels", ScriptedResponse::envelope(200));
    Watched watched(1);
    watched.model.reloadData();
    ASSERT_TRUE(watched.waitForValues(1));
    watched.model.reloadData();
    ASSERT_TRUE(watched.waitForValues(2));
    watched.model.reloadData();
    ASSERT_TRUE(watched.waitForValues(3));
    // Both are reported as failures in spite of their success code, and neither the shown list nor
    // the stored copy is cleared.
    EXPECT_EQ(watched.values, (QList<qint64>{0, -1, -1}));
    EXPECT_EQ(watched.model.list().size(), 10);
    EXPECT_EQ(QKCache::commonCache().objectForKey(QStringLiteral("library_get_novels_1_0")).toList().size(), 10);
}

TEST_F(PagedService, WhileAPageLoadsARefreshIsIgnored)
{
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(1, 10)));
    // The delay of 300 ms keeps the second page on its way while the refresh is tried.
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(11, 10)).withDelay(300));
    Watched watched(1);
    watched.model.reloadData();
    ASSERT_TRUE(watched.waitForValues(1));
    watched.model.loadNext();
    // The flag is up before the request leaves, whatever answers first.
    EXPECT_TRUE(watched.model.loading());
    // Dropped and not queued: the total stays at two requests, and the only further value is that
    // of page 1.
    watched.model.reloadData();
    ASSERT_TRUE(watched.waitForValues(2));
    EXPECT_EQ(http.requestCount(), 2);
    EXPECT_EQ(watched.values, (QList<qint64>{0, 1}));
}

TEST_F(PagedService, AnAnswerForAPageNoLongerAskedForIsDropped)
{
    http.respond("GET", "/novels", ScriptedResponse::envelope(200, novels(1, 10)));
    Watched watched(1);
    watched.model.reloadData();
    ASSERT_TRUE(watched.waitForValues(1));
    // An answer the view model did not ask for (page 3) arrives as if from its request.
    HttpClientResponse stray;
    stray.responseType = HttpClientResponse::Network;
    // The model tells which page an answer belongs to by the parameters sent with it. Page 3 is
    // not the one it is waiting for.
    stray.parameters = watched.model.configParamForPage(3);
    stray.responseObject = QVariantMap{{"data", novels(50, 10)}};
    // Calls the client's callback directly, so the answer arrives without a request. No value is
    // sent, and list and page stay as they were.
    watched.model.httpClient(watched.model.httpClient(), stray);
    EXPECT_EQ(watched.values, QList<qint64>{0});
    EXPECT_EQ(watched.model.list().size(), 10);
    EXPECT_EQ(watched.model.currentPage(), 0);
}

TEST(ChannelListPage, TheNextPageIsAskedForByTheLastSevenRowsOrAShortList)
{
    // The arguments are the row shown and the number of rows. The threshold is the count less
    // seven: with 30 rows, row 23 asks for more and row 22 does not. With seven rows or fewer even
    // row 0 is enough, while with eight it falls just short.
    EXPECT_TRUE(LibraryListViewController::triggersNextPage(0, 3));
    EXPECT_TRUE(LibraryListViewController::triggersNextPage(23, 30));
    EXPECT_FALSE(LibraryListViewController::triggersNextPage(22, 30));
    EXPECT_TRUE(LibraryListViewController::triggersNextPage(29, 30));
    EXPECT_TRUE(LibraryListViewController::triggersNextPage(0, 7));
    EXPECT_FALSE(LibraryListViewController::triggersNextPage(0, 8));
}

TEST(ChannelTable, MetaTypesNameTheirChannelsAndListTypes)
{
    // Channel names and list types run in parallel: the position in one is the channel index for
    // the other.
    struct Row {
        quint64 metaType;
        const char *name;
        QStringList channels;
        QList<quint64> listTypes;
    };
    const Row rows[] = {
        {0, "轻小说", {"全部作品", "签约VIP作品"}, {1, 2}},
        {1, "排行", {"原创", "热销", "日轻", "新书", "月票", "收藏"}, {3, 4, 5, 6, 7, 8}},
        {2, "日轻", {"最新更新", "热门推荐", "经典完结"}, {9, 10, 11}},
    };
    for (const Row &row : rows) {
        LibraryMetaViewModel model(row.metaType);
        EXPECT_EQ(model.metaName(), QString::fromUtf8(row.name));
        EXPECT_EQ(model.channelList(), row.channels);
        for (int channel = 0; channel < row.listTypes.size(); ++channel)
            EXPECT_EQ(LibraryMetaViewModel::listTypeFor(row.metaType, channel), row.listTypes.at(channel));
    }
    // Channels past the table fall to the last list type of the kind.
    EXPECT_EQ(LibraryMetaViewModel::listTypeFor(0, 5), 1u);
    // Channel 9 of kind 1 and channel 7 of kind 2 lie past their rows and give 8 and 11, the last
    // entries there. Kind 0 gives its first entry, 1, for channel 5.
    EXPECT_EQ(LibraryMetaViewModel::listTypeFor(1, 9), 8u);
    EXPECT_EQ(LibraryMetaViewModel::listTypeFor(2, 7), 11u);
    EXPECT_TRUE(LibraryMetaViewModel::metaNameForType(7).isEmpty());
    // An unknown kind has an empty name but still gets three channel names, the same ones a
    // category page would need for its three list types.
    EXPECT_EQ(LibraryMetaViewModel::getChannelNameList(7), (QStringList{"最新更新", "热门推荐", "最受好评"}));

    // Built from a name and an id instead of a kind, the model takes kind 3 and keeps both values
    // as given.
    LibraryMetaViewModel category(QStringLiteral("奇幻"), 27);
    EXPECT_EQ(category.libraryMetaType(), 3u);
    EXPECT_EQ(category.metaName(), QStringLiteral("奇幻"));
    EXPECT_EQ(category.typeId(), 27);
    QList<qint64> told;
    category.channelIndexSignal().subscribe([&](qint64 v) { told << v; });
    // The first choice is reported even though it is channel 0. Choosing channel 2 twice is
    // reported once, so a repeated tap does not reload anything through this signal.
    category.changeChannelIndex(0);
    category.changeChannelIndex(2);
    category.changeChannelIndex(2);
    EXPECT_EQ(told, (QList<qint64>{0, 2}));
}

TEST_F(ChannelListData, TheCategoriesComeOnceAndThenFromTheKeptAnswer)
{
    {
        // The inner block destroys this model before the next one is made, so what the second one
        // shows can come only from the kept answer.
        LibraryTypeViewModel model;
        QList<qint64> values;
        model.reloadSignal().subscribe([&](qint64 v) { values << v; });
        model.loadData();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !values.isEmpty(); }, 10000));
        // Success is reported as 1 here, not as a page number, since the categories are not paged.
        EXPECT_EQ(values, QList<qint64>{1});
        ASSERT_EQ(model.typeList().size(), 9);
        EXPECT_EQ(model.typeList().first().toMap().value("typeName").toString(), QStringLiteral("奇幻"));
    }
    // Forgets the first model's request, so the count at the end covers only the second.
    server.http().clearRequests();
    LibraryTypeViewModel again;
    QList<qint64> values;
    again.reloadSignal().subscribe([&](qint64 v) { values << v; });
    again.loadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !values.isEmpty(); }, 10000));
    EXPECT_EQ(again.typeList().size(), 9);
    EXPECT_EQ(countOf(server, QStringLiteral("GET /noveltypes")), 0);
}

TEST_F(ChannelListData, AFailedCategoryLoadKeepsWhatWasShown)
{
    LibraryTypeViewModel model;
    QList<qint64> values;
    model.reloadSignal().subscribe([&](qint64 v) { values << v; });
    model.loadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return values.size() == 1; }, 10000));
    // The answer has a success code but carries an object where a list is expected, which makes
    // the load fail.
    server.http().route("GET", "/noveltypes", ScriptedResponse::envelope(200, QVariantMap{{"typeId", 1}}));
    // reloadData goes to the service although an answer is kept; loadData would be content with
    // the kept one.
    model.reloadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return values.size() == 2; }, 10000));
    EXPECT_EQ(values, (QList<qint64>{1, -1}));
    // The nine categories stay after the failure, so a failed refresh does not empty the page.
    EXPECT_EQ(model.typeList().size(), 9);
}

} // namespace channellisttest
