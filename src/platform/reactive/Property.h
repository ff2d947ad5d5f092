#pragma once
// Observable values and commands over the signals of Signal.h.

#include "platform/reactive/Signal.h"

namespace platform::reactive {

// A value whose signal sends the current value at once and then every assignment,
// also one of an equal value. Set it and observe it on one thread (the main thread
// for anything a screen shows). The signal completes when the property goes: a
// subscription nobody disposes of then lets go of its subscriber (which would
// otherwise keep itself alive through the subscription it is part of).
template <class T>
class Property {
public:
    explicit Property(T initial = T(), const QString &name = {}) : d(std::make_shared<State>(std::move(initial), name)) {}
    ~Property() { d->changes.sendCompleted(); }
    Property(const Property &) = delete;
    Property &operator=(const Property &) = delete;

    T value() const
    {
        std::lock_guard lock(d->mutex);
        return d->value;
    }
    void setValue(const T &value) const
    {
        {
            std::lock_guard lock(d->mutex);
            d->value = value;
        }
        d->changes.sendNext(value);
    }

    Signal<T> signal() const
    {
        std::shared_ptr<State> state = d;
        return Signal<T>([state](Subscriber<T> subscriber) {
                   subscriber.sendNext(state->current());
                   return state->changes.signal().subscribe([subscriber](const T &value) { subscriber.sendNext(value); },
                                                            [subscriber](const Error &error) { subscriber.sendError(error); },
                                                            [subscriber] { subscriber.sendCompleted(); });
               })
            .named(d->changes.name());
    }

private:
    struct State {
        State(T initial, const QString &name) : value(std::move(initial)), changes(name) {}
        T current()
        {
            std::lock_guard lock(mutex);
            return value;
        }
        std::mutex mutex;
        T value;
        Subject<T> changes;
    };
    std::shared_ptr<State> d;
};

// Runs the signal its factory makes for an input, one execution at a time. While one
// runs, `executing` is true and execute() starts nothing. Values and errors of every
// execution are forwarded to values() and errors(). Destroying the command disposes of
// a running execution and completes values() and errors().
template <class Input, class T>
class Command {
public:
    using Factory = std::function<Signal<T>(const Input &)>;

    explicit Command(Factory factory, const QString &name = {}) : d(std::make_shared<State>(std::move(factory), name)) {}
    ~Command()
    {
        d->running.dispose();
        d->values.sendCompleted();
        d->errors.sendCompleted();
    }
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

    // False, and nothing started, while an execution is running.
    bool execute(const Input &input)
    {
        if (d->executing.value())
            return false;
        d->executing.setValue(true);
        std::weak_ptr<State> weak = d;
        auto finished = [weak] {
            if (std::shared_ptr<State> state = weak.lock())
                state->executing.setValue(false);
        };
        d->running = d->factory(input).subscribe(
            [weak](const T &value) {
                if (std::shared_ptr<State> state = weak.lock())
                    state->values.sendNext(value);
            },
            [weak, finished](const Error &error) {
                finished();
                if (std::shared_ptr<State> state = weak.lock())
                    state->errors.sendNext(error);
            },
            finished);
        return true;
    }

    const Property<bool> &executing() const { return d->executing; }
    Signal<T> values() const { return d->values.signal(); }
    Signal<Error> errors() const { return d->errors.signal(); }

private:
    struct State {
        State(Factory f, const QString &name)
            : factory(std::move(f)),
              executing(false, name + QStringLiteral(" executing")),
              values(name),
              errors(name + QStringLiteral(" errors"))
        {
        }
        Factory factory;
        Property<bool> executing;
        Subject<T> values;
        Subject<Error> errors;
        Disposable running;
    };
    std::shared_ptr<State> d;
};

} // namespace platform::reactive
