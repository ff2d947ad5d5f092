/*
 * Runs a client against a scripted HTTP server and checks what its delegate is told. A load passes
 * the parameter checks, is answered from a cache or sent to the network, and its outcome reaches
 * Recorder later from the event loop, so the tests call waitFor before they read
 * recorder.responses. A return value of 0 from loadDataWith means that no request was started,
 * although a response may still follow. The timeout, the hooks and the network status are
 * process-wide, so one test can affect the next unless they are set again. In the bare type lists
 * 1 is Network, 2 Cache, 3 Failure, 5 ParamsError and 7 NoNetwork.
 */
#include "ApiTestSupport.h"

#include "data/api/ApiHooks.h"

#include <QTemporaryFile>

#include <atomic>

using namespace apitest;
using testsupport::ScriptedResponse;
using testsupport::TestHttpServer;

namespace {

// Members are destroyed in reverse order, so the recorder goes before the client that points at
// it. The client is expected to forget a delegate that has gone, which
// GoneDelegateOrClientReceivesNothing checks.
struct Fixture : ::testing::Test {
    TestHttpServer server;
    TestClient client;
    Recorder recorder;
    // Raised by the hook installed in SetUp. Tests compare it with the number of answers that
    // should have ended the session.
    int sessionsLost = 0;

    void SetUp() override
    {
        useServer(server);
        client.setDelegate(&recorder);
        // The handler captures this but is stored outside the fixture, so it must be removed again
        // in TearDown before the fixture is destroyed.
        ApiHooks::setLostAccountSessionsHandler([this] { ++sessionsLost; });
        // The session manager is a shared instance. Setting 60 before each test undoes the 0.3
        // that the timeout test leaves behind.
        QKSessionManager::sharedInstance().setTimeoutInterval(60);
    }
    // An empty handler replaces the lambda, which would otherwise keep a pointer to a destroyed
    // fixture.
    void TearDown() override { ApiHooks::setLostAccountSessionsHandler({}); }
};

// Page 0 counts as the first page, and a successful first page may be kept as the offline copy.
// Tests that must stay clear of that copy use page 1 or 2 instead.
const QVariantMap kFirstPage{{"page", 0}, {"size", 20}};

// The id marks which scripted answer a response came from, so a cached answer can be told from a
// newer one.
QVariantMap novelsData(int id)
{
    return {{"id", id}};
}

} // namespace

using BaseHttpClientTest = Fixture;

TEST_F(BaseHttpClientTest, NetworkAnswerReachesTheDelegateOnceOnTheMainThreadAfterTheLoad)
{
    // The 200 and the 7 are the status and error codes inside the JSON envelope. An error code
    // other than 200 does not turn the answer into a Failure, as the checks below show.
    server.respond("GET", "/novels", ScriptedResponse::envelope(200, QVariantList{1, 2}, 7).withHeader("x-total-count", "42"));
    const quint64 id = client.loadDataWith(kFirstPage, false);
    EXPECT_NE(id, 0u);
    // Nothing may arrive before loadDataWith returns, so a caller can store the returned id before
    // its delegate is called.
    EXPECT_TRUE(recorder.responses.isEmpty());
    ASSERT_TRUE(recorder.waitFor(1));
    ASSERT_EQ(recorder.responses.size(), 1);
    EXPECT_TRUE(recorder.allOnMainThread);
    const HttpClientResponse &r = recorder.responses.first();
    EXPECT_EQ(r.responseType, HttpClientResponse::Network);
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.errorCode, 7);
    EXPECT_EQ(r.parameters, kFirstPage);
    EXPECT_EQ(r.responseObject.toMap().value("data").toList().size(), 2);
    EXPECT_TRUE(r.msg.isNull());
    EXPECT_TRUE(r.error.isNull());
    EXPECT_EQ(r.totalCount(), 42);
    // The header was sent in lower case and is looked up in upper case, so the lookup has to
    // ignore case.
    EXPECT_EQ(r.headerField("X-TOTAL-COUNT"), "42");
    // The task must already be off the client's books when the delegate has been called.
    EXPECT_EQ(client.activeTaskCount(), 0);
}

TEST_F(BaseHttpClientTest, AnswersFromMemberCacheAreStillDeliveredLater)
{
    client.cacheable = true;
    // The entry is put straight into the member's store under the key the client itself computes,
    // so the load finds it without an earlier request. The key is optional and is dereferenced
    // here, so the client must be cacheable with usable parameters.
    client.store->setObject(QVariantMap{{"cached", 1}}, *client.cacheKey(kFirstPage), 60);
    EXPECT_EQ(client.loadDataWith(kFirstPage, false), 0u);
    EXPECT_TRUE(recorder.responses.isEmpty()); // never inside the load call
    ASSERT_TRUE(recorder.waitFor(1));
    ASSERT_EQ(recorder.responses.size(), 1);
    const HttpClientResponse &r = recorder.responses.first();
    EXPECT_EQ(r.responseType, HttpClientResponse::Cache);
    EXPECT_EQ(r.statusCode, 200);
    // The stored map holds no status part, and the expected error code is then 200, the same as
    // the status code.
    EXPECT_EQ(r.errorCode, 200);
    EXPECT_EQ(r.responseObject.toMap().value("cached").toInt(), 1);
    EXPECT_EQ(server.requestCount(), 0);
}

// Covers two separate reasons for a refusal: a validator that says no, and no validator at all.
// Both end as ParamsError with -1 in both code fields, and neither reaches the server.
TEST_F(BaseHttpClientTest, RejectedParametersAndMissingValidator)
{
    client.acceptParameters = false;
    EXPECT_EQ(client.loadDataWith({{"id", 1}}, true), 0u);
    // Accepting parameters again leaves the missing validator as the one reason for the second
    // refusal.
    client.acceptParameters = true;
    client.setValidator(nullptr);
    EXPECT_EQ(client.loadDataWith({{"id", 2}}, true), 0u);
    ASSERT_TRUE(recorder.waitFor(2));
    ASSERT_EQ(recorder.types(), (QList<uint>{5, 5}));
    for (const auto &r : recorder.responses) {
        EXPECT_EQ(r.statusCode, -1);
        EXPECT_EQ(r.errorCode, -1);
        EXPECT_EQ(r.msg, QString::fromUtf8("参数错误"));
        EXPECT_TRUE(r.responseObject.isNull());
    }
    // A refused load hands back its own parameters, so the caller can tell which load failed; the
    // responses keep the order of the calls.
    EXPECT_EQ(recorder.responses.at(1).parameters.value("id").toInt(), 2);
    EXPECT_EQ(server.requestCount(), 0);
}

// Three loads with the same parameters: the first fills the cache, the second is answered from it,
// and the third is forced past it. The request count goes 1, 1, 2.
TEST_F(BaseHttpClientTest, SecondLoadWithinTheLifetimeUsesTheCacheAndForcedLoadsGoOut)
{
    client.cacheable = true;
    client.setCacheTime(300);
    server.respond("GET", "/novels", ScriptedResponse::envelope(200, novelsData(1)));
    client.loadDataWith(kFirstPage, false);
    // The cache is filled when the answer comes in, so the second load must not start before this
    // wait is over.
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(server.requestCount(), 1);

    // An answer from the member's own cache ends the load: no request follows, unlike the offline
    // copy, which is followed by the network.
    EXPECT_EQ(client.loadDataWith(kFirstPage, false), 0u);
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(recorder.types(), (QList<uint>{1, 2}));
    EXPECT_EQ(envelopeData(recorder.responses.at(1)).value("id").toInt(), 1);
    EXPECT_EQ(server.requestCount(), 1);

    EXPECT_NE(client.loadDataWith(kFirstPage, true), 0u);
    ASSERT_TRUE(recorder.waitFor(3));
    EXPECT_EQ(recorder.types(), (QList<uint>{1, 2, 1}));
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(BaseHttpClientTest, AnExpiredEntryIsNotUsed)
{
    client.cacheable = true;
    client.keyed = true;
    client.setCacheTime(60);
    const QDateTime start = QDateTime::currentDateTimeUtc();
    QDateTime now = start;
    // The store reads its time through this lambda, so assigning to now moves the clock without
    // waiting. The lambda refers to a local variable, which is why the clock is reset at the end
    // of the test.
    client.store->setClock([&now] { return now; });
    // Page 1 has no offline copy, so only the member's cache can answer.
    const QVariantMap page1{{"page", 1}};
    server.respond("GET", "/novels", ScriptedResponse::envelope(200, novelsData(1)));
    client.loadDataWith(page1, false);
    ASSERT_TRUE(recorder.waitFor(1));
    // The entry was stored at start with a lifetime of 60 seconds, so at 61 seconds it is one
    // second too old and the load must go out again.
    now = start.addSecs(61);
    client.loadDataWith(page1, false);
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(recorder.types(), (QList<uint>{1, 1}));
    EXPECT_EQ(server.requestCount(), 2);
    client.store->setClock({});
}

// One load gives two responses here. The member's store is empty but the long-term cache has a
// copy, so the copy is delivered first as type 2 and the real answer follows as type 1. The
// returned id is not 0 because a request was started as well.
TEST_F(BaseHttpClientTest, OfflineCopyAnswersFirstThenTheNetwork)
{
    client.cacheable = true;
    // No lifetime is passed, unlike the entries put into the member's store.
    QKCache::longTermCache().setObject(QVariantMap{{"copy", 1}}, *client.cacheKey(kFirstPage));
    server.respond("GET", "/novels", ScriptedResponse::envelope(200, novelsData(2)));
    EXPECT_NE(client.loadDataWith(kFirstPage, false), 0u);
    ASSERT_TRUE(recorder.waitFor(2));
    ASSERT_EQ(recorder.types(), (QList<uint>{2, 1}));
    EXPECT_EQ(recorder.responses.at(0).responseObject.toMap().value("copy").toInt(), 1);
    EXPECT_EQ(recorder.responses.at(0).parameters, kFirstPage);
    EXPECT_EQ(recorder.responses.at(1).parameters, kFirstPage);
}

// Without a network, a GET for the first page falls back to the copy made by an earlier success,
// and anything without a copy ends as NoNetwork. The four loads give types 1, 2, 7, 7 and one
// request in total.
TEST_F(BaseHttpClientTest, WithoutNetworkTheOfflineCopyOrNoNetwork)
{
    server.respond("GET", "/novels", ScriptedResponse::envelope(200, novelsData(3)));
    client.loadDataWith(kFirstPage, true); // a first page that succeeds becomes the offline copy
    ASSERT_TRUE(recorder.waitFor(1));

    // Status 0 stands for no network; the tests use 2 to go online again.
    platform::Reachability::shared().setStatus(0);
    // The load is forced, yet the copy answers it, since forcing skips a cache only when there is
    // a network to ask.
    EXPECT_EQ(client.loadDataWith(kFirstPage, true), 0u);
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(recorder.responses.at(1).responseType, HttpClientResponse::Cache);
    EXPECT_EQ(envelopeData(recorder.responses.at(1)).value("id").toInt(), 3);

    // Page 2 never has a copy; a POST never uses one.
    client.loadDataWith({{"page", 2}, {"size", 20}}, false);
    // The parameters are the same as those of the copied GET, so the verb alone makes the
    // difference.
    client.type = HttpRequestPost;
    client.loadDataWith(kFirstPage, false);
    ASSERT_TRUE(recorder.waitFor(4));
    EXPECT_EQ(recorder.types(), (QList<uint>{1, 2, 7, 7}));
    // Indexes 2 and 3 are the page 2 load and the POST. They fail for different reasons but must
    // look the same to the delegate.
    for (int i : {2, 3}) {
        EXPECT_EQ(recorder.responses.at(i).msg, QString::fromUtf8("没有网络"));
        EXPECT_EQ(recorder.responses.at(i).statusCode, -1);
    }
    EXPECT_EQ(server.requestCount(), 1);
}

// Here the member's own store holds the answer and the long-term cache is not filled by this test.
// Being offline outweighs the forced flag for this store too.
TEST_F(BaseHttpClientTest, WithoutNetworkTheMemberCacheAnswersEvenAForcedLoad)
{
    client.cacheable = true;
    client.store->setObject(QVariantMap{{"mine", 1}}, *client.cacheKey(kFirstPage), 60);
    platform::Reachability::shared().setStatus(0);
    EXPECT_EQ(client.loadDataWith(kFirstPage, true), 0u);
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.types(), QList<uint>{2});
}

// An entry that would match is in the store for the whole test, so a write that looked at the
// cache would show up as type 2.
TEST_F(BaseHttpClientTest, WritesAreNeverAnsweredFromACache)
{
    client.cacheable = true;
    client.store->setObject(QVariantMap{{"old", 1}}, *client.cacheKey(kFirstPage), 600);
    // A handler answers whatever verb arrives, so the four verbs need no scripted answer of their
    // own.
    server.setHandler([](const testsupport::RecordedRequest &) { return ScriptedResponse::envelope(200, novelsData(2)); });
    int expected = 0;
    for (uint type : {HttpRequestPost, HttpRequestPut, HttpRequestPatch, HttpRequestDelete}) {
        client.type = type;
        platform::Reachability::shared().setStatus(2);
        EXPECT_NE(client.loadDataWith(kFirstPage, false), 0u) << type;
        // Going offline after the first load has started must not stop it: the status is looked at
        // when a load begins, and the running request still gives a Network answer.
        platform::Reachability::shared().setStatus(0);
        EXPECT_EQ(client.loadDataWith(kFirstPage, true), 0u) << type;
        // Two responses per verb. For the first verb expected becomes 2, so index 0 is the offline
        // answer and index 1 the network's, although the online load was started first.
        expected += 2;
        ASSERT_TRUE(recorder.waitFor(expected));
        // The offline answer is produced at once, the network's later.
        EXPECT_EQ(recorder.responses.at(expected - 2).responseType, HttpClientResponse::NoNetwork) << type;
        EXPECT_EQ(recorder.responses.at(expected - 1).responseType, HttpClientResponse::Network) << type;
    }
    EXPECT_EQ(server.requestCount(), 4);
}

TEST_F(BaseHttpClientTest, NoPathSendsNothing)
{
    // A null path is refused like bad parameters, even though the validator accepts them.
    client.path = QString();
    EXPECT_EQ(client.loadDataWith({{"id", 1}}, true), 0u);
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.types(), QList<uint>{HttpClientResponse::ParamsError});
    EXPECT_EQ(server.requestCount(), 0);
}

// Decides row by row whether a successful GET leaves an entry in the long-term cache. No two rows
// share both path and parameters, so a copy left by one row does not answer a later one.
TEST_F(BaseHttpClientTest, WhichAnswersBecomeOfflineCopies)
{
    struct Case {
        const char *path;
        QVariantMap params;
        bool keyed;
        bool copied;
    };
    // A copy is expected for page 0 and for a list with no page at all. Page 1, the user, session,
    // author and secure paths, and a client with keyed off leave none.
    const Case cases[] = {
        {"/novels", kFirstPage, true, true},     {"/novels", {{"size", 20}}, true, true},
        {"/novels", {{"page", 1}}, true, false}, {"/user/Pockets", kFirstPage, true, false},
        {"/sessions", {}, true, false},          {"/authors/1/novels", {}, true, false},
        {"/secure/x", {}, true, false},          {"/comics", {}, false, false},
    };
    server.setHandler([](const testsupport::RecordedRequest &) { return ScriptedResponse::envelope(200, novelsData(9)); });
    int expected = 0;
    for (const Case &c : cases) {
        client.path = QString::fromLatin1(c.path);
        client.keyed = c.keyed;
        client.loadDataWith(c.params, false);
        ASSERT_TRUE(recorder.waitFor(++expected));
        // The key is built from path, verb and parameters instead of being asked from the client,
        // so the rows with keyed on and off are looked up in the same way.
        const QString key = QKCache::keyWithUrl(client.path, "GET", c.params);
        EXPECT_EQ(QKCache::longTermCache().hasObjectForKey(key), c.copied) << c.path;
    }
}

// An envelope can report an error while HTTP itself succeeds. Such an answer is delivered as
// Network, but neither the member's store nor the long-term cache may keep it, or the error would
// be repeated until it expired.
TEST_F(BaseHttpClientTest, ErrorEnvelopesAreNeverCached)
{
    client.cacheable = true;
    // Answers scripted for the same verb and path are given out in this order: the error to the
    // first load, the good one to the second.
    server.respond("GET", "/novels", ScriptedResponse::envelope(400, {}, 1001, QString::fromUtf8("参数不对")));
    server.respond("GET", "/novels", ScriptedResponse::envelope(200, novelsData(5)));
    client.loadDataWith(kFirstPage, false);
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.responses.first().responseType, HttpClientResponse::Network);
    EXPECT_EQ(recorder.responses.first().errorCode, 1001);
    const QString key = *client.cacheKey(kFirstPage);
    EXPECT_FALSE(client.store->hasObjectForKey(key));
    EXPECT_FALSE(QKCache::longTermCache().hasObjectForKey(key));

    // So the next load goes to the network and gets the real answer.
    client.loadDataWith(kFirstPage, false);
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(recorder.types(), (QList<uint>{1, 1}));
    // The same key that was absent after the error is now present in both places, which shows that
    // the key was right and the error was what kept the first answer out.
    EXPECT_TRUE(client.store->hasObjectForKey(key));
    EXPECT_TRUE(QKCache::longTermCache().hasObjectForKey(key));
}

// Lists the ways an answer can fail and what must survive of it. The delegate gets a message that
// is not blank and a non-null error in each case, and the decoded body when there was valid JSON.
TEST_F(BaseHttpClientTest, FailuresCarryTheirBodyCodesAndAMessage)
{
    struct Case {
        const char *path;
        ScriptedResponse answer;
        qint64 statusCode;
        qint64 errorCode;
        QString msg; // empty: any non-empty message
        // Whether the decoded JSON is still handed over in responseObject. Text, HTML and cut-off
        // JSON cannot be decoded, so they leave it null.
        bool hasBody;
    };
    // Codes come from the envelope when there is one, so /notfound gives 404 and 4004. Otherwise
    // the HTTP status fills both, as in /bare500 with 500 and 500. With no HTTP answer at all, as
    // in /dropped, both are 0. A message of two spaces counts as missing. Status 200 is still a
    // failure when the body is not an envelope with a status part.
    const Case cases[] = {
        {"/notfound", ScriptedResponse::envelope(404, {}, 4004, QString::fromUtf8("没有这本书"), 404), 404, 4004,
         QString::fromUtf8("没有这本书"), true},
        {"/blankmsg", ScriptedResponse::envelope(500, {}, 9, "  ", 500), 500, 9, {}, true},
        {"/bare500", ScriptedResponse::raw("", 500), 500, 500, {}, false},
        {"/plain", ScriptedResponse::raw("hello", 200, "text/plain"), 200, 200, {}, false},
        {"/notjson", ScriptedResponse::raw("<html>oops</html>", 200, "text/html"), 200, 200, {}, false},
        {"/truncated", ScriptedResponse::raw(R"({"status":{"httpCode":200,"err)", 200, "application/json"), 200, 200, {}, false},
        {"/nostatus", ScriptedResponse::json(QVariantMap{{"data", 1}}), 200, 200, {}, true},
        {"/array", ScriptedResponse::json(QVariantList{1, 2}), 200, 200, {}, true},
        {"/dropped", ScriptedResponse::dropped(), 0, 0, {}, false},
    };
    for (const Case &c : cases)
        server.respond("GET", c.path, c.answer);
    int expected = 0;
    for (const Case &c : cases) {
        client.path = QString::fromLatin1(c.path);
        client.loadDataWith({}, true);
        ASSERT_TRUE(recorder.waitFor(++expected)) << c.path;
        ASSERT_EQ(recorder.responses.size(), expected) << c.path;
        const HttpClientResponse &r = recorder.responses.last();
        EXPECT_EQ(r.responseType, HttpClientResponse::Failure) << c.path;
        EXPECT_EQ(r.statusCode, c.statusCode) << c.path;
        EXPECT_EQ(r.errorCode, c.errorCode) << c.path;
        EXPECT_FALSE(r.msg.trimmed().isEmpty()) << c.path;
        if (!c.msg.isEmpty()) {
            EXPECT_EQ(r.msg, c.msg) << c.path;
        }
        EXPECT_EQ(!r.responseObject.isNull(), c.hasBody) << c.path;
        EXPECT_FALSE(r.error.isNull()) << c.path;
    }
    EXPECT_TRUE(recorder.allOnMainThread);
    // None of the error codes in the table is 502, so the local session must be left alone, even
    // after a 404 or a 500.
    EXPECT_EQ(sessionsLost, 0);
}

TEST_F(BaseHttpClientTest, ASlowServerTimesOutWithAMessage)
{
    // The limit is far below the server's delay of 3000, and the wait of 2500 is shorter than that
    // delay too, so the response that arrives can only come from the timeout.
    QKSessionManager::sharedInstance().setTimeoutInterval(0.3);
    server.respond("GET", "/novels", ScriptedResponse::envelope(200, novelsData(1)).withDelay(3000));
    client.loadDataWith({}, true);
    ASSERT_TRUE(recorder.waitFor(1, 2500));
    const HttpClientResponse &r = recorder.responses.first();
    EXPECT_EQ(r.responseType, HttpClientResponse::Failure);
    // No HTTP answer came in before the limit, so there is no status to report and 0 is expected,
    // as for a dropped connection.
    EXPECT_EQ(r.statusCode, 0);
    EXPECT_EQ(r.msg, QStringLiteral("网络不给力，请稍后再试"));
}

// The error code decides, not the HTTP status or the response type. /a carries 502 in its envelope
// under HTTP 401, /b is a bare HTTP 502 whose status becomes the error code, and /c is a
// successful answer with 502 inside.
TEST_F(BaseHttpClientTest, ErrorCode502EndsTheLocalSessionAfterTheResponseIsQueued)
{
    server.respond("GET", "/a", ScriptedResponse::envelope(401, {}, 502, QString::fromUtf8("请重新登录"), 401));
    server.respond("GET", "/b", ScriptedResponse::raw("", 502));
    server.respond("GET", "/c", ScriptedResponse::envelope(200, {}, 502));
    int expected = 0;
    for (const char *path : {"/a", "/b", "/c"}) {
        client.path = QString::fromLatin1(path);
        client.loadDataWith({}, true);
        ASSERT_TRUE(recorder.waitFor(++expected));
        // The count grows by exactly one per answer, so the handler has run by the time the
        // response is heard, and has not run twice.
        EXPECT_EQ(sessionsLost, expected) << path;
    }
    EXPECT_EQ(recorder.types(), (QList<uint>{3, 3, 1}));
    EXPECT_EQ(recorder.responses.at(0).statusCode, 401);
    EXPECT_EQ(recorder.responses.at(0).errorCode, 502);
    EXPECT_EQ(recorder.responses.at(0).msg, QString::fromUtf8("请重新登录"));
    EXPECT_EQ(recorder.responses.at(1).statusCode, 502);
    EXPECT_EQ(recorder.responses.at(1).errorCode, 502);
    EXPECT_EQ(recorder.responses.at(2).errorCode, 502);
}

// Three loads, one survivor: n=1 falls to cancelAllRequests, n=2 is cancelled by its id, and n=3
// must still arrive.
TEST_F(BaseHttpClientTest, CancelledRequestsDeliverNothing)
{
    server.respond("GET", "/novels", ScriptedResponse::envelope(200, novelsData(1)).withDelay(200));
    client.loadDataWith({{"n", 1}}, true);
    client.cancelAllRequests();
    const quint64 second = client.loadDataWith({{"n", 2}}, true);
    client.loadDataWith({{"n", 3}}, true);
    // The cancelled first load has already left the list, and the two loads started afterwards are
    // not touched by the earlier cancelAllRequests.
    EXPECT_EQ(client.requestIds().size(), 2);
    client.cancelRequestWithRequestId(second);
    ASSERT_TRUE(recorder.waitFor(1));
    testsupport::spinEventLoop(400); // no second answer follows within this time
    ASSERT_EQ(recorder.responses.size(), 1);
    EXPECT_EQ(recorder.responses.first().parameters.value("n").toInt(), 3);
    EXPECT_TRUE(client.requestIds().isEmpty());
}

// The first load is answered 150 later than the second, so the answers come back in reverse order.
// The check pairs each id with the parameters of the same response and does not depend on the
// order of arrival.
TEST_F(BaseHttpClientTest, SeveralLoadsAtOnceEachWithItsParameters)
{
    server.setHandler([](const testsupport::RecordedRequest &r) {
        const int n = r.query().queryItemValue("n").toInt();
        return ScriptedResponse::envelope(200, novelsData(n)).withDelay(n == 1 ? 150 : 0);
    });
    client.loadDataWith({{"n", 1}}, true);
    client.loadDataWith({{"n", 2}}, true);
    ASSERT_TRUE(recorder.waitFor(2));
    ASSERT_EQ(recorder.responses.size(), 2);
    for (const auto &r : recorder.responses)
        EXPECT_EQ(envelopeData(r).value("id").toInt(), r.parameters.value("n").toInt());
}

TEST_F(BaseHttpClientTest, LoadsFromOtherThreadsAreNeverDroppedAsCancelled)
{
    server.setHandler([](const testsupport::RecordedRequest &) { return ScriptedResponse::envelope(200, novelsData(1)); });
    constexpr int kLoads = 40;
    // Counted from several worker threads at once, hence atomic.
    std::atomic<int> started{0};
    for (int i = 0; i < kLoads; ++i) {
        // The loop variable is captured by value because the block runs later, while started is
        // captured by reference and must outlive the blocks.
        platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [this, &started, i] {
            if (client.loadDataWith({{"n", i}}, true) != 0)
                ++started;
        });
    }
    ASSERT_TRUE(recorder.waitFor(kLoads, 10000));
    // A response can arrive before its worker has raised started. Waiting for the queues makes the
    // count final, and makes sure that no block still uses the local counter when the test
    // returns.
    platform::Dispatch::waitForGlobalQueues();
    EXPECT_EQ(started.load(), kLoads);
    EXPECT_EQ(recorder.responses.size(), kLoads);
    EXPECT_TRUE(recorder.allOnMainThread);
    EXPECT_EQ(client.activeTaskCount(), 0);
}

// An empty body is no failure for HEAD, in contrast to the empty answers in the failure table. The
// error code is then 0, not the HTTP status, and the count is read from the header.
TEST_F(BaseHttpClientTest, HeadCountAnswer)
{
    client.type = HttpRequestHead;
    client.path = "/comments";
    server.respond("HEAD", "/comments", ScriptedResponse::raw("", 200, "application/json").withHeader("X-Total-Count", "17"));
    client.loadDataWith({{"novelId", 3}}, true);
    ASSERT_TRUE(recorder.waitFor(1));
    const HttpClientResponse &r = recorder.responses.first();
    EXPECT_EQ(r.responseType, HttpClientResponse::Network);
    EXPECT_EQ(r.errorCode, 0);
    EXPECT_TRUE(r.responseObject.isNull());
    EXPECT_EQ(r.totalCount(), 17);
    EXPECT_EQ(server.lastRequest().method, "HEAD");
    // HEAD has no body to carry parameters, so they travel in the query, where the number 3
    // arrives as text.
    EXPECT_EQ(server.lastRequest().query().queryItemValue("novelId"), "3");
}

TEST_F(BaseHttpClientTest, UnknownVerbStartsNothing)
{
    // A verb number the client does not know gives 0 and no response, whereas refused parameters
    // do produce one.
    client.type = 8;
    EXPECT_EQ(client.loadDataWith({}, true), 0u);
    testsupport::spinEventLoop(100); // nothing is sent within this time
    EXPECT_TRUE(recorder.responses.isEmpty());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(BaseHttpClientTest, GoneDelegateOrClientReceivesNothing)
{
    server.respond("GET", "/novels", ScriptedResponse::envelope(200, novelsData(1)).withDelay(100));
    {
        Recorder shortLived;
        client.setDelegate(&shortLived);
        client.loadDataWith({}, true);
    }
    EXPECT_EQ(client.delegate(), nullptr);
    {
        // This client goes away with two things pending: a request in flight and a rejection
        // already queued for the recorder. Neither may be delivered.
        auto transient = std::make_unique<TestClient>();
        transient->setDelegate(&recorder);
        transient->loadDataWith({}, true);
        transient->acceptParameters = false;
        transient->loadDataWith({}, true); // queues a rejection, then the client goes away
    }
    // The wait is longer than the server's delay of 100, so a late answer would have time to show
    // up.
    testsupport::spinEventLoop(400); // nothing is heard within this time
    EXPECT_TRUE(recorder.responses.isEmpty());
}

TEST_F(BaseHttpClientTest, InterceptorSeesEveryResponseAroundItsDelivery)
{
    // Writes both calls into one list, so their order is checked along with their number.
    struct Watcher : HttpClientInterceptor {
        QStringList seen;
        void httpClientBeforePerformFinishWithResponse(BaseHttpClient *, const HttpClientResponse &r) override
        {
            seen << QStringLiteral("before %1").arg(r.responseType);
        }
        void httpClientAfterPerformFinishWithResponse(BaseHttpClient *, const HttpClientResponse &r) override
        {
            seen << QStringLiteral("after %1").arg(r.responseType);
        }
    } watcher;
    client.setInterceptor(&watcher);
    // A refused load needs no server, so both interceptor calls have happened by the time
    // loadDataWith returns and can be checked at once.
    client.acceptParameters = false;
    client.loadDataWith({}, true);
    EXPECT_EQ(watcher.seen, (QStringList{"before 5", "after 5"}));
    EXPECT_TRUE(recorder.responses.isEmpty()); // "after" ran before the delegate's call
    ASSERT_TRUE(recorder.waitFor(1));
}

// Sends parameters as form fields next to a file part, with POST and with PUT, and compares the
// raw bytes the server received.
TEST_F(BaseHttpClientTest, MultipartRequestsSendFieldsAndFiles)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("PNGDATA");
    // Closing flushes the written bytes, so the client reads the full content by name. The file
    // stays on disk until the QTemporaryFile object is destroyed.
    file.close();
    client.body = [&file](MultipartFormData &form) {
        form.appendPartWithFileURL(file.fileName(), "avatar", "me.png", "image/png");
    };
    server.respond("POST", "/novels", ScriptedResponse::envelope(200, novelsData(1)));
    server.respond("PUT", "/novels", ScriptedResponse::envelope(200, novelsData(2)));
    int expected = 0;
    for (uint type : {HttpRequestPostMultipart, HttpRequestPutMultipart}) {
        client.type = type;
        client.loadDataWith({{"title", QString::fromUtf8("书名")}, {"n", 3}}, true);
        ASSERT_TRUE(recorder.waitFor(++expected));
        EXPECT_EQ(recorder.responses.last().responseType, HttpClientResponse::Network);
        const testsupport::RecordedRequest seen = server.lastRequest();
        EXPECT_EQ(seen.method, type == HttpRequestPostMultipart ? "POST" : "PUT");
        EXPECT_TRUE(seen.header("content-type").startsWith("multipart/form-data; boundary="));
        // A part's headers end with an empty line, then comes the value as UTF-8 and a line break.
        // The exact bytes are compared so that a wrong encoding of the Chinese title would be
        // caught.
        const QByteArray titlePart = QByteArray("Content-Disposition: form-data; name=\"title\"\r\n\r\n")
                                     + QString::fromUtf8("书名").toUtf8() + QByteArray("\r\n");
        EXPECT_TRUE(seen.body.contains(titlePart));
        EXPECT_TRUE(seen.body.contains("name=\"n\"\r\n\r\n3\r\n"));
        EXPECT_TRUE(
            seen.body.contains("name=\"avatar\"; filename=\"me.png\"\r\nContent-Type: image/png\r\n\r\nPNGDATA\r\n"));
        // The parameters are in the form, so they must not be repeated in the URL.
        EXPECT_TRUE(seen.rawQuery.isEmpty());
    }
}

// The form cannot be built when its file cannot be read, so no request starts and the id is 0. The
// delegate must still hear a Failure with a message, or the caller would wait forever.
TEST_F(BaseHttpClientTest, MultipartWhoseFileIsMissingFailsInsteadOfStayingSilent)
{
    client.type = HttpRequestPutMultipart;
    client.body = [](MultipartFormData &form) {
        form.appendPartWithFileURL("/nonexistent/file.png", "avatar", "a.png", "image/png");
    };
    EXPECT_EQ(client.loadDataWith({}, true), 0u);
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.responses.first().responseType, HttpClientResponse::Failure);
    EXPECT_FALSE(recorder.responses.first().msg.isEmpty());
    EXPECT_EQ(server.requestCount(), 0);
}

// A plain TEST, so neither the fixture's server nor its hooks are set up.
TEST(BaseHttpClientWithoutSettings, NoBaseUrlGivesAFailureNotACrash)
{
    // With status 0 the load would end as NoNetwork before the address mattered, so the shared
    // status is set to online first.
    platform::Reachability::shared().setStatus(2);
    TestClient client;
    Recorder recorder;
    client.setDelegate(&recorder);
    // The id is not 0 although the request cannot succeed: the load counts as started, and its
    // failure arrives later through the delegate.
    EXPECT_NE(client.loadDataWith({}, true), 0u);
    ASSERT_TRUE(recorder.waitFor(1));
    ASSERT_EQ(recorder.responses.size(), 1);
    EXPECT_EQ(recorder.responses.first().responseType, HttpClientResponse::Failure);
    EXPECT_FALSE(recorder.responses.first().msg.isEmpty());
}
