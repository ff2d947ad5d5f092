// One account's answers never reach the next: answers still in flight when a session
// ends, a sign-in over an open session, a user answer without an id, and a session end
// whose participants wait on other threads.

#include "account/settings/SettingService.h"
#include "data/api/AudioApiManager.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/UserRequests.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

#include "AccountTestSupport.h"

#include <QNetworkReply>

#include <chrono>
#include <future>

using namespace accounttest;

namespace {

// The pocket's name carries the owner, so a test can tell whose answer arrived.
QVariantMap pocketsOf(const QString &owner)
{
    return {{"pockets", QVariantList{QVariantMap{{"name", owner}}}}};
}

QString ownerOf(const HttpClientResponse &response)
{
    // A missing key or an empty list falls through to an empty value at each step, so a failed
    // response gives an empty owner and needs no check beforehand.
    return response.responseObject.toMap().value("data").toMap().value("pockets").toList().value(0).toMap().value("name").toString();
}

// Records failures as well as successes, so a test can check that a request was answered exactly
// once.
struct Responses : HttpClientDelegate {
    QList<HttpClientResponse> received;
    void httpClient(BaseHttpClient *, const HttpClientResponse &response) override { received << response; }
};

} // namespace

using SessionIsolationTest = AccountFixture;

TEST_F(SessionIsolationTest, PocketsAskedForBeforeASignOutAreNeitherKeptNorShownToTheNextAccount)
{
    signIn();
    // The delay of 600 ms keeps the answer open long enough for the session to end between the
    // request and its answer.
    route("GET", "/user/Pockets", ScriptedResponse::envelope(200, pocketsOf("first")).withDelay(600));
    // Declared before the client, so it is destroyed after it and the delegate pointer stays valid
    // for the client's whole life.
    Responses responses;
    PocketsGetClient pockets;
    pockets.setDelegate(&responses);
    pockets.loadPocketsForceOnRemote(false);
    // The server must have seen the request before the sign-out. Otherwise the test could pass
    // without any answer being in flight.
    ASSERT_TRUE(waitForRequest("GET", "/user/Pockets"));

    AccountService::lostAccountSessions(); // sign-out while the answer is on its way
    ASSERT_TRUE(testsupport::waitUntil([&] { return !responses.received.isEmpty(); }));
    testsupport::spinEventLoop(50); // no second answer follows within this time
    ASSERT_EQ(responses.received.size(), 1);
    // The caller is told of the cancellation instead of being left waiting, and the failure
    // carries none of the first account's data.
    EXPECT_EQ(responses.received.first().responseType, HttpClientResponse::Failure);
    EXPECT_EQ(responses.received.first().error.code, QNetworkReply::OperationCanceledError);
    EXPECT_TRUE(ownerOf(responses.received.first()).isEmpty());
    // The late answer must not be written to the account cache after the sign-out has emptied it.
    EXPECT_TRUE(QKCache::accountForegroundCache().allKeys().isEmpty());

    // Another account signs in and asks the same: the service answers, not a cache.
    route("GET", "/user", ScriptedResponse::envelope(200, userData(9)));
    route("GET", "/user/Pockets", ScriptedResponse::envelope(200, pocketsOf("second")));
    signIn();
    ASSERT_EQ(AccountService::currentAccount()->accountId, 9);
    pockets.loadPocketsForceOnRemote(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return responses.received.size() == 2; }));
    // One request per account. A count of 1 would mean that the second account was served from a
    // stored copy.
    EXPECT_EQ(requestsTo("GET", "/user/Pockets").size(), 2);
    EXPECT_EQ(responses.received.last().responseType, HttpClientResponse::Network);
    EXPECT_EQ(ownerOf(responses.received.last()), "second");
}

TEST_F(SessionIsolationTest, ASignalAnswerOfTheOldSessionNeitherReachesNorEndsTheNextOne)
{
    // The two answers would do different damage if they got through: the first would hand the old
    // account's visits to the next one, and the second, with error code 502, would end the session
    // that is open by then.
    const struct {
        const char *name;
        ScriptedResponse answer;
    } cases[] = {
        {"the old account's visits", ScriptedResponse::envelope(200, QVariantList{QVariantMap{{"albumId", 5}}})},
        {"the old session's 502", ScriptedResponse::envelope(200, {}, 502)},
    };
    for (const auto &c : cases) {
        route("GET", "/user", ScriptedResponse::envelope(200, userData(7)));
        signIn();
        route("GET", "/user/albumvisits", ScriptedResponse(c.answer).withDelay(600));
        // The server keeps its records across both passes, so the wait below needs the count from
        // before this pass.
        const int asked = requestsTo("GET", "/user/albumvisits").size();
        int values = 0;
        std::optional<platform::reactive::Error> error;
        auto visits = AudioApiManager::loadAlbumsVisits().subscribe(
            [&values](const ApiResponse &) { ++values; }, [&error](const platform::reactive::Error &e) { error = e; });
        ASSERT_TRUE(waitForRequest("GET", "/user/albumvisits", asked + 1)) << c.name;

        AccountService::lostAccountSessions();
        route("GET", "/user", ScriptedResponse::envelope(200, userData(9)));
        signIn();
        // The cancellation may arrive before or during the second sign-in. Waiting here covers
        // both orders.
        ASSERT_TRUE(testsupport::waitUntil([&] { return error.has_value(); })) << c.name;
        testsupport::spinEventLoop(100); // no value follows within this time
        EXPECT_EQ(values, 0) << c.name;
        // Both cases end with the cancellation code, so in the second one the service's own 502
        // was not what the subscriber received.
        EXPECT_EQ(error->code, QNetworkReply::OperationCanceledError) << c.name;
        EXPECT_TRUE(AccountService::sharedInstance().isLogin()) << c.name;
        ASSERT_TRUE(AccountService::currentAccount()) << c.name;
        EXPECT_EQ(AccountService::currentAccount()->accountId, 9) << c.name;
        visits.dispose();
        // Leaves the pass signed out, so the next one opens account 7's session from the same
        // starting point.
        AccountService::lostAccountSessions();
    }
}

TEST_F(SessionIsolationTest, SigningInOverAGuestSessionEmptiesTheAccountStoresFirst)
{
    SettingService::sharedInstance().saveInteger(1, "auto.login");
    route("GET", "/user", ScriptedResponse::envelope(200, userData(3)));
    AccountService::sharedInstance().accountViewModel().loginByVisitor();
    ASSERT_TRUE(testsupport::waitUntil([] { return AccountService::currentAccount() != nullptr; }));
    // Each user answer reloads the balance; the guest session is set up once those have landed.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        // With two user loads this waits for two balance requests and two notices. The users > 0
        // check is needed because all three counts are equal at 0, before anything has been sent.
        const qsizetype users = requestsTo("GET", "/user").size();
        return users > 0 && requestsTo("GET", "/user/money").size() == users && moneyNotices == users;
    }));
    // Planted only after the guest session has settled, so what the sign-in finds here is known to
    // belong to the guest.
    QKCache::accountCache().setObject(QVariantMap{{"guest", 1}}, "user_message");
    QKCache::accountForegroundCache().setObject(QVariantMap{{"guest", 1}}, "user_novel_views");
    int cleared = 0;
    const int participant = AccountService::addSessionLossParticipant(AccountService::SessionLossStage::Stores,
                                                                      [&cleared] { ++cleared; });

    route("GET", "/user", ScriptedResponse::envelope(200, userData(7)));
    signIn();
    // The login loads the user twice, yet the guest's stores are emptied once. A second clearing
    // could remove what the new account had already stored.
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(QKCache::accountCache().hasObjectForKey("user_message"));
    EXPECT_FALSE(QKCache::accountForegroundCache().hasObjectForKey("user_novel_views"));
    EXPECT_EQ(AccountService::currentAccount()->accountId, 7);
    EXPECT_TRUE(hasSessionCookie()); // the new session's own cookie stays
    // The participant refers to a local counter, so it must not stay registered after the test
    // returns.
    AccountService::removeSessionLossParticipant(participant);
}

TEST_F(SessionIsolationTest, AUserAnswerWithoutAnIdOpensNoSession)
{
    AccountService &service = AccountService::sharedInstance();
    // None of these gives a usable id: Qt converts "abc" to the number 0, which is the same as an
    // explicit 0 or a missing id.
    const struct {
        const char *name;
        QVariantMap data;
    } cases[] = {
        {"empty object", {}},
        {"no id", {{"nickName", "x"}, {"userName", "x"}}},
        {"id 0", {{"accountId", 0}, {"userName", "x"}}},
        {"id not a number", {{"accountId", "abc"}}},
    };
    int asked = 0;
    for (const auto &c : cases) {
        route("GET", "/user", ScriptedResponse::envelope(200, c.data));
        service.reloadUserInfo();
        // A pass sends one user request, so the expected total goes from 1 for the first case to 4
        // for the last.
        ASSERT_TRUE(waitForRequest("GET", "/user", ++asked)) << c.name;
        testsupport::spinEventLoop(100); // the answer lands and changes nothing within this time
        EXPECT_FALSE(service.isLogin()) << c.name;
        EXPECT_FALSE(AccountService::currentAccount()) << c.name;
        // The hook has to report that there is no account, which is not the same as reporting an
        // account with id 0.
        EXPECT_EQ(ApiHooks::currentAccountId(), std::nullopt) << c.name;
        EXPECT_EQ(loginNotices, 0) << c.name;
        // A usable user answer starts a balance load, so the absence of one shows that the answer
        // was dropped early.
        EXPECT_TRUE(requestsTo("GET", "/user/money").isEmpty()) << c.name;
    }
}

TEST_F(SessionIsolationTest, AParticipantMayWaitOnAThreadThatEndsTheSessionAgain)
{
    signIn();
    const int noticesBefore = loginNotices;
    int runs = 0;
    // Declared outside the callback because the destructor of a future from std::async waits for
    // its thread. A local one would block the callback without any time limit.
    std::future<std::optional<qint64>> other;
    bool otherFinished = false;
    const int participant = AccountService::addSessionLossParticipant(
        AccountService::SessionLossStage::BeforeAccountRecords, [&] {
            ++runs;
            // The async policy forces a real second thread. A deferred task would not run during
            // wait_for(), and nothing would be tested.
            other = std::async(std::launch::async, [] {
                AccountService::lostAccountSessions(); // already ending: nothing more to do
                return ApiHooks::currentAccountId();
            });
            // If the session end held a lock while it runs its participants, the other thread
            // would be stuck on that lock until this callback returned. The limit of 3 seconds
            // turns that into a failed check instead of a hang.
            otherFinished = other.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
        });

    AccountService::lostAccountSessions();
    EXPECT_TRUE(otherFinished);
    // After a timeout the thread may still be running, so it is joined before the counters are
    // read.
    other.wait();
    testsupport::spinEventLoop(50); // no second run or notice follows within this time
    EXPECT_EQ(runs, 1);
    // The nested call from the other thread adds neither a run nor a notice, since the first call
    // is already ending the session.
    EXPECT_EQ(loginNotices, noticesBefore + 1);
    EXPECT_FALSE(AccountService::currentAccount());

    // Two threads ending one session at once: it ends once.
    signIn();
    const int noticesThen = loginNotices;
    // The participant is still registered and starts a thread of its own, so up to three threads
    // call for the same end. The totals below may still rise by one only: runs from 1 to 2, and
    // one more notice.
    auto first = std::async(std::launch::async, [] { AccountService::lostAccountSessions(); });
    auto second = std::async(std::launch::async, [] { AccountService::lostAccountSessions(); });
    first.wait();
    second.wait();
    // The session ends on other threads here, so the notice is waited for instead of expected at
    // once.
    ASSERT_TRUE(testsupport::waitUntil([&] { return loginNotices > noticesThen; }));
    testsupport::spinEventLoop(50); // no second notice follows within this time
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(loginNotices, noticesThen + 1);
    // The callback refers to locals of this test and has to be gone before they are.
    AccountService::removeSessionLossParticipant(participant);
}
