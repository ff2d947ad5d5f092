/*
 * Checks signals and subjects by letting a text-keeping Log subscribe to them and comparing its
 * lines with the expected ones. Where a test needs to play the producer, Probe hands out the
 * subscriber it was given, so the test decides when values, errors and endings are sent. Cleanups
 * are counted apart from events, because ending, disposing and the death of a tied object must
 * each lead to exactly one. The callbacks of Log and Probe hold a pointer to their object, so it
 * has to stay alive and in place while a subscription can still call it.
 */
#include "platform/reactive/Signal.h"

#include "TestSupport.h"

#include <QObject>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace platform::reactive;

namespace {

// Records every event of one subscription as text.
struct Log {
    QStringList events;
    // Once false it stays false. A log without events keeps it true, so it proves something only
    // together with a check of the events.
    bool allOnMainThread = true;

    // The returned handle may be dropped: the subscription goes on without it, as the tests that
    // ignore the result rely on.
    template <class T>
    Disposable follow(const Signal<T> &signal)
    {
        return signal.subscribe(
            [this](const T &value) {
                note();
                events << QStringLiteral("next %1").arg(value);
            },
            [this](const Error &error) {
                note();
                events << QStringLiteral("error %1").arg(error.code);
            },
            [this] {
                note();
                events << QStringLiteral("completed");
            });
    }
    void note() { allOnMainThread = allOnMainThread && platform::Dispatch::isMainThread(); }
};

// A signal that counts its subscriptions and cleanups and hands its subscriber out.
struct Probe {
    int started = 0;
    int cleaned = 0;
    // Empty until the first subscription and replaced by each later one, so a test must subscribe
    // before it dereferences this.
    std::optional<Subscriber<int>> subscriber;

    // The lambda runs per subscription, not here: calling signal() alone leaves started at 0.
    Signal<int> signal()
    {
        return Signal<int>([this](Subscriber<int> s) {
            ++started;
            subscriber = s;
            return Disposable([this] { ++cleaned; });
        });
    }
};

} // namespace

TEST(ReactiveSignal, ColdSignalsStartTheirWorkOncePerSubscription)
{
    Probe probe;
    const Signal<int> signal = probe.signal();
    EXPECT_EQ(probe.started, 0);
    Log first, second;
    first.follow(signal);
    EXPECT_EQ(probe.started, 1);
    // Sent before the second subscription, which replaces probe.subscriber. So 1 reaches only the
    // first log and 2 only the second.
    probe.subscriber->sendNext(1);
    second.follow(signal);
    probe.subscriber->sendNext(2);
    EXPECT_EQ(probe.started, 2);
    EXPECT_EQ(first.events, QStringList{"next 1"});
    EXPECT_EQ(second.events, QStringList{"next 2"});
}

TEST(ReactiveSignal, NothingFollowsTheEndOfASubscription)
{
    struct Case {
        const char *name;
        // Ends the subscription in one of the two ways; what is sent afterwards is the same for
        // both.
        std::function<void(const Subscriber<int> &)> end;
        QStringList expected;
    };
    const Case cases[] = {
        {"completed", [](const Subscriber<int> &s) { s.sendCompleted(); }, {"next 1", "completed"}},
        {"error",
         [](const Subscriber<int> &s) {
             s.sendError({"test", 7, {}});
         },
         {"next 1", "error 7"}},
    };
    for (const Case &c : cases) {
        Probe probe;
        Log log;
        const Disposable subscription = log.follow(probe.signal());
        probe.subscriber->sendNext(1);
        c.end(*probe.subscriber);
        EXPECT_TRUE(probe.subscriber->isDisposed()) << c.name;
        probe.subscriber->sendNext(2);
        // Code 8 differs from the 7 of the error case, so a second error that slipped through
        // would show as its own line.
        probe.subscriber->sendError({"test", 8, {}});
        probe.subscriber->sendCompleted();
        EXPECT_EQ(log.events, c.expected) << c.name;
        EXPECT_EQ(probe.cleaned, 1) << c.name; // the work's cleanup runs when it ends
        // The work has already ended and been cleaned up, so this late dispose must leave the
        // count at 1.
        subscription.dispose();
        EXPECT_EQ(probe.cleaned, 1) << c.name;
    }
}

TEST(ReactiveSignal, DisposingRunsTheCleanupOnceAndSilencesTheSubscriber)
{
    Probe probe;
    Log log;
    const Disposable subscription = log.follow(probe.signal());
    // Both handles stand for one subscription: two dispose calls, one cleanup.
    const Disposable copy = subscription;
    subscription.dispose();
    copy.dispose();
    EXPECT_TRUE(copy.isDisposed());
    EXPECT_EQ(probe.cleaned, 1);
    EXPECT_TRUE(probe.subscriber->isDisposed());
    probe.subscriber->sendNext(1);
    probe.subscriber->sendCompleted();
    EXPECT_TRUE(log.events.isEmpty());
}

TEST(ReactiveSignal, AProducerThatEndsAtOnceIsCleanedUpAfterItAnswers)
{
    int cleaned = 0;
    // The producer completes before it has returned its Disposable, so at that moment there is no
    // cleanup to run yet. The signal has to run it once it is handed over, or cleaned would stay
    // 0.
    const Signal<int> signal([&cleaned](Subscriber<int> s) {
        s.sendNext(5);
        s.sendCompleted();
        return Disposable([&cleaned] { ++cleaned; });
    });
    Log log;
    log.follow(signal);
    EXPECT_EQ(log.events, (QStringList{"next 5", "completed"}));
    EXPECT_EQ(cleaned, 1);

    Log empty;
    // A signal built without a producer completes at once and sends no value.
    empty.follow(Signal<int>());
    EXPECT_EQ(empty.events, QStringList{"completed"});
}

TEST(ReactiveSignal, MapPassesValuesThroughAndEndingsOn)
{
    Probe probe;
    // The name is given before map and must survive it. The value 2 becomes "#4", logged as "next
    // #4", while an error passes by the function with its code unchanged.
    const Signal<QString> mapped = probe.signal().named("numbers").map([](int v) { return QStringLiteral("#%1").arg(v * 2); });
    EXPECT_EQ(mapped.name(), "numbers");
    Log log;
    const Disposable subscription = log.follow(mapped);
    probe.subscriber->sendNext(2);
    probe.subscriber->sendError({"test", 3, {}});
    EXPECT_EQ(log.events, (QStringList{"next #4", "error 3"}));

    // Disposing of the mapped subscription reaches the source's work.
    log.follow(mapped).dispose();
    // Two subscriptions to the mapped signal started the source twice. The error cleaned up the
    // first, the dispose call the second.
    EXPECT_EQ(probe.started, 2);
    EXPECT_EQ(probe.cleaned, 2);
}

TEST(ReactiveSignal, DeliveryOnTheMainThreadKeepsTheOrder)
{
    const Signal<int> fromWorker([](Subscriber<int> s) {
        // The thread outlives this lambda, so it takes its own copy of the subscriber. Nothing
        // joins or stops it; it ends after its four sends.
        std::thread([s] {
            for (int i = 1; i <= 3; ++i)
                s.sendNext(i);
            s.sendCompleted();
        }).detach();
        return Disposable();
    });
    Log log;
    log.follow(fromWorker.deliverOnMainThread());
    // Three values and the completion make four events. They arrive only while the main thread's
    // event loop runs, so the test has to wait rather than compare at once.
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.events.size() == 4; }));
    EXPECT_EQ(log.events, (QStringList{"next 1", "next 2", "next 3", "completed"}));
    EXPECT_TRUE(log.allOnMainThread);
}

TEST(ReactiveSignal, QueuedDeliveriesDoNotReachADisposedSubscriber)
{
    Probe probe;
    Log log;
    const Disposable subscription = log.follow(probe.signal().deliverOnMainThread());
    probe.subscriber->sendNext(1); // queued, not yet delivered
    subscription.dispose();
    // Gives the queued value its chance to arrive; without this turn of the loop the log would be
    // empty even if disposal did not hold the value back.
    testsupport::spinEventLoop(50); // nothing is delivered within this time
    EXPECT_TRUE(log.events.isEmpty());
    EXPECT_EQ(probe.cleaned, 1);
}

TEST(ReactiveSignal, ASubscriptionCanEndWithAnObject)
{
    Probe probe;
    Log log;
    auto screen = std::make_unique<QObject>();
    log.follow(probe.signal()).disposedWith(screen.get());
    probe.subscriber->sendNext(1);
    // Deleting the object is what ends the subscription here: no handle was kept and dispose is
    // not called.
    screen.reset();
    probe.subscriber->sendNext(2);
    EXPECT_EQ(log.events, QStringList{"next 1"});
    EXPECT_EQ(probe.cleaned, 1);
}

TEST(ReactiveSubject, SendsToTheSubscribersOfTheMoment)
{
    Subject<int> subject("AccountViewModel accountLoginResultSignal");
    EXPECT_EQ(subject.signal().name(), "AccountViewModel accountLoginResultSignal");
    Log early, late;
    // Values are not stored for later subscribers, so this 0 appears in neither log.
    subject.sendNext(0); // nobody yet
    const Disposable earlySubscription = early.follow(subject.signal());
    subject.sendNext(1);
    late.follow(subject.signal());
    subject.sendNext(2);
    earlySubscription.dispose();
    subject.sendNext(3);
    subject.sendCompleted();
    // The completion closed the subject: this value and the error after it reach nobody.
    subject.sendNext(4);
    subject.sendError({"test", 1, {}});
    EXPECT_EQ(early.events, (QStringList{"next 1", "next 2"}));
    EXPECT_EQ(late.events, (QStringList{"next 2", "next 3", "completed"}));

    Log afterwards;
    // The ending, unlike the values, is remembered, so a late subscriber gets "completed" straight
    // away.
    afterwards.follow(subject.signal());
    EXPECT_EQ(afterwards.events, QStringList{"completed"});
}

TEST(ReactiveSubject, ValuesFromSeveralThreadsAllArrive)
{
    Subject<int> subject;
    // Atomic because the values arrive on the sending threads: the total is read right after the
    // joins, with no event loop run in between.
    std::atomic<int> sum{0};
    subject.signal().subscribe([&sum](const int &v) { sum += v; });
    std::vector<std::thread> threads;
    // Each thread sends through its own copy of the subject, and the copies must share one set of
    // subscribers: 4 threads times 1000 ones give 4000.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([subject] {
            for (int i = 0; i < 1000; ++i)
                subject.sendNext(1);
        });
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(sum.load(), 4000);
}
