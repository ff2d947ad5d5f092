#pragma once
// What the wallet's tests share: the fixture service as the content service, the
// fixture user signed in, and a purchase engine over a store folder of the test's own.

#include "FixtureServer.h"
#include "FixtureService.h"
#include "FixtureSignIn.h"
#include "FixtureWallet.h"
#include "TestSupport.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/AccountApiManager.h"
#include "data/api/ApiContext.h"
#include "data/api/ApiResponse.h"
#include "data/store/KeyValueService.h"
#include "platform/PaymentQueue.h"
#include "platform/Reachability.h"
#include "platform/Sandbox.h"
#include "wallet/StoreService.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace wallettest {

using fixture::signIn;
using fixture::useFixture;

// The reports an engine's pay listener received, as "code:message".
struct PayLog {
    QObject owner;
    QStringList pays;
    QStringList products;

    void listen(StoreService &engine)
    {
        engine.setPayBlock(&owner, [this](int code, const QString &message) {
            pays.append(QStringLiteral("%1:%2").arg(code).arg(message));
        });
        engine.setProductsBlock(&owner, [this](int code, const QString &message) {
            products.append(QStringLiteral("%1:%2").arg(code).arg(message));
        });
    }
    bool saw(const QString &entry) const { return pays.contains(entry); }
    int results() const
    {
        int n = 0;
        for (const QString &p : pays)
            n += p.startsWith(QLatin1String("1:")) || p.startsWith(QLatin1String("-1:"));
        return n;
    }
};

inline QString storeFolder()
{
    return platform::Sandbox::libraryPath() + QStringLiteral("/StoreKitTest");
}

inline quint64 rows(const QString &table)
{
    return KeyValueService::sharedInstance().getCountFromTable(table);
}

inline qint64 balanceOf(fixture::FixtureServer &server)
{
    return server.service().balance();
}

} // namespace wallettest
