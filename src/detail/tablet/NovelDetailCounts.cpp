#include "detail/tablet/NovelDetailCounts.h"

#include "foundation/values/NSDictionaryExtension.h"
#include "library/records/BookLibNovel.h"

#include <algorithm>
#include <limits>

namespace NovelDetailCounts {

namespace {

const QString kExpand = QStringLiteral("expand");

bool atTop(const QString &key)
{
    return key == markCount;
}

} // namespace

qint64 count(const BookLibNovelDetail &detail, const QString &key)
{
    const QVariantMap source = atTop(key) ? QVariantMap{{key, detail.getMembershipByKeyName(key)}} : detail.expand();
    return std::max<qint64>(0, NSDictionaryExtension::intForKey(source, key));
}

void raise(BookLibNovelDetail &detail, const QString &key, qint64 by)
{
    QVariantMap *stored = detail.getMemberships();
    if (!stored)
        return;
    const qint64 now = count(detail, key);
    const qint64 next = by > 0 && now > std::numeric_limits<qint64>::max() - by ? std::numeric_limits<qint64>::max()
                                                                                : now + by;
    QVariantMap all = *stored;
    if (atTop(key)) {
        all.insert(key, next);
    } else {
        QVariantMap expand = detail.expand();
        expand.insert(key, next);
        all.insert(kExpand, expand);
    }
    detail.setMemberships(all);
}

} // namespace NovelDetailCounts
