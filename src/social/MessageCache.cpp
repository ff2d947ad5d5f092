/*
 * Builds the keys for the account cache, and reads and replaces the rows kept under them.
 */
#include "social/MessageCache.h"

#include "data/api/ApiHooks.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

namespace MessageCache {

QString listKey(qint64 accountId)
{
    return QStringLiteral("MineMessageCacheKey_%1").arg(accountId);
}

QString threadKey(qint32 fromAccountid, qint32 toAccountid)
{
    // The order of the ids matters: 3 and 7 give a key ending in "_3_7", while 7 and 3 give a
    // different one.
    return QStringLiteral("MineDetailMessageCacheKey_%1_%2").arg(fromAccountid).arg(toAccountid);
}

QVariantList read(const QString &key)
{
    // A missing entry converts to an empty list, so callers cannot tell it from stored empty rows.
    return QKCache::accountCache().objectForKey(key).toList();
}

void write(const QString &key, const QVariantList &rows, quint64 generation)
{
    ApiHooks::whileSessionIs(generation, [&] {
        ObjectDiskCache &cache = QKCache::accountCache();
        cache.removeObjectForKey(key);
        cache.setObject(rows, key, kLifetimeSeconds);
    });
}

} // namespace MessageCache
