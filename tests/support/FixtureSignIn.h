#pragma once
// The client pointed at the fixture service, and its user signed in as the login screen
// does. For test binaries that link the account library.

#include "FixtureServer.h"
#include "FixtureService.h"
#include "TestSupport.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/AccountApiManager.h"
#include "data/api/ApiContext.h"
#include "data/api/ApiResponse.h"
#include "platform/Reachability.h"
#include "platform/SocialLogin.h"

#include <gtest/gtest.h>

#include <optional>

namespace fixture {

// Both are templates so that a test's own helper of the same name taking a FixtureServer
// is chosen over them when a call finds them by its argument's namespace.

// Points the API at the fixture service, on Wi-Fi.
template <class Server = FixtureServer>
void useFixture(Server &server)
{
    ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
    platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
}

// Signs the fixture's user in through the service and keeps the account, as the login
// screen does.
template <class Server = FixtureServer>
void signIn(Server &server)
{
    useFixture(server);
    std::optional<ApiResponse> answer;
    std::optional<platform::reactive::Error> failure;
    AccountApiManager::sharedInstance()
        .loginWithUserName(server.service().userName(), server.service().userPassword())
        .subscribe([&answer](const ApiResponse &r) { answer = r; },
                   [&failure](const platform::reactive::Error &e) { failure = e; }, [] {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return answer.has_value() || failure.has_value(); }, 30000));
    ASSERT_FALSE(failure) << failure->domain.toStdString() << " " << failure->code << " "
                          << failure->localizedDescription().toStdString();
    ASSERT_EQ(answer->httpCode, 200);
    AccountService::saveAccount(*Account::build(answer->data.toMap()));
    AccountService::sharedInstance().setLoginStatus(true);
    ASSERT_TRUE(AccountService::currentAccount());
}

// The QQ sign-in stands in for the platform's: it answers at once with a reader of its own.
inline void standInQQLogin()
{
    platform::SocialLogin::shared().setPlatform(QStringLiteral("qq"), [](QWidget *, platform::SocialLogin::Done done) {
        platform::SocialAccount account;
        account.userName = QStringLiteral("企鹅读者");
        account.usid = QStringLiteral("qq-42");
        account.accessToken = QStringLiteral("token-42");
        done({platform::SocialLoginResponse::kSuccess, {}}, account);
    });
}

} // namespace fixture
