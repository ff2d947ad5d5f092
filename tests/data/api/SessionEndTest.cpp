// errorCode 502: both request styles end the local session through the one hook, and
// ending it again while it is already over does nothing.

#include "SignalTestSupport.h"

#include "platform/NotificationCenter.h"

#include <QNetworkReply>

using namespace signaltest;
using testsupport::ScriptedResponse;

using SessionEndTest = ServerFixture;

// Sends errorCode 502 from the loopback server through signal subscriptions and request-class
// clients, then checks the account hooks, the session generation, the caches and what the callers
// heard. The fixture's handlers just record calls in hooks; a test that needs real session state
// installs its own query and handler over them. Without a query the session counts as live and
// each 502 ends it; with one, its answer decides whether there is anything to end.
TEST_F(SessionEndTest, TheSessionEndsBeforeTheSubscriberHearsOfTheAnswer)
{
    server.respond("GET", "/ok502", ScriptedResponse::envelope(200, {}, 502));
    server.respond("GET", "/err502", ScriptedResponse::envelope(401, {}, 502, QString::fromUtf8("请重新登录"), 401));
    ApiHooks::setLostAccountSessionsHandler([this] { hooks << "lostAccountSessions"; });

    SignalRecorder value;
    value.follow(ApiSession::signalGET("/ok502"));
    // Uses waitUntil and not run(), whose extra 30 ms of event loop could hide a late hook: the
    // call must already be recorded when the subscription is seen to end.
    ASSERT_TRUE(testsupport::waitUntil([&] { return value.ended(); }));
    EXPECT_EQ(hooks, QStringList{"lostAccountSessions"});
    // With httpCode 200 in the envelope, 502 is no error for the subscriber: it gets the value and
    // can read the code from it.
    EXPECT_EQ(value.order, (QStringList{"value", "completed"}));
    EXPECT_EQ(value.values.first().errorCode, 502);

    const SignalRecorder error = run(ApiSession::signalGET("/err502"));
    ASSERT_EQ(error.errors.size(), 1);
    EXPECT_EQ(NSErrorApiResponse::apiResponse(error.errors.first())->msg, QString::fromUtf8("请重新登录"));
    EXPECT_EQ(hooks.size(), 2); // no account service says the session is over: each answer ends it
}

// Three 502 answers in a row find signedIn true, false and false, so only the first reaches the
// handler; after the new login a fourth brings announced to 2.
TEST_F(SessionEndTest, ASecondEndOfTheSameSessionAnnouncesNothing)
{
    // Stands in for the account service: it owns the signed-in state, marks the session
    // ended, then announces it.
    bool signedIn = true;
    int announced = 0;
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    int key;
    center.addObserver(&key, "AccountLoginOrLogoutNoitfication",
                       [&announced](const platform::Notification &) { ++announced; });
    ApiHooks::setHasAccountSessionQuery([&signedIn] { return signedIn; });
    ApiHooks::setLostAccountSessionsHandler([&signedIn, &center] {
        signedIn = false;
        center.post("AccountLoginOrLogoutNoitfication");
    });

    server.setHandler([](const testsupport::RecordedRequest &) { return ScriptedResponse::envelope(200, {}, 502); });
    apitest::TestClient client;
    apitest::Recorder recorder;
    client.setDelegate(&recorder);

    run(ApiSession::signalGET("/a")); // signal style
    client.loadDataWith({}, true);    // request-class style
    ASSERT_TRUE(recorder.waitFor(1));
    run(ApiSession::signalGET("/b"));
    EXPECT_EQ(announced, 1);

    signedIn = true; // a new login
    client.loadDataWith({}, true);
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(announced, 2);
    // The default center outlives this test while the observer writes to a local, so it is removed
    // under the same address it was added with.
    center.removeObserver(&key);
}

TEST_F(SessionEndTest, AnswersOfTheEndedSessionAreDroppedInBothStylesWhilePublicOnesArrive)
{
    const QVariantMap data{{"owner", "first"}};
    // The 300 ms delay holds the answers back long enough for the session to end while they are
    // still under way.
    for (const char *path : {"/user/Pockets", "/novels", "/chaps/3"})
        server.respond("GET", path, ScriptedResponse::envelope(200, data).withDelay(300));

    apitest::TestClient account;
    account.path = "/user/Pockets";
    account.cacheable = true;
    account.store = &QKCache::accountForegroundCache();
    apitest::TestClient common;
    common.cacheable = true;
    apitest::Recorder accountAnswers;
    apitest::Recorder commonAnswers;
    account.setDelegate(&accountAnswers);
    common.setDelegate(&commonAnswers);
    const quint64 before = ApiHooks::sessionGeneration();

    account.loadDataWith({}, true);
    common.loadDataWith({}, true);
    SignalRecorder chapterText;
    chapterText.follow(ApiSession::signalGET("/chaps/3", {{"expand", "content"}}));
    SignalRecorder list;
    list.follow(ApiSession::signalGET("/novels"));
    // All four requests, two in each style, must be at the server first; only then does the end
    // fall between asking and answering.
    ASSERT_TRUE(server.waitForRequests(4));
    ApiHooks::lostAccountSessions();
    EXPECT_EQ(ApiHooks::sessionGeneration(), before + 1);

    ASSERT_TRUE(accountAnswers.waitFor(1));
    // A dropped answer still gives the delegate one response, a Failure without data, so its
    // caller is not left waiting.
    EXPECT_EQ(accountAnswers.responses.first().responseType, HttpClientResponse::Failure);
    EXPECT_TRUE(apitest::envelopeData(accountAnswers.responses.first()).isEmpty());
    // The late answer must not land in the account's store, where the next account could read it.
    EXPECT_TRUE(QKCache::accountForegroundCache().allKeys().isEmpty());
    ASSERT_TRUE(chapterText.waitForEnd());
    EXPECT_TRUE(chapterText.values.isEmpty());
    ASSERT_EQ(chapterText.errors.size(), 1);
    EXPECT_EQ(chapterText.errors.first().code, QNetworkReply::OperationCanceledError);

    ASSERT_TRUE(commonAnswers.waitFor(1));
    EXPECT_EQ(commonAnswers.types(), QList<uint>{HttpClientResponse::Network});
    ASSERT_TRUE(list.waitForEnd());
    EXPECT_EQ(list.values.size(), 1);

    // No session to end: the generation stays, and answers asked for now are kept.
    ApiHooks::setHasAccountSessionQuery([] { return false; });
    ApiHooks::lostAccountSessions();
    EXPECT_EQ(ApiHooks::sessionGeneration(), before + 1);
    server.respond("GET", "/user/Pockets", ScriptedResponse::envelope(200, data));
    account.loadDataWith({}, true);
    ASSERT_TRUE(accountAnswers.waitFor(2));
    EXPECT_EQ(accountAnswers.responses.last().responseType, HttpClientResponse::Network);
    EXPECT_FALSE(QKCache::accountForegroundCache().allKeys().isEmpty());
}
