#pragma once
// Shared pieces of the comment tests: the client against the fixture service, signed in
// or not, and waiting for what a model sends.

#include "FixtureComments.h"
#include "FixtureServer.h"
#include "FixtureService.h"
#include "FixtureSignIn.h"
#include "TestSupport.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/AccountApiManager.h"
#include "data/api/ApiContext.h"
#include "data/api/ApiResponse.h"
#include "platform/Reachability.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include <optional>

namespace commenttest {

using Board = fixture::CommentBoard;

using fixture::signIn;
using fixture::useFixture;

// "GET /novels/1002/Cmts?novelId=1002&page=0&size=12" lines, the query's keys sorted.
inline QStringList requestLines(fixture::FixtureServer &server)
{
    return server.requestLines();
}

// The values a subject sends, in order.
template <class T>
struct Heard {
    QList<T> values;
    platform::reactive::Disposable subscription;
    template <class Signal>
    explicit Heard(const Signal &signal) : subscription(signal.subscribe([this](const T &value) { values.append(value); }))
    {
    }
    ~Heard() { subscription.dispose(); }
    Heard(const Heard &) = delete;
    Heard &operator=(const Heard &) = delete;
    bool waitFor(int count, int ms = 10000) const
    {
        return testsupport::waitUntil([&] { return values.size() >= count; }, ms);
    }
};

} // namespace commenttest
