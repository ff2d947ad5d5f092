/*
 * Builds the digest a response is cached under and hands out the stores that hold the responses.
 * Parameters become sorted name=value items, are joined to one text and are hashed with the API
 * version, path and method. Each store is created on first use and lives until the process ends.
 * The version source has a lock of its own, apart from the one for the instance's key list.
 */
#include "data/store/QKCache.h"

#include "data/store/JsonStorable.h"
#include "data/store/ObjectDiskCache.h"
#include "foundation/values/NSStringExtension.h"
#include "platform/Sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// A type without a text form gives an empty text, which transformedUrlParams then leaves out. A
// null variant gives a visible marker and so stays in the key; the type cases come first, so a
// null QString is still just empty.
QString valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QStringList: return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    default: break;
    }
    if (value.isNull())
        return QStringLiteral("<null>");
    return value.toString();
}

QMutex versionMutex;
std::function<QString()> versionSource;

QString apiVersion()
{
    // The source runs with the lock held, so it must not build a key or install another source,
    // which would deadlock.
    QMutexLocker lock(&versionMutex);
    return versionSource ? versionSource() : QStringLiteral("1");
}

ObjectDiskCache *makeStore(const char *folder, double defaultLifetime = ObjectDiskCache::kDefaultTimeoutInterval)
{
    // The path is fixed here, so the application name must be set before a store's first use.
    auto *store = new ObjectDiskCache(QDir(QKCache::cachesRoot()).filePath(QString::fromLatin1(folder)));
    store->setDefaultTimeoutInterval(defaultLifetime);
    return store;
}

QString prettyJson(const QJsonDocument &document)
{
    return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

} // namespace

QKCache &QKCache::sharedInstance()
{
    static QKCache instance;
    return instance;
}

QString QKCache::cachesRoot()
{
    QString process = QCoreApplication::applicationName();
    if (process.isEmpty())
        process = QStringLiteral("Lintrove");
    return QDir(platform::Sandbox::cachesPath()).filePath(process);
}

ObjectDiskCache &QKCache::commonCache()
{
    // C++ runs this initialiser once even when threads race for it. The store is never deleted, so
    // it stays usable while other static objects are destroyed at exit.
    static ObjectDiskCache *store = makeStore("CacheCommon");
    return *store;
}

ObjectDiskCache &QKCache::foregroundCache()
{
    static ObjectDiskCache *store = makeStore("CacheForeground");
    return *store;
}

ObjectDiskCache &QKCache::longTermCache()
{
    static ObjectDiskCache *store = makeStore("CacheLongTerm", kLongTermLifetime);
    return *store;
}

ObjectDiskCache &QKCache::accountCache()
{
    static ObjectDiskCache *store = makeStore("CacheAccount");
    return *store;
}

ObjectDiskCache &QKCache::accountForegroundCache()
{
    static ObjectDiskCache *store = makeStore("CacheForegroundAccount");
    return *store;
}

// The digest and the escapes are part of the on-disk layout (the key names the entry):
// MD5 in upper case, escapes in upper-case hex. Everything but the RFC 3986 unreserved
// characters is escaped, so "&" and "=" inside a value can never read as separators.
QString QKCache::keyWithUrl(const QString &url, const QString &methodName, const QVariantMap &requestParams)
{
    // Joined without separators: version 1, path /novels, method GET and page=2 hash the text
    // 1/novelsGETpage=2. Changing the order or a part makes entries already on disk unreachable.
    return NSStringExtension::MD5EncodedString(apiVersion() + url + methodName + urlParams(requestParams, false));
}

QString QKCache::urlParams(const QVariantMap &params, bool stringSignature)
{
    return paramsString(transformedUrlParams(params, stringSignature));
}

QStringList QKCache::transformedUrlParams(const QVariantMap &params, bool toArraySignature)
{
    QStringList items;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        QString value = valueText(it.value());
        if (!toArraySignature)
            value = NSStringExtension::URLEncodedString(value);
        // A parameter with an empty text thus gives the same key as no parameter.
        if (!value.isEmpty())
            items << it.key() + QLatin1Char('=') + value;
    }
    // Map order is not enough, as the equals sign takes part in the comparison: a1=1 sorts before
    // a=2 although the name a comes before a1.
    std::sort(items.begin(), items.end());
    return items;
}

QString QKCache::paramsString(const QStringList &items)
{
    // Sorted again because callers may pass items in any order.
    QStringList sorted = items;
    std::sort(sorted.begin(), sorted.end());
    return sorted.join(QLatin1Char('&'));
}

void QKCache::setApiVersionSource(std::function<QString()> source)
{
    QMutexLocker lock(&versionMutex);
    versionSource = std::move(source);
}

QStringList QKCache::cacheUntilEnterBackgroundKeys() const
{
    QMutexLocker lock(&m_mutex);
    return m_cacheUntilEnterBackgroundKeys;
}

void QKCache::setCacheUntilEnterBackgroundKeys(const QStringList &keys)
{
    QMutexLocker lock(&m_mutex);
    m_cacheUntilEnterBackgroundKeys = keys;
}

namespace NSDictionaryQKCache {

QStringList QK_transformedUrlParamsArraySignature(const QVariantMap &dictionary, bool signature)
{
    return QKCache::transformedUrlParams(dictionary, signature);
}

QString QK_urlParamsStringSignature(const QVariantMap &dictionary, bool signature)
{
    return QKCache::urlParams(dictionary, signature);
}

QString QK_jsonString(const QVariantMap &dictionary)
{
    // Checked first because Qt's conversion does not fail on a value it cannot represent but puts
    // a null or a text in its place.
    if (!JsonStorable::isStorable(dictionary))
        return {};
    return prettyJson(QJsonDocument(QJsonObject::fromVariantMap(dictionary)));
}

} // namespace NSDictionaryQKCache

namespace NSArrayQKCache {

QString QK_paramsString(const QStringList &array)
{
    return QKCache::paramsString(array);
}

QString QK_jsonString(const QVariantList &array)
{
    if (!JsonStorable::isStorable(array))
        return {};
    return prettyJson(QJsonDocument(QJsonArray::fromVariantList(array)));
}

} // namespace NSArrayQKCache
