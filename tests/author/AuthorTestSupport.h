#pragma once
// Shared pieces of the author tests: the client against the fixture service with its
// author signed in, the requests the service saw, and the events a model sent.

#include "../library/StoreFrontTestSupport.h"

#include "FixtureAuthor.h"
#include "FixtureServer.h"
#include "FixtureSignIn.h"
#include "TestSupport.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "author/phone/ManagerNovelViewModel.h"
#include "data/api/AccountApiManager.h"
#include "data/api/ApiResponse.h"

#include <QJsonObject>
#include <QVariantMap>

namespace authortest {

using storefronttest::countOf;
using storefronttest::requestLines;

// The fixture's user is the author.
using fixture::signIn;

// The fixture's novels, one per review state.
inline constexpr qint64 kNotSubmitted = 9101;
inline constexpr qint64 kRejected = 9102;
inline constexpr qint64 kUnderReview = 9103;
inline constexpr qint64 kApproved = 9104;

// Every event of a model's loadSignal, in order, as "type/code/msg".
struct Events {
    QStringList lines;
    QList<QVariantMap> values;
    platform::reactive::Disposable subscription;

    explicit Events(const platform::reactive::Signal<QVariantMap> &signal)
    {
        subscription = signal.subscribe([this](const QVariantMap &event) {
            values << event;
            lines << QStringLiteral("%1/%2/%3")
                         .arg(event.value(QStringLiteral("type")).toLongLong())
                         .arg(event.value(QStringLiteral("code")).toLongLong())
                         .arg(event.value(QStringLiteral("msg")).toString());
        });
    }
    ~Events() { subscription.dispose(); }
    bool waitFor(int count, int ms = 10000) const
    {
        return testsupport::waitUntil([&] { return lines.size() >= count; }, ms);
    }
};

// The writes and review applications the author desk took so far.
inline QStringList deskWrites(fixture::FixtureServer &server)
{
    QStringList writes;
    server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) { writes = desk.writes(); });
    return writes;
}
inline QList<qint64> deskApplications(fixture::FixtureServer &server)
{
    QList<qint64> applications;
    server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) { applications = desk.applications(); });
    return applications;
}

} // namespace authortest
