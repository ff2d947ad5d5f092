#include "BookShelf/Transfer/LocalNovelService.h"

#include "BookShelf/BookcaseService.h"
#include "BookShelf/ShelfRecords.h"
#include "data/store/DBService.h"
#include "data/store/KeyValueService.h"
#include "data/store/SandboxDirInfo.h"
#include "reader/engine/data/NovelService.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace {

const QString kCounterId = QStringLiteral("lastNovelId");
// The row member that names the file on its disk; kept beside the record's own fields.
const QString kFileIdKey = QStringLiteral("fileId");
// The first book ever gets 2.
constexpr qint64 kFirstId = 2;

struct Scanned {
    LocalNovel novel;
    QString relativePath;
    QString fileId;
};

struct Stored {
    LocalNovel novel;
    QString relativePath;
    QString fileId;
};

// Device and inode name the file; size and modification time tell it from a new file
// that was given a freed inode. A rename or move keeps all four.
QString fileIdOf(const struct stat &info)
{
    return QStringLiteral("%1:%2:%3:%4.%5")
        .arg(quint64(info.st_dev))
        .arg(quint64(info.st_ino))
        .arg(qint64(info.st_size))
        .arg(qint64(info.st_mtim.tv_sec))
        .arg(qint64(info.st_mtim.tv_nsec));
}

// The record of a new book at |path|, a ".txt" file below |documents|; |info| is its
// lstat when |statted|.
Scanned scannedFile(const QString &documents, const QString &path, const QString &name, const struct stat &info, bool statted)
{
    Scanned book;
    book.novel.name = name;
    book.novel.path = path;
    book.novel.bytes = statted ? qint64(info.st_size) : 0;
    book.novel.size = SandboxDirInfo::stringForFileSize(quint64(book.novel.bytes));
    book.novel.createTime = QDateTime::currentDateTime();
    book.novel.updateTime = QDateTime::currentDateTime();
    book.novel.cover = LocalNovelService::defaultCoverUrl();
    book.relativePath = path.mid(documents.size() + 1);
    book.fileId = statted ? fileIdOf(info) : QString();
    return book;
}

// Whether |current| (the file id of what lies at |path| now) is the file recorded as
// |recorded|: the same device and inode, and unchanged or born no later than its recorded
// modification, as a book edited or grown in place is; a new file that took a freed inode
// is born later. Any file counts for a row written before files were told apart.
bool isRecordedFile(const QString &path, const QString &current, const QString &recorded)
{
    if (recorded.isEmpty() || current == recorded)
        return true;
    const QStringList now = current.split(QLatin1Char(':'));
    const QStringList then = recorded.split(QLatin1Char(':'));
    if (now.size() != 4 || then.size() != 4 || now[0] != then[0] || now[1] != then[1])
        return false;
    const QStringList modified = then[3].split(QLatin1Char('.'));
    struct statx born {};
    if (modified.size() != 2
        || ::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &born) != 0
        || !(born.stx_mask & STATX_BTIME))
        return false;
    const qint64 seconds = modified[0].toLongLong();
    return qint64(born.stx_btime.tv_sec) < seconds
           || (qint64(born.stx_btime.tv_sec) == seconds && qint64(born.stx_btime.tv_nsec) <= modified[1].toLongLong());
}

// The size of what |path| holds now when it still holds the file a record was registered
// with; nullopt otherwise.
std::optional<qint64> sizeOfRecordedFile(const QString &path, const QString &fileId)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !isRecordedFile(path, fileIdOf(info), fileId))
        return std::nullopt;
    return qint64(info.st_size);
}

bool isTextName(const QString &path)
{
    return path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

void scanFolder(const QString &documents, const QString &folder, QList<Scanned> &found)
{
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                       QDir::Name);
    for (const QString &entry : entries) {
        const QString path = folder + QLatin1Char('/') + entry;
        struct stat info {};
        const bool statted = ::lstat(QFile::encodeName(path).constData(), &info) == 0;
        if (statted && S_ISDIR(info.st_mode)) {
            scanFolder(documents, path, found); // links to folders are not followed
            continue;
        }
        if (isTextName(path))
            found << scannedFile(documents, path, entry, info, statted);
    }
}

// Gives the new books the ids after the highest of the stored counter and |highestId|
// and stores them in one transaction (hundreds arrive from one upload). The counter
// first: a crash between the two never hands an id out again. Answers the records.
QList<LocalNovel> storeNewBooks(KeyValueService &store, const QList<Scanned> &books, qint64 highestId)
{
    if (books.isEmpty())
        return {};
    qint64 last = std::max(
        {store.getNumberById(kCounterId, LocalNovelService::kCounterTable).toLongLong(), highestId, kFirstId - 1});
    QList<LocalNovel> stored;
    QVariantList rows;
    QStringList ids;
    for (const Scanned &scanned : books) {
        LocalNovel book = scanned.novel;
        book.novelId = ++last;
        QVariantMap row = LocalNovelRecord::json(book);
        if (!scanned.fileId.isEmpty())
            row.insert(kFileIdKey, scanned.fileId);
        rows << row;
        ids << QString::number(book.novelId);
        stored << book;
    }
    store.putNumber(last, kCounterId, LocalNovelService::kCounterTable);
    store.putObjects(rows, ids, LocalNovelService::kTable);
    return stored;
}

// The path below the documents folder; a record written under another documents path
// (the folder itself moved) is matched from its last "/Documents/" on.
QString relativePathOf(const QString &path, const QString &documents)
{
    if (path.startsWith(documents + QLatin1Char('/')))
        return path.mid(documents.size() + 1);
    const qsizetype at = path.lastIndexOf(QLatin1String("/Documents/"));
    return at >= 0 ? path.mid(at + 11) : path;
}

} // namespace

const QString LocalNovelService::kTable = QStringLiteral("my_local_novels");
const QString LocalNovelService::kCounterTable = QStringLiteral("my_local_novels_counter");

QString LocalNovelService::defaultCoverUrl()
{
    return QStringLiteral("http://cover.lintrove.com/NovelCover/Big/default.jpg");
}

LocalNovelService &LocalNovelService::sharedInstance()
{
    static LocalNovelService service;
    return service;
}

LocalNovelService::LocalNovelService() : m_keyValueService(KeyValueService::sharedInstance())
{
}

QList<std::shared_ptr<LocalNovel>> LocalNovelService::localNovels()
{
    QMutexLocker lock(&m_lock);
    refreshLocked();
    QList<std::shared_ptr<LocalNovel>> copies;
    for (const LocalNovel &novel : std::as_const(m_novelList))
        copies << std::make_shared<LocalNovel>(novel);
    return copies;
}

QList<LocalNovel> LocalNovelService::registeredNovels()
{
    if (!m_listed) {
        QMutexLocker lock(&m_lock);
        if (!m_listed)
            refreshLocked();
    }
    return presentNovels();
}

QList<LocalNovel> LocalNovelService::presentNovels()
{
    QList<LocalNovel> kept;
    QHash<qint64, QString> fileIds;
    {
        QMutexLocker lock(&m_listLock);
        kept = m_novelList;
        fileIds = m_fileIds;
    }
    // One look at each kept path, outside the lock: the list has at most a few hundred.
    QList<LocalNovel> present;
    QSet<qint64> stale;
    for (const LocalNovel &novel : std::as_const(kept)) {
        const std::optional<qint64> bytes = sizeOfRecordedFile(novel.path, fileIds.value(novel.novelId));
        if (!bytes) {
            stale.insert(novel.novelId);
            continue;
        }
        // A book grown or cut in place is listed at the size it has now.
        present << novel;
        present.last().bytes = *bytes;
        present.last().size = SandboxDirInfo::stringForFileSize(quint64(*bytes));
    }
    if (!stale.isEmpty()) {
        QMutexLocker lock(&m_listLock);
        m_novelList.removeIf([&stale](const LocalNovel &novel) { return stale.contains(novel.novelId); });
    }
    return present;
}

void LocalNovelService::registerFiles(const QStringList &paths)
{
    QMutexLocker lock(&m_lock);
    if (!m_listed) {
        refreshLocked(); // the first scan finds them
        return;
    }
    const QString documents = QDir::cleanPath(SandboxDirInfo::docPath());
    QSet<QString> known;
    qint64 highestId = 0;
    // A file stored under the name of a book whose file went is a new book.
    for (const LocalNovel &novel : presentNovels())
        known.insert(novel.path);
    {
        QMutexLocker listLock(&m_listLock);
        for (const LocalNovel &novel : std::as_const(m_novelList))
            highestId = std::max(highestId, novel.novelId);
    }
    QList<Scanned> added;
    for (const QString &given : paths) {
        const QString path = QDir::cleanPath(given);
        struct stat info {};
        if (!path.startsWith(documents + QLatin1Char('/')) || !isTextName(path) || known.contains(path)
            || ::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        known.insert(path);
        added << scannedFile(documents, path, QFileInfo(path).fileName(), info, true);
    }
    const QList<LocalNovel> stored = storeNewBooks(m_keyValueService, added, highestId);
    QMutexLocker listLock(&m_listLock);
    for (qsizetype i = 0; i < stored.size(); ++i)
        m_fileIds.insert(stored[i].novelId, added[i].fileId);
    m_novelList << stored;
}

QList<MyNovel> LocalNovelService::localMyNovels()
{
    QList<MyNovel> entries;
    for (const auto &novel : localNovels())
        entries << MyNovel::withLocalNovel(novel);
    return entries;
}

void LocalNovelService::removeLocalNovel(const QList<std::shared_ptr<LocalNovel>> &novels)
{
    QMutexLocker lock(&m_lock);
    for (const auto &novel : novels) {
        if (!novel)
            continue;
        purge(novel->novelId);
        const QFileInfo file(novel->path);
        if (file.exists() && !file.isDir())
            QFile::remove(novel->path);
    }
    refreshLocked();
}

void LocalNovelService::removeALocalNovel(const LocalNovel &novel)
{
    removeLocalNovel({std::make_shared<LocalNovel>(novel)});
}

std::shared_ptr<LocalNovel> LocalNovelService::getLocalNovel(qint64 novelId)
{
    const QVariant row = m_keyValueService.getObjectById(QString::number(qAbs(novelId)), kTable);
    if (row.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return std::make_shared<LocalNovel>(LocalNovelRecord::build(row.toMap()));
}

void LocalNovelService::saveLocalNovel(const LocalNovel &novel)
{
    QVariantMap row = m_keyValueService.getObjectById(QString::number(novel.novelId), kTable).toMap();
    const QVariant fileId = row.value(kFileIdKey);
    row = LocalNovelRecord::json(novel);
    if (fileId.isValid())
        row.insert(kFileIdKey, fileId);
    m_keyValueService.putObject(row, QString::number(novel.novelId), kTable);
}

void LocalNovelService::refreshLocalNovel()
{
    QMutexLocker lock(&m_lock);
    refreshLocked();
}

void LocalNovelService::purge(qint64 novelId)
{
    m_keyValueService.deleteObjectById(QString::number(novelId), kTable);
    // The reader keeps a local book under the negative id.
    const qint64 bookId = -novelId;
    NovelService::clearCacheNovelDataByNovelId(bookId);
    DBService &db = DBService::sharedDefaultInstance();
    for (const char *table : {"Bookmark", "ReadingRecord"})
        db.exeUpdate(QStringLiteral(" delete from %1 where bookId = ? ").arg(QLatin1String(table)), {bookId});
    KeyValueService::sharedDefaultInstance().deleteObjectById(QString::number(bookId), BookcaseService::kNovelViewsTable);
}

void LocalNovelService::refreshLocked()
{
    const QString documents = QDir::cleanPath(SandboxDirInfo::docPath());
    QList<Scanned> scanned;
    scanFolder(documents, documents, scanned);

    QList<Stored> stored;
    for (const KeyValueTableItem &item : m_keyValueService.getAllItemsFromTable(kTable).value_or(QList<KeyValueTableItem>{})) {
        const QVariantMap row = item.itemObject.toMap();
        Stored book{LocalNovelRecord::build(row), {}, row.value(kFileIdKey).toString()};
        book.relativePath = relativePathOf(book.novel.path, documents);
        stored << book;
    }

    QHash<QString, qsizetype> scannedByPath;
    QHash<QString, qsizetype> scannedByFile;
    for (qsizetype i = 0; i < scanned.size(); ++i) {
        scannedByPath.insert(scanned[i].relativePath, i);
        if (!scanned[i].fileId.isEmpty())
            scannedByFile.insert(scanned[i].fileId, i);
    }
    QSet<qsizetype> claimed;
    QList<Stored> gone;
    for (const Stored &book : std::as_const(stored)) {
        const auto at = scannedByPath.constFind(book.relativePath);
        // Another file under the book's name is a new book; the book itself may lie elsewhere.
        const bool sameFile = at != scannedByPath.cend()
                              && (scanned[*at].fileId.isEmpty()
                                  || isRecordedFile(scanned[*at].novel.path, scanned[*at].fileId, book.fileId));
        if (sameFile && !claimed.contains(*at)) {
            claimed.insert(*at);
            if (book.novel.path != scanned[*at].novel.path) { // the documents folder itself moved
                LocalNovel moved = book.novel;
                moved.path = scanned[*at].novel.path;
                saveLocalNovel(moved);
            }
        } else {
            gone << book;
        }
    }
    // A vanished book whose file now lies under another name or folder keeps its id.
    for (const Stored &book : std::as_const(gone)) {
        const auto at = book.fileId.isEmpty() ? scannedByFile.cend() : scannedByFile.constFind(book.fileId);
        if (at != scannedByFile.cend() && !claimed.contains(*at)) {
            claimed.insert(*at);
            LocalNovel moved = book.novel;
            moved.name = scanned[*at].novel.name;
            moved.path = scanned[*at].novel.path;
            saveLocalNovel(moved);
            continue;
        }
        purge(book.novel.novelId);
    }

    qint64 highestId = 0;
    for (const Stored &book : std::as_const(stored))
        highestId = std::max(highestId, book.novel.novelId);
    QList<Scanned> added;
    for (qsizetype i = 0; i < scanned.size(); ++i) {
        if (!claimed.contains(i))
            added << scanned[i];
    }
    storeNewBooks(m_keyValueService, added, highestId);

    QList<LocalNovel> novels;
    QHash<qint64, QString> fileIds;
    for (const KeyValueTableItem &item : m_keyValueService.getAllItemsFromTable(kTable).value_or(QList<KeyValueTableItem>{})) {
        const QVariantMap row = item.itemObject.toMap();
        novels << LocalNovelRecord::build(row);
        fileIds.insert(novels.last().novelId, row.value(kFileIdKey).toString());
    }
    QMutexLocker listLock(&m_listLock);
    m_novelList = std::move(novels);
    m_fileIds = std::move(fileIds);
    m_listed = true;
}
