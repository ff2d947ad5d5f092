/*
 * Sets the shared monitor's status from a worker and checks that its handler hears only real
 * changes, in order and on the main thread. The test needs a monitor whose status nobody has set
 * before it.
 */
#include "platform/Reachability.h"
#include "platform/Dispatch.h"

#include "TestSupport.h"

#include <QList>

#include <gtest/gtest.h>

using platform::Reachability;

TEST(Reachability, UnknownUntilToldThenReportsEachChangeOnTheMainThread)
{
    Reachability &monitor = Reachability::shared();
    EXPECT_EQ(monitor.status(), Reachability::Unknown);

    QList<int> seen;
    bool onMain = true;
    monitor.setChangeHandler([&](int status) {
        onMain = onMain && platform::Dispatch::isMainThread();
        seen << status;
    });
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [&monitor] {
        monitor.setStatus(Reachability::ViaWiFi);
        monitor.setStatus(Reachability::ViaWiFi); // no change, no report
        monitor.setStatus(Reachability::NotReachable);
    });
    // The status is final once the worker is done, but the reports still need the main event loop,
    // so they are waited for separately.
    platform::Dispatch::waitForGlobalQueues();
    EXPECT_EQ(monitor.status(), Reachability::NotReachable);
    ASSERT_TRUE(testsupport::waitUntil([&] { return seen.size() == 2; }));
    testsupport::spinEventLoop(20); // no further change is heard within this time
    EXPECT_EQ(seen, (QList<int>{2, 0}));
    EXPECT_TRUE(onMain);
    // The monitor outlives this test, and the handler refers to its local variables.
    monitor.setChangeHandler({});
}
