/*
 * Checks the account calls against a scripted server from two sides: the request each one sends,
 * and the follow-up steps it runs when the answer arrives. The fixture's server both plays the
 * answers and keeps the last request, while the shared hooks list collects the names of the steps
 * in the order they run. Tables hold the calls as functions, so a signal is made only when its row
 * comes up, after the server's answer has been set. The last test covers a login that fails and
 * must run no step.
 */
#include "data/api/AccountApiManager.h"

#include "SignalTestSupport.h"

using namespace signaltest;
using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;

using AccountApiManagerTest = ServerFixture;

TEST_F(AccountApiManagerTest, OperationsSendWhatTheServiceExpects)
{
    struct Case {
        const char *name;
        std::function<ApiSession::Signal()> make;
        QByteArray method;
        QByteArray path;
        QVariantMap body; // for DELETE: none
    };
    // The rows for putUserInfo tell a null argument from a blank one: a null e-mail leaves the key
    // out of the body, while "   " is sent as an empty string. The social login differs, as its
    // null avatar still goes out as an empty string.
    const Case cases[] = {
        {"loginWithUserName",
         [] { return AccountApiManager::loginWithUserName("reader", "pw&1"); },
         "POST",
         "/sessions",
         {{"userName", "reader"}, {"passWord", "pw&1"}}},
        {"loginWithIdfa",
         [] { return AccountApiManager::loginWithIdfa("1E2DFA89-496A-47FD-9941-DF1FC4E6484A"); },
         "POST",
         "/sessions/apple",
         {{"idfa", "1E2DFA89-496A-47FD-9941-DF1FC4E6484A"}}},
        {"loginWith3rdPlatform",
         [] { return AccountApiManager::loginWith3rdPlatform("tok", "u1", QString::fromUtf8("昵称"), 1, "", {}); },
         "POST",
         "/sessions/3rd",
         {{"token", "tok"}, {"uid", "u1"}, {"nickName", QString::fromUtf8("昵称")}, {"siteId", 1}, {"email", ""}, {"avatar", ""}}},
        {"logout", [] { return AccountApiManager::logout(); }, "DELETE", "/sessions", {}},
        {"putUserInfo both",
         [] { return AccountApiManager::putUserInfo("a@b.c", "hello"); },
         "PUT",
         "/user/info",
         {{"email", "a@b.c"}, {"intro", "hello"}}},
        {"putUserInfo blank e-mail",
         [] { return AccountApiManager::putUserInfo("   ", "hello"); },
         "PUT",
         "/user/info",
         {{"email", ""}, {"intro", "hello"}}},
        // editing only the introduction leaves the e-mail alone
        {"putUserInfo intro only",
         [] { return AccountApiManager::putUserInfo({}, "hello"); },
         "PUT",
         "/user/info",
         {{"intro", "hello"}}},
        {"putUserInfo e-mail only",
         [] { return AccountApiManager::putUserInfo("a@b.c", {}); },
         "PUT",
         "/user/info",
         {{"email", "a@b.c"}}},
    };
    // Every call gets 206, a code on which none of them runs a step, so this test looks at the
    // requests alone.
    server.setHandler([](const RecordedRequest &) { return ScriptedResponse::envelope(206); });
    for (const Case &c : cases) {
        run(c.make());
        const RecordedRequest seen = server.lastRequest();
        EXPECT_EQ(seen.method, c.method) << c.name;
        EXPECT_EQ(seen.path, c.path) << c.name;
        // The other calls are compared as whole JSON objects, so an extra key fails as surely as a
        // missing one. A DELETE has no JSON to compare and must carry neither a body nor a query.
        if (c.method == "DELETE")
            EXPECT_TRUE(seen.body.isEmpty() && seen.rawQuery.isEmpty()) << c.name;
        else
            EXPECT_EQ(seen.json().object(), QJsonObject::fromVariantMap(c.body)) << c.name;
    }
    EXPECT_TRUE(hooks.isEmpty()); // httpCode 206 runs no step
}

TEST_F(AccountApiManagerTest, StepsRunOnTheRightCodesBeforeTheValue)
{
    struct Case {
        const char *name;
        std::function<ApiSession::Signal()> make;
        int httpCode;
        QStringList hooks;
    };
    // The order matters, since the lists are compared element by element: the device information
    // goes first, then the user information is reloaded.
    const QStringList login{"sendbackDeviceInfo", "reloadUserInfo"};
    // Login and logout run their steps on 200 but not on the neighbouring success codes 201 and
    // 204. The profile change runs its step on 200 and 205, and on neither 206 nor 199.
    const Case cases[] = {
        {"login 200", [] { return AccountApiManager::loginWithUserName("u", "p"); }, 200, login},
        {"login 201", [] { return AccountApiManager::loginWithUserName("u", "p"); }, 201, {}},
        {"guest login 200", [] { return AccountApiManager::loginWithIdfa("x"); }, 200, login},
        {"social login 200", [] { return AccountApiManager::loginWith3rdPlatform("t", "u", "n", 2, "", ""); }, 200, login},
        {"logout 200", [] { return AccountApiManager::logout(); }, 200, {"lostAccountSessions"}},
        {"logout 204", [] { return AccountApiManager::logout(); }, 204, {}},
        {"profile 200", [] { return AccountApiManager::putUserInfo("a@b.c", {}); }, 200, {"reloadUserInfo"}},
        {"profile 205", [] { return AccountApiManager::putUserInfo("a@b.c", {}); }, 205, {"reloadUserInfo"}},
        {"profile 206", [] { return AccountApiManager::putUserInfo("a@b.c", {}); }, 206, {}},
        {"profile 199", [] { return AccountApiManager::putUserInfo("a@b.c", {}); }, 199, {}},
    };
    for (const Case &c : cases) {
        // The list belongs to the fixture and outlives a round, so it is emptied before each case.
        hooks.clear();
        // The handler stays with the server after this round, so it captures a copy of the number
        // and not the row.
        const int httpCode = c.httpCode;
        server.setHandler([httpCode](const RecordedRequest &) { return ScriptedResponse::envelope(httpCode); });
        SignalRecorder r;
        // The value is written into the same list as the steps, which makes their order visible. A
        // login answered with 200 must give sendbackDeviceInfo, reloadUserInfo, value; one
        // answered with 201 gives value alone.
        r.follow(c.make().map([this](const ApiResponse &v) {
            hooks << "value"; // the subscriber hears of the answer after the step
            return v;
        }));
        ASSERT_TRUE(r.waitForEnd()) << c.name;
        QStringList expected = c.hooks;
        expected << "value";
        EXPECT_EQ(hooks, expected) << c.name;
        // Codes that run no step still reach the subscriber as a value and not as an error.
        EXPECT_EQ(r.values.first().httpCode, c.httpCode) << c.name;
    }
}

TEST_F(AccountApiManagerTest, AFailedLoginRunsNoStep)
{
    // The envelope carries 200, the code on which a login runs its steps in the test above, but
    // also the error code 1002 and 401. The call must end in an error, and the 200 alone must not
    // set off the steps.
    server.respond("POST", "/sessions", ScriptedResponse::envelope(200, {}, 1002, QString::fromUtf8("密码错误"), 401));
    const SignalRecorder r = run(AccountApiManager::loginWithUserName("u", "bad"));
    ASSERT_EQ(r.errors.size(), 1);
    // The service's answer travels inside the error, so its message can still be read from there.
    EXPECT_EQ(NSErrorApiResponse::apiResponse(r.errors.first())->msg, QString::fromUtf8("密码错误"));
    EXPECT_TRUE(hooks.isEmpty());
}
