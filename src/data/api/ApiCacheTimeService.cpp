#include "data/api/ApiCacheTimeService.h"

#include "data/store/KeyValueService.h"
#include "foundation/values/ValueReading.h"

#include <algorithm>
#include <optional>

namespace {

const char *const kHome = "HomeCacheMins";
const char *const kLatest = "LatestCacheMins";
const char *const kRanks = "RanksCacheMins";
const char *const kPicks = "JPCacheMins";
const char *const kByType = "NovelsByTypeCacheMins";
const char *const kSelected = "SelectedCacheMins";
const char *const kNovelInfo = "NovelInfoCacheMins";
const char *const kComment = "CommentCacheMins";
const char *const kFans = "FansCacheMins";
const char *const kMayLike = "RecoNovelsCacheMins";
const char *const kAuthorInfo = "AuthorInfoCacheMins";

// Keys the server sends at the top of "CacheSetting", and inside its "NovelDetail".
const char *const kListKeys[] = {kHome, kPicks, kLatest, kByType, kSelected, kRanks};
const char *const kDetailKeys[] = {kAuthorInfo, kComment, kFans, kNovelInfo, kMayLike};

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// A lifetime as the server or a saved table gives it, bounded; none for a value below
// 1 or one that is no number.
std::optional<qlonglong> boundedMinutes(const QVariant &value)
{
    const std::optional<qint64> minutes = ValueReading::integerValue(value);
    if (!minutes || *minutes < 1)
        return std::nullopt;
    return std::min<qint64>(*minutes, ApiCacheTimeService::kMaximumMinutes);
}

} // namespace

KeyValueCacheTimeStore::KeyValueCacheTimeStore(KeyValueService &service) : m_service(service)
{
}

QVariantMap KeyValueCacheTimeStore::load()
{
    return m_service.getObjectById(key(kConfigId), key(kTableName)).toMap();
}

void KeyValueCacheTimeStore::save(const QVariantMap &table)
{
    m_service.putObject(table, key(kConfigId), key(kTableName));
}

ApiCacheTimeService &ApiCacheTimeService::sharedInstance()
{
    static auto *instance = new ApiCacheTimeService(
        std::make_unique<KeyValueCacheTimeStore>(KeyValueService::sharedInstance()));
    return *instance;
}

QVariantMap ApiCacheTimeService::defaults()
{
    return {{key(kHome), 360},  {key(kLatest), 5},    {key(kRanks), 720},     {key(kPicks), 720},
            {key(kByType), 60}, {key(kSelected), 60}, {key(kNovelInfo), 5},   {key(kComment), 30},
            {key(kFans), 60},   {key(kMayLike), 360}, {key(kAuthorInfo), 720}};
}

ApiCacheTimeService::ApiCacheTimeService(std::unique_ptr<ApiCacheTimeStore> store) : m_store(std::move(store))
{
    m_cacheTime = defaults();
    const QVariantMap saved = m_store ? m_store->load() : QVariantMap();
    // A table without a home lifetime is not one the service wrote: ignore it. A table
    // that lacks some other key keeps that key's default rather than reading 0.
    if (boundedMinutes(saved.value(key(kHome)))) {
        for (auto it = m_cacheTime.begin(); it != m_cacheTime.end(); ++it) {
            if (const std::optional<qlonglong> value = boundedMinutes(saved.value(it.key())))
                it.value() = *value;
        }
    }
}

void ApiCacheTimeService::updateOnlineConfig(const QVariantMap &cacheSetting)
{
    if (cacheSetting.isEmpty())
        return;
    const QVariantMap detail = cacheSetting.value(QStringLiteral("NovelDetail")).toMap();
    QVariantMap table;
    {
        QMutexLocker lock(&m_mutex);
        auto apply = [this](const QVariantMap &from, const char *name) {
            if (const std::optional<qlonglong> value = boundedMinutes(from.value(key(name))))
                m_cacheTime.insert(key(name), *value);
        };
        for (const char *name : kListKeys)
            apply(cacheSetting, name);
        for (const char *name : kDetailKeys)
            apply(detail, name);
        table = m_cacheTime;
    }
    if (m_store)
        m_store->save(table);
}

double ApiCacheTimeService::minutes(const char *name) const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<double>(m_cacheTime.value(key(name)).toLongLong());
}

double ApiCacheTimeService::minutesOfHomePage() const
{
    return minutes(kHome);
}
double ApiCacheTimeService::minutesOfLatestList() const
{
    return minutes(kLatest);
}
double ApiCacheTimeService::minutesOfRankList() const
{
    return minutes(kRanks);
}
double ApiCacheTimeService::minutesOfRqList() const
{
    return minutes(kPicks);
}
double ApiCacheTimeService::minutesOfTypeList() const
{
    return minutes(kByType);
}
double ApiCacheTimeService::minutesOfSelectedCacheMins() const
{
    return minutes(kSelected);
}
double ApiCacheTimeService::minutesOfNovelInfo() const
{
    return minutes(kNovelInfo);
}
double ApiCacheTimeService::minutesOfNovelCmt() const
{
    return minutes(kComment);
}
double ApiCacheTimeService::minutesOfFans() const
{
    return minutes(kFans);
}
double ApiCacheTimeService::minutesOfMayLike() const
{
    return minutes(kMayLike);
}
double ApiCacheTimeService::minutesOfAuthorInfo() const
{
    return minutes(kAuthorInfo);
}

QVariantMap ApiCacheTimeService::cacheTime() const
{
    QMutexLocker lock(&m_mutex);
    return m_cacheTime;
}

void ApiCacheTimeService::setCacheTime(const QVariantMap &table)
{
    QMutexLocker lock(&m_mutex);
    m_cacheTime = table;
}
