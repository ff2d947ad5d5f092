/*
 * Keeps a list of observers under a mutex and delivers a notice by calling the matching handlers.
 * post() copies the matches under the lock and calls them without it, so the list may change
 * during delivery; an entry's `active` flag carries a removal over to copies already taken.
 * observe() adds to the same list and ties the removal to the context's `destroyed` signal.
 */
#include "platform/NotificationCenter.h"

#include "platform/Dispatch.h"

#include <QMutex>
#include <QObject>
#include <QSet>
#include <QVector>

#include <atomic>

namespace platform {

namespace {

struct Entry {
    const void *observer;
    QString name;
    const void *sender;
    NotificationHandler handler;
    // Atomic because post() reads it without the lock while another thread may be clearing it.
    std::atomic<bool> active{true};
};

} // namespace

struct NotificationCenter::Impl {
    QMutex mutex;
    QVector<std::shared_ptr<Entry>> entries;
    // The contexts whose end is watched, each once however often it observes; the
    // watches end with the center.
    QSet<const QObject *> watchedContexts;
    // The last member, so it is destroyed first and its connections are cut while the mutex and
    // the lists still exist.
    QObject watcher;

    template <typename Pred>
    void removeIf(Pred pred)
    {
        QMutexLocker lock(&mutex);
        for (auto it = entries.begin(); it != entries.end();) {
            if (pred(**it)) {
                // An observer removed while a notice is being delivered must not get it.
                (*it)->active = false;
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
};

NotificationCenter &NotificationCenter::defaultCenter()
{
    // Never deleted, so it can still be used while other statics are destroyed at exit.
    static NotificationCenter *center = new NotificationCenter;
    return *center;
}

NotificationCenter::NotificationCenter() : d(std::make_unique<Impl>())
{
}

NotificationCenter::~NotificationCenter() = default;

void NotificationCenter::addObserver(const void *observer, const QString &name, NotificationHandler handler, const void *sender)
{
    if (!handler)
        return;
    auto entry = std::make_shared<Entry>();
    entry->observer = observer;
    entry->name = name;
    entry->sender = sender;
    entry->handler = std::move(handler);
    QMutexLocker lock(&d->mutex);
    d->entries.append(std::move(entry));
}

void NotificationCenter::observe(QObject *context, const QString &name, NotificationHandler handler, const void *sender)
{
    addObserver(context, name, std::move(handler), sender);
    {
        QMutexLocker lock(&d->mutex);
        if (d->watchedContexts.contains(context))
            return;
        d->watchedContexts.insert(context);
    }
    // Direct, so the observations end on the thread where the context goes, before it has gone.
    QObject::connect(
        context, &QObject::destroyed, &d->watcher,
        [this, context] {
            {
                QMutexLocker lock(&d->mutex);
                // Forgotten, so that a later object at the same address is watched anew.
                d->watchedContexts.remove(context);
            }
            removeObserver(context);
        },
        Qt::DirectConnection);
}

void NotificationCenter::removeObserver(const void *observer)
{
    d->removeIf([observer](const Entry &e) { return e.observer == observer; });
}

void NotificationCenter::removeObserver(const void *observer, const QString &name, const void *sender)
{
    // Without a sender, all of the observer's entries for the name go; with one, its entries that
    // listen to every sender stay.
    d->removeIf([&](const Entry &e) { return e.observer == observer && e.name == name && (!sender || e.sender == sender); });
}

void NotificationCenter::post(const QString &name, const void *sender, const QVariantMap &userInfo)
{
    QVector<std::shared_ptr<Entry>> targets;
    {
        QMutexLocker lock(&d->mutex);
        for (const auto &e : d->entries) {
            if (e->name == name && (!e->sender || e->sender == sender))
                targets.append(e);
        }
    }
    const Notification notification{name, sender, userInfo};
    // Handlers run without the lock so they may post, add or remove observers themselves.
    for (const auto &e : targets) {
        // With A, B and C taken, if A's handler removes B, then C is called next; an observer that
        // A adds waits for the next notice.
        if (e->active)
            e->handler(notification);
    }
}

void NotificationCenter::postOnMain(const QString &name, const void *sender, const QVariantMap &userInfo)
{
    // The center is captured by pointer and must outlive the queued call.
    Dispatch::mainAsync([this, name, sender, userInfo] { post(name, sender, userInfo); });
}

} // namespace platform
