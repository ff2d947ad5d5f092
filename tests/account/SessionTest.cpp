// Sign-out, session loss, reloads of the user, the balance and the tickets, and
// profile edits against the loopback service.

#include "account/MyAccountViewModel.h"
#include "data/api/ApiSession.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "platform/Sandbox.h"
#include "platform/SocialLogin.h"

#include "AccountTestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonObject>

using namespace accounttest;

using SessionTest = AccountFixture;

namespace {

// An envelope whose status.httpCode is `httpCode` as it stands (a text, a fraction).
ScriptedResponse envelopeCoded(const QVariant &httpCode, const QVariant &data)
{
    // The error code stays 0 and the message empty, so the form of httpCode is the one thing in
    // the status that varies.
    return ScriptedResponse::json(
        QVariantMap{{"status", QVariantMap{{"httpCode", httpCode}, {"errorCode", 0}, {"msg", QString()}}}, {"data", data}});
}

// The balance with one field changed, or left out for an invalid value.
QVariantMap withField(const QString &key, const QVariant &value)
{
    QVariantMap money = moneyData();
    // withField("vipLevel", 2.5) keeps four fields and changes one, while withField("vipLevel",
    // {}) passes an invalid variant and leaves three.
    if (value.isValid())
        money.insert(key, value);
    else
        money.remove(key);
    return money;
}

} // namespace

TEST_F(SessionTest, SignOutEndsTheSessionOnTheServiceAndForgetsItsCookie)
{
    signIn();
    ASSERT_TRUE(hasSessionCookie());
    platform::SocialLogin::shared().setPlatform("qq", [](QWidget *, const platform::SocialLogin::Done &done) {
        done({200, {}}, platform::SocialAccount{"n", "u", "t", {}, {}, {}, {}});
    });
    platform::SocialLogin::shared().login("qq", nullptr, {});
    const int noticesBefore = loginNotices;

    MyAccountViewModel profile;
    // Compares pointers: the view model works on the same record as the service, not on a copy.
    EXPECT_EQ(profile.account(), AccountService::currentAccount());
    profile.logout();
    ASSERT_TRUE(testsupport::waitUntil([&] { return profile.exitVC().value(); }));
    // The sign-out request must still carry the cookie, or the service could not tell which
    // session to end. Forgetting the cookie therefore has to come after the request has been made
    // up.
    EXPECT_TRUE(requestsTo("DELETE", "/sessions").first().header("cookie").contains(kSessionCookie));
    EXPECT_EQ(loginNotices, noticesBefore + 1); // the endpoint and the model both end it: announced once
    EXPECT_FALSE(AccountService::sharedInstance().isLogin());
    EXPECT_FALSE(AccountService::currentAccount());
    EXPECT_FALSE(AccountService::currentAccountMoney());
    EXPECT_FALSE(platform::SocialLogin::shared().authorizedAccount("qq"));
    EXPECT_FALSE(hasSessionCookie());

    // Nothing later is sent as the old user.
    AccountService::sharedInstance().reloadUserInfo();
    ASSERT_TRUE(waitForRequest("GET", "/user", requestsTo("GET", "/user").size() + 1));
    // An empty header shows that the cookie is gone from what is really sent, not just from the
    // list that hasSessionCookie() reads.
    EXPECT_TRUE(requestsTo("GET", "/user").last().header("cookie").isEmpty());
    // SocialLogin is shared by the process, so the handler is taken out again for the tests that
    // follow.
    platform::SocialLogin::shared().setPlatform("qq", {});
}

TEST_F(SessionTest, ASignOutLeavesTheAccountsAddressInNoFileUnderTheHome)
{
    // An address of its own, so what earlier tests of this process left cannot match it.
    const QByteArray email = "leaves-no-trace@example.org";
    QVariantMap user = userData();
    user["email"] = QString::fromLatin1(email);
    route("GET", "/user", ScriptedResponse::envelope(200, user));
    signIn();
    // Makes sure that the address really was in the cached account. Without this the search below
    // could pass because it was never there.
    ASSERT_EQ(AccountService::currentAccount()->email, QString::fromLatin1(email));

    MyAccountViewModel profile;
    profile.logout();
    ASSERT_TRUE(testsupport::waitUntil([&] { return profile.exitVC().value(); }));

    // Hidden and system files have to be asked for, since QDirIterator would otherwise pass over
    // them and a copy left there would go unnoticed.
    QDirIterator files(platform::Sandbox::root(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that cannot be opened fails the test, because skipping it would leave its content
        // unchecked.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
        // Searches the raw bytes, so the address is found in any file that holds it as plain ASCII
        // text, whatever the format around it.
        EXPECT_FALSE(file.readAll().contains(email)) << qPrintable(file.fileName());
        ++read;
    }
    EXPECT_GT(read, 0); // the key-value files are there to read
}

TEST_F(SessionTest, LogoutAnswersThatEndOrKeepTheSession)
{
    // The field ends says whether the session is over after the answer. A null tips means that no
    // exact wording is expected. A 401 counts as a finished sign-out, while a 500 or a dropped
    // connection keeps the user signed in.
    const struct {
        const char *name;
        ScriptedResponse answer;
        bool ends;
        QString tips;
    } cases[] = {
        {"401", ScriptedResponse::envelope(401, {}, 401, "gone", 401), true, {}},
        {"500 with a message", ScriptedResponse::envelope(500, {}, 500, QString::fromUtf8("稍后再试"), 500), false,
         QString::fromUtf8("稍后再试")},
        {"no answer", ScriptedResponse::dropped(), false, {}},
    };
    for (const auto &c : cases) {
        // Sets up the signed-in state without a request. It is repeated in each pass because the
        // 401 case removes the account.
        AccountService::saveAccount(*Account::build(userData()));
        AccountService::sharedInstance().setLoginStatus(true);
        route("DELETE", "/sessions", c.answer);
        MyAccountViewModel profile;
        bool tipsSet = false;
        // A null text is ignored, so tipsSet turns true only when a message has been put there.
        auto watch = profile.tips().signal().subscribe([&](const QString &t) { tipsSet = !t.isNull(); });
        profile.logout();
        // A sign-out that succeeds sets exitVC and one that fails sets a tip, so waiting for
        // either covers all three cases.
        ASSERT_TRUE(testsupport::waitUntil([&] { return profile.exitVC().value() || tipsSet; })) << c.name;
        EXPECT_EQ(profile.exitVC().value(), c.ends) << c.name;
        EXPECT_EQ(AccountService::currentAccount() == nullptr, c.ends) << c.name;
        // The 500 must show the service's words exactly. The dropped connection has no such words,
        // so any text will do. The 401 case checks nothing about tips.
        if (!c.tips.isNull()) {
            EXPECT_EQ(profile.tips().value(), c.tips) << c.name;
        } else if (!c.ends) {
            EXPECT_FALSE(profile.tips().value().isEmpty()) << c.name; // the error's own description
        }
        // The callback refers to tipsSet, which ends with this pass.
        watch.dispose();
    }
}

TEST_F(SessionTest, SessionLossFromA502ClearsEveryAccountStoreOnceAndAnnouncesOnce)
{
    signIn();
    QKCache::accountCache().setObject(QVariantMap{{"a", 1}}, "user_message");
    QKCache::accountForegroundCache().setObject(QVariantMap{{"a", 1}}, "user_novel_views");
    // The common cache is not emptied as a whole: this key must go with the session, while the
    // directory entry of a novel stays.
    QKCache::commonCache().setObject(true, "bookshelf_need_reload_data_key");
    QKCache::commonCache().setObject(QVariantMap{{"a", 1}}, "novel_1_dir");

    // The stores of later areas join; the chapter data runs while the account is still
    // stored, the shelf-like stores after.
    QStringList ran;
    using Stage = AccountService::SessionLossStage;
    // Registered before the chapter participant but expected to run after it, which shows that the
    // stage sets the order and not the time of registration.
    const int stores = AccountService::addSessionLossParticipant(Stage::Stores, [&ran] {
        // Asks the key-value store directly, so the answer reflects what is still stored at that
        // moment.
        ran << (KeyValueService::sharedInstance().getObjectById(AccountService::kAccountInfoKey).isValid()
                    ? "stores, account stored"
                    : "stores");
    });
    const int chapters = AccountService::addSessionLossParticipant(Stage::BeforeAccountRecords, [&ran] {
        ran << (KeyValueService::sharedInstance().getObjectById(AccountService::kAccountInfoKey).isValid()
                    ? "chapters, account stored"
                    : "chapters");
    });
    // Starts at -1 for "not notified". The observer turns it into 1 if anyone still looks signed
    // in and 0 if not, so the 0 expected below proves both that the notice came and that the state
    // was cleared before it.
    int seenLoggedIn = -1;
    platform::NotificationCenter::defaultCenter().addObserver(
        &seenLoggedIn, AccountService::kLoginOrLogoutNotification, [&seenLoggedIn](const platform::Notification &) {
            seenLoggedIn = AccountService::sharedInstance().isLogin() || AccountService::currentAccount();
        });

    const int noticesBefore = loginNotices;
    // The third argument is the error code, and it is the 502 there that ends the session, not the
    // status 401. A 401 whose error code is 401 as well leaves a session open when the user is
    // reloaded.
    route("GET", "/user", ScriptedResponse::envelope(401, {}, 502, "not signed in", 401));
    AccountService::sharedInstance().reloadUserInfo();
    ASSERT_TRUE(testsupport::waitUntil([&] { return loginNotices > noticesBefore; }));
    testsupport::spinEventLoop(100); // no second notice follows within this time

    EXPECT_EQ(loginNotices, noticesBefore + 1);
    EXPECT_EQ(seenLoggedIn, 0);
    // The chapter participant can still find out whose data it is clearing. By the time the stores
    // run, the account record has been deleted.
    EXPECT_EQ(ran, (QStringList{"chapters, account stored", "stores"}));
    EXPECT_FALSE(AccountService::sharedInstance().isLogin());
    EXPECT_FALSE(KeyValueService::sharedInstance().getObjectById(AccountService::kAccountInfoKey).isValid());
    EXPECT_FALSE(KeyValueService::sharedInstance().getObjectById(AccountService::kAccountMoneyInfoKey).isValid());
    EXPECT_FALSE(AccountService::currentAccount());
    EXPECT_FALSE(AccountService::currentAccountMoney());
    EXPECT_TRUE(QKCache::accountCache().allKeys().isEmpty());
    EXPECT_TRUE(QKCache::accountForegroundCache().allKeys().isEmpty());
    EXPECT_FALSE(QKCache::commonCache().hasObjectForKey("bookshelf_need_reload_data_key"));
    EXPECT_TRUE(QKCache::commonCache().hasObjectForKey("novel_1_dir"));
    EXPECT_FALSE(hasSessionCookie());

    // A second 502, in either request style, changes nothing more.
    AccountService::sharedInstance().reloadUserInfo();
    bool ended = false;
    // The first request went through the service's reload and this one uses the signal style.
    // Error and completion both count as an end, so the wait does not depend on which of them a
    // 502 leads to.
    ApiSession::signalGET("/user").subscribe([](const ApiResponse &) {}, [&ended](const auto &) { ended = true; },
                                             [&ended] { ended = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return ended && requestsTo("GET", "/user").size() >= 3; }));
    testsupport::spinEventLoop(100); // nothing more follows within this time
    EXPECT_EQ(loginNotices, noticesBefore + 1);
    // With no session left to end, the participants are not run again and the list keeps its two
    // entries.
    EXPECT_EQ(ran.size(), 2);

    // A new sign-in opens a session that the next 502 ends again.
    route("GET", "/user", ScriptedResponse::envelope(200, userData()));
    signIn();
    const int afterSecondLogin = loginNotices;
    // Removed before the next loss, so that loss may add one entry and not two: the list goes from
    // 2 to 3 and its last entry is "stores".
    AccountService::removeSessionLossParticipant(chapters);
    // Here the HTTP status and the envelope's code are both 200, and the error code 502 alone ends
    // the session. It does so on the balance request just as on the user request.
    route("GET", "/user/money", ScriptedResponse::envelope(200, {}, 502, {}, 200));
    AccountService::sharedInstance().reloadUserMoney();
    // The exact count also shows that a new sign-in makes the session one that can be lost and
    // announced again.
    ASSERT_TRUE(testsupport::waitUntil([&] { return loginNotices == afterSecondLogin + 1; }));
    EXPECT_EQ(ran.size(), 3);
    EXPECT_EQ(ran.last(), "stores");
    AccountService::removeSessionLossParticipant(stores);
    // The observer and the participants refer to locals, so they are taken off before the test
    // returns.
    platform::NotificationCenter::defaultCenter().removeObserver(&seenLoggedIn);
}

TEST_F(SessionTest, EndingTheSessionLocallyWithoutARequestForgetsTheCookieToo)
{
    signIn();
    // Counts requests of every kind, so a DELETE or a reload sent by the local end would show up.
    const int requests = server.requestCount();
    AccountService::lostAccountSessions();
    EXPECT_FALSE(hasSessionCookie());
    EXPECT_FALSE(AccountService::currentAccount());
    testsupport::spinEventLoop(50); // nothing is sent within this time
    EXPECT_EQ(server.requestCount(), requests);
}

TEST_F(SessionTest, UserAnswersThatCountAndThoseThatDont)
{
    AccountService &service = AccountService::sharedInstance();
    // No "data" object: nothing can be stored, nothing changes.
    route("GET", "/user", ScriptedResponse::envelope(200));
    service.reloadUserInfo();
    ASSERT_TRUE(waitForRequest("GET", "/user"));
    testsupport::spinEventLoop(100); // the answer lands and changes nothing within this time
    EXPECT_FALSE(service.isLogin());
    EXPECT_EQ(loginNotices, 0);

    // A 401 answer with another error code keeps the cached user and the flag.
    AccountService::saveAccount(*Account::build(userData(3)));
    // The login flag is set apart from the record, because storing an account by hand does not go
    // through a login.
    service.setLoginStatus(true);
    route("GET", "/user", ScriptedResponse::envelope(401, {}, 401, "no", 401));
    service.reloadUserInfo();
    ASSERT_TRUE(waitForRequest("GET", "/user", 2));
    testsupport::spinEventLoop(100); // the answer lands and changes nothing within this time
    EXPECT_TRUE(service.isLogin());
    // The id tells which source won. It stays 3 after the refused answer, becomes 8 from the
    // network, is put back to 3 by hand, and must return to 8 from the cached answer.
    EXPECT_EQ(AccountService::currentAccount()->accountId, 3);
    EXPECT_EQ(loginNotices, 0);

    // Offline, the copy the last network answer left is answered from the cache and
    // counts as a network answer does.
    route("GET", "/user", ScriptedResponse::envelope(200, userData(8)));
    service.reloadUserInfo();
    ASSERT_TRUE(testsupport::waitUntil([] { return AccountService::currentAccount()->accountId == 8; }));
    // A usable user answer also loads the balance. That request has to be recorded before the
    // count is taken, or it could be mistaken for one sent offline.
    ASSERT_TRUE(waitForRequest("GET", "/user/money"));
    // The flag and the record are both put back, so the offline reload has something visible to
    // change. If they were left at true and 8, the checks below would hold without it.
    service.setLoginStatus(false);
    AccountService::saveAccount(*Account::build(userData(3)));
    const int notices = loginNotices;
    const int moneyLoads = requestsTo("GET", "/user/money").size();
    platform::Reachability::shared().setStatus(platform::Reachability::NotReachable);
    service.reloadUserInfo();
    // The notice shows that the cached answer was treated as a sign-in and not merely read.
    ASSERT_TRUE(testsupport::waitUntil([&] { return loginNotices == notices + 1; }));
    EXPECT_TRUE(service.isLogin());
    EXPECT_EQ(AccountService::currentAccount()->accountId, 8);
    // Set back before the count is checked, so a balance load that had been held back until the
    // connection returned would also be noticed.
    platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
    testsupport::spinEventLoop(50);                                 // nothing is sent within this time
    EXPECT_EQ(requestsTo("GET", "/user/money").size(), moneyLoads); // offline: the balance reload sends nothing
}

TEST_F(SessionTest, BalanceReloadNeedsAnAccountAndKeepsTheCachedBalanceOnFailure)
{
    AccountService &service = AccountService::sharedInstance();
    // Nobody is signed in yet, so the reload has to return without sending a request.
    service.reloadUserMoney();
    testsupport::spinEventLoop(100); // nothing is sent within this time
    EXPECT_TRUE(requestsTo("GET", "/user/money").isEmpty());

    // A stored account is enough for a balance load. The login flag is not set in this test.
    AccountService::saveAccount(*Account::build(userData()));
    service.reloadUserMoney();
    ASSERT_TRUE(testsupport::waitUntil([&] { return moneyNotices == 1; }));
    EXPECT_EQ(AccountService::currentAccountMoney()->vipLevel, 3);

    route("GET", "/user/money", ScriptedResponse::envelope(500, {}, 500, "x", 500));
    service.reloadUserMoney();
    ASSERT_TRUE(waitForRequest("GET", "/user/money", 2));
    testsupport::spinEventLoop(100); // the answer lands and changes nothing within this time
    // A failed load announces nothing, so observers are not told to redraw a balance that has not
    // changed.
    EXPECT_EQ(moneyNotices, 1);
    EXPECT_EQ(AccountService::currentAccountMoney()->vipLevel, 3);
}

TEST_F(SessionTest, ABalanceTheServiceDoesNotVouchForKeepsTheCachedBalance)
{
    AccountService &service = AccountService::sharedInstance();
    AccountService::saveAccount(*Account::build(userData()));
    service.reloadUserMoney();
    // The cached balance is now level 3 with 500 remaining, and every row below has to leave it
    // that way.
    ASSERT_TRUE(testsupport::waitUntil([&] { return moneyNotices == 1; }));

    // The rows fail for different reasons: the envelope's code, the type of the data, or a field
    // that is missing or not a whole number. Some join a bad code to a complete balance, so that
    // the code alone must cause the refusal. Their remaining amount is 0, which would replace the
    // 500 if "200abc" were cut down to 200 or 200.9 rounded to a whole number.
    const struct {
        const char *what;
        ScriptedResponse answer;
    } unusable[] = {
        {"an envelope of 500 with an empty object", ScriptedResponse::envelope(500, QVariantMap{}, 500, "服务器错误")},
        {"an envelope of 502 with a balance of 0",
         ScriptedResponse::envelope(502, QVariantMap{{"fireMoneyRemain", 0}, {"vipLevel", 0}})},
        {"data that is a list", ScriptedResponse::envelope(200, QVariantList{moneyData()})},
        {"data that is a number", ScriptedResponse::envelope(200, 0)},
        {"an envelope of 200 with an empty object", ScriptedResponse::envelope(200, QVariantMap{})},
        {"an envelope of \"200\" with an empty object", envelopeCoded("200", QVariantMap{})},
        {"an envelope of \"200abc\" with an object of other fields", envelopeCoded("200abc", QVariantMap{{"x", 1}})},
        {"an envelope of 200.9 with a balance that is no number",
         envelopeCoded(200.9, QVariantMap{{"fireMoneyRemain", "lots"}})},
        {"an envelope of 200 with a balance that is no number",
         ScriptedResponse::envelope(200, withField("fireMoneyRemain", "lots"))},
        {"an envelope of 200 with a VIP level of a fraction", ScriptedResponse::envelope(200, withField("vipLevel", 2.5))},
        {"an envelope of 200 without the VIP level", ScriptedResponse::envelope(200, withField("vipLevel", {}))},
        {"an envelope of \"200abc\" with a whole balance", envelopeCoded("200abc", withField("fireMoneyRemain", 0))},
        {"an envelope of 200.9 with a whole balance", envelopeCoded(200.9, withField("fireMoneyRemain", 0))},
    };
    // Starts at 1 for the load above, so the first row waits for a total of 2 requests.
    int asked = 1;
    for (const auto &bad : unusable) {
        // Adds the row's description to any failure in this pass, including those of the checks
        // that name no case themselves.
        SCOPED_TRACE(bad.what);
        route("GET", "/user/money", bad.answer);
        service.reloadUserMoney();
        ASSERT_TRUE(waitForRequest("GET", "/user/money", ++asked));
        testsupport::spinEventLoop(100); // the answer lands and changes nothing within this time
        // A second notice would mean that the answer had been accepted, even if the values
        // happened to be the same.
        EXPECT_EQ(moneyNotices, 1);
        EXPECT_EQ(AccountService::currentAccountMoney()->vipLevel, 3);
        EXPECT_EQ(AccountService::currentAccountMoney()->fireMoneyRemain, 500);
    }

    // A code sent as the text of a whole number is the same code.
    route("GET", "/user/money", envelopeCoded("200", withField("fireMoneyRemain", 450)));
    service.reloadUserMoney();
    // The new amount of 450 differs from the cached 500, so this row shows that the checks refuse
    // bad answers without refusing a good one sent as text.
    ASSERT_TRUE(testsupport::waitUntil([&] { return moneyNotices == 2; }));
    EXPECT_EQ(AccountService::currentAccountMoney()->fireMoneyRemain, 450);
}

TEST_F(SessionTest, TicketCountComesFromTheTotalHeader)
{
    AccountService &service = AccountService::sharedInstance();
    EXPECT_EQ(service.getTicketCount(), 0); // signed out: nothing to load
    EXPECT_TRUE(requestsTo("HEAD", "/user/tickets").isEmpty());

    AccountService::saveAccount(*Account::build(userData()));
    // The call starts a load and returns the present count without waiting, so it gives 0 although
    // the service will answer 4. loadedTicket() tells when the count can be relied on.
    EXPECT_EQ(service.getTicketCount(), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return service.loadedTicket(); }));
    EXPECT_EQ(service.ticketCount(), 4);
    // The account was stored by hand without a login, so the request goes out with no session
    // cookie.
    EXPECT_TRUE(requestsTo("HEAD", "/user/tickets").first().header("cookie").isEmpty());

    // An answer without the total header counts as 0 tickets. The count was 4 before, so the
    // change to 0 shows that the second answer was applied and the old number not kept.
    route("HEAD", "/user/tickets", ScriptedResponse::raw({}, 200));
    service.reloadTicket();
    ASSERT_TRUE(waitForRequest("HEAD", "/user/tickets", 2));
    ASSERT_TRUE(testsupport::waitUntil([&] { return service.ticketCount() == 0; }));
    EXPECT_TRUE(service.loadedTicket());
}

TEST_F(SessionTest, ProfileEditSendsBothTextsAndChangesTheCachedRecordInPlace)
{
    signIn();
    MyAccountViewModel profile;
    // This pointer is kept for the whole test. Reading the new address through it later shows that
    // the edit changed the shared record and did not replace it with another.
    const auto account = profile.account();
    ASSERT_EQ(account, AccountService::currentAccount());
    const int userLoads = requestsTo("GET", "/user").size();

    bool done = false;
    bool succeeded = false;
    profile.modifyAccountInfo("new@example.org", " \n", [&](bool ok, const QString &) {
        done = true;
        succeeded = ok;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }));
    EXPECT_TRUE(succeeded);
    const RecordedRequest put = requestsTo("PUT", "/user/info").first();
    // The introduction of a space and a line break is trimmed to an empty text and is still sent,
    // so both keys are present.
    EXPECT_EQ(put.json().object(), QJsonObject({{"email", "new@example.org"}, {"intro", ""}}));
    EXPECT_TRUE(put.header("cookie").contains(kSessionCookie));
    EXPECT_EQ(profile.tips().value(), QString::fromUtf8("修改成功"));
    EXPECT_EQ(account->email, "new@example.org");
    EXPECT_EQ(account->intro, "hello");                         // a blank introduction leaves it
    EXPECT_TRUE(waitForRequest("GET", "/user", userLoads + 1)); // the service reloads the user

    QString message;
    // Refused inside a 200: no change, the service's words.
    route("PUT", "/user/info", ScriptedResponse::envelope(500, {}, 500, QString::fromUtf8("简介含敏感词")));
    // The HTTP status is 200, but the envelope says 500, and the envelope decides: the edit fails
    // and the callback gets the service's message.
    profile.modifyAccountInfo("other@example.org", "x", [&](bool ok, const QString &text) {
        succeeded = ok;
        message = text;
    });
    // The message is null until the callback has run, which makes it the sign of completion here.
    // It therefore has to be reset before the next edit.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !message.isNull(); }));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(message, QString::fromUtf8("简介含敏感词"));
    // The record keeps the address of the edit that succeeded, so a new value is stored only after
    // the service has accepted it.
    EXPECT_EQ(account->email, "new@example.org");

    message = {};
    // This time the HTTP status itself is an error, and the message still has to be taken from the
    // answer's body.
    route("PUT", "/user/info", ScriptedResponse::envelope(400, {}, 400, QString::fromUtf8("邮箱无效"), 400));
    profile.modifyAccountInfo("bad", "x", [&](bool ok, const QString &text) {
        succeeded = ok;
        message = text;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !message.isNull(); }));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(message, QString::fromUtf8("邮箱无效"));
    // A refused edit keeps the user on the page. Leaving is for an edit that finds the session
    // gone, as the next one does.
    EXPECT_FALSE(profile.exitVC().value());

    // Cleared first, so the old wording found below must have been passed by the callback and is
    // not left over from the previous edit.
    message = {};
    route("PUT", "/user/info", ScriptedResponse::envelope(401, {}, 401, "expired", 401));
    profile.modifyAccountInfo("a@b.c", "x", [&](bool, const QString &text) { message = text; });
    // Waits for the exit and not for a message, because a 401 ends the session instead of
    // reporting a refused value.
    ASSERT_TRUE(testsupport::waitUntil([&] { return profile.exitVC().value(); }));
    EXPECT_EQ(message, QString::fromUtf8("邮箱无效")); // the tips are left as they were
    EXPECT_FALSE(AccountService::currentAccount());
}

TEST_F(SessionTest, TheStoredAccountSurvivesARestartAndStartsATicketLoad)
{
    // What an earlier run left in the store.
    KeyValueService::sharedInstance().putObject(Account::build(userData(11))->json(), AccountService::kAccountInfoKey);
    // Both records are written straight to the key-value store, past saveAccount(), so reading
    // them back depends on the stored form alone.
    KeyValueService::sharedInstance().putObject(moneyData(), AccountService::kAccountMoneyInfoKey);
    // No login and no user request comes before this call, so the account can only have come from
    // the store.
    const auto account = AccountService::currentAccount();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->accountId, 11);
    EXPECT_EQ(account->intro, "hello");
    EXPECT_EQ(AccountService::currentAccountMoney()->fireMoneyRemain, 500);
    EXPECT_EQ(ApiHooks::currentAccountId(), 11);
    // The test does not ask for the tickets itself. Restoring the stored account is what starts
    // the load, and the service then answers 4.
    ASSERT_TRUE(testsupport::waitUntil([] { return AccountService::sharedInstance().loadedTicket(); }));
    EXPECT_EQ(AccountService::sharedInstance().ticketCount(), 4);
}

TEST_F(SessionTest, WithNothingStoredNobodyIsSignedIn)
{
    AccountService &service = AccountService::sharedInstance();
    EXPECT_FALSE(AccountService::currentAccount());
    EXPECT_FALSE(service.isLogin());
    // The hook gives no id at all, so "nobody" cannot be confused with an account numbered 0.
    EXPECT_EQ(ApiHooks::currentAccountId(), std::nullopt);
    testsupport::spinEventLoop(100); // nothing is sent within this time
    // Asking who is signed in must not start a user, balance or ticket load when there is no
    // stored account.
    EXPECT_EQ(server.requestCount(), 0);
    // Nothing to end: a session end announces nothing.
    AccountService::lostAccountSessions();
    // A notice here would make its observers handle a sign-out that did not happen.
    EXPECT_EQ(loginNotices, 0);
}
