// The wonderful reviews of the comments tab without a screen: the pages against the
// fixture service, then a scripted service that fails and refuses pages, answers novels
// and likes, for the paging, novel and like rules.

#include "CommentTestSupport.h"

#include "TestHttpServer.h"

#include "comments/model/WonderfulCmtViewModel.h"
#include "data/api/BookLibService.h"

#include <QMutex>
#include <QRegularExpression>

#include <algorithm>

namespace wonderfulmodeltest {

using namespace commenttest;
using Model = WonderfulCmtViewModel;

// The first page is asked for without a page parameter, so it needs a line of its own; pageLine
// serves pages 1 and up.
const QString kFirstPage = QStringLiteral("GET /novels/0/lcmts?charlen=248&order=desc&size=10&sort=ticket");
QString pageLine(int page)
{
    return QStringLiteral("GET /novels/0/lcmts?charlen=248&order=desc&page=%1&size=10&sort=ticket").arg(page);
}
// Must match the recorded line character for character, since the tests count exact matches of it.
QString novelLine(qint64 novelId)
{
    return QStringLiteral("GET /novels/%1?expand=intro,ticket,fav,typeName,tags").arg(novelId);
}

// Waits for a page's answer.
struct PageWait {
    std::optional<Model::PageOutcome> outcome;
    // Empties the outcome before handing out the callback, so it has to be called afresh for each
    // load; otherwise wait would return at once on the previous page's answer. The callback keeps
    // a pointer to this object, which must therefore outlive the request.
    Model::PageDone done()
    {
        outcome.reset();
        return [this](const Model::PageOutcome &o) { outcome = o; };
    }
    // Runs the event loop until the callback has stored an outcome, and returns false if none
    // comes within ten seconds.
    bool wait() const
    {
        return testsupport::waitUntil([&] { return outcome.has_value(); }, 10000);
    }
};

// Reads the stored copy itself, not the model's list, so a test can tell whether the two agree. A
// stored value that is not a list reads as an empty one.
QVariantList storedList()
{
    return BookLibService::sharedInstance().getLocalObjectByKey(Model::kListCacheKey).toList();
}

// Reviews `first`..`first + count - 1`, review n of novel `novelBase + n`.
QVariantList reviews(int first, int count, qint64 novelBase)
{
    // favCount equals the review's number, which also is its row in a list starting at 0. The like
    // tests use this: row 3 holds comment 103 with 3 likes.
    QVariantList list;
    for (int n = first; n < first + count; ++n)
        list.append(QVariantMap{{"commentId", 100 + n},
                                {"novelId", novelBase + n},
                                {"title", QStringLiteral("评%1").arg(n)},
                                {"favCount", n},
                                {"point", 8}});
    return list;
}

// A service of `total` reviews (ids 100.., each of its own novel 500 + n) whose pages,
// novels and likes can be made to fail or be refused.
struct Scripted {
    // What the answers depend on. The page faults default to -1, a number no requested page has,
    // so a fresh service answers normally.
    struct State {
        QMutex lock;
        int total = 30;
        int failPage = -1;   // answers 500 with a body
        int refusePage = -1; // HTTP 200, envelope 400
        int dropPage = -1;   // no answer at all
        qint64 novelBase = 500;
        bool refuseLikes = false;
    };
    testsupport::TestHttpServer server;
    // Shared with the request handler, which keeps its own reference, so the state lives as long
    // as the handler does.
    std::shared_ptr<State> state = std::make_shared<State>();

    Scripted()
    {
        std::shared_ptr<State> s = state;
        server.setHandler([s](const testsupport::RecordedRequest &r) {
            QMutexLocker locker(&s->lock);
            const QString path = QString::fromLatin1(r.path);
            // Anchored at both ends, so the list's path /novels/0/lcmts does not match and falls
            // through to the paging below.
            static const QRegularExpression novel(QStringLiteral("^/novels/(\\d+)$"));
            if (const QRegularExpressionMatch m = novel.match(path); m.hasMatch() && m.captured(1) != "0")
                return testsupport::ScriptedResponse::envelope(
                    200, QVariantMap{{"novelId", m.captured(1).toLongLong()},
                                     {"novelName", QStringLiteral("书%1").arg(m.captured(1))}});
            // Likes are answered before the page faults are looked at. A like carries no page
            // number and would otherwise count as page 0 and fail along with it.
            if (r.method == "PUT")
                return s->refuseLikes ? testsupport::ScriptedResponse::envelope(404, {}, 404, "没有这条书评", 404)
                                      : testsupport::ScriptedResponse::envelope(201);
            // The first page's request has no page parameter, and the empty text converts to 0, so
            // failPage = 0 hits that request.
            const int page = r.query().queryItemValue("page").toInt();
            if (page == s->failPage)
                return testsupport::ScriptedResponse::envelope(500, {}, 500, "出错了", 500);
            // The HTTP status is 200 and the refusal is in the envelope alone, so the model sees
            // an answered request that it must still not take.
            if (page == s->refusePage)
                return testsupport::ScriptedResponse::envelope(400, {}, 400, "请求不对", 200);
            if (page == s->dropPage)
                return testsupport::ScriptedResponse::dropped();
            // Both ends are clamped to the total. With 30 reviews, page 2 runs from 20 and holds
            // ten, while page 3 starts at 30 and comes back empty rather than with a negative
            // count.
            const int from = std::min(s->total, page * 10);
            return testsupport::ScriptedResponse::envelope(200,
                                                           reviews(from, std::min(s->total, from + 10) - from, s->novelBase));
        });
        // The base URL and the reachability status are set on shared objects, so they apply to
        // models created later without passing the service to them.
        ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
        platform::Reachability::shared().setStatus(2);
    }
    // Changes the state under the same lock the handler takes, so a request sees the state from
    // before or after the whole change.
    template <class F>
    void edit(F change)
    {
        QMutexLocker locker(&state->lock);
        change(*state);
    }
    // Hands over the recorded lines and clears them, so each call covers the requests since the
    // one before.
    QStringList take()
    {
        const QStringList lines = server.requestLines();
        server.clearRequests();
        return lines;
    }
};

TEST(WonderfulReviews, PagesOfTenFromTheServiceThenFromTheStoredCopy)
{
    fixture::FixtureServer server;
    useFixture(server);
    Model model;
    PageWait pages;
    model.loadData(pages.done());
    ASSERT_TRUE(pages.wait());
    EXPECT_TRUE(pages.outcome->taken);
    ASSERT_EQ(model.dataArray().size(), 10);
    // The list is there before its novels: the page's callback can run while the novel requests
    // are still out, hence a second wait.
    EXPECT_EQ(model.currentPageNo(), 0);
    // Several reviews are of one novel not known yet: each of them asks for it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return model.novelDict().size() == 6; }, 10000));
    QStringList lines = requestLines(server);
    EXPECT_EQ(lines.first(), kFirstPage);
    const auto reviewsOf1001 = std::count_if(model.dataArray().cbegin(), model.dataArray().cend(),
                                             [](const QVariant &review) { return review.toMap().value("novelId") == 1001; });
    // With a single review of novel 1001 the next check could not tell one request per review from
    // one per novel.
    ASSERT_GE(reviewsOf1001, 2);
    EXPECT_EQ(lines.count(novelLine(1001)), reviewsOf1001);
    EXPECT_EQ(model.novelFor(model.dataArray().at(0).toMap()).value("novelName").toString(), QStringLiteral("星海拾光录"));

    // Each next page is asked for by one of the last five cards; the short third ends it.
    QList<qsizetype> sizes;
    for (int page = 1; page <= 2; ++page) {
        // With ten reviews, row 4 does not ask for more and row 5 does.
        EXPECT_FALSE(model.shouldLoadMoreAt(model.dataArray().size() - 6));
        ASSERT_TRUE(model.shouldLoadMoreAt(model.dataArray().size() - 5)) << page;
        model.loadMoreData(pages.done());
        EXPECT_FALSE(model.shouldLoadMoreAt(model.dataArray().size() - 1)); // one page on its way
        ASSERT_TRUE(pages.wait());
        sizes << model.dataArray().size();
    }
    // The last page brings five reviews, 20 + 5 = 25. After such a short page even the last row,
    // 24, no longer asks.
    EXPECT_EQ(sizes, (QList<qsizetype>{20, 25}));
    EXPECT_FALSE(model.shouldLoadMoreAt(24));
    lines = requestLines(server);
    EXPECT_TRUE(lines.contains(pageLine(1)));
    EXPECT_TRUE(lines.contains(pageLine(2)));
    // The stored copy grows with the pages taken, which is what lets a second model start with all
    // 25 reviews.
    EXPECT_EQ(storedList(), model.dataArray());

    // A new tab: the whole stored list and its novels, without a request.
    server.http().clearRequests();
    Model again;
    ASSERT_TRUE(again.takeStoredList());
    EXPECT_EQ(again.dataArray().size(), 25);
    // The page number is worked out from the length of the stored list: 25 reviews reach into page
    // 2.
    EXPECT_EQ(again.currentPageNo(), 2);
    EXPECT_EQ(again.novelDict().size(), 6);
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_TRUE(requestLines(server).isEmpty());
}

TEST(WonderfulReviews, StoredListsPageOnFromTheirLength)
{
    Scripted service;
    struct Case {
        int stored;
        qint64 page;
        int firstAsking; // -1: no row asks
    };
    // Stored length, expected page number, first row that asks. Twenty reviews fill pages 0 and 1,
    // so the page is 1 and rows from 20 - 5 = 15 ask. Fifteen also reach page 1, but that page is
    // not full, so paging has ended; nine likewise end on page 0.
    for (const Case &c : {Case{0, 0, -1}, Case{10, 0, 5}, Case{15, 1, -1}, Case{20, 1, 15}, Case{9, 0, -1}}) {
        Model model;
        // Removes the previous case's list, which the case with nothing stored and later runs
        // would otherwise read.
        BookLibService::sharedInstance().delLocalObjectByKey(Model::kListCacheKey);
        if (c.stored > 0)
            BookLibService::sharedInstance().setLocalObjectByKey(reviews(0, c.stored, 0), Model::kListCacheKey, 5);
        EXPECT_EQ(model.takeStoredList(), c.stored > 0) << c.stored;
        EXPECT_EQ(model.currentPageNo(), c.page) << c.stored;
        int asking = -1;
        // Stops at the first row that asks, so asking holds the lowest such row, or -1 when none
        // does.
        for (int row = 0; row < c.stored && asking < 0; ++row)
            if (model.shouldLoadMoreAt(row))
                asking = row;
        EXPECT_EQ(asking, c.firstAsking) << c.stored;
    }
}

TEST(WonderfulReviews, AFailedOrRefusedNextPageStopsPagingUntilAPullToRefresh)
{
    Scripted service;
    struct Fault {
        const char *name;
        std::function<void(Scripted::State &)> set;
        bool requestFailed;
    };
    // The third value is the expected requestFailed. It is false for the refused page alone,
    // because that request did get an HTTP 200 answer.
    const Fault faults[] = {{"500", [](Scripted::State &s) { s.failPage = 1; }, true},
                            {"refused", [](Scripted::State &s) { s.refusePage = 1; }, false},
                            {"no answer", [](Scripted::State &s) { s.dropPage = 1; }, true}};
    Model model;
    PageWait pages;
    for (const Fault &fault : faults) {
        // Clears the fault of the round before, and the refresh that follows brings the list and
        // the counter back to a state that can page.
        service.edit([](Scripted::State &s) { s.failPage = s.refusePage = s.dropPage = -1; });
        model.loadData(pages.done()); // the pull to refresh
        ASSERT_TRUE(pages.wait()) << fault.name;
        ASSERT_EQ(model.dataArray().size(), 10) << fault.name;
        service.edit(fault.set);
        ASSERT_TRUE(model.shouldLoadMoreAt(9)) << fault.name;
        model.loadMoreData(pages.done());
        ASSERT_TRUE(pages.wait()) << fault.name;
        // isUp marks the outcome of a next page; the failed first page at the end of this test
        // reports false.
        EXPECT_TRUE(pages.outcome->isUp);
        EXPECT_FALSE(pages.outcome->taken) << fault.name;
        EXPECT_EQ(pages.outcome->requestFailed, fault.requestFailed) << fault.name;
        EXPECT_EQ(model.currentPageNo(), 1) << fault.name << ": the counter stays raised";
        EXPECT_EQ(model.dataArray().size(), 10) << fault.name;
        service.edit([](Scripted::State &s) { s.failPage = s.refusePage = s.dropPage = -1; });
        // The fault is already lifted here, so it is the model's own state that stops paging. Ten
        // rows let row 9 ask while the counter was 0, but the same ten rows with the counter at 1
        // do not.
        for (int row = 0; row < 10; ++row)
            EXPECT_FALSE(model.shouldLoadMoreAt(row)) << fault.name << " row " << row;
    }
    // A pull to refresh pages on again.
    service.take();
    model.loadData(pages.done());
    ASSERT_TRUE(pages.wait());
    ASSERT_TRUE(model.shouldLoadMoreAt(9));
    model.loadMoreData(pages.done());
    ASSERT_TRUE(pages.wait());
    EXPECT_EQ(model.dataArray().size(), 20);
    // The refresh put the counter back to 0, so this next page is page 1 again. Had it stayed
    // raised, page 2 would have been requested and ten reviews skipped.
    EXPECT_EQ(model.currentPageNo(), 1);
    EXPECT_TRUE(
        service.take().contains(QStringLiteral("GET /novels/0/lcmts?charlen=248&order=desc&page=1&size=10&sort=ticket")));

    // A first page that fails keeps the list as it was.
    service.edit([](Scripted::State &s) { s.failPage = 0; });
    model.loadData(pages.done());
    ASSERT_TRUE(pages.wait());
    EXPECT_FALSE(pages.outcome->isUp);
    EXPECT_TRUE(pages.outcome->requestFailed);
    // The failure leaves the 20 reviews from before; the list is not emptied ahead of the answer.
    EXPECT_EQ(model.dataArray().size(), 20);
}

TEST(WonderfulReviews, AfterARefreshEveryNovelTheListLacksIsFetched)
{
    Scripted service;
    // A stored list of 15 reviews whose 15 novels are all known.
    BookLibService::sharedInstance().setLocalObjectByKey(reviews(0, 15, 500), Model::kListCacheKey, 5);
    // Stores novels 500 to 514, one under each novel's own key, matching the reviews stored above,
    // so the model finds them all locally.
    for (int n = 0; n < 15; ++n)
        BookLibService::sharedInstance().setLocalObjectByKey(QVariantMap{{"novelId", 500 + n}}, Model::novelKey(500 + n), 30);
    Model model;
    int changes = 0;
    model.setNovelsChanged([&] { ++changes; });
    ASSERT_TRUE(model.takeStoredList());
    EXPECT_EQ(model.novelDict().size(), 15);
    // Runs the event loop for a moment so that a request wrongly sent would be recorded before the
    // check.
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_TRUE(service.take().isEmpty());

    // The service's first page now holds ten reviews of ten other novels.
    service.edit([](Scripted::State &s) { s.novelBase = 700; });
    PageWait pages;
    model.loadData(pages.done());
    ASSERT_TRUE(pages.wait());
    // The 15 novels known before are kept and the ten new ones are added, 15 + 10 = 25, although
    // the list now holds ten reviews.
    ASSERT_TRUE(testsupport::waitUntil([&] { return model.novelDict().size() == 25; }, 10000));
    const QStringList lines = service.take();
    // Each of the ten reviews has a novel of its own, 700 to 709, so one request per novel is
    // expected.
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(lines.count(novelLine(700 + n)), 1) << n;
    EXPECT_EQ(model.novelFor(model.dataArray().at(3).toMap()).value("novelName").toString(), QStringLiteral("书703"));
    // Kept for the next tab too.
    EXPECT_EQ(BookLibService::sharedInstance().getLocalObjectByKey(Model::novelKey(703)).toMap().value("novelId"), 703);
    // A lower bound: ten novels arrive, and the number of calls beyond that is left open.
    EXPECT_GE(changes, 10);
}

TEST(WonderfulReviews, ALikeRaisesTheCountInTheListAndTheStoredCopy)
{
    Scripted service;
    Model model;
    PageWait pages;
    model.loadData(pages.done());
    ASSERT_TRUE(pages.wait());
    std::optional<bool> liked;
    // Takes the comment's id, the row it was pressed in and a callback for the result. Review 103
    // is in row 3 and starts with 3 likes.
    model.favour(103, 3, [&](bool ok) { liked = ok; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return liked.has_value(); }, 10000));
    EXPECT_TRUE(*liked);
    EXPECT_EQ(model.dataArray().at(3).toMap().value("favCount").toLongLong(), 4);
    EXPECT_EQ(storedList().at(3).toMap().value("favCount").toLongLong(), 4);
    EXPECT_TRUE(service.take().contains(QStringLiteral("PUT /lcmts/103/action/fav")));

    // The row pressed no longer holds the review (the list changed since): it is found by id.
    liked.reset();
    // Review 105 is in row 5, but row 1 is passed. Row 1 must keep its 1 like, and row 5 goes from
    // 5 to 6.
    model.favour(105, 1, [&](bool ok) { liked = ok; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return liked.has_value(); }, 10000));
    EXPECT_EQ(model.dataArray().at(1).toMap().value("favCount").toLongLong(), 1);
    EXPECT_EQ(model.dataArray().at(5).toMap().value("favCount").toLongLong(), 6);

    // Refused: nothing changes.
    service.edit([](Scripted::State &s) { s.refuseLikes = true; });
    liked.reset();
    model.favour(102, 2, [&](bool ok) { liked = ok; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return liked.has_value(); }, 10000));
    // The callback runs for a refusal too, with false, so a caller waiting on it is not left
    // hanging.
    EXPECT_FALSE(*liked);
    EXPECT_EQ(model.dataArray().at(2).toMap().value("favCount").toLongLong(), 2);
    // The stored copy is checked as well as the list, since a count raised there alone would show
    // up in the next tab.
    EXPECT_EQ(storedList().at(2).toMap().value("favCount").toLongLong(), 2);
}

} // namespace wonderfulmodeltest
