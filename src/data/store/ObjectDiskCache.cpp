/*
 * Keeps each entry as a JSON file named by a digest of its key. Reads go through pathForKey and
 * liveEntry, which deletes a file it cannot use, so even a const lookup can change the folder. One
 * mutex covers the files, the clock and the default lifetime; it is not recursive, so a public
 * method that calls another does so before taking the lock.
 */
#include "data/store/ObjectDiskCache.h"

#include "data/store/JsonStorable.h"
#include "platform/Log.h"
#include "platform/Sandbox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

const QString kKeyField = QStringLiteral("key");
const QString kExpiresField = QStringLiteral("expires");
const QString kObjectField = QStringLiteral("object");

} // namespace

ObjectDiskCache::ObjectDiskCache(const QString &folder) : m_folder(folder)
{
    platform::Sandbox::ensureDir(m_folder);
}

QString ObjectDiskCache::pathForKey(const QString &key) const
{
    // Keys are free text (some callers use readable names), so the file is named by
    // their digest, which is always a valid file name.
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex();
    return QDir(m_folder).filePath(QString::fromLatin1(digest) + QStringLiteral(".json"));
}

QDateTime ObjectDiskCache::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

QJsonObject ObjectDiskCache::liveEntry(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Bytes that are not a JSON object give an empty object here, which then fails the field
    // checks below like a damaged entry.
    const QJsonObject entry = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    const QJsonValue expires = entry.value(kExpiresField);
    // An entry is dead from its expiry millisecond on: one stored for 0 seconds at time 5000 has
    // expires 5000 and is already gone when read at 5000.
    if (!entry.value(kKeyField).isString() || !expires.isDouble()
        || !entry.contains(kObjectField)
        // Compared as doubles: a file can hold any number, and casting one beyond
        // the 64-bit range is undefined.
        || static_cast<double>(now().toMSecsSinceEpoch()) >= expires.toDouble()) {
        QFile::remove(path);
        return {};
    }
    return entry;
}

QVariant ObjectDiskCache::objectForKey(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const QJsonObject entry = liveEntry(pathForKey(key));
    // Another key whose digest collides reads as absent.
    if (entry.value(kKeyField).toString() != key)
        return {};
    return entry.value(kObjectField).toVariant();
}

QStringList ObjectDiskCache::allKeys() const
{
    QMutexLocker lock(&m_mutex);
    QStringList keys;
    const QDir dir(m_folder);
    // The names are listed before the loop, so liveEntry may delete files during it. Each file is
    // parsed in full because the key cannot be got back from the digest.
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        const QJsonObject entry = liveEntry(dir.filePath(name));
        if (!entry.isEmpty())
            keys << entry.value(kKeyField).toString();
    }
    return keys;
}

QDateTime ObjectDiskCache::expiryDateForKey(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const QJsonObject entry = liveEntry(pathForKey(key));
    if (entry.value(kKeyField).toString() != key)
        return {};
    // A file can name any time; none lies further ahead than the longest lifetime, and
    // casting a number beyond the 64-bit range would be undefined.
    const double latest = static_cast<double>(now().toMSecsSinceEpoch()) + kMaximumTimeoutInterval * 1000;
    // A stored 1e300 comes out as ten years from now.
    const double expires = std::min(entry.value(kExpiresField).toDouble(), latest);
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(expires), Qt::UTC);
}

bool ObjectDiskCache::hasObjectForKey(const QString &key) const
{
    return !objectForKey(key).isNull();
}

void ObjectDiskCache::setObject(const QVariant &object, const QString &key)
{
    // defaultTimeoutInterval releases the mutex before the other overload takes it; holding it
    // across both would deadlock.
    setObject(object, key, defaultTimeoutInterval());
}

void ObjectDiskCache::setObject(const QVariant &object, const QString &key, double seconds)
{
    // Handled before locking, because removeObjectForKey takes the mutex itself.
    if (object.isNull()) {
        removeObjectForKey(key);
        return;
    }
    if (!JsonStorable::isStorable(object)) {
        Log::error(QStringLiteral("not stored, no JSON form: %1").arg(key));
        return;
    }
    QMutexLocker lock(&m_mutex);
    // Clamped before the conversion: a number too large for it has no defined result.
    const double lifetime = std::isnan(seconds) ? m_defaultTimeout : std::clamp(seconds, 0.0, kMaximumTimeoutInterval);
    // Milliseconds, as liveEntry compares them: 1.5 seconds at time 10000 gives 11500. The longest
    // lifetime adds 315360000000, far below where a double stops holding whole numbers exactly.
    const qint64 expires = now().toMSecsSinceEpoch() + static_cast<qint64>(lifetime * 1000);
    QJsonObject entry{
        {kKeyField, key}, {kExpiresField, static_cast<double>(expires)}, {kObjectField, QJsonValue::fromVariant(object)}};
    platform::Sandbox::ensureDir(m_folder);
    // QSaveFile writes to a temporary file and renames it on commit, so a failed or interrupted
    // write leaves the former entry readable instead of a half-written one.
    QSaveFile file(pathForKey(key));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact));
    file.commit();
}

void ObjectDiskCache::removeObjectForKey(const QString &key)
{
    QMutexLocker lock(&m_mutex);
    QFile::remove(pathForKey(key));
}

void ObjectDiskCache::removeAllObjects()
{
    QMutexLocker lock(&m_mutex);
    QDir dir(m_folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files))
        dir.remove(name);
}

double ObjectDiskCache::defaultTimeoutInterval() const
{
    QMutexLocker lock(&m_mutex);
    return m_defaultTimeout;
}

void ObjectDiskCache::setDefaultTimeoutInterval(double seconds)
{
    QMutexLocker lock(&m_mutex);
    // Kept in range here because setObject uses m_defaultTimeout without clamping when given NaN.
    // Entries already written keep their own expiry.
    m_defaultTimeout = std::isnan(seconds) ? kDefaultTimeoutInterval : std::clamp(seconds, 0.0, kMaximumTimeoutInterval);
}

void ObjectDiskCache::setClock(std::function<QDateTime()> clock)
{
    // The clock later runs with this mutex held, so it must not call this cache's locking methods.
    // An empty function restores the system time.
    QMutexLocker lock(&m_mutex);
    m_clock = std::move(clock);
}
