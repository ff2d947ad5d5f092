// Password, guest and social sign-in against the loopback service: what each sends,
// and the cached account, balance and login flag that follow.

#include "account/settings/SettingService.h"
#include "data/api/requests/UserRequests.h"
#include "platform/Device.h"
#include "platform/SocialLogin.h"
#include "shell/AppService.h"

#include "AccountTestSupport.h"

#include <QJsonObject>

using namespace accounttest;

using SignInTest = AccountFixture;

TEST_F(SignInTest, PasswordLoginCachesTheUserAndBalanceAndTheSessionCookieRidesAlong)
{
    // Capturing starts before the login, so the check at the end covers what is logged on the way.
    LogCapture log;
    AccountService &service = AccountService::sharedInstance();
    EXPECT_FALSE(service.isLogin());
    EXPECT_FALSE(AccountService::currentAccount());

    followResults();
    // Sent exactly as typed: blanks around either text stay.
    service.accountViewModel().loginByAccountUser(" reader", " pw \t");
    // The result, the account and the balance are awaited together because the checks below read
    // all three, and the requests for them are separate.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return results.contains("200") && AccountService::currentAccount() && AccountService::currentAccountMoney();
    }));
    EXPECT_EQ(service.accountViewModel().loginType(), AccountViewModel::Password);

    const RecordedRequest login = requestsTo("POST", "/sessions").value(0);
    // The whole body is compared, so a trimmed blank or an additional field would both fail here.
    EXPECT_EQ(login.json().object(), QJsonObject({{"userName", " reader"}, {"passWord", " pw \t"}}));
    // The cookie belongs to the session this request opens; the requests that follow it must carry
    // it, as the loop below checks.
    EXPECT_TRUE(login.header("cookie").isEmpty());
    const QList<RecordedRequest> users = requestsTo("GET", "/user");
    ASSERT_FALSE(users.isEmpty());
    EXPECT_EQ(users.first().query().queryItemValue("expand"), "intro");
    for (const RecordedRequest &r : users + requestsTo("GET", "/user/money"))
        EXPECT_TRUE(r.header("cookie").contains(kSessionCookie)) << r.path.constData();

    EXPECT_TRUE(service.isLogin());
    const auto account = AccountService::currentAccount();
    EXPECT_EQ(account->accountId, 7);
    EXPECT_EQ(account->intro, "hello");
    EXPECT_EQ(AccountService::currentAccountMoney()->fireMoneyRemain, 500);
    // The stored maps must equal what the cached objects give as JSON, so the copy in the
    // key-value store and the one in use cannot drift apart.
    EXPECT_EQ(KeyValueService::sharedInstance().getObjectById(AccountService::kAccountInfoKey).toMap(), account->json());
    EXPECT_EQ(KeyValueService::sharedInstance().getObjectById(AccountService::kAccountMoneyInfoKey).toMap(),
              AccountService::currentAccountMoney()->json());
    // At least one notice is asked for, not an exact count: the account and the balance may be
    // announced more than once during a login.
    EXPECT_GE(loginNotices, 1);
    EXPECT_GE(moneyNotices, 1);
    EXPECT_EQ(moneySender, &service);
    EXPECT_FALSE(log.text().contains(" pw "));
}

TEST_F(SignInTest, APasswordIsSentAsTypedAtRegistrationToo)
{
    // Registration is answered with a bare success, as the test looks at the request and not at
    // what follows from it.
    route("POST", "/user", ScriptedResponse::envelope(200));
    RegisterPostClient client;
    client.registerWithUserName(" reader", QString::fromUtf8("读者"), "  pw  ", "a@b.c");
    ASSERT_TRUE(waitForRequest("POST", "/user"));
    EXPECT_EQ(requestsTo("POST", "/user").first().json().object().value("passWord"), "  pw  ");
}

TEST_F(SignInTest, FailedAndRefusedPasswordLogins)
{
    AccountService &service = AccountService::sharedInstance();
    followResults();
    // An empty name and a null password are each refused before a request is made, and each call
    // reports the same text, which gives the two equal results below.
    service.accountViewModel().loginByAccountUser("", "pw");
    service.accountViewModel().loginByAccountUser("reader", QString());
    testsupport::spinEventLoop(50); // nothing is sent within this time
    EXPECT_EQ(results, QStringList(2, QString::fromUtf8("用户名和密码不能为空")));
    EXPECT_TRUE(requestsTo("POST", "/sessions").isEmpty());

    // The flag is raised by hand so that finding it down afterwards proves the refusal lowered it;
    // left down from the start, the check would hold whatever the login did.
    service.setLoginStatus(true);
    // The last argument is the HTTP status and 40301 the service's own code. The message of the
    // envelope is what must come back as the result.
    route("POST", "/sessions", ScriptedResponse::envelope(403, {}, 40301, QString::fromUtf8("密码错误"), 403));
    service.accountViewModel().loginByAccountUser(" ", "x"); // a blank name counts as given
    // Results pile up over the whole test: two from the refused inputs above and one from this
    // login make three, and each later login waits for one more.
    ASSERT_TRUE(testsupport::waitUntil([&] { return results.size() == 3; }));
    EXPECT_EQ(results.last(), QString::fromUtf8("密码错误"));
    EXPECT_FALSE(service.isLogin());

    // With the connection dropped there is no message from the service to pass on, so the general
    // failure text stands in.
    route("POST", "/sessions", ScriptedResponse::dropped());
    service.accountViewModel().loginByAccountUser("reader", "x");
    ASSERT_TRUE(testsupport::waitUntil([&] { return results.size() == 4; }));
    EXPECT_EQ(results.last(), AccountViewModel::kLoginFailed);

    // A refusal inside a 200 opens no session either.
    service.setLoginStatus(true);
    // The same refusal under HTTP status 200: the outcome must come from the envelope, or this
    // would pass for a login.
    route("POST", "/sessions", ScriptedResponse::envelope(403, {}, 40301, QString::fromUtf8("密码错误"), 200));
    service.accountViewModel().loginByAccountUser("reader", "x");
    ASSERT_TRUE(testsupport::waitUntil([&] { return results.size() == 5; }));
    EXPECT_EQ(results.last(), QString::fromUtf8("密码错误"));
    EXPECT_FALSE(service.isLogin());
    // A refusal without a message falls back to the same general text as a dropped connection.
    route("POST", "/sessions", ScriptedResponse::envelope(500, {}, 500, QString(), 200));
    service.accountViewModel().loginByAccountUser("reader", "x");
    ASSERT_TRUE(testsupport::waitUntil([&] { return results.size() == 6; }));
    EXPECT_EQ(results.last(), AccountViewModel::kLoginFailed);
}

TEST_F(SignInTest, GuestLoginOnlyWhenTheServerAllowsIt)
{
    LogCapture log;
    AccountService &service = AccountService::sharedInstance();
    followResults();
    service.accountViewModel().loginByVisitor();
    testsupport::spinEventLoop(100); // nothing is sent within this time
    // The login type changes to Guest even though the login itself is held back and no request
    // leaves.
    EXPECT_EQ(service.accountViewModel().loginType(), AccountViewModel::Guest);
    EXPECT_EQ(server.requestCount(), 0);

    // This setting is what lets the guest login through: the same call that sent nothing above now
    // reaches the service.
    SettingService::sharedInstance().saveInteger(1, "auto.login");
    service.accountViewModel().loginByVisitor();
    // The account comes from a request after the session is opened, so waiting for it means both
    // steps are done.
    ASSERT_TRUE(testsupport::waitUntil([&] { return AccountService::currentAccount() != nullptr; }));
    const QString idfa = platform::Device::advertisingIdentifier();
    EXPECT_EQ(requestsTo("POST", "/sessions/apple").first().json().object(), QJsonObject({{"idfa", idfa}}));
    EXPECT_TRUE(service.isLogin());
    EXPECT_TRUE(requestsTo("GET", "/user").last().header("cookie").contains(kSessionCookie));
    testsupport::spinEventLoop(50); // no result follows within this time
    EXPECT_TRUE(results.isEmpty()); // a guest login sends no result
    // Both of the guest login's lines are written, without the identifier.
    EXPECT_FALSE(log.text().contains(idfa));
    EXPECT_TRUE(log.text().contains(QStringLiteral("----idfa=  <redacted>"))) << log.text().toStdString();
    EXPECT_TRUE(log.text().contains(QStringLiteral("----data=  "))) << log.text().toStdString();
}

// The guest login sends the identifier it is handed as it stands, a withheld one too.
TEST_F(SignInTest, TheGuestLoginSendsTheIdentifierItIsGiven)
{
    for (const QString &given : {QStringLiteral("00000000-0000-0000-0000-000000000000"), QStringLiteral("")}) {
        // Both rounds post to the same path, so the count is taken first: the wait ends at 1 in
        // the first round and at 2 in the second, and last() is then this round's request.
        const qsizetype before = requestsTo("POST", "/sessions/apple").size();
        // Calling this directly goes past the setting that holds back loginByVisitor, which is why
        // the test does not have to switch it on.
        AccountService::sharedInstance().doAutoLogin(given);
        ASSERT_TRUE(testsupport::waitUntil([&] { return requestsTo("POST", "/sessions/apple").size() > before; }));
        EXPECT_EQ(requestsTo("POST", "/sessions/apple").last().json().object().value("idfa"), given);
    }
}

TEST_F(SignInTest, GuestLoginErrorIsOnlyLogged)
{
    route("POST", "/sessions/apple", ScriptedResponse::envelope(500, {}, 500, "down", 500));
    AccountService &service = AccountService::sharedInstance();
    service.doAutoLogin("1E2DFA89-496A-47FD-9941-DF1FC4E6484A");
    ASSERT_TRUE(waitForRequest("POST", "/sessions/apple"));
    // The wait above ends when the request has arrived, not when its answer has been handled, so
    // the loop is turned a little longer before checking that nothing changed.
    testsupport::spinEventLoop(100); // the answer lands and changes nothing within this time
    EXPECT_FALSE(service.isLogin());
    // No session was opened, so the user must not be asked for either.
    EXPECT_TRUE(requestsTo("GET", "/user").isEmpty());
    EXPECT_EQ(loginNotices, 0);
}

namespace {

struct FakePlatform {
    FakePlatform(const QString &name, int code) : name(name)
    {
        platform::SocialLogin::shared().setPlatform(name, [code](QWidget *, const platform::SocialLogin::Done &done) {
            done({code, "ok"},
                 platform::SocialAccount{
                     "nick", "uid-9", "access-t0ken", "http://x/icon.png", "u9", {{"access_token", "access-t0ken"}}, {}});
        });
    }
    ~FakePlatform() { platform::SocialLogin::shared().setPlatform(name, {}); }
    QString name;
};

} // namespace

TEST_F(SignInTest, SocialLoginSendsThePlatformsAccountWithItsSiteId)
{
    LogCapture log;
    // Each row ties the login kind to the platform it must ask and to the site id the service must
    // get: kind 3 asks "qq" and sends 1, kind 4 asks "sina" and sends 0, kind 5 asks "facebook"
    // and sends 2.
    const struct {
        qint64 kind;
        const char *platform;
        int siteId;
    } cases[] = {{3, "qq", 1}, {4, "sina", 0}, {5, "facebook", 2}};
    AccountService &service = AccountService::sharedInstance();
    followResults();
    int sent = 0;
    for (const auto &c : cases) {
        // Lives for one round, so the platform is cleared before the next kind is tried. The waits
        // below must end within the round for the same reason.
        FakePlatform platform(c.platform, 200);
        service.accountViewModel().loginByThird(c.kind);
        // The requests of earlier rounds stay recorded, so the wait is for a running count: the
        // second round waits for the second post, and last() then belongs to this round.
        ASSERT_TRUE(waitForRequest("POST", "/sessions/3rd", ++sent));
        ASSERT_TRUE(testsupport::waitUntil([&] { return results.size() == sent; }));
        EXPECT_EQ(results.last(), "200");
        EXPECT_EQ(service.accountViewModel().loginType(), c.kind);
        // Comparing the whole object also shows that the platform's "u9" and its raw answer are
        // left out of the body.
        EXPECT_EQ(requestsTo("POST", "/sessions/3rd").last().json().object(), QJsonObject({{"token", "access-t0ken"},
                                                                                           {"uid", "uid-9"},
                                                                                           {"nickName", "nick"},
                                                                                           {"siteId", c.siteId},
                                                                                           {"email", ""},
                                                                                           {"avatar", "http://x/icon.png"}}))
            << c.platform;
    }
    // The loop waits for the login results only; the account is fetched by another request and may
    // arrive later.
    ASSERT_TRUE(testsupport::waitUntil([] { return AccountService::currentAccount() != nullptr; }));
    EXPECT_TRUE(service.isLogin());
    EXPECT_TRUE(requestsTo("GET", "/user").last().header("cookie").contains(kSessionCookie));
    // Finding the user id shows that the login was logged at all, which gives the missing token on
    // the next line its meaning.
    EXPECT_TRUE(log.text().contains("uid-9"));
    EXPECT_FALSE(log.text().contains("access-t0ken"));
}

TEST_F(SignInTest, SocialLoginThatFailsOnThePlatformSendsNothing)
{
    AccountService &service = AccountService::sharedInstance();
    // Raised first, so that the last check can tell a flag left alone from one that was lowered.
    // This differs from a password login, where a refusal lowers it.
    service.setLoginStatus(true);
    followResults();
    {
        // The result is awaited inside the block, while the platform is still installed; the next
        // call then runs with none.
        FakePlatform cancelled("qq", platform::SocialLoginResponse::kCancelled);
        service.accountViewModel().loginByThird(3);
        ASSERT_TRUE(testsupport::waitUntil([&] { return results.size() == 1; }));
    }
    service.accountViewModel().loginByThird(4); // no such platform installed
    ASSERT_TRUE(testsupport::waitUntil([&] { return results.size() == 2; }));
    // Kinds 2 and 6 lie just outside the supported 3 to 5 and get a text of their own instead of
    // the general failure.
    service.accountViewModel().loginByThird(2);
    service.accountViewModel().loginByThird(6);
    ASSERT_TRUE(testsupport::waitUntil([&] { return results.size() == 4; }));
    const QString unsupported = QString::fromUtf8("目前不支持此登陆类型登陆！");
    EXPECT_EQ(results,
              (QStringList{AccountViewModel::kLoginFailed, AccountViewModel::kLoginFailed, unsupported, unsupported}));
    // Kind 4 was the last supported one. The refused 2 and 6 after it must not overwrite the login
    // type.
    EXPECT_EQ(service.accountViewModel().loginType(), AccountViewModel::Weibo);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(service.isLogin()); // the flag is left as it was
}

TEST_F(SignInTest, TheServerConfigurationSignsInAsGuestWhileNobodyIs)
{
    AccountService::sharedInstance(); // installs the guest login the shell calls
    // AutoLogin sits in the entry whose version is "default"; loading the configuration must carry
    // its 1 into the "auto.login" setting, which in turn permits the guest login.
    const QVariantMap config{{"VerSetting", QVariantList{QVariantMap{{"version", "default"}, {"AutoLogin", 1}}}}};
    route("GET", "/ioscfg", ScriptedResponse::envelope(200, config));
    AppService::sharedInstance().doLoadConfig();
    ASSERT_TRUE(testsupport::waitUntil([] { return AccountService::currentAccount() != nullptr; }));
    EXPECT_EQ(requestsTo("POST", "/sessions/apple").size(), 1);
    EXPECT_EQ(SettingService::sharedInstance().integerForKey("auto.login"), 1);

    // Signed in now: the next configuration leaves the session alone.
    AppService::sharedInstance().doLoadConfig();
    // Counts both loads of the configuration, so the wait ends with the second request and not at
    // once with the first.
    ASSERT_TRUE(waitForRequest("GET", "/ioscfg", 2));
    testsupport::spinEventLoop(100); // no new session is asked for within this time
    EXPECT_EQ(requestsTo("POST", "/sessions/apple").size(), 1);
}
