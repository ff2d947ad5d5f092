#pragma once
// The tablet's directory of one novel: the service's volume dictionaries in its order,
// each with its chapter dictionaries, changed in place after each saved edit, and the
// copy kept of it. The copy belongs to the signed-in account: it lives in the account
// cache, which the end of a session empties, and is written only while the session it
// was read in is still the current one.

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace NovelDirectory {

enum class Update {
    Applied,   // the list changed
    Unchanged, // the entry has gone (or is another one now): nothing changed
    Reload,    // the saved entry came back without its server id: only the service knows it
};

// The volumes of a directory answer's "data".
QVariantList volumesOfAnswer(const QVariant &data);

// A new volume at the end: {volumeId, title, empty chapterList}.
Update addVolume(QVariantList &dirs, qint32 volumeId, const QString &title);
// The volume at `section` takes the name, when it is still the volume of that id.
Update renameVolume(QVariantList &dirs, int section, qint32 volumeId, const QString &title);
// A saved chapter: a new one (`row` below 0) goes at the end of the volume at `section`,
// a changed one replaces the entry at `row`. Either only while the entry there is still
// the chapter's (same volume, same chapter id).
Update putChapter(QVariantList &dirs, int section, int row, const QVariantMap &chapter);

// "MineNovelEditChapterDirsCacheKey_<novelId>".
QString cacheKey(qint32 novelId);
QVariantList readCache(qint32 novelId);
// Replaces the kept copy, unless the session `generation` (ApiHooks) has ended since.
void writeCache(qint32 novelId, const QVariantList &dirs, quint64 generation);

} // namespace NovelDirectory
