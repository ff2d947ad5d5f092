/*
 * Gives account tests a scripted server, counters for the two account notifications, and helpers
 * that sign in and wait. SetUp points the shared ApiContext at the server, then registers the
 * default routes and the observers. A test replaces routes as it needs, starts requests through
 * the shared services, and waits on the counters or on the recorded requests.
 */
#pragma once
// The account tests' loopback service: a server that answers the session and user
// endpoints as the content service does (POST /sessions sets the session cookie), the
// API pointed at it, and a recorder of the account notifications and console lines.

#include "account/Account.h"
#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "account/AccountViewModel.h"
#include "data/api/ApiContext.h"
#include "data/api/ApiHooks.h"
#include "data/api/QKSessionManager.h"
#include "data/store/KeyValueService.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"

#include "LogCapture.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

#include <gtest/gtest.h>

namespace accounttest {

using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;

// Holds the name and value alone. The routes append the attributes, and hasSessionCookie()
// compares against this bare form.
inline const QByteArray kSessionCookie = "qk_session=s3cr3t-session";

// The id is the one field that varies, so tests can tell two accounts apart by it, such as 7
// before a sign-out and 9 after.
inline QVariantMap userData(qint64 accountId = 7)
{
    return {{"accountId", accountId},
            {"nickName", QString::fromUtf8("读者")},
            {"userName", "reader"},
            {"email", "old@example.org"},
            {"expand", QVariantMap{{"intro", "hello"}}}};
}

// The values are all non-zero, so a kept balance of 500 or a VIP level of 3 cannot be mistaken for
// a default of 0.
inline QVariantMap moneyData()
{
    return {{"rmbCost", 30}, {"fireMoneyUsed", 10}, {"fireMoneyRemain", 500}, {"vipLevel", 3}};
}

struct AccountFixture : ::testing::Test {
    testsupport::TestHttpServer server;
    int loginNotices = 0;
    int moneyNotices = 0;
    const void *moneySender = nullptr;
    // Its address, not its value, identifies the observers, so a single removeObserver() call
    // takes off both.
    int observerKey = 0;

    void SetUp() override
    {
        ApiContext &context = ApiContext::sharedInstance();
        context.setOnlineApiBaseUrl(server.baseUrl().toString());
        context.setOnlineBasicAuthName("lintrove");
        context.setOnlineBasicAuthPassword("app-secret");
        // Reachability is shared by the whole process. A test that went offline and stopped at a
        // failed assertion would otherwise leave the next test offline.
        platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
        // A request that no route matches gets a 404, so it still receives an answer.
        server.setHandler([](const RecordedRequest &) { return ScriptedResponse::raw("not found", 404); });
        route("POST", "/sessions",
              ScriptedResponse::envelope(200).withHeader("Set-Cookie", kSessionCookie + "; Path=/; HttpOnly"));
        // Without Path=/ a cookie set by a nested path like this one would by default be limited
        // to /sessions and would not go out with /user.
        route("POST", "/sessions/apple",
              ScriptedResponse::envelope(200).withHeader("Set-Cookie", kSessionCookie + "; Path=/"));
        route("POST", "/sessions/3rd", ScriptedResponse::envelope(200).withHeader("Set-Cookie", kSessionCookie + "; Path=/"));
        route("DELETE", "/sessions", ScriptedResponse::envelope(200));
        route("GET", "/user", ScriptedResponse::envelope(200, userData()));
        route("GET", "/user/money", ScriptedResponse::envelope(200, moneyData()));
        // A HEAD answer has no body, so the number of tickets travels in a header.
        route("HEAD", "/user/tickets", ScriptedResponse::raw({}, 200).withHeader("X-Total-Count", "4"));
        route("PUT", "/user/info", ScriptedResponse::envelope(200));
        platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
        center.addObserver(&observerKey, AccountService::kLoginOrLogoutNotification,
                           [this](const platform::Notification &) { ++loginNotices; });
        center.addObserver(&observerKey, AccountService::kReloadMoneyNotification, [this](const platform::Notification &n) {
            ++moneyNotices;
            moneySender = n.sender;
        });
    }
    // The callbacks capture this fixture, while the notification center outlives it, so they have
    // to be removed before the fixture goes away.
    void TearDown() override { platform::NotificationCenter::defaultCenter().removeObserver(&observerKey); }

    // Answers `method` on `path` with `response` from now on.
    void route(const QByteArray &method, const QByteArray &path, const ScriptedResponse &response)
    {
        server.route(method, path, response);
    }

    // Matches method and path exactly and keeps the server's order, which is what lets tests use
    // first() and last() on the result.
    QList<RecordedRequest> requestsTo(const QByteArray &method, const QByteArray &path) const
    {
        QList<RecordedRequest> out;
        for (const RecordedRequest &r : server.requests())
            if (r.method == method && r.path == path)
                out << r;
        return out;
    }
    bool waitForRequest(const QByteArray &method, const QByteArray &path, int count = 1)
    {
        // The count is a total, not an increase: to wait for one more request, a caller passes the
        // earlier size plus one. A recorded request says nothing about its answer having been
        // handled, so tests that check for no change run the event loop afterwards.
        return testsupport::waitUntil([&] { return requestsTo(method, path).size() >= count; });
    }
    // Collects what the shared login model sends.
    QStringList &followResults()
    {
        // A second signIn() in one test must start from an empty list, or the "200" of the first
        // login would end its wait at once. The old subscription is dropped for a similar reason:
        // results would otherwise be added twice.
        results.clear();
        resultSubscription.dispose();
        resultSubscription = AccountService::sharedInstance().accountViewModel().accountLoginResultSignal().subscribe(
            [this](const QString &text) { results << text; });
        return results;
    }
    // A password login, waited for until the user and the balance are cached.
    void signIn()
    {
        followResults();
        AccountService::sharedInstance().accountViewModel().loginByAccountUser("reader", "pw");
        // The endpoint and the model both reload the user, and each user answer the
        // balance: wait for all four answers.
        const int moneyBefore = moneyNotices;
        // Two balance notices are needed because two user loads lead to one each: a first sign-in
        // waits for 2, a second one that starts at 2 waits for 4. Returning after the first notice
        // would leave an answer in flight to disturb the counts a test takes next.
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return results.contains("200") && moneyNotices >= moneyBefore + 2 && AccountService::currentAccount(); }));
    }
    bool hasSessionCookie() const
    {
        // Compares name and value without attributes, so the HttpOnly that one login route adds
        // makes no difference.
        for (const QNetworkCookie &cookie : QKSessionManager::sharedInstance().allCookies())
            if (cookie.toRawForm(QNetworkCookie::NameAndValueOnly) == kSessionCookie)
                return true;
        return false;
    }

    QStringList results;
    platform::reactive::Disposable resultSubscription;
};

} // namespace accounttest
