// The tablet detail data against the fixture service: cache first for each of the four
// parts, what the opener's type and author let start at once, the parts that follow the
// details, answers without usable data, failures, and the details written into the
// reading history.

#include "DetailTestSupport.h"

#include "BookShelf/HistoryService.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "detail/tablet/NovelDetailMainViewModel.h"
#include "platform/Dispatch.h"
#include "platform/Reachability.h"
#include "reader/engine/data/Novel.h"

#include <gtest/gtest.h>

using namespace detailtest;
using testsupport::ScriptedResponse;

namespace {

// Records what the model sends, in order of arrival. Status 200 stands for the details, 201 for
// the author, 202 and 203 for the two lists; a failure arrives as a message text through the same
// signal.
struct TabletDetailData : ::testing::Test {
    fixture::FixtureServer server;
    std::unique_ptr<NovelDetailMainViewModel> model;
    QStringList statuses;
    QList<qint64> remote;
    bool offMainThread = false;

    void SetUp() override { useFixture(server); }
    // The subscriptions write into statuses and remote, which are declared after model and so
    // would be destroyed before it. Resetting the model here ends it while they still exist.
    void TearDown() override { model.reset(); }

    // With typeId 0 and no author the opener knows neither, so both must come from the details. A
    // second call replaces the model but keeps the recorded signals; clear them first when the
    // next wait must not see old ones.
    NovelDetailMainViewModel &make(qint64 novelId, qint64 typeId = 0, const QString &author = {})
    {
        model = std::make_unique<NovelDetailMainViewModel>(novelId, typeId, author);
        model->reloadSignal().subscribe([this](const QString &text) {
            // Once set, the flag stays set, so a single signal from another thread still shows at
            // the end. The lists have no lock and rely on delivery on the main thread.
            offMainThread = offMainThread || !platform::Dispatch::isMainThread();
            statuses << text;
        });
        model->reladFromRemoteSignal().subscribe([this](qint64 value) { remote << value; });
        return *model;
    }
    // The first load as the page starts it: on a global queue.
    void loadOffMain()
    {
        // The task holds a plain pointer, so the model must stay alive until loadData has
        // returned.
        NovelDetailMainViewModel *m = model.get();
        platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [m] { m->loadData(); });
    }
    bool waitForAll() { return waitForStatuses({"200", "201", "202", "203"}); }
    bool waitForStatuses(const QStringList &wanted)
    {
        // Order, repeats and extra statuses do not matter here; a test that cares compares
        // statuses itself.
        return testsupport::waitUntil(
            [&] {
                for (const QString &status : wanted)
                    if (!statuses.contains(status))
                        return false;
                return true;
            },
            10000);
    }
};

TEST_F(TabletDetailData, ColdCachesLoadTheDetailsFirstAndThePartsTheyName)
{
    make(1001);
    loadOffMain();
    ASSERT_TRUE(waitForAll()) << statuses.join(u',').toStdString();
    EXPECT_EQ(remote, QList<qint64>{1});
    EXPECT_FALSE(offMainThread);
    const QStringList lines = requestLines(server);
    EXPECT_EQ(countOf(server, QStringLiteral("GET /novels/1001?")), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(countOf(server, QStringLiteral("GET /authors?authorId=2001")), 1);
    EXPECT_EQ(countOf(server, QStringLiteral("GET /authors/")), 1);
    EXPECT_TRUE(lines.filter(QStringLiteral("filter=recom")).first().contains(QStringLiteral("size=4")));
    // The opener passed no type, so the 1 can only come from the details.
    EXPECT_TRUE(lines.filter(QStringLiteral("filter=recom")).first().contains(QStringLiteral("tid=1")));
    // The details went out before anything they name.
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("GET /novels/1001?")));

    EXPECT_EQ(model->authorId(), 2001);
    EXPECT_EQ(model->authorName(), QStringLiteral("岚川"));
    EXPECT_EQ(model->typeId(), 1);
    EXPECT_EQ(model->novelDetailDict().value(QStringLiteral("novelName")).toString(), QStringLiteral("星海拾光录"));
    EXPECT_EQ(model->authorInfoDict().value(QStringLiteral("authorId")).toLongLong(), 2001);
    EXPECT_FALSE(model->authorNovelList().isEmpty());
    EXPECT_FALSE(model->novelRemommendList().isEmpty());
    // Each part lies under its own key, learned from the details.
    ObjectDiskCache &cache = QKCache::commonCache();
    EXPECT_FALSE(cache.objectForKey(QStringLiteral("book_novel_detail_1001_key")).toMap().isEmpty());
    EXPECT_FALSE(cache.objectForKey(QStringLiteral("book_novel_detail_author_2001_key")).toMap().isEmpty());
    EXPECT_FALSE(cache.objectForKey(QStringLiteral("book_novel_detail_mynovel_岚川_key")).toList().isEmpty());
    EXPECT_FALSE(cache.objectForKey(QStringLiteral("book_novel_detail_recom_1_key")).toList().isEmpty());
    // The novel is now the newest of the reading history, where the read button finds it.
    const auto history = HistoryService::sharedInstance().listHistory();
    ASSERT_FALSE(history.isEmpty());
    EXPECT_EQ(history.first()->novelId, 1001);
}

TEST_F(TabletDetailData, WarmCachesSendNoRequestAndOneReady)
{
    make(1001);
    model->loadData();
    ASSERT_TRUE(waitForAll());
    // The first model goes before the records are cleared, so what is recorded afterwards belongs
    // to the second one.
    model.reset();
    server.http().clearRequests();
    statuses.clear();
    remote.clear();

    make(1001);
    model->loadData();
    ASSERT_TRUE(waitForStatuses({"200"}));
    testsupport::spinEventLoop(300); // nothing is asked for within this time
    // The other three parts come from the cache without a status of their own, so whoever listens
    // has to read all four on this one 200.
    EXPECT_EQ(statuses, QStringList{QStringLiteral("200")});
    EXPECT_TRUE(remote.isEmpty());
    EXPECT_EQ(server.http().requestCount(), 0) << requestLines(server).join(u'\n').toStdString();
    EXPECT_FALSE(model->authorNovelList().isEmpty());
    EXPECT_FALSE(model->novelRemommendList().isEmpty());
    EXPECT_EQ(model->authorInfoDict().value(QStringLiteral("authorName")).toString(), QStringLiteral("岚川"));
}

TEST_F(TabletDetailData, TheOpenersTypeAndAuthorStartTheirListsBeforeTheDetailsAnswer)
{
    // The details never answer: only what the opener named can load.
    server.http().route("GET", "/novels/1004", ScriptedResponse::dripping(1000, 100));
    make(1004, 4, QStringLiteral("岚川"));
    model->loadData();
    ASSERT_TRUE(waitForStatuses({"202", "203"})) << statuses.join(u',').toStdString();
    EXPECT_FALSE(statuses.contains(QStringLiteral("200")));
    // The opener gives the author's name but no id, and this request needs the id from the
    // details.
    EXPECT_EQ(countOf(server, QStringLiteral("GET /authors?")), 0);
    // The 1 is sent without waiting for the details to answer.
    EXPECT_EQ(remote, QList<qint64>{1});

    // A refresh asks again for the details and the parts whose keys are known.
    server.http().clearRequests();
    model->reloadData();
    // Three requests are expected: the details, the author's list and the recommendations. Waiting
    // for at least three and then a little longer lets an unwanted fourth show up in the counts.
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.http().requestCount() >= 3; }));
    testsupport::spinEventLoop(200); // nothing else is asked for within this time
    EXPECT_EQ(countOf(server, QStringLiteral("GET /novels/1004")), 1);
    EXPECT_EQ(countOf(server, QStringLiteral("GET /authors/")), 1);
    EXPECT_EQ(countOf(server, QStringLiteral("GET /authors?")), 0);
    EXPECT_EQ(countOf(server, QStringLiteral("GET /novels?")), 1);
}

TEST_F(TabletDetailData, AnswersWithoutAUsableNovelEndTheWaitWithAWordAndChangeNothing)
{
    struct Case {
        const char *name;
        QVariant data;
    };
    // A status of 200 is not enough: the data must be a map whose novelId is the one asked for.
    // The list is refused although its element carries 1001, and the last map because it carries
    // 1002.
    const QList<Case> cases{{"empty object", QVariantMap()},
                            {"a list", QVariantList{QVariantMap{{QStringLiteral("novelId"), 1001}}}},
                            {"another novel", QVariantMap{{QStringLiteral("novelId"), 1002},
                                                          {QStringLiteral("novelName"), QStringLiteral("x")}}}};
    for (const Case &c : cases) {
        server.http().route("GET", "/novels/1001", ScriptedResponse::envelope(200, c.data));
        // A novel left in the cache would be served without a request, and the case would not
        // reach its scripted answer.
        QKCache::commonCache().removeAllObjects();
        statuses.clear();
        make(1001);
        model->loadData();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !statuses.isEmpty(); })) << c.name;
        EXPECT_EQ(statuses, QStringList{NovelDetailMainViewModel::noNovelText}) << c.name;
        EXPECT_TRUE(model->novelDetailDict().isEmpty()) << c.name;
        // Nothing is stored, so the unusable answer cannot come back from the cache on a later
        // load.
        EXPECT_TRUE(QKCache::commonCache().objectForKey(QStringLiteral("book_novel_detail_1001_key")).isNull()) << c.name;
    }
}

TEST_F(TabletDetailData, AFailureSendsTheStatusMessageElseTheRequestsOwn)
{
    server.http().route("GET", "/novels/1001",
                        ScriptedResponse::envelope(500, QVariant(), 500, QStringLiteral("服务器忙"), 500));
    make(1001);
    model->loadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !statuses.isEmpty(); }));
    EXPECT_EQ(statuses.first(), QStringLiteral("服务器忙"));

    statuses.clear();
    // Without a network there is no answer to take a message from, so the request's own text is
    // sent.
    platform::Reachability::shared().setStatus(0);
    make(1003);
    model->loadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !statuses.isEmpty(); }));
    EXPECT_EQ(statuses.first(), QStringLiteral("没有网络"));
}

TEST_F(TabletDetailData, ALocalCountChangeIsKeptForTheNextPage)
{
    make(1002);
    model->loadData();
    ASSERT_TRUE(waitForStatuses({"200"}));
    QVariantMap detail = model->novelDetailDict();
    // This edits a copy; the model learns of the new count only through saveDetailDict.
    detail.insert(QStringLiteral("markCount"), 12345);
    model->saveDetailDict(detail);
    // An empty map is ignored: it clears neither the details in the model nor the saved ones.
    model->saveDetailDict({});
    EXPECT_EQ(model->novelDetailDict().value(QStringLiteral("markCount")).toLongLong(), 12345);

    // Without this the 200 of the first load would end the next wait at once.
    statuses.clear();
    make(1002);
    model->loadData();
    ASSERT_TRUE(waitForStatuses({"200"}));
    // The new model takes the saved details from the cache, so the local count is kept and not
    // replaced by the server's.
    EXPECT_EQ(model->novelDetailDict().value(QStringLiteral("markCount")).toLongLong(), 12345);
}

} // namespace
