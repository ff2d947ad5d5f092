#pragma once
// How long a cached answer of each list kind stays valid, in minutes. Built-in
// defaults, raised or lowered by the server's configuration ("CacheSetting" of
// "/ioscfg"), whose last values are saved and apply from the next start on. Callers
// pass minutes times 60 as a request's or a store write's lifetime.
//
// The shared service keeps its saved table in the key-value store, under the id
// "online.api.cache.time.config" in the table "df_kv".

#include <QMutex>
#include <QString>
#include <QVariantMap>

#include <memory>

class ApiCacheTimeStore {
public:
    static constexpr const char *kConfigId = "online.api.cache.time.config";
    static constexpr const char *kTableName = "df_kv";

    virtual ~ApiCacheTimeStore() = default;
    // The saved table, empty when nothing was saved.
    virtual QVariantMap load() = 0;
    virtual void save(const QVariantMap &table) = 0;
};

class KeyValueService;

// Keeps the table as one JSON value of a key-value store.
class KeyValueCacheTimeStore : public ApiCacheTimeStore {
public:
    explicit KeyValueCacheTimeStore(KeyValueService &service);
    QVariantMap load() override;
    void save(const QVariantMap &table) override;

private:
    KeyValueService &m_service;
};

class ApiCacheTimeService {
public:
    // The longest lifetime a server value or a saved table can set: 30 days.
    static constexpr qint64 kMaximumMinutes = 30 * 24 * 60;

    static ApiCacheTimeService &sharedInstance();

    explicit ApiCacheTimeService(std::unique_ptr<ApiCacheTimeStore> store);

    // The eleven defaults, in minutes.
    static QVariantMap defaults();

    // Applies every value of 1 or more from the server's "CacheSetting" object (the
    // detail lifetimes from its "NovelDetail" object), at most kMaximumMinutes, and saves
    // the whole table. A null or empty argument does nothing.
    void updateOnlineConfig(const QVariantMap &cacheSetting);

    double minutesOfHomePage() const;
    double minutesOfLatestList() const;
    double minutesOfRankList() const;
    double minutesOfRqList() const;
    double minutesOfTypeList() const;
    double minutesOfSelectedCacheMins() const;
    double minutesOfNovelInfo() const;
    double minutesOfNovelCmt() const;
    double minutesOfFans() const;
    double minutesOfMayLike() const;
    double minutesOfAuthorInfo() const;

    QVariantMap cacheTime() const;
    void setCacheTime(const QVariantMap &table);

private:
    double minutes(const char *key) const;

    std::unique_ptr<ApiCacheTimeStore> m_store;
    mutable QMutex m_mutex;
    QVariantMap m_cacheTime;
};
