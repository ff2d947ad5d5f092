#pragma once
// A small reactive layer: what the view models, services and request layers use to
// tell each other about values over time.
//
//   Signal<T>       cold: its producer runs once per subscription and starts the work
//                   then (a request, a timer); the subscriber hears any number of
//                   next values, then at most one error or completion, and nothing
//                   after that or after it has disposed of its subscription.
//   Disposable      what subscribe() answers; dispose() ends the subscription and runs
//                   the producer's cleanup (cancels the request). disposedWith(screen)
//                   ends it when a QObject goes away.
//   Subject<T>      hot: sends what its owner pushes to everyone subscribed right now.
//   Property<T>     a value that can be observed: its signal sends the current value at
//                   once, then every assignment (Property.h).
//   Command<In, T>  runs one signal per execute() and exposes whether it is running
//                   (Property.h).
//
// Events are delivered on the thread that sends them; deliverOnMainThread() moves them
// to the main run loop. A producer sends its events one after another, never from two
// threads at once.
//
//   Signal<int> ticks([](Subscriber<int> s) {
//       s.sendNext(1);
//       s.sendCompleted();
//       return Disposable();
//   });
//   Disposable d = ticks.map([](int v) { return v * 2; })
//                       .subscribe([](int v) { use(v); }, [](const Error &e) { show(e); });

#include "platform/Dispatch.h"
#include "platform/reactive/Disposable.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform::reactive {

// Why a signal failed: a domain naming the source, a code within it, and details.
struct Error {
    QString domain;
    qint64 code = 0;
    QVariantMap userInfo;

    // userInfo's "localizedDescription", the text meant for people.
    QString localizedDescription() const { return userInfo.value(QStringLiteral("localizedDescription")).toString(); }
};

template <class T>
class Signal;

// The producer's side of one subscription. Copies refer to the same subscription.
template <class T>
class Subscriber {
public:
    using NextFn = std::function<void(const T &)>;
    using ErrorFn = std::function<void(const Error &)>;
    using CompletedFn = std::function<void()>;

    void sendNext(const T &value) const
    {
        if (!d->done.load() && d->next)
            d->next(value);
    }
    void sendError(const Error &error) const
    {
        if (d->finish() && d->error)
            d->error(error);
        d->release();
    }
    void sendCompleted() const
    {
        if (d->finish() && d->completed)
            d->completed();
        d->release();
    }
    // True once the subscription ended (disposed, failed or completed); a producer
    // may stop its work early when it sees this.
    bool isDisposed() const { return d->done.load(); }

private:
    friend class Signal<T>;

    struct State {
        NextFn next;
        ErrorFn error;
        CompletedFn completed;
        std::atomic<bool> done{false};
        std::mutex mutex;
        std::optional<Disposable> work; // the producer's cleanup, once it has answered

        // True for the one caller that ends the subscription.
        bool finish() { return !done.exchange(true); }
        // Runs the producer's cleanup once the subscription has ended.
        void release()
        {
            std::optional<Disposable> taken;
            {
                std::lock_guard lock(mutex);
                taken.swap(work);
            }
            if (taken)
                taken->dispose();
        }
        void attach(const Disposable &disposable)
        {
            {
                std::lock_guard lock(mutex);
                if (!done.load()) {
                    work = disposable;
                    return;
                }
            }
            disposable.dispose();
        }
    };

    explicit Subscriber(std::shared_ptr<State> state) : d(std::move(state)) {}
    std::shared_ptr<State> d;
};

template <class T>
class Signal {
public:
    using Producer = std::function<Disposable(Subscriber<T>)>;
    using NextFn = typename Subscriber<T>::NextFn;
    using ErrorFn = typename Subscriber<T>::ErrorFn;
    using CompletedFn = typename Subscriber<T>::CompletedFn;

    // A signal that completes at once.
    Signal() = default;
    explicit Signal(Producer producer) : m_producer(std::move(producer)) {}

    // Runs the producer for this subscriber. The answer ends the subscription early.
    Disposable subscribe(NextFn next, ErrorFn error = {}, CompletedFn completed = {}) const
    {
        auto state = std::make_shared<typename Subscriber<T>::State>();
        state->next = std::move(next);
        state->error = std::move(error);
        state->completed = std::move(completed);
        Subscriber<T> subscriber(state);
        if (!m_producer) {
            subscriber.sendCompleted();
            return Disposable();
        }
        state->attach(m_producer(subscriber));
        return Disposable([state] {
            state->finish();
            state->release();
        });
    }

    // A signal whose values are this signal's values passed through `transform`.
    template <class F>
    auto map(F transform) const -> Signal<std::decay_t<std::invoke_result_t<F, const T &>>>
    {
        using U = std::decay_t<std::invoke_result_t<F, const T &>>;
        Signal<T> source = *this;
        return Signal<U>([source, transform](Subscriber<U> out) {
                   return source.subscribe([out, transform](const T &value) { out.sendNext(transform(value)); },
                                           [out](const Error &error) { out.sendError(error); },
                                           [out] { out.sendCompleted(); });
               })
            .named(m_name);
    }

    // The same events, each queued onto the main run loop in the order sent. Nothing
    // queued reaches a subscriber that has disposed in the meantime.
    Signal<T> deliverOnMainThread() const
    {
        Signal<T> source = *this;
        return Signal<T>([source](Subscriber<T> out) {
                   return source.subscribe(
                       [out](const T &value) { Dispatch::mainAsync([out, value] { out.sendNext(value); }); },
                       [out](const Error &error) { Dispatch::mainAsync([out, error] { out.sendError(error); }); },
                       [out] { Dispatch::mainAsync([out] { out.sendCompleted(); }); });
               })
            .named(m_name);
    }

    // A descriptive name for logs.
    QString name() const { return m_name; }
    Signal<T> named(const QString &name) const
    {
        Signal<T> copy = *this;
        copy.m_name = name;
        return copy;
    }

private:
    Producer m_producer;
    QString m_name;
};

// Sends what its owner pushes to the subscribers of the moment. After an error or a
// completion, later subscribers hear that ending at once. Copies are the same subject.
template <class T>
class Subject {
public:
    explicit Subject(const QString &name = {}) : d(std::make_shared<State>()) { d->name = name; }

    void sendNext(const T &value) const
    {
        for (const Subscriber<T> &subscriber : d->current())
            subscriber.sendNext(value);
    }
    void sendError(const Error &error) const
    {
        if (auto ended = d->end({error}))
            for (const Subscriber<T> &subscriber : *ended)
                subscriber.sendError(error);
    }
    void sendCompleted() const
    {
        if (auto ended = d->end({}))
            for (const Subscriber<T> &subscriber : *ended)
                subscriber.sendCompleted();
    }

    Signal<T> signal() const
    {
        std::shared_ptr<State> state = d;
        return Signal<T>([state](Subscriber<T> subscriber) {
                   std::unique_lock lock(state->mutex);
                   if (state->ended) {
                       const std::optional<Error> error = state->endError;
                       lock.unlock();
                       if (error)
                           subscriber.sendError(*error);
                       else
                           subscriber.sendCompleted();
                       return Disposable();
                   }
                   const quint64 id = ++state->lastId;
                   state->subscribers.append({id, subscriber});
                   std::weak_ptr<State> weak = state;
                   return Disposable([weak, id] {
                       if (std::shared_ptr<State> alive = weak.lock()) {
                           std::lock_guard guard(alive->mutex);
                           alive->subscribers.removeIf([id](const Entry &entry) { return entry.first == id; });
                       }
                   });
               })
            .named(d->name);
    }

    QString name() const { return d->name; }

private:
    using Entry = std::pair<quint64, Subscriber<T>>;
    struct State {
        std::mutex mutex;
        QList<Entry> subscribers;
        quint64 lastId = 0;
        bool ended = false;
        std::optional<Error> endError;
        QString name;

        QList<Subscriber<T>> current()
        {
            std::lock_guard lock(mutex);
            QList<Subscriber<T>> out;
            for (const Entry &entry : subscribers)
                out.append(entry.second);
            return out;
        }
        // Everyone subscribed, once; nothing when the subject had already ended.
        std::optional<QList<Subscriber<T>>> end(std::optional<Error> error)
        {
            std::lock_guard lock(mutex);
            if (ended)
                return std::nullopt;
            ended = true;
            endError = std::move(error);
            QList<Subscriber<T>> out;
            for (const Entry &entry : std::as_const(subscribers))
                out.append(entry.second);
            subscribers.clear();
            return out;
        }
    };
    std::shared_ptr<State> d;
};

} // namespace platform::reactive
