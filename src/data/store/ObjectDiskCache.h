#pragma once
// An on-disk object cache with a lifetime per entry. Objects are decoded JSON values
// (maps, lists, texts, numbers); each entry is one file in the cache's folder holding
// the key, the expiry time and the object, so entries and their lifetimes survive a
// restart. An expired or unreadable entry reads as absent. Safe to use from several
// threads at once.

#include <QDateTime>
#include <QJsonObject>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class ObjectDiskCache {
public:
    // The lifetime an entry gets when none is given, unless the owner sets another.
    static constexpr double kDefaultTimeoutInterval = 86400;
    // The longest lifetime an entry gets: ten years.
    static constexpr double kMaximumTimeoutInterval = 10 * 365 * 86400.0;

    explicit ObjectDiskCache(const QString &folder);
    ObjectDiskCache(const ObjectDiskCache &) = delete;
    ObjectDiskCache &operator=(const ObjectDiskCache &) = delete;

    QString folder() const { return m_folder; }

    // The live object under `key`, or a null variant.
    QVariant objectForKey(const QString &key) const;
    bool hasObjectForKey(const QString &key) const;

    // Stores `object` for the default lifetime, or for `seconds` from now. A null
    // object removes the entry. A lifetime longer than the maximum (infinity among
    // them) is the maximum, a negative one 0, and one that is not a number the default.
    void setObject(const QVariant &object, const QString &key);
    void setObject(const QVariant &object, const QString &key, double seconds);

    // The keys of the live entries, in no particular order.
    QStringList allKeys() const;
    // When the live entry under `key` expires; invalid when there is none.
    QDateTime expiryDateForKey(const QString &key) const;

    void removeObjectForKey(const QString &key);
    void removeAllObjects();

    double defaultTimeoutInterval() const;
    void setDefaultTimeoutInterval(double seconds);

    // Where "now" comes from; tests move it to see entries expire.
    void setClock(std::function<QDateTime()> clock);

private:
    QString pathForKey(const QString &key) const;
    // The live entry in the file at `path`; an expired or unreadable one is removed.
    // Called with the lock held.
    QJsonObject liveEntry(const QString &path) const;
    QDateTime now() const;

    const QString m_folder;
    mutable QMutex m_mutex;
    double m_defaultTimeout = kDefaultTimeoutInterval;
    std::function<QDateTime()> m_clock;
};
