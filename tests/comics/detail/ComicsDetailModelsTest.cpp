// The comic page's models against the fixture service: the detail data cache-first with
// its status texts, collect, like and rate with theirs, and the comic list in pages.

#include "../../BookShelf/ShelfTestSupport.h"

#include "FixtureComicPages.h"
#include "FixtureComics.h"
#include "TestHttpServer.h"

#include "BookShelf/BookcaseService.h"
#include "comics/detail/ComicsDetailActionViewModel.h"
#include "comics/detail/ComicsDetailViewModel.h"
#include "comics/detail/ComicsListViewModel.h"
#include "comics/reader/store/ComicsService.h"
#include "data/api/ApiContext.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "platform/Reachability.h"

#include <gtest/gtest.h>

namespace comicdetailtest {

namespace {

// Drives the comic page's models through their public calls and judges them by the texts their
// signals emit, the data they then hold, the shared caches and the server's request log. A test
// subscribes before it loads, because an answer from the cache is emitted inside the call itself,
// while a service answer has to be awaited. The fixture server keeps state such as pockets and
// likes; the scripted one gives fixed answers for failures. Caches and services are shared by the
// process, which lets a second model answer without a request, and makes tests set or remove
// entries they depend on.
struct Statuses {
    QStringList texts;
    int remote = 0;
    // A template because the detail and list models are separate types with the same two signals.
    // The handlers keep a pointer to this object, so it must not be copied or moved while the
    // model can still emit.
    template <class Model>
    void watch(Model &model)
    {
        model.reloadSignal().subscribe([this](const QString &s) { texts << s; });
        // Counts how often the model announces that it turns to the service; the emitted number is
        // ignored.
        model.reladFromRemoteSignal().subscribe([this](int) { ++remote; });
    }
    bool has(const QString &text) const { return texts.contains(text); }
};

// Compares whole paths, so a request for /comics/501/chaps does not count towards /comics/501. The
// HTTP method is not looked at.
int requestsTo(const testsupport::TestHttpServer &http, const QString &path)
{
    int count = 0;
    for (const auto &request : http.requests())
        count += request.decodedPath() == path ? 1 : 0;
    return count;
}

// Has to run before a model loads, as it decides where the requests go. The status is set as well
// so that the network counts as reachable.
void useScripted(testsupport::TestHttpServer &http)
{
    ApiContext::sharedInstance().setOnlineApiBaseUrl(http.baseUrl().toString());
    platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
}

// Keeps the order of the list. A chapter without a title adds an empty text, so the size still
// equals the number of chapters.
QStringList titlesOf(const QVariantList &chapters)
{
    QStringList titles;
    for (const QVariant &chapter : chapters)
        titles << chapter.toMap().value("chapterTitle").toString();
    return titles;
}

} // namespace

// --- Detail data ----------------------------------------------------------------------------------

TEST(ComicsDetailViewModel, AFirstVisitAsksTheServiceAndASecondAnswersFromTheCache)
{
    fixture::FixtureServer server;
    shelftest::useFixture(server);
    {
        // The inner scope destroys the first model, so the second one can only draw on what the
        // shared stores kept.
        ComicsDetailViewModel model(501);
        Statuses seen;
        seen.watch(model);
        model.loadData();
        // Checked before any event is processed: the signal is emitted within loadData.
        EXPECT_EQ(seen.remote, 1);
        // The detail and the three lists report separately and may arrive in any order, so the
        // wait asks for all four texts.
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return seen.has("200") && seen.has("202") && seen.has("203") && seen.has("204"); }, 10000))
            << seen.texts.join(',').toStdString();
        EXPECT_EQ(model.detailDict().value("comicName").toString(), QStringLiteral("星河列车"));
        // The expand fields the page needs came with the detail.
        EXPECT_EQ(model.detailDict().value("expand").toMap().value("markCount").toLongLong(), 1520);
        EXPECT_EQ(model.authorId(), 3001);
        ASSERT_EQ(model.authorNovelList().size(), 1);
        EXPECT_EQ(model.recommendList().size(), 9);
        EXPECT_EQ(titlesOf(model.chapsList()).size(), 3);
        // The reader's chapter table learnt the list too.
        EXPECT_EQ(ComicsService::sharedInstance().comicsChaps(501).size(), 3);
    }
    // Requests are compared with these counts later, so the test does not depend on how many the
    // first visit needed.
    const int detailRequests = requestsTo(server.http(), "/comics/501");
    const int chapterRequests = requestsTo(server.http(), "/comics/501/chaps");
    ComicsDetailViewModel again(501);
    Statuses seen;
    seen.watch(again);
    again.loadData();
    // A cached visit reports a single "200" during the call, although the lists are filled as
    // well; the separate texts for the lists stay out.
    EXPECT_EQ(seen.texts, QStringList{"200"});
    EXPECT_EQ(seen.remote, 0);
    EXPECT_EQ(again.authorNovelList().size(), 1);
    EXPECT_EQ(again.chapsList().size(), 3);
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_EQ(requestsTo(server.http(), "/comics/501"), detailRequests);
    EXPECT_EQ(requestsTo(server.http(), "/comics/501/chaps"), chapterRequests);

    // A pull-to-refresh asks the service for all four again.
    again.reloadData();
    // "200" is already in the texts from the cached load and would prove nothing. "202" and "204"
    // were not, so they can only come from this reload.
    ASSERT_TRUE(testsupport::waitUntil([&] { return seen.has("204") && seen.has("202"); }, 10000));
    EXPECT_EQ(requestsTo(server.http(), "/comics/501"), detailRequests + 1);
}

TEST(ComicsDetailViewModel, TurningTheOrderTwiceRestoresItAndTheCacheKeepsTheServiceOrder)
{
    fixture::FixtureServer server;
    shelftest::useFixture(server);
    ComicsDetailViewModel model(501);
    Statuses seen;
    seen.watch(model);
    model.loadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return seen.has("204"); }, 10000));
    // Taken before the first turn, as the reference for both directions.
    const QStringList served = titlesOf(model.chapsList());
    model.changeOrderByType(false);
    // Turning the order is reported with the same "204" that follows a chapter load, and at once,
    // so the page redraws the list through one path.
    EXPECT_EQ(seen.texts.last(), "204");
    QStringList reversed = served;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(titlesOf(model.chapsList()), reversed);
    // Only the model's list is turned. Were the reversed list stored, a later model would take it
    // for the service order and turning it would give the wrong direction.
    EXPECT_EQ(titlesOf(QKCache::commonCache().objectForKey(model.detailChapsCacheKey()).toList()), served);
    model.changeOrderByType(true);
    EXPECT_EQ(titlesOf(model.chapsList()), served);
}

TEST(ComicsDetailViewModel, AnswersWithoutUsableDataAndFailedListsEndWithAMessage)
{
    testsupport::TestHttpServer http;
    // This answer succeeds over HTTP, but its data is a list where the detail has to be a
    // dictionary. It therefore counts as a failure and the message sent with it is shown.
    http.route("GET", "/comics/77", testsupport::ScriptedResponse::envelope(200, QVariantList{1, 2}, 0, "数据有误"));
    http.route("GET", "/comics/77/chaps", testsupport::ScriptedResponse::envelope(500, {}, 500, "目录暂时不可用", 500));
    http.route("GET", "/comics", testsupport::ScriptedResponse::envelope(503, {}, 503, "推荐暂时不可用", 503));
    useScripted(http);
    ComicsDetailViewModel model(77);
    Statuses seen;
    seen.watch(model);
    model.loadData();
    EXPECT_EQ(seen.remote, 1);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return seen.has("数据有误") && seen.has("目录暂时不可用") && seen.has("推荐暂时不可用"); }, 10000))
        << seen.texts.join(',').toStdString();
    EXPECT_FALSE(seen.has("200"));
    EXPECT_TRUE(model.detailDict().isEmpty());
    // The unusable answer is not stored, otherwise the next visit would be served from it instead
    // of asking again.
    EXPECT_FALSE(QKCache::commonCache().hasObjectForKey(model.detailCacheKey()));
}

TEST(ComicsDetailViewModel, FailedListsWithoutAServerMessageStaySilent)
{
    testsupport::TestHttpServer http;
    // No message in the answers and an error code the code table has no text for.
    http.route("GET", "/comics/78", testsupport::ScriptedResponse::envelope(503, {}, 0, "", 503));
    http.route("GET", "/comics/78/chaps", testsupport::ScriptedResponse::envelope(503, {}, 0, "", 503));
    http.route("GET", "/comics", testsupport::ScriptedResponse::envelope(503, {}, 0, "", 503));
    useScripted(http);
    // This key carries no comic id, so recommendations kept from another comic could stand in here
    // and the request awaited below would not be made.
    QKCache::commonCache().removeObjectForKey(QStringLiteral("comic_detail_recom_key"));
    ComicsDetailViewModel model(78);
    Statuses seen;
    seen.watch(model);
    model.loadData();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            // Silent lists give no text to wait for, so the request counts show that both were
            // asked for. The detail does speak, with the general failure text.
            return requestsTo(http, "/comics/78") == 1 && requestsTo(http, "/comics/78/chaps") == 1
                   && requestsTo(http, "/comics") == 1 && seen.has("操作不成功，请稍候再试");
        },
        10000))
        << seen.texts.join(',').toStdString() << " " << requestsTo(http, "/comics");
    testsupport::spinEventLoop(300); // nothing else is said within this time
    // Comparing the whole list also rules out a repeated message, which contains() would miss.
    EXPECT_EQ(seen.texts, QStringList{QStringLiteral("操作不成功，请稍候再试")}) << "only the detail speaks";
}

// --- Actions --------------------------------------------------------------------------------------

struct ActionResults {
    // One list for each signal: add, like and score all report success as "201", so a shared list
    // could not tell whose answer came.
    QStringList pockets, adds, likes, points;
    void watch(ComicsDetailActionViewModel &model)
    {
        model.loadPocketSignal().subscribe([this](const QString &s) { pockets << s; });
        model.addToPocketSignal().subscribe([this](const QString &s) { adds << s; });
        model.addFavorSignal().subscribe([this](const QString &s) { likes << s; });
        model.addPointSignal().subscribe([this](const QString &s) { points << s; });
    }
};

TEST(ComicsDetailActionViewModel, CollectLikeAndRateReachTheServiceAndCollectMarksOnlyAfterTheAdd)
{
    fixture::FixtureServer server;
    shelftest::signIn(server);
    // 503 is not in the fixture's comic pocket (390 holds 501 and 502).
    ComicsDetailActionViewModel model(503);
    ActionResults seen;
    seen.watch(model);
    EXPECT_FALSE(model.inPocket());
    model.loadPockets();
    // The shelf is loaded first because the page needs the comic pocket's id before it can add
    // anything to it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !seen.pockets.isEmpty(); }, 10000));
    EXPECT_EQ(seen.pockets.first(), "200");
    // Stops the test here if no pocket was found, since the next line dereferences it.
    ASSERT_TRUE(model.comicsPocket());
    EXPECT_EQ(model.comicsPocket()->pocketId, 390);
    // Knowing the pocket is not having collected the comic.
    EXPECT_FALSE(model.inPocket());

    model.addToPocket(390);
    ASSERT_TRUE(testsupport::waitUntil([&] { return seen.adds.contains("201"); }, 10000));
    EXPECT_TRUE(model.inPocket());
    bool collected = false;
    // Looks into the server's own shelf: the model's mark alone would not prove that the add
    // arrived. The callback has run by the time the call returns, so collected can be read right
    // after.
    server.service().withComics([&](fixture::ComicShelf &shelf) { collected = shelf.pocketComicIds().contains(503); });
    EXPECT_TRUE(collected);

    model.addFavor();
    model.addPoint(8);
    // Like and score are sent without waiting for each other, so both answers are awaited
    // together.
    ASSERT_TRUE(testsupport::waitUntil([&] { return seen.likes.contains("201") && seen.points.contains("201"); }, 10000));
    server.service().withComicPages([](fixture::ComicPages &pages) {
        // An absent comic reads as 0, so 1 means exactly one like was counted. For the score, the
        // stored number is the 8 that was sent.
        EXPECT_EQ(pages.likes().value(503), 1);
        EXPECT_EQ(pages.points().value(503), 8);
    });
}

TEST(ComicsDetailActionViewModel, WithoutAComicPocketTheAddGoesToPocketMinusOneAndItsRefusalIsTold)
{
    fixture::FixtureServer server;
    shelftest::signIn(server);
    ComicsDetailActionViewModel model(503);
    ActionResults seen;
    seen.watch(model);
    // The -1 is not stopped in the model: it goes into the request path, and the refusal comes
    // from the service.
    model.addToPocket(-1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !seen.adds.isEmpty(); }, 10000));
    EXPECT_EQ(seen.adds.first(), QStringLiteral("书架不存在"));
    EXPECT_EQ(requestsTo(server.http(), "/pockets/-1/comics"), 1);
    EXPECT_FALSE(model.inPocket());
}

TEST(ComicsDetailActionViewModel, TheStoredPocketMarksTheComicAndSignedOutNeverDoes)
{
    // Must come before the sign-in below, since it checks the answer for a signed-out user.
    EXPECT_FALSE(ComicsDetailActionViewModel(501).inPocket());
    fixture::FixtureServer server;
    shelftest::signIn(server);
    BookcaseService::sharedInstance().loadPocket(true);
    // Waits until the comics of the pocket, 501 and 502, have reached the store that the next
    // models are checked against.
    ASSERT_TRUE(testsupport::waitUntil([] { return ComicsService::sharedInstance().getComicsCount() == 2; }, 10000));
    // No load is called on these models: the mark is already known from the stored shelf, and only
    // for comics that are in it.
    EXPECT_TRUE(ComicsDetailActionViewModel(501).inPocket());
    EXPECT_FALSE(ComicsDetailActionViewModel(503).inPocket());
}

TEST(ComicsDetailActionViewModel, RefusedActionsSayWhyAndMarkNothing)
{
    fixture::FixtureServer server;
    shelftest::signIn(server);
    // Switched on after the sign-in, and for the actions only, so the test starts from a normal
    // signed-in state.
    server.service().withComicPages([](fixture::ComicPages &pages) { pages.setRefuseActions(true); });
    ComicsDetailActionViewModel model(503);
    ActionResults seen;
    seen.watch(model);
    model.addToPocket(390);
    model.addFavor();
    model.addPoint(3);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !seen.adds.isEmpty() && !seen.likes.isEmpty() && !seen.points.isEmpty(); }, 10000));
    // The three refusals carry the same text, yet each has to arrive through the signal of its own
    // action.
    for (const QStringList *texts : {&seen.adds, &seen.likes, &seen.points})
        EXPECT_EQ(texts->first(), QStringLiteral("服务器繁忙"));
    EXPECT_FALSE(model.inPocket());
}

// Delivered with HTTP 200 is not taken: an envelope that refuses the collect, the like or
// the score fails with its words (or the page's own) and marks nothing.
TEST(ComicsDetailActionViewModel, ActionsRefusedInsideA200SayWhyAndMarkNothing)
{
    using testsupport::ScriptedResponse;
    fixture::FixtureServer server;
    shelftest::signIn(server);
    // These routes replace the fixture's answers for the three actions alone. The like is refused
    // without any words, which is why it ends with the page's general text while the other two
    // repeat what the service said.
    server.http().route("POST", "/pockets/390/comics", ScriptedResponse::envelope(500, QVariantMap{}, 500, "收藏失败"));
    server.http().route("POST", "/comics/503/favs", ScriptedResponse::envelope(403, QVariantMap{}));
    server.http().route("POST", "/comics/503/points", ScriptedResponse::envelope(500, QVariantMap{}, 500, "评分已关闭"));
    ComicsDetailActionViewModel model(503);
    ActionResults seen;
    seen.watch(model);
    model.addToPocket(390);
    model.addFavor();
    model.addPoint(3);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !seen.adds.isEmpty() && !seen.likes.isEmpty() && !seen.points.isEmpty(); }, 10000));
    // Whole lists are compared, so a success text before or after the refusal would fail the test
    // too.
    EXPECT_EQ(seen.adds, QStringList{QStringLiteral("收藏失败")});
    EXPECT_EQ(seen.likes, QStringList{QStringLiteral("操作不成功，请稍候再试")});
    EXPECT_EQ(seen.points, QStringList{QStringLiteral("评分已关闭")});
    EXPECT_FALSE(model.inPocket());
}

TEST(ComicsDetailActionViewModel, APocketListWithoutPocketsKeepsTheShelfAndIsNotTaken)
{
    fixture::FixtureServer server;
    shelftest::signIn(server);
    ComicsDetailActionViewModel model(503);
    ActionResults seen;
    seen.watch(model);
    BookcaseService &bookcase = BookcaseService::sharedInstance();
    for (const shelftest::UnusablePockets &bad : shelftest::unusablePocketAnswers()) {
        SCOPED_TRACE(bad.what);
        server.http().route("GET", "/user/Pockets", bad.answer);
        // Novel pockets only: without a comic pocket the page asks the service.
        ASSERT_TRUE(bookcase.saveMyPocketNovels(shelftest::twoPocketsOfFourNovels()));
        // One model and one set of results serve all rounds; without clearing, the wait would end
        // on the previous round's text.
        seen.pockets.clear();
        model.loadPockets();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !seen.pockets.isEmpty(); }, 10000));
        // The unusable answers may fail with different texts, so it is only required that none
        // passes as a success.
        EXPECT_NE(seen.pockets.first(), QStringLiteral("200"));
        // The two pockets and four novels saved above are still there: an answer without pockets
        // must not empty the stored shelf.
        EXPECT_EQ(bookcase.listOnlinePockets().size(), 2);
        EXPECT_EQ(bookcase.listAllNovels().size(), 4);
        EXPECT_FALSE(model.comicsPocket());
        EXPECT_FALSE(model.inPocket());
    }
}

// --- Comic list -----------------------------------------------------------------------------------

TEST(ComicsListViewModel, PagesOfTwentyUntilAShortPageThenTheCacheAnswers)
{
    fixture::FixtureServer server;
    shelftest::useFixture(server);
    // Three named comics plus the generated ones. The steps below need 41 to 59 in all: two full
    // pages of twenty and a short third one that ends the paging.
    const qint64 total = 3 + fixture::ComicPages::kGeneratedCount;
    {
        ComicsListViewModel model;
        Statuses seen;
        seen.watch(model);
        model.loadData();
        EXPECT_EQ(seen.remote, 1);
        ASSERT_TRUE(testsupport::waitUntil([&] { return model.dataList().size() == 20; }, 10000));
        model.loadNextPageData();
        // The page number rises when the request is sent, not when the answer comes.
        EXPECT_EQ(model.currentPage(), 1);
        // A second call while the page is on its way asks for nothing more.
        model.loadNextPageData();
        ASSERT_TRUE(testsupport::waitUntil([&] { return model.dataList().size() == 40; }, 10000));
        model.loadNextPageData();
        ASSERT_TRUE(testsupport::waitUntil([&] { return model.dataList().size() == total; }, 10000));
        // The third page was short, so this call neither sends a request nor raises the number.
        // Pages 0, 1 and 2 make the three requests counted below.
        model.loadNextPageData();
        EXPECT_EQ(model.currentPage(), 2);
        EXPECT_EQ(requestsTo(server.http(), "/comics"), 3);
        EXPECT_EQ(model.dataList().first().toMap().value("expand").toMap().value("authorName").toString(),
                  QStringLiteral("白鹭"));
    }
    ComicsListViewModel cached;
    Statuses seen;
    seen.watch(cached);
    cached.loadData();
    EXPECT_EQ(seen.texts, QStringList{"200"});
    // The cache holds all pages joined into one list, not just the first.
    EXPECT_EQ(cached.dataList().size(), total);
    // The page number is worked out again from the cached list, so a cached model stands where the
    // paging had ended.
    EXPECT_EQ(cached.currentPage(), 2);
}

TEST(ComicsListViewModel, AFailedOrEmptyPageStopsPagingUntilAPull)
{
    testsupport::TestHttpServer http;
    useScripted(http);
    // Exactly one full page. With fewer entries the list would count as complete and no next page
    // would be asked for.
    QVariantList twenty;
    for (int i = 0; i < 20; ++i)
        twenty << QVariantMap{{"comicId", 700 + i}, {"comicName", QStringLiteral("漫画%1").arg(i)}};
    struct Case {
        const char *what;
        testsupport::ScriptedResponse answer;
        const char *heard;
    };
    const QList<Case> cases{
        {"refused", testsupport::ScriptedResponse::envelope(500, {}, 500, "服务器繁忙", 500), "服务器繁忙"},
        {"empty", testsupport::ScriptedResponse::envelope(200, QVariantList()), "200"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Stored anew each round, so every case begins with a cached page 0 and the first request
        // is the one for page 1.
        QKCache::commonCache().setObject(twenty, ComicsListViewModel::kCacheKey, 600);
        ComicsListViewModel model;
        Statuses seen;
        seen.watch(model);
        model.loadData();
        EXPECT_EQ(model.currentPage(), 0);

        http.route("GET", "/comics", c.answer);
        model.loadNextPageData();
        // The first text is the "200" from the cached load, the second belongs to the page that
        // failed or came empty.
        ASSERT_TRUE(testsupport::waitUntil([&] { return seen.texts.size() >= 2; }, 10000));
        EXPECT_EQ(seen.texts.last(), QString::fromUtf8(c.heard));
        // An empty page reports "200" like a good one. What shows that it brought nothing is the
        // number, 1, beside a list still 20 long.
        EXPECT_EQ(model.currentPage(), 1);
        EXPECT_EQ(model.dataList().size(), 20);

        // The page number stays one ahead of the list: scrolling asks for nothing more.
        const int asked = http.requestCount();
        model.loadNextPageData();
        testsupport::spinEventLoop(100); // nothing is asked for within this time
        EXPECT_EQ(http.requestCount(), asked);

        // A pull starts again from page 0 and paging goes on from there.
        http.route("GET", "/comics", testsupport::ScriptedResponse::envelope(200, twenty));
        model.reloadData();
        // The third text is the pull's own. Waiting on the size would not work, as the list holds
        // 20 entries before and after.
        ASSERT_TRUE(testsupport::waitUntil([&] { return seen.texts.size() >= 3; }, 10000));
        EXPECT_EQ(model.currentPage(), 0);
        http.route("GET", "/comics", testsupport::ScriptedResponse::envelope(200, twenty.mid(0, 5)));
        model.loadNextPageData();
        // 20 + 5 = 25: the five entries repeat comics 700 to 704 and are still appended, so pages
        // are joined without removing duplicates.
        ASSERT_TRUE(testsupport::waitUntil([&] { return model.dataList().size() == 25; }, 10000));
        // Pages count from 0, so the second page is asked for as 1, although that number had
        // already been used by the failed attempt.
        EXPECT_EQ(http.lastRequest().query().queryItemValue("page"), QStringLiteral("1"));
        // The stored list grows with each page, which lets a later model start with all 25.
        EXPECT_EQ(QKCache::commonCache().objectForKey(ComicsListViewModel::kCacheKey).toList().size(), 25);
    }
}

TEST(ComicsListViewModel, AnEmptyCachedListCountsAsNone)
{
    testsupport::TestHttpServer http;
    useScripted(http);
    // The entry exists but holds nothing. Taken as an answer, it would leave the page blank until
    // it expired.
    QKCache::commonCache().setObject(QVariantList(), ComicsListViewModel::kCacheKey, 600);
    http.route("GET", "/comics", testsupport::ScriptedResponse::envelope(200, QVariantList{QVariantMap{{"comicId", 1}}}));
    ComicsListViewModel model;
    Statuses seen;
    seen.watch(model);
    model.loadData();
    EXPECT_EQ(seen.remote, 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return model.dataList().size() == 1; }, 10000));
    // With no usable list the model starts at the first page, just as if the key were absent.
    EXPECT_EQ(http.lastRequest().query().queryItemValue("page"), QStringLiteral("0"));
}

} // namespace comicdetailtest
