#pragma once
// The registry of the plain-text books (".txt", any letter case) anywhere below the
// documents folder: one `LocalNovel` per file in the key-value table "my_local_novels",
// brought into line with the disk on every listing.
//
// Ids: a book is known by its path below the documents folder; a new book takes the next
// value of a counter kept in the store, so an id is never given twice and a new book never
// inherits an old one's position, bookmarks or chapters. A book that vanishes has its row
// and everything the reader kept under its book id purged. A file renamed or moved within
// the documents folder (the same file, found by its device, inode, size and
// modification time) keeps its id, and so its reading position; its name and path
// follow the file.
//
// Refreshes run one at a time under the registry's lock, and callers get copies.

#include "reader/engine/data/LocalNovel.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <memory>

class KeyValueService;
class MyNovel;

class LocalNovelService {
public:
    static const QString kTable;
    // Holds the id counter.
    static const QString kCounterTable;
    static QString defaultCoverUrl();

    static LocalNovelService &sharedInstance();

    // Refreshes, then answers a copy of the stored records in table order.
    QList<std::shared_ptr<LocalNovel>> localNovels();
    QList<MyNovel> localMyNovels();
    // Deletes the books' rows, files and reader data, then refreshes.
    void removeLocalNovel(const QList<std::shared_ptr<LocalNovel>> &novels);
    void removeALocalNovel(const LocalNovel &novel);
    // The book of id |novelId| (the reader passes its negative book id).
    std::shared_ptr<LocalNovel> getLocalNovel(qint64 novelId);
    void saveLocalNovel(const LocalNovel &novel);
    void refreshLocalNovel();

private:
    LocalNovelService();
    void refreshLocked();
    void purge(qint64 novelId);

    KeyValueService &m_keyValueService;
    QRecursiveMutex m_lock;
    QList<std::shared_ptr<LocalNovel>> m_novelList;
};
