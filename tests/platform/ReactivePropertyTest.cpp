/*
 * Checks how values, completion and errors travel from properties and commands through signals to
 * their subscribers. Delivery happens within the call that causes it, so the checks follow
 * directly without an event loop. The lifetime tests end an owner by leaving a block or resetting
 * a pointer, then look at what its subscribers were told and what was released.
 */
#include "platform/reactive/Property.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace platform::reactive;

TEST(ReactiveProperty, SendsTheCurrentValueThenEveryAssignment)
{
    Property<int> index(2, "index");
    index.setValue(3);
    QList<int> seen;
    // Subscribing sends the value held at that moment, 3, not the initial 2. The handle is kept
    // because the subscription is ended by hand before 5 is assigned.
    const Disposable observation = index.signal().subscribe([&seen](const int &v) { seen << v; });
    index.setValue(4);
    index.setValue(4); // an equal value is told as well
    observation.dispose();
    index.setValue(5);
    EXPECT_EQ(seen, (QList<int>{3, 4, 4}));
    EXPECT_EQ(index.value(), 5);
    EXPECT_EQ(index.signal().name(), "index");
}

TEST(ReactiveProperty, ASubscriptionNeverDisposedOfEndsAndIsFreedWhenThePropertyGoes)
{
    // The subscriber's state is held by what the callbacks capture; once nothing holds
    // it, the subscription let go of its callbacks.
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    bool completed = false;
    QList<int> seen;
    {
        Property<int> count(1, "count");
        // Neither subscription is ever disposed of; the second goes through map().
        count.signal().subscribe([alive, &seen](const int &v) { seen << v; }, {}, [&completed] { completed = true; });
        count.signal().map([alive](const int &v) { return v * 10; }).subscribe([&seen](const int &v) { seen << v; });
        count.setValue(2);
        // Drops the test's own reference, leaving the copies captured by the callbacks as the only
        // owners. The weak pointer then expires exactly when the last of those callbacks is
        // destroyed.
        alive.reset();
        EXPECT_FALSE(watch.expired()); // the subscriptions still run
    }
    EXPECT_TRUE(completed);
    EXPECT_TRUE(watch.expired());
    // Subscribers are told in the order they subscribed: 1 and 10 on subscribing, then 2 and 20
    // from the single assignment.
    EXPECT_EQ(seen, (QList<int>{1, 10, 2, 20}));
}

TEST(ReactiveProperty, ASignalSubscribedAfterThePropertyWentSendsTheLastValueAndCompletes)
{
    auto name = std::make_unique<Property<QString>>(QStringLiteral("a"));
    // The signal is held apart from the property, so it can still be subscribed to after the
    // property is destroyed.
    const Signal<QString> signal = name->signal();
    name->setValue(QStringLiteral("b"));
    name.reset();
    QStringList seen;
    bool completed = false;
    signal.subscribe([&seen](const QString &v) { seen << v; }, {}, [&completed] { completed = true; });
    EXPECT_EQ(seen, QStringList{"b"});
    EXPECT_TRUE(completed);
}

namespace {

// A command over signals whose subscriber the test drives.
struct CommandFixture {
    std::optional<Subscriber<QString>> running;
    int cleaned = 0;
    Command<int, QString> command{[this](const int &n) {
        return Signal<QString>([this, n](Subscriber<QString> s) {
            // Keeping a copy of the subscriber leaves the execution open after execute() returns,
            // until the test completes it or sends an error.
            running = s;
            s.sendNext(QStringLiteral("start %1").arg(n));
            return Disposable([this] { ++cleaned; });
        });
    }};
};

} // namespace

TEST(ReactiveCommand, RunsOneExecutionAtATimeAndTellsWhetherItRuns)
{
    CommandFixture f;
    QList<bool> executing;
    QStringList values;
    QList<qint64> errors;
    f.command.executing().signal().subscribe([&executing](const bool &b) { executing << b; });
    f.command.values().subscribe([&values](const QString &v) { values << v; });
    f.command.errors().subscribe([&errors](const Error &e) { errors << e.code; });

    EXPECT_TRUE(f.command.execute(1));
    EXPECT_TRUE(f.command.executing().value());
    // A refused call starts nothing: neither "start 2" nor another change of executing appears in
    // the lists below.
    EXPECT_FALSE(f.command.execute(2)); // still running
    f.running->sendCompleted();
    EXPECT_FALSE(f.command.executing().value());

    EXPECT_TRUE(f.command.execute(3));
    f.running->sendError({"test", 9, {}});
    EXPECT_EQ(values, (QStringList{"start 1", "start 3"}));
    EXPECT_EQ(errors, QList<qint64>{9});
    // The first false is the current value sent on subscribing; each of the two accepted
    // executions then adds a true and a false. An error ends an execution just as completion does,
    // and both run the cleanup.
    EXPECT_EQ(executing, (QList<bool>{false, true, false, true, false}));
    EXPECT_EQ(f.cleaned, 2);
}

TEST(ReactiveCommand, DestroyingTheCommandEndsItsExecution)
{
    // Declared outside the block so that the subscriber and the flags outlive the command and can
    // be examined after its destruction.
    std::optional<Subscriber<int>> running;
    int cleaned = 0;
    bool valuesCompleted = false;
    bool errorsCompleted = false;
    {
        Command<int, int> command([&](const int &) {
            return Signal<int>([&](Subscriber<int> s) {
                running = s;
                return Disposable([&cleaned] { ++cleaned; });
            });
        });
        command.values().subscribe([](const int &) {}, {}, [&valuesCompleted] { valuesCompleted = true; });
        command.errors().subscribe([](const Error &) {}, {}, [&errorsCompleted] { errorsCompleted = true; });
        // The signal never completes by itself, so this execution is still running when the block
        // ends and only the command's destruction can end it.
        command.execute(0);
    }
    EXPECT_EQ(cleaned, 1);
    EXPECT_TRUE(running->isDisposed());
    EXPECT_TRUE(valuesCompleted);
    EXPECT_TRUE(errorsCompleted);
    running->sendNext(1); // nobody is left to hear it, and nothing breaks
}
