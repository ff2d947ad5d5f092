#pragma once
// Shared pieces of the comic tests: an account signed in without a network, the
// fixture's sign-in, and waiting for a notification.

#include "../../BookShelf/ShelfTestSupport.h"
#include "FixtureServer.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/ApiContext.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "shell/AppService.h"

#include <QList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace comictest {

// A signed-in account as the session keeps it; no request is sent.
inline void signInLocally(qint64 accountId)
{
    AccountService::saveAccount(*Account::build(QVariantMap{{"accountId", accountId}, {"userName", "u"}}));
    AccountService::sharedInstance().setLoginStatus(true);
}

// The network status the services read, as the monitor would report it.
inline void setNetwork(int status)
{
    platform::Reachability::shared().setStatus(status);
    AppService::sharedInstance().reachabilityChanged(status);
}

inline void useFixture(fixture::FixtureServer &server)
{
    ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
    setNetwork(platform::Reachability::ViaWiFi);
}

// Signs the fixture's user in through the service, as the login screen does.
inline void signIn(fixture::FixtureServer &server)
{
    shelftest::signIn(server);
    setNetwork(platform::Reachability::ViaWiFi);
}

// Every notification of one name posted while it lives.
class Notices {
public:
    explicit Notices(const QString &name)
    {
        platform::NotificationCenter::defaultCenter().addObserver(
            this, name, [this](const platform::Notification &n) { received << n.userInfo; });
    }
    ~Notices() { platform::NotificationCenter::defaultCenter().removeObserver(this); }
    Notices(const Notices &) = delete;
    Notices &operator=(const Notices &) = delete;

    bool waitFor(int count, int timeoutMs = 10000)
    {
        return testsupport::waitUntil([&] { return received.size() >= count; }, timeoutMs);
    }

    QList<QVariantMap> received;
};

// Requests the server saw for a path (without query).
inline int requestsFor(const testsupport::TestHttpServer &server, const QByteArray &method, const QString &path)
{
    int count = 0;
    for (const auto &request : server.requests()) {
        if (request.method == method && request.decodedPath() == path)
            ++count;
    }
    return count;
}

} // namespace comictest
