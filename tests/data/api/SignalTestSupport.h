#pragma once
// Shared pieces of the signal-style request tests: a subscriber that records what it
// hears, and a fixture with the loopback server wired in and the account hooks counted.

#include "data/api/ApiHooks.h"
#include "data/api/ApiOfflineCopy.h"
#include "data/api/ApiSession.h"

#include "ApiTestSupport.h"

#include <QJsonObject>
#include <QStringList>

namespace signaltest {

using platform::reactive::Disposable;
using platform::reactive::Error;

struct SignalRecorder {
    QList<ApiResponse> values;
    QList<Error> errors;
    int completions = 0;
    bool allOnMainThread = true;
    QStringList order; // "value", "error", "completed", in arrival order

    Disposable follow(const ApiSession::Signal &signal)
    {
        return signal.subscribe(
            [this](const ApiResponse &r) {
                note("value");
                values << r;
            },
            [this](const Error &e) {
                note("error");
                errors << e;
            },
            [this] {
                note("completed");
                ++completions;
            });
    }
    bool ended() const { return completions + errors.size() > 0; }
    // Waits for the end of the subscription, then a little longer to catch anything extra.
    bool waitForEnd(int timeoutMs = 5000)
    {
        const bool arrived = testsupport::waitUntil([this] { return ended(); }, timeoutMs);
        testsupport::spinEventLoop(30); // nothing extra arrives within this time
        return arrived;
    }
    void note(const char *event)
    {
        allOnMainThread = allOnMainThread && platform::Dispatch::isMainThread();
        order << QString::fromLatin1(event);
    }
};

struct ServerFixture : ::testing::Test {
    testsupport::TestHttpServer server;
    QStringList hooks; // every hook call, in order

    void SetUp() override
    {
        apitest::useServer(server);
        ApiHooks::setLostAccountSessionsHandler([this] { hooks << "lostAccountSessions"; });
        ApiHooks::setReloadUserInfoHandler([this] { hooks << "reloadUserInfo"; });
        ApiHooks::setDeviceInfoReporter([this] { hooks << "sendbackDeviceInfo"; });
    }
    void TearDown() override
    {
        ApiHooks::setLostAccountSessionsHandler({});
        ApiHooks::setHasAccountSessionQuery({});
        ApiHooks::setReloadUserInfoHandler({});
        ApiHooks::setDeviceInfoReporter({});
    }

    // Subscribes and waits for the end; the recorder holds what arrived.
    SignalRecorder run(const ApiSession::Signal &signal)
    {
        SignalRecorder recorder;
        recorder.follow(signal);
        EXPECT_TRUE(recorder.waitForEnd()) << qPrintable(signal.name());
        return recorder;
    }
};

} // namespace signaltest
