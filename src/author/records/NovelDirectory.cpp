#include "author/records/NovelDirectory.h"

#include "author/records/NovelChapter.h"
#include "author/records/NovelDirs.h"
#include "data/api/ApiHooks.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

namespace NovelDirectory {

namespace {

bool inRange(const QVariantList &list, int index)
{
    return index >= 0 && index < list.size();
}

} // namespace

QVariantList volumesOfAnswer(const QVariant &data)
{
    return data.toMap().value(QStringLiteral("volumeList")).toList();
}

Update addVolume(QVariantList &dirs, qint32 volumeId, const QString &title)
{
    // A volume without its id would take chapters for volume 0.
    if (volumeId < 1)
        return Update::Reload;
    dirs.append(
        QVariantMap{{NovelDirs::kVolumeId, volumeId}, {NovelDirs::kTitle, title}, {NovelDirs::kChapterList, QVariantList()}});
    return Update::Applied;
}

Update renameVolume(QVariantList &dirs, int section, qint32 volumeId, const QString &title)
{
    if (!inRange(dirs, section))
        return Update::Unchanged;
    NovelDirs volume(dirs.at(section).toMap());
    if (volume.volumeId() != volumeId)
        return Update::Unchanged;
    volume.setTitle(title);
    dirs[section] = volume.values();
    return Update::Applied;
}

Update putChapter(QVariantList &dirs, int section, int row, const QVariantMap &chapter)
{
    const NovelChapter saved(chapter);
    if (!inRange(dirs, section))
        return Update::Unchanged;
    NovelDirs volume(dirs.at(section).toMap());
    if (saved.volumeId() >= 1 && volume.volumeId() != saved.volumeId())
        return Update::Unchanged;
    QVariantList chapters = volume.chapterList().toList();
    if (row < 0) {
        // Opened again, a chapter without its id would be created a second time.
        if (saved.chapId() < 1)
            return Update::Reload;
        chapters.append(chapter);
    } else {
        if (!inRange(chapters, row) || NovelChapter(chapters.at(row).toMap()).chapId() != saved.chapId())
            return Update::Unchanged;
        chapters[row] = chapter;
    }
    volume.dictionary().insert(NovelDirs::kChapterList, chapters);
    dirs[section] = volume.values();
    return Update::Applied;
}

QString cacheKey(qint32 novelId)
{
    return QStringLiteral("MineNovelEditChapterDirsCacheKey_%1").arg(novelId);
}

QVariantList readCache(qint32 novelId)
{
    return QKCache::accountCache().objectForKey(cacheKey(novelId)).toList();
}

void writeCache(qint32 novelId, const QVariantList &dirs, quint64 generation)
{
    ApiHooks::whileSessionIs(generation, [&] {
        ObjectDiskCache &cache = QKCache::accountCache();
        cache.removeObjectForKey(cacheKey(novelId));
        cache.setObject(dirs, cacheKey(novelId));
    });
}

} // namespace NovelDirectory
