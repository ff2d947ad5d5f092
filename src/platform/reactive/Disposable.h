#pragma once
// A handle that ends something once: a subscription, a transfer, an observation.
// Copies share the one state, so any copy can dispose; the cleanup runs once, on the
// thread that disposes first.

#include <functional>
#include <memory>

class QObject;

namespace platform::reactive {

class Disposable {
public:
    // Nothing to clean up; disposing only marks it disposed.
    Disposable();
    explicit Disposable(std::function<void()> cleanup);

    void dispose() const;
    bool isDisposed() const;

    // Disposes this handle when `context` is destroyed, so an observation held by a
    // screen ends with the screen. Answers this handle.
    Disposable disposedWith(const QObject *context) const;

private:
    struct State;
    std::shared_ptr<State> d;
};

} // namespace platform::reactive
