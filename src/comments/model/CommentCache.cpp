#include "comments/model/CommentCache.h"

#include "data/api/ApiCacheTimeService.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

namespace CommentCache {

double lifetimeSeconds()
{
    return ApiCacheTimeService::sharedInstance().minutesOfNovelCmt() * 60;
}

void store(const QVariant &value, const QString &key)
{
    QKCache::commonCache().setObject(value, key, lifetimeSeconds());
}

QVariant read(const QString &key)
{
    return QKCache::commonCache().objectForKey(key);
}

} // namespace CommentCache
