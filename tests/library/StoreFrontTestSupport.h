#pragma once
// Shared pieces of the store-front tests: the client pointed at the fixture service and
// the requests it saw.

#include "FixtureServer.h"
#include "FixtureSignIn.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "data/api/ApiContext.h"
#include "platform/Reachability.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace storefronttest {

using fixture::useFixture;

// "GET /novels?filter=hotpush" style lines, one per request, with the query's keys sorted.
inline QStringList requestLines(fixture::FixtureServer &server)
{
    return server.requestLines();
}

inline int countOf(fixture::FixtureServer &server, const QString &prefix)
{
    return int(
        requestLines(server).filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(prefix))).size());
}

} // namespace storefronttest
