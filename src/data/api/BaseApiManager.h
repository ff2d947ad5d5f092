#pragma once
// The base of the signal-style API managers (NovelApiManager, VipApiManager,
// AccountApiManager, ComiscApiManager, AudioApiManager). Their endpoints are static and
// need no instance; what an instance adds is an on-disk object cache of its own under
// Library/Caches/<process name>/<manager class name>, with per-entry lifetimes and a
// default of 30 days unless the manager says otherwise (ApiManagerProtocol). Each
// manager keeps one instance for the life of the process (sharedInstance()).
//
// Entries are decoded JSON values; bytes are kept Base64-encoded inside their entry.
// Callable from any thread.

#include "data/api/ApiSession.h"
#include "platform/Log.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <mutex>
#include <optional>

class ObjectDiskCache;

class ApiManagerProtocol {
public:
    virtual ~ApiManagerProtocol() = default;
    // The default lifetime of the manager's cache entries in seconds; none keeps 30 days.
    virtual std::optional<double> cacheTimeInterval() const { return std::nullopt; }
};

class BaseApiManager {
public:
    static constexpr double kDefaultCacheTimeInterval = 2592000; // 30 days

    virtual ~BaseApiManager();
    BaseApiManager(const BaseApiManager &) = delete;
    BaseApiManager &operator=(const BaseApiManager &) = delete;

    // The manager itself when its class adopts ApiManagerProtocol.
    const ApiManagerProtocol *child() const;
    // Made on first use, so the manager's own declarations are asked for.
    ObjectDiskCache &cache() const;

    void clearCache();
    void removeCacheForKey(const QString &key);
    bool hasCacheForKey(const QString &key) const;
    QStringList allKeys() const;
    // When the entry expires; invalid when there is none.
    QDateTime dateForKey(const QString &key) const;

    // Lifetimes are seconds from now; the forms without one use the default.
    QVariant objectForKey(const QString &key) const;
    void setObject(const QVariant &object, const QString &key);
    void setObject(const QVariant &object, const QString &key, double timeoutInterval);
    QString stringForKey(const QString &key) const;
    void setString(const QString &string, const QString &key);
    void setString(const QString &string, const QString &key, double timeoutInterval);
    // Property-list values: maps, lists, texts, numbers, booleans.
    QVariant plistForKey(const QString &key) const;
    void setPlist(const QVariant &plist, const QString &key);
    void setPlist(const QVariant &plist, const QString &key, double timeoutInterval);
    // Null when absent or not stored as bytes.
    QByteArray dataForKey(const QString &key) const;
    void setData(const QByteArray &data, const QString &key);
    void setData(const QByteArray &data, const QString &key, double timeoutInterval);
    // Keeps the file's bytes under the key; false when the file can't be read.
    bool copyFilePath(const QString &filePath, const QString &key);
    bool copyFilePath(const QString &filePath, const QString &key, double timeoutInterval);

protected:
    explicit BaseApiManager(QString className);

    // The step of the operations that touch the signed-in account's pockets and visits:
    // a value whose errorCode is 502 is logged with the operation's name and the local
    // session is ended (again; ending an ended session does nothing), then passed on.
    static ApiSession::Signal withSessionLossStep(const ApiSession::Signal &signal,
                                                  const Log::Where &where = Log::Where::current());

private:
    QString m_className;
    mutable std::once_flag m_cacheOnce;
    mutable std::unique_ptr<ObjectDiskCache> m_cache;
};
