#pragma once
// Process-wide notices by name. A notice is delivered synchronously on the thread that
// posts it, to every observer of its name (and of its sender, when the observer named
// one), in the order the observers were added.

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QObject;

namespace platform {

struct Notification {
    QString name;
    const void *sender = nullptr;
    QVariantMap userInfo;
};

using NotificationHandler = std::function<void(const Notification &)>;

class NotificationCenter {
public:
    static NotificationCenter &defaultCenter();

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    // `observer` is only a key for removal, never dereferenced. A null `sender`
    // observes the name from every sender.
    void addObserver(const void *observer, const QString &name, NotificationHandler handler, const void *sender = nullptr);
    // Observation that ends by itself when `context` is destroyed.
    void observe(QObject *context, const QString &name, NotificationHandler handler, const void *sender = nullptr);

    void removeObserver(const void *observer);
    void removeObserver(const void *observer, const QString &name, const void *sender = nullptr);

    void post(const QString &name, const void *sender = nullptr, const QVariantMap &userInfo = {});
    // Posts from the main thread, queued behind what is already there.
    void postOnMain(const QString &name, const void *sender = nullptr, const QVariantMap &userInfo = {});

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
