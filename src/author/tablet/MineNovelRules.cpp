/*
 * Works on plain lists and dictionaries and keeps no state besides the account cache. A saved edit
 * passes through in steps: coverEdit() turns an upload's answer into an edit, listWithEdit() finds
 * the row by id, and appliedEdit() merges the two. The caller then stores the result with
 * writeList().
 */
#include "author/tablet/MineNovelRules.h"

#include "data/api/ApiHooks.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "foundation/values/NSDateExtension.h"
#include "foundation/values/NSStringExtension.h"
#include "library/records/BookLibNovel.h"

namespace MineNovelRules {

QString listKey(qint64 accountId)
{
    return QStringLiteral("MineNovelViewCacheKey_%1").arg(accountId);
}

QVariantList readList(qint64 accountId)
{
    return QKCache::accountCache().objectForKey(listKey(accountId)).toList();
}

void writeList(qint64 accountId, const QVariantList &rows, quint64 generation)
{
    // Ties the write to the session, so rows fetched before a sign-out do not land in the cache
    // afterwards.
    ApiHooks::whileSessionIs(generation, [&] {
        ObjectDiskCache &cache = QKCache::accountCache();
        cache.removeObjectForKey(listKey(accountId));
        cache.setObject(rows, listKey(accountId), kListLifetimeSeconds);
    });
}

QVariantMap appliedEdit(const QVariantMap &novel, const QVariantMap &edit, const QDateTime &now)
{
    const BookLibNovelDetail posted(edit);
    BookLibNovelDetail record(novel);
    if (!posted.novelCover().isEmpty())
        record.setNovelCover(posted.novelCover());
    record.setLastUpdateTime(NSDateExtension::stringWithDefault(now, QString()));
    // A cover edit carries only an id and an address. Without this check its absent fields would
    // overwrite the stored flags and introduction.
    if (posted.authorId() > 0) {
        record.setIsFinish(posted.isFinish());
        record.setAllowDown(posted.allowDown());
        record.setIntro(posted.intro());
    }
    const QVariantMap *dictionary = record.getMemberships();
    return dictionary ? *dictionary : QVariantMap();
}

std::optional<QVariantList> listWithEdit(const QVariantList &rows, const QVariantMap &edit, const QDateTime &now)
{
    const qint32 novelId = BookLibNovelDetail(edit).novelId();
    // Only the first matching row changes, and in a copy, so the caller's list stays as it was.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (BookLibNovel(rows.at(i)).novelId() != novelId)
            continue;
        QVariantList changed = rows;
        changed[i] = appliedEdit(rows.at(i).toMap(), edit, now);
        return changed;
    }
    return std::nullopt;
}

QString introProblem(const QString &text)
{
    const QString trimmed = NSStringExtension::trim(text);
    if (trimmed.isEmpty())
        return QStringLiteral("请输入内容，内容不能为空！");
    // Exactly 200 units pass; a character outside the basic plane counts as two, so 100 of those
    // fill the limit.
    if (trimmed.size() > kIntroMaxLength)
        return QStringLiteral("内容最长200个汉字！");
    return {};
}

QString updateText(const QVariant &lastUpdateTime)
{
    const QString time = lastUpdateTime.toString();
    if (time.size() < 10)
        return {};
    return QStringLiteral("更新时间:%1").arg(time.left(10));
}

std::optional<QVariantMap> coverEdit(const QVariant &data)
{
    // Data that is no dictionary becomes an empty map and fails below. The id may be a number or
    // numeric text, but the cover must really be a string.
    const QVariantMap map = data.toMap();
    const QVariant nid = map.value(QStringLiteral("nid"));
    const QVariant cover = map.value(QStringLiteral("cover"));
    bool numeric = false;
    const qint64 novelId = nid.toLongLong(&numeric);
    if (!numeric || novelId <= 0 || cover.typeId() != QMetaType::QString || cover.toString().trimmed().isEmpty())
        return std::nullopt;
    return QVariantMap{{QStringLiteral("novelId"), novelId}, {QStringLiteral("novelCover"), cover.toString()}};
}

} // namespace MineNovelRules
