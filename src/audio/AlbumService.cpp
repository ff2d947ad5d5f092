/*
 * Keeps the album pocket in key-value tables and passes visits and removals on to the service.
 * Lists arrive as raw maps, are written under the id found in each map and become records when
 * read back. Albums, pockets, volumes and chapters sit in tables without an account in their
 * names, while visits, durations and waiting removals have one table per account. The album list
 * is also held in memory under m_lock, so a method that changes the albums table empties that copy
 * afterwards. Removing albums queues rows, which doDeleteAlbumOnline sends one request at a time.
 */
#include "audio/AlbumService.h"

#include "BookShelf/ShelfMediaStore.h"
#include "account/AccountService.h"
#include "data/api/ApiLogger.h"
#include "data/api/ApiResponse.h"
#include "data/api/AudioApiManager.h"
#include "data/store/KeyValueService.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <mutex>

namespace {

// The account id fills %1, so account 42 has its visits in "album_visits_table_42". Changing a
// pattern would leave the rows already stored under the old name unread.
const QString kVisitsTable = QStringLiteral("album_visits_table_%1");
const QString kDurationTable = QStringLiteral("album_duration_table_%1");
const QString kRemovalsTable = QStringLiteral("album_pocket_removals_%1");
// Stored in a removal row beside the album's own fields. Album has no such member, so
// doDeleteAlbumOnline takes it from the raw map.
const QString kPocketIdKey = QStringLiteral("pocketId");

QString idText(qint64 id)
{
    return QString::number(id);
}

std::mutex g_downloadedLock;
// The provider is created on first use, so it can be installed whatever the order in which static
// objects are set up. Callers hold g_downloadedLock while they use the reference.
std::function<QSet<qint64>()> &downloadedProvider()
{
    static std::function<QSet<qint64>()> provider;
    return provider;
}

// A missing key or a value that is not a number gives 0, so such an object is written under the id
// "0".
qint64 idOf(const QVariant &object, const QString &key)
{
    return object.toMap().value(key).toLongLong();
}

// A read without a result counts as an empty table; callers cannot tell the two apart.
QList<KeyValueTableItem> rows(KeyValueService &store, const QString &table)
{
    return store.getAllItemsFromTable(table).value_or(QList<KeyValueTableItem>{});
}

// Every row of the table, built by the record's `build`.
template <class Record, class Build>
QList<Record> builtRows(KeyValueService &store, const QString &table, Build build)
{
    QList<Record> records;
    for (const KeyValueTableItem &item : rows(store, table))
        records << build(item.itemObject.toMap());
    return records;
}

// Objects and ids are matched by position, so one id is added for every object, even when it is 0.
void writeById(KeyValueService &store, const QVariantList &objects, const QString &key, const QString &table)
{
    if (objects.isEmpty())
        return;
    QStringList ids;
    for (const QVariant &object : objects)
        ids << idText(idOf(object, key));
    store.putObjects(objects, ids, table);
}

// The table holds these objects alone, each under its id.
void replaceById(KeyValueService &store, const QVariantList &objects, const QString &key, const QString &table)
{
    // Clearing comes first and does not depend on the new list, so saving an empty list leaves an
    // empty table.
    store.clearTable(table);
    writeById(store, objects, key, table);
}

} // namespace

const QString AlbumService::kPocketsTable = QStringLiteral("my_album_pockets");
const QString AlbumService::kAlbumsTable = QStringLiteral("my_albums");

QString AlbumService::volumeTable(qint64 albumId)
{
    return QStringLiteral("album_volume_table_") + idText(albumId);
}

QString AlbumService::audioTable(qint64 albumId)
{
    return QStringLiteral("album_audio_table_") + idText(albumId);
}

AlbumService &AlbumService::sharedInstance()
{
    static AlbumService service(KeyValueService::sharedInstance());
    // A static initialised by a lambda registers both clean-ups exactly once, on the first call.
    // The registered functions ask for the instance only when they run.
    static const bool joined = [] {
        // Runs before the account's records go, while the account being signed out is
        // still the current one, so its own tables are the ones emptied.
        AccountService::addSessionLossParticipant(AccountService::SessionLossStage::BeforeAccountRecords,
                                                  [] { AlbumService::sharedInstance().clearDataWhenLogout(); });
        AppServiceCore::addCacheCleaner(AppServiceCore::CacheStep::Albums,
                                        [] { AlbumService::sharedInstance().clearAlbumCache(); });
        return true;
    }();
    Q_UNUSED(joined);
    return service;
}

void AlbumService::installShelfHooks()
{
    ShelfMediaStore::Hooks hooks;
    // The raw maps are saved first; the search records are then built from the same maps, and an
    // empty pocket adds nothing to the search.
    hooks.savePocket = [](const QVariantList &albums, const Pocket &pocket) {
        AlbumService::sharedInstance().saveAlbums(albums, pocket);
        QList<AppServiceCore::SpotlightRecord> searchable;
        for (const QVariant &object : albums)
            searchable << spotlightRecord(Album::build(object.toMap()));
        if (!searchable.isEmpty())
            AppServiceCore::addAlbumToSpotlight(searchable);
    };
    // A null pointer tells the shelf that no pocket is stored.
    hooks.pocket = []() -> std::shared_ptr<Pocket> {
        const std::optional<Pocket> pocket = AlbumService::sharedInstance().albumPocket();
        return pocket ? std::make_shared<Pocket>(*pocket) : nullptr;
    };
    hooks.entries = [] { return AlbumService::sharedInstance().albumMyNovels(); };
    hooks.saveVisits = [](const QVariantList &visits) { AlbumService::sharedInstance().saveAlbumVisits(visits); };
    hooks.remove = [](const QList<MyNovel> &entries) {
        QList<Album> albums;
        for (const MyNovel &entry : entries) {
            // Entries that carry no album are skipped, so a mixed selection removes just its
            // albums.
            if (entry.album)
                albums << *entry.album;
        }
        AlbumService::sharedInstance().deletePocketAlbums(albums);
    };
    ShelfMediaStore::install(ShelfMediaStore::Kind::Albums, std::move(hooks));
}

AlbumService::AlbumService(KeyValueService &keyValueService) : m_keyValueService(keyValueService)
{
}

AlbumService::~AlbumService()
{
    // The removal callbacks capture `this`, so the subscription must end before the members go.
    m_deleteAlbumDispose.dispose();
}

void AlbumService::setDownloadedAlbumIds(std::function<QSet<qint64>()> provider)
{
    std::lock_guard lock(g_downloadedLock);
    downloadedProvider() = std::move(provider);
}

bool AlbumService::isDownloaded(qint64 albumId) const
{
    std::function<QSet<qint64>()> provider;
    {
        // Only the copy is made under the lock. The provider runs after it is released, so it may
        // take its own locks or install another provider without a deadlock.
        std::lock_guard lock(g_downloadedLock);
        provider = downloadedProvider();
    }
    return !provider || provider().contains(albumId);
}

// Takes m_lock itself, and QMutex is not recursive by default: calling this with the lock held
// would deadlock.
void AlbumService::emptyCache()
{
    QMutexLocker lock(&m_lock);
    m_allAlbums.clear();
}

// Replaces the stored pocket and albums as a whole: albums missing from the new list leave the
// table, while their volume and chapter tables stay.
void AlbumService::saveAlbums(const QVariantList &albums, const Pocket &pocket)
{
    m_keyValueService.clearTable(kPocketsTable);
    m_keyValueService.clearTable(kAlbumsTable);
    Pocket counted = pocket;
    // The count comes from the list being saved, not from the pocket: a pocket that says 5 but
    // arrives with 3 albums is stored with 3.
    counted.count = albums.size();
    m_keyValueService.putObject(PocketRecord::json(counted), idText(counted.pocketId), kPocketsTable);
    writeById(m_keyValueService, albums, QStringLiteral("albumId"), kAlbumsTable);
    emptyCache();
    // Removals that waited for a pocket id can go now.
    doDeleteAlbumOnline();
}

quint64 AlbumService::getAlbumCount()
{
    // Counts table rows directly, without building records or filling the in-memory list.
    return m_keyValueService.getCountFromTable(kAlbumsTable);
}

QList<Album> AlbumService::listAllAlbums()
{
    {
        // An empty list means "not read yet", so an empty pocket is read from the store on every
        // call.
        QMutexLocker lock(&m_lock);
        if (!m_allAlbums.isEmpty())
            return m_allAlbums;
    }
    QList<Album> albums;
    for (const KeyValueTableItem &item : rows(m_keyValueService, kAlbumsTable)) {
        Album album = Album::build(item.itemObject.toMap());
        // An album stored without a shelf date takes the time its row was created, so it still has
        // a date on the shelf.
        if (!album.listenTime.isValid())
            album.listenTime = item.createdTime;
        albums << album;
    }
    QMutexLocker lock(&m_lock);
    m_allAlbums = albums;
    return albums;
}

QList<Pocket> AlbumService::listAlbumPockets()
{
    return builtRows<Pocket>(m_keyValueService, kPocketsTable, &PocketRecord::build);
}

// The first stored row is the pocket in use; no row means the pocket list has not been saved yet
// or was cleared at logout.
std::optional<Pocket> AlbumService::albumPocket()
{
    const QList<Pocket> pockets = listAlbumPockets();
    if (pockets.isEmpty())
        return std::nullopt;
    return pockets.first();
}

QList<MyNovel> AlbumService::albumMyNovels()
{
    QList<MyNovel> entries;
    // Each entry gets its own copy of the album, so changing an entry does not reach the in-memory
    // list.
    for (const Album &album : listAllAlbums())
        entries << MyNovel::withAlbum(std::make_shared<Album>(album));
    return entries;
}

AppServiceCore::SpotlightRecord AlbumService::spotlightRecord(const Album &album)
{
    AppServiceCore::SpotlightRecord record;
    record.kind = QStringLiteral("album");
    record.id = album.albumId;
    record.title = album.name;
    record.intro = album.intro;
    return record;
}

void AlbumService::saveAlbumVolumes(qint64 albumId, const QVariantList &volumes)
{
    // The new list replaces the old one, so volumes that are no longer in it disappear from the
    // album's table.
    replaceById(m_keyValueService, volumes, QStringLiteral("volumeId"), volumeTable(albumId));
}

QList<AlbumVolume> AlbumService::albumVolumes(qint64 albumId)
{
    return builtRows<AlbumVolume>(m_keyValueService, volumeTable(albumId), &AlbumVolume::build);
}

void AlbumService::saveAlbumAudios(qint64 albumId, const QVariantList &audios)
{
    replaceById(m_keyValueService, audios, QStringLiteral("chapterId"), audioTable(albumId));
}

QList<Audio> AlbumService::albumAudios(qint64 albumId)
{
    return builtRows<Audio>(m_keyValueService, audioTable(albumId), &Audio::build);
}

QString AlbumService::albumVisitsKey() const
{
    return kVisitsTable.arg(AccountService::currentAccountId());
}

QString AlbumService::albumDurationKey() const
{
    return kDurationTable.arg(AccountService::currentAccountId());
}

QString AlbumService::removalsTable() const
{
    return kRemovalsTable.arg(AccountService::currentAccountId());
}

void AlbumService::saveAlbumVisits(const QVariantList &visits)
{
    // Nothing is cleared here, so visits to albums outside this list stay in the account's table.
    writeById(m_keyValueService, visits, QStringLiteral("albumId"), albumVisitsKey());
}

std::optional<AlbumVisits> AlbumService::albumVisitsWithId(qint64 albumId)
{
    const QVariant object = m_keyValueService.getObjectById(idText(albumId), albumVisitsKey());
    // A missing row, or one that does not hold a map, counts as no visit.
    if (object.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return AlbumVisits::build(object.toMap());
}

// Starts from the stored visit when there is one, so only the chapter and the time change. A first
// visit has to fill in the album and account ids itself.
void AlbumService::writeVisit(qint64 chapterId, qint64 albumId)
{
    AlbumVisits visits;
    if (const auto stored = albumVisitsWithId(albumId)) {
        visits = *stored;
    } else {
        visits.albumId = albumId;
        visits.accountId = AccountService::currentAccountId();
    }
    visits.chapterId = chapterId;
    visits.lastVisitTime = QDateTime::currentDateTime();
    m_keyValueService.putObject(visits.json(), idText(albumId), albumVisitsKey());
}

void AlbumService::visitAudio(qint64 chapterId, qint64 albumId)
{
    // The local visit is written before the report, so the listening place is kept even when the
    // report is skipped or fails.
    writeVisit(chapterId, albumId);
    sendbackVisitChapter(chapterId, albumId);
}

void AlbumService::sendbackVisitChapter(qint64 chapterId, qint64 albumId)
{
    // A report skipped while offline is not queued; only the local visit remembers the chapter.
    if (AppServiceCore::isNetworkUnReachable())
        return;
    AudioApiManager::saveAlbum(albumId, chapterId)
        .subscribe([](const ApiResponse &) { Log::info(QStringLiteral("---->>> ok: send back.....")); },
                   [](const platform::reactive::Error &error) {
                       Log::info(QStringLiteral("--->>>ERRO: %1").arg(error.localizedDescription()));
                   });
}

void AlbumService::saveAlbumVisistChapter(qint64 albumId, qint64 chapterId, double)
{
    writeVisit(chapterId, albumId);
    AudioApiManager::saveAlbum(albumId, chapterId)
        .subscribe(
            [](const ApiResponse &response) {
                // The answer passes through redactedText before it is logged; keep that step when
                // changing the message.
                Log::info(QStringLiteral("saveAlbumVisistChapter:%1").arg(ApiLogger::redactedText(response)));
            },
            [](const platform::reactive::Error &error) {
                // The service's own message is preferred when the error carries an answer;
                // otherwise the error's description is logged.
                const auto response = NSErrorApiResponse::apiResponse(error);
                Log::info(QStringLiteral("Error:%1").arg(response ? response.value().msg : error.localizedDescription()));
            });
}

void AlbumService::saveDuration(qint64 seconds, qint64 chapterId)
{
    // The key is the chapter id alone, so each chapter has one value per account, whichever album
    // it was played from.
    m_keyValueService.putNumber(seconds, idText(chapterId), albumDurationKey());
}

qint64 AlbumService::getDurationForAudio(qint64 chapterId)
{
    return m_keyValueService.getNumberById(idText(chapterId), albumDurationKey()).toLongLong();
}

// Touches only the two tables named after this album. The album's row in the pocket and its files
// are handled by the callers.
void AlbumService::clearAlbumData(qint64 albumId)
{
    m_keyValueService.clearTable(audioTable(albumId));
    m_keyValueService.clearTable(volumeTable(albumId));
}

// Removes the albums locally at once and queues their removal for the service, so the shelf does
// not wait for the network. Downloaded albums leave the pocket but keep their tables and files.
void AlbumService::deletePocketAlbums(const QList<Album> &albums)
{
    if (albums.isEmpty())
        return;
    const std::optional<Pocket> pocket = albumPocket();
    QVariantList waiting;
    QStringList waitingIds;
    for (const Album &album : albums) {
        m_keyValueService.deleteObjectById(idText(album.albumId), kAlbumsTable);
        if (!isDownloaded(album.albumId)) {
            clearAlbumData(album.albumId);
            clearAlbumAudioFiles(album);
        }
        QVariantMap row = album.json();
        // The pocket id is stored with the removal because the pocket may be replaced before it is
        // sent. A 0 means it was unknown, and doDeleteAlbumOnline looks it up later.
        row.insert(kPocketIdKey, pocket ? pocket->pocketId : 0);
        waiting << row;
        waitingIds << idText(album.albumId);
    }
    // The memory copy still lists the deleted albums; without this listAllAlbums would keep
    // returning them.
    emptyCache();
    m_keyValueService.putObjects(waiting, waitingIds, removalsTable());
    doDeleteAlbumOnline();
}

QList<Album> AlbumService::waitingDeleteOnlineAlbums()
{
    return builtRows<Album>(m_keyValueService, removalsTable(), &Album::build);
}

bool AlbumService::isRemovalInFlight() const
{
    QMutexLocker lock(&m_lock);
    return m_removalInFlight;
}

// Sends one waiting removal, and each accepted answer calls this method again, so the queue drains
// until it is empty, no pocket is known or a request fails.
void AlbumService::doDeleteAlbumOnline()
{
    // The name is fixed before the request starts. If the account changes before the answer comes,
    // the row is still deleted from the table it was read from.
    const QString table = removalsTable();
    const QList<KeyValueTableItem> waiting = rows(m_keyValueService, table);
    if (waiting.isEmpty())
        return;
    const QVariantMap row = waiting.last().itemObject.toMap();
    const qint64 albumId = row.value(QStringLiteral("albumId")).toLongLong();
    qint64 pocketId = row.value(kPocketIdKey).toLongLong();
    if (pocketId == 0) {
        const std::optional<Pocket> pocket = albumPocket();
        pocketId = pocket ? pocket->pocketId : 0;
    }
    // Without a pocket the request could only fail; it waits for the pocket list.
    if (pocketId == 0)
        return;
    {
        // The flag is tested and set under one lock, so two callers cannot both start a request.
        QMutexLocker lock(&m_lock);
        if (m_removalInFlight)
            return;
        m_removalInFlight = true;
    }
    m_deleteAlbumDispose = AudioApiManager::deleteAlbum(albumId, pocketId)
                               .subscribe(
                                   [this, table, albumId](const ApiResponse &response) {
                                       // Delivered is not removed: a 200 may still refuse it in
                                       // its envelope, and the album then waits like any failure.
                                       if (!response.accepted(AnswerRule::EnvelopeElseHttpStatus)) {
                                           Log::error(QStringLiteral("------ Error %1").arg(response.msg));
                                           QMutexLocker lock(&m_lock);
                                           // The row stays and nothing is sent from here; lowering
                                           // the flag lets a later call try again.
                                           m_removalInFlight = false;
                                           return;
                                       }
                                       // The row goes before the flag is lowered, otherwise
                                       // another caller could pick the same removal again. The
                                       // lock is released before the next call, which takes it
                                       // itself.
                                       m_keyValueService.deleteObjectById(idText(albumId), table);
                                       {
                                           QMutexLocker lock(&m_lock);
                                           m_removalInFlight = false;
                                       }
                                       // Another account may have signed in meanwhile: its own list goes next.
                                       doDeleteAlbumOnline();
                                   },
                                   [this](const platform::reactive::Error &error) {
                                       Log::error(QStringLiteral("------ Error %1").arg(error.localizedDescription()));
                                       QMutexLocker lock(&m_lock);
                                       m_removalInFlight = false;
                                   });
}

void AlbumService::deleteDownloadAlbums(const QList<Album> &albums)
{
    // Does not ask isDownloaded, since these downloads are meant to go. The albums stay in the
    // pocket and no removal is queued.
    for (const Album &album : albums) {
        clearAlbumData(album.albumId);
        clearAlbumAudioFiles(album);
    }
}

void AlbumService::clearAlbumCache()
{
    for (const Album &album : listAllAlbums()) {
        // Downloads are kept; what goes is the chapter and volume lists and the files of the other
        // albums in the pocket.
        if (isDownloaded(album.albumId))
            continue;
        clearAlbumData(album.albumId);
        clearAlbumAudioFiles(album);
    }
}

void AlbumService::clearDataWhenLogout()
{
    // The visits table is named after the account: its id is read before anything goes.
    const QString visits = albumVisitsKey();
    // Must run before the albums table is cleared, because it finds the albums to clean through
    // listAllAlbums. Downloaded albums keep their tables and files.
    clearAlbumCache();
    m_keyValueService.clearTable(kAlbumsTable);
    m_keyValueService.clearTable(kPocketsTable);
    m_keyValueService.clearTable(visits);
    // Comes last because clearAlbumCache may have filled the in-memory list again through
    // listAllAlbums.
    emptyCache();
}

void AlbumService::clearAlbumAudioFiles(const Album &album)
{
    // The path is worked out here and captured by value, so the background task needs neither the
    // album nor this service.
    const QString folder = AlbumFiles::albumFolder(album.albumId);
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Background, [folder] {
        Log::info(QStringLiteral("----------------  清理音频呀呀呀：%1").arg(folder));
        bool failed = false;
        // Lists only the top level; hidden and system entries are included because rmdir below
        // needs an empty folder.
        QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        while (entries.hasNext()) {
            const QString path = entries.next();
            const QFileInfo info(path);
            // A link to a folder is removed as a link, so its target's contents stay. Once one
            // entry has failed, the && skips deletion of the rest.
            const bool removed = !failed
                                 && (info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path));
            if (!removed) {
                // After a first failure the rest is reported as failed too.
                failed = true;
                Log::info(QStringLiteral("----------------  清理音频失败：%1").arg(path));
                Log::info(QStringLiteral("---------- ERROR:%1").arg(QStringLiteral("could not remove")));
            }
        }
        // rmdir removes only an empty folder, so a file written there in the meantime keeps the
        // folder in place.
        if (!failed)
            QDir().rmdir(folder);
    });
}
