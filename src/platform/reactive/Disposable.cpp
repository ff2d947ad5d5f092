#include "platform/reactive/Disposable.h"

#include <QObject>

#include <atomic>
#include <mutex>

namespace platform::reactive {

struct Disposable::State {
    std::atomic<bool> disposed{false};
    std::mutex mutex;
    std::function<void()> cleanup;
};

Disposable::Disposable() : d(std::make_shared<State>())
{
}

Disposable::Disposable(std::function<void()> cleanup) : d(std::make_shared<State>())
{
    d->cleanup = std::move(cleanup);
}

void Disposable::dispose() const
{
    if (d->disposed.exchange(true))
        return;
    std::function<void()> cleanup;
    {
        std::lock_guard lock(d->mutex);
        cleanup = std::move(d->cleanup);
    }
    if (cleanup)
        cleanup();
}

bool Disposable::isDisposed() const
{
    return d->disposed.load();
}

Disposable Disposable::disposedWith(const QObject *context) const
{
    if (!context) {
        dispose();
        return *this;
    }
    // The connection keeps the handle, so the caller need not.
    QObject::connect(context, &QObject::destroyed, [self = *this] { self.dispose(); });
    return *this;
}

} // namespace platform::reactive
