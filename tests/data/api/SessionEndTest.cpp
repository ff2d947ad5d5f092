// errorCode 502: both request styles end the local session through the one hook, and
// ending it again while it is already over does nothing.

#include "SignalTestSupport.h"

#include "platform/NotificationCenter.h"

using namespace signaltest;
using testsupport::ScriptedResponse;

using SessionEndTest = ServerFixture;

TEST_F(SessionEndTest, TheSessionEndsBeforeTheSubscriberHearsOfTheAnswer)
{
    server.respond("GET", "/ok502", ScriptedResponse::envelope(200, {}, 502));
    server.respond("GET", "/err502", ScriptedResponse::envelope(401, {}, 502, QString::fromUtf8("请重新登录"), 401));
    ApiHooks::setLostAccountSessionsHandler([this] { hooks << "lostAccountSessions"; });

    SignalRecorder value;
    value.follow(ApiSession::signalGET("/ok502"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return value.ended(); }));
    EXPECT_EQ(hooks, QStringList{"lostAccountSessions"});
    EXPECT_EQ(value.order, (QStringList{"value", "completed"}));
    EXPECT_EQ(value.values.first().errorCode, 502);

    const SignalRecorder error = run(ApiSession::signalGET("/err502"));
    ASSERT_EQ(error.errors.size(), 1);
    EXPECT_EQ(NSErrorApiResponse::apiResponse(error.errors.first())->msg, QString::fromUtf8("请重新登录"));
    EXPECT_EQ(hooks.size(), 2);  // no account service says the session is over: each answer ends it
}

TEST_F(SessionEndTest, ASecondEndOfTheSameSessionAnnouncesNothing)
{
    // Stands in for the account service: it owns the signed-in state, marks the session
    // ended, then announces it.
    bool signedIn = true;
    int announced = 0;
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    int key;
    center.addObserver(&key, "AccountLoginOrLogoutNoitfication", [&announced](const platform::Notification &) { ++announced; });
    ApiHooks::setHasAccountSessionQuery([&signedIn] { return signedIn; });
    ApiHooks::setLostAccountSessionsHandler([&signedIn, &center] {
        signedIn = false;
        center.post("AccountLoginOrLogoutNoitfication");
    });

    server.setHandler([](const testsupport::RecordedRequest &) { return ScriptedResponse::envelope(200, {}, 502); });
    apitest::TestClient client;
    apitest::Recorder recorder;
    client.setDelegate(&recorder);

    run(ApiSession::signalGET("/a"));        // signal style
    client.loadDataWith({}, true);           // request-class style
    ASSERT_TRUE(recorder.waitFor(1));
    run(ApiSession::signalGET("/b"));
    EXPECT_EQ(announced, 1);

    signedIn = true;  // a new login
    client.loadDataWith({}, true);
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(announced, 2);
    center.removeObserver(&key);
}
