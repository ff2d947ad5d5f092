/*
 * Drives a notification center through its public calls, each test with a center of its own so
 * that no registration carries over. Handlers are registered either with addObserver, under a
 * plain pointer as key, or with observe, which ties them to the life of a QObject. Posts run the
 * handlers before they return, so counters and logs can be read on the next line. The later tests
 * change registrations while a delivery, a context's destruction or another thread is in play.
 */
#include "platform/NotificationCenter.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using platform::Notification;
using platform::NotificationCenter;

TEST(NotificationCenter, DeliversOnlyToObserversOfTheName)
{
    NotificationCenter center;
    int a = 0, b = 0;
    QVariantMap seen;
    // Only the addresses of these serve as keys; their values are never read, so they stay
    // uninitialised.
    int keyA, keyB;
    center.addObserver(&keyA, QStringLiteral("changeLanguage"), [&](const Notification &n) {
        ++a;
        seen = n.userInfo;
    });
    center.addObserver(&keyB, QStringLiteral("kQKNetworkStatusChanged"), [&](const Notification &) { ++b; });

    center.post(QStringLiteral("changeLanguage"), nullptr, {{QStringLiteral("code"), 1}});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(seen.value(QStringLiteral("code")).toInt(), 1);
    center.post(QStringLiteral("nobody.listens"));
    EXPECT_EQ(a + b, 1);
}

TEST(NotificationCenter, SenderFilterAndRemoval)
{
    NotificationCenter center;
    int senderA, senderB, observer;
    QStringList log;
    // One observer registers twice for the same name, and each registration counts by itself: a
    // post from senderA reaches both in the order they were added, one from senderB only the
    // unfiltered one.
    center.addObserver(
        &observer, QStringLiteral("n"), [&](const Notification &) { log << "filtered"; }, &senderA);
    center.addObserver(&observer, QStringLiteral("n"), [&](const Notification &) { log << "any"; });
    center.addObserver(&observer, QStringLiteral("other"), [&](const Notification &) { log << "other"; });

    center.post(QStringLiteral("n"), &senderB);
    EXPECT_EQ(log, QStringList({"any"}));
    log.clear();
    center.post(QStringLiteral("n"), &senderA);
    EXPECT_EQ(log, QStringList({"filtered", "any"}));

    log.clear();
    // Removal by name drops the sender-filtered registration too, though no sender is given, and
    // leaves the one for "other".
    center.removeObserver(&observer, QStringLiteral("n"));
    center.post(QStringLiteral("n"), &senderA);
    center.post(QStringLiteral("other"));
    EXPECT_EQ(log, QStringList({"other"}));

    log.clear();
    center.removeObserver(&observer);
    center.post(QStringLiteral("other"));
    EXPECT_TRUE(log.isEmpty());
}

TEST(NotificationCenter, ObserverRemovedDuringDeliveryIsNotCalled)
{
    NotificationCenter center;
    int first, second;
    int secondCalls = 0;
    // Relies on delivery in order of registration: the first handler removes the second while the
    // post is still under way. A center that walks a copy of its list must therefore check again
    // before each call.
    center.addObserver(&first, QStringLiteral("n"), [&](const Notification &) { center.removeObserver(&second); });
    center.addObserver(&second, QStringLiteral("n"), [&](const Notification &) { ++secondCalls; });
    center.post(QStringLiteral("n"));
    EXPECT_EQ(secondCalls, 0);
}

TEST(NotificationCenter, HandlersMayPostAndAddObserversWithoutDeadlock)
{
    NotificationCenter center;
    int key;
    int inner = 0;
    center.addObserver(&key, QStringLiteral("outer"), [&](const Notification &) {
        // A non-recursive lock held while handlers run would hang here, as the handler both
        // registers and posts.
        center.addObserver(&key, QStringLiteral("inner"), [&](const Notification &) { ++inner; });
        center.post(QStringLiteral("inner"));
    });
    center.post(QStringLiteral("outer"));
    EXPECT_EQ(inner, 1);
}

TEST(NotificationCenter, ObservationEndsWithItsContext)
{
    NotificationCenter center;
    int calls = 0;
    auto *context = new QObject;
    center.observe(context, QStringLiteral("n"), [&](const Notification &) { ++calls; });
    center.post(QStringLiteral("n"));
    delete context;
    center.post(QStringLiteral("n"));
    EXPECT_EQ(calls, 1);
}

namespace {
struct NotificationContext : QObject {
    // QObject::receivers is protected, hence the subclass; it counts the connections made to the
    // context's destroyed signal.
    int endWatches() const { return receivers(SIGNAL(destroyed(QObject *))); }
};
} // namespace

TEST(NotificationCenter, AContextThatObservesOnEveryAppearIsWatchedOnce)
{
    NotificationCenter center;
    int calls = 0;
    auto *context = new NotificationContext;
    for (int appear = 0; appear < 5; ++appear) {
        // The removal takes the handler away, yet five rounds must not leave five connections to
        // destroyed. In the first round there is nothing to remove.
        center.removeObserver(context);
        center.observe(context, QStringLiteral("n"), [&](const Notification &) { ++calls; });
    }
    EXPECT_EQ(context->endWatches(), 1);
    center.post(QStringLiteral("n"));
    EXPECT_EQ(calls, 1);
    delete context;

    // A later context, even at the same address, is watched again.
    auto *next = new NotificationContext;
    // If the center still remembered the dead context by its address, a reused address would pass
    // for watched and get no connection.
    center.observe(next, QStringLiteral("n"), [&](const Notification &) { ++calls; });
    EXPECT_EQ(next->endWatches(), 1);
    delete next;
    center.post(QStringLiteral("n"));
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, AContextMayOutliveItsCenter)
{
    NotificationContext context;
    {
        NotificationCenter center;
        // The center dies first here and must take its connection along, or the context's end
        // would call into a destroyed center.
        center.observe(&context, QStringLiteral("n"), [](const Notification &) {});
    }
    EXPECT_EQ(context.endWatches(), 0);
}

TEST(NotificationCenter, DeliversOnThePostingThread)
{
    NotificationCenter center;
    int key;
    std::thread::id deliveredOn;
    center.addObserver(&key, QStringLiteral("n"), [&](const Notification &) { deliveredOn = std::this_thread::get_id(); });
    std::thread::id postedOn;
    std::thread poster([&] {
        postedOn = std::this_thread::get_id();
        center.post(QStringLiteral("n"));
    });
    // The join orders the writes to both ids before the comparison, so they need no lock.
    poster.join();
    EXPECT_EQ(deliveredOn, postedOn);
}

TEST(NotificationCenter, ConcurrentPostsAndRemovalsAreSafe)
{
    NotificationCenter center;
    std::atomic<int> calls{0};
    int keys[8];
    for (int &k : keys)
        center.addObserver(&k, QStringLiteral("n"), [&](const Notification &) { ++calls; });
    std::thread poster([&] {
        for (int i = 0; i < 2000; ++i)
            center.post(QStringLiteral("n"));
    });
    std::thread remover([&] {
        for (int &k : keys)
            center.removeObserver(&k);
    });
    poster.join();
    remover.join();
    // How many calls the race allowed is unpredictable, so only the state after it is checked:
    // with all eight keys removed, one more post adds nothing.
    const int before = calls;
    center.post(QStringLiteral("n"));
    EXPECT_EQ(calls, before);
}
