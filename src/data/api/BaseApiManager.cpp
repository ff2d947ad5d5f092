/*
 * Gives a manager a disk cache of its own and typed ways to read and write it. Texts, property
 * lists, bytes and files all come down to objectForKey and setObject, which reach the store
 * through cache(), where it is built on first use. Apart from the cache, withSessionLossStep wraps
 * a signal so that a lost session is noticed as its values pass.
 */
#include "data/api/BaseApiManager.h"

#include "data/api/ApiHooks.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

#include <QDir>
#include <QFile>

namespace {

// Bytes travel inside a JSON entry as Base64 under this one key.
const QString kBytesField = QStringLiteral("base64");

// Base64 is plain ASCII, so Latin-1 loses nothing either way: the bytes "abc" are stored as
// {"base64": "YWJj"}.
QVariant wrapBytes(const QByteArray &data)
{
    return QVariantMap{{kBytesField, QString::fromLatin1(data.toBase64())}};
}

} // namespace

BaseApiManager::BaseApiManager(QString className) : m_className(std::move(className))
{
}

BaseApiManager::~BaseApiManager() = default;

// The cast crosses from one base class to the other, and gives null when the manager's class
// doesn't inherit the protocol. During this class's constructor it would give null too, as the
// derived part doesn't exist yet.
const ApiManagerProtocol *BaseApiManager::child() const
{
    return dynamic_cast<const ApiManagerProtocol *>(this);
}

ObjectDiskCache &BaseApiManager::cache() const
{
    // Concurrent first callers wait here until one of them has built the store, lifetime included,
    // so none sees it half set up.
    std::call_once(m_cacheOnce, [this] {
        m_cache = std::make_unique<ObjectDiskCache>(QDir(QKCache::cachesRoot()).filePath(m_className));
        const std::optional<double> lifetime = child() ? child()->cacheTimeInterval() : std::nullopt;
        m_cache->setDefaultTimeoutInterval(lifetime.value_or(kDefaultCacheTimeInterval));
    });
    return *m_cache;
}

void BaseApiManager::clearCache()
{
    cache().removeAllObjects();
}
void BaseApiManager::removeCacheForKey(const QString &key)
{
    cache().removeObjectForKey(key);
}
bool BaseApiManager::hasCacheForKey(const QString &key) const
{
    return cache().hasObjectForKey(key);
}
QStringList BaseApiManager::allKeys() const
{
    return cache().allKeys();
}
QDateTime BaseApiManager::dateForKey(const QString &key) const
{
    return cache().expiryDateForKey(key);
}

QVariant BaseApiManager::objectForKey(const QString &key) const
{
    return cache().objectForKey(key);
}
void BaseApiManager::setObject(const QVariant &object, const QString &key)
{
    cache().setObject(object, key);
}
void BaseApiManager::setObject(const QVariant &object, const QString &key, double timeoutInterval)
{
    cache().setObject(object, key, timeoutInterval);
}

QString BaseApiManager::stringForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    // The type is checked because QVariant would turn a stored number 5 into the text "5";
    // anything but a text gives a null string.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}
void BaseApiManager::setString(const QString &string, const QString &key)
{
    setObject(string, key);
}
void BaseApiManager::setString(const QString &string, const QString &key, double timeoutInterval)
{
    setObject(string, key, timeoutInterval);
}

QVariant BaseApiManager::plistForKey(const QString &key) const
{
    return objectForKey(key);
}
void BaseApiManager::setPlist(const QVariant &plist, const QString &key)
{
    setObject(plist, key);
}
void BaseApiManager::setPlist(const QVariant &plist, const QString &key, double timeoutInterval)
{
    setObject(plist, key, timeoutInterval);
}

QByteArray BaseApiManager::dataForKey(const QString &key) const
{
    const QVariantMap wrapped = objectForKey(key).toMap();
    // A value that isn't a map converts to an empty one and fails the size test. A map with
    // further fields beside the Base64 one isn't taken for bytes either.
    if (wrapped.size() != 1 || !wrapped.contains(kBytesField))
        return {};
    return QByteArray::fromBase64(wrapped.value(kBytesField).toString().toLatin1());
}
void BaseApiManager::setData(const QByteArray &data, const QString &key)
{
    setObject(wrapBytes(data), key);
}
void BaseApiManager::setData(const QByteArray &data, const QString &key, double timeoutInterval)
{
    setObject(wrapBytes(data), key, timeoutInterval);
}

bool BaseApiManager::copyFilePath(const QString &filePath, const QString &key)
{
    return copyFilePath(filePath, key, cache().defaultTimeoutInterval());
}

bool BaseApiManager::copyFilePath(const QString &filePath, const QString &key, double timeoutInterval)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The whole file is read into memory and grows by a third as Base64, 3 MB to 4 MB. Later
    // changes to the file don't reach the entry.
    setData(file.readAll(), key, timeoutInterval);
    return true;
}

ApiSession::Signal BaseApiManager::withSessionLossStep(const ApiSession::Signal &signal, const Log::Where &where)
{
    // The response is returned unchanged, so subscribers still see the 502. The lambda copies
    // where because it runs after this function has returned.
    return signal.map([where](const ApiResponse &response) {
        if (response.errorCode == 502) {
            Log::info(QStringLiteral("用户已经退出登陆"), where);
            ApiHooks::lostAccountSessions();
        }
        return response;
    });
}
