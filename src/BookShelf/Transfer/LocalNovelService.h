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
// Refreshes run one at a time under the registry's lock, and callers get copies. Between
// refreshes the registry keeps the records in memory: files an upload stores are
// registered on their own, and the transfer server reads the kept records, so that no
// request of its page waits for a scan of the folder. A kept record whose file is gone
// or is another file now (another inode, or one born after the book was recorded)
// leaves the kept records at the next read, by a look at that one path; the next refresh
// decides the fate of its row, and a file under its name is a new book with a new id. A
// book grown in place stays the same book.

#include "reader/engine/data/LocalNovel.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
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

    // The records as the last refresh and the registrations since left them, in table
    // order, without a scan (the process's first call refreshes), each with the size its
    // file has now; a record whose file is gone or replaced is left out, and out of the
    // kept records. Never waits for a refresh that runs meanwhile.
    QList<LocalNovel> registeredNovels();
    // Registers the files at |paths|, just stored in the documents folder, as new books in
    // one write, without a scan; a path whose registered file is still there, a path that
    // is not a regular ".txt" file or not below the documents folder is left out.
    void registerFiles(const QStringList &paths);

private:
    LocalNovelService();
    void refreshLocked();
    void purge(qint64 novelId);
    // The kept records whose files are still theirs; the others leave the kept records.
    QList<LocalNovel> presentNovels();

    KeyValueService &m_keyValueService;
    // Held by every refresh and registration.
    QRecursiveMutex m_lock;
    // Guards the kept records alone; written under m_lock too.
    QMutex m_listLock;
    QList<LocalNovel> m_novelList;
    // The file each kept record was registered with, by book id (none for rows written
    // before files were told apart).
    QHash<qint64, QString> m_fileIds;
    std::atomic_bool m_listed{false};
};
