#pragma once
// The five on-disk response caches and the key an answer is cached under.
//
// Stores, each under Library/Caches/<process name>/<folder>:
//   commonCache            CacheCommon              public lists and records
//   foregroundCache        CacheForeground          short-lived counts; emptied in the background
//   longTermCache          CacheLongTerm            offline copies of GET answers, 365 days
//   accountCache           CacheAccount             the signed-in user's records
//   accountForegroundCache CacheForegroundAccount   the user's pockets, positions, profile
// Emptying them (background, cache cleaning, end of a session) is up to their callers.

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class ObjectDiskCache;

class QKCache {
public:
    static constexpr double kLongTermLifetime = 31536000; // 365 days

    static QKCache &sharedInstance();

    static ObjectDiskCache &commonCache();
    static ObjectDiskCache &foregroundCache();
    static ObjectDiskCache &longTermCache();
    static ObjectDiskCache &accountCache();
    static ObjectDiskCache &accountForegroundCache();

    // The folder holding the stores: Library/Caches/<process name>.
    static QString cachesRoot();

    // 32 upper-case hex digits: MD5 of API version + path + method + parameter text.
    // `url` is the request's path as the request class builds it ("/novels").
    static QString keyWithUrl(const QString &url, const QString &methodName, const QVariantMap &requestParams = {});
    // "k=v" items sorted as whole texts and joined with "&"; values percent-encoded
    // unless `stringSignature` is set, empty values left out.
    static QString urlParams(const QVariantMap &params, bool stringSignature);
    static QStringList transformedUrlParams(const QVariantMap &params, bool toArraySignature);
    static QString paramsString(const QStringList &items);

    // The API version that enters every key. The API layer installs its own source;
    // until then the version is "1".
    static void setApiVersionSource(std::function<QString()> source);

    QStringList cacheUntilEnterBackgroundKeys() const;
    void setCacheUntilEnterBackgroundKeys(const QStringList &keys);

private:
    QKCache() = default;

    mutable QMutex m_mutex;
    QStringList m_cacheUntilEnterBackgroundKeys;
};

// The same parameter rules for callers that need the text of their own dictionary.
namespace NSDictionaryQKCache {
QStringList QK_transformedUrlParamsArraySignature(const QVariantMap &dictionary, bool signature);
QString QK_urlParamsStringSignature(const QVariantMap &dictionary, bool signature);
// Pretty-printed JSON text; a null text when a value cannot be written as JSON.
QString QK_jsonString(const QVariantMap &dictionary);
} // namespace NSDictionaryQKCache

namespace NSArrayQKCache {
QString QK_paramsString(const QStringList &array);
QString QK_jsonString(const QVariantList &array);
} // namespace NSArrayQKCache
