/*
 * Keeps the download history in a key-value store, one row per item under its decimal id, and
 * turns the rows back into records for listing. A novel may be written twice: first from local
 * data, then from the service's answer, which arrives in httpClient from the client that
 * addNovelId created. Deleting albums or comics drops rows and queued tasks first and the files
 * last; for albums it also asks two hooks, guarded by one mutex, about playback. cacheAll walks
 * the three lists and hands what it finds to the download managers.
 */
#include "download/DownloadHistoryService.h"

#include "BookShelf/BookcaseService.h"
#include "BookShelf/ShelfRecords.h"
#include "audio/AlbumRecords.h"
#include "audio/AlbumService.h"
#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/store/ComicsService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"
#include "data/store/KeyValueService.h"
#include "download/ComicImageDownload.h"
#include "download/QKDownloadAudioManager.h"
#include "download/QKDownloadComicManager.h"
#include "download/QKDownloadNovelTask.h"
#include "platform/Dispatch.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelService.h"

#include <QDateTime>
#include <QMutex>

#include <algorithm>

// The names lead to rows already on the device, so changing one leaves its old rows unread. They
// are built during static initialisation, so no static initialiser in another source file may call
// sharedInstance: the constructor could see names that do not exist yet.
const QString DownloadHistoryService::kNovelTable = QStringLiteral("my_download_history");
const QString DownloadHistoryService::kAlbumTable = QStringLiteral("my_download_album_history");
const QString DownloadHistoryService::kComicTable = QStringLiteral("my_download_comic_history");

namespace {

// One mutex guards both hooks below, so that a reader gets a provider and a stopper that were
// installed together.
QMutex &hookMutex()
{
    static QMutex mutex;
    return mutex;
}

// An empty function means that no player was installed, which deletion reads as nothing playing.
std::function<std::optional<qint64>()> &playingAlbumId()
{
    static std::function<std::optional<qint64>()> provider;
    return provider;
}

// When this is empty, playback cannot be ended, and deletion keeps the playing album.
std::function<void()> &playbackStopper()
{
    static std::function<void()> stop;
    return stop;
}

// Builds one record per row and reverses the order by prepending: rows A, B, C come out as C, B,
// A. The result is newest first only as long as the store returns its oldest row first. When the
// store returns no list the result is empty. The call inside decltype only names the record type
// and is not executed.
template <typename Build>
auto newestFirst(KeyValueService &store, const QString &table, Build build)
{
    using Record = decltype(build(KeyValueTableItem{}));
    QList<Record> records;
    for (const KeyValueTableItem &row : store.getAllItemsFromTable(table).value_or(QList<KeyValueTableItem>{}))
        records.prepend(build(row));
    return records;
}

} // namespace

DownloadHistoryService &DownloadHistoryService::sharedInstance()
{
    static DownloadHistoryService service(KeyValueService::sharedInstance());
    return service;
}

// The store is held by reference and must outlive the service. The tables are created here, before
// a method can read or write them.
DownloadHistoryService::DownloadHistoryService(KeyValueService &store) : m_store(store)
{
    for (const QString &table : {kNovelTable, kAlbumTable, kComicTable})
        m_store.createTableWithName(table);
}

// Defined here because NovelGetClient is only forward declared in the header, and the unique_ptr
// needs the full type to delete it.
DownloadHistoryService::~DownloadHistoryService() = default;

// Replaces both hooks under one lock. Leaving out stopPlayback also removes a stopper installed
// earlier, since the default is an empty function.
void DownloadHistoryService::setPlayingAlbumId(std::function<std::optional<qint64>()> provider,
                                               std::function<void()> stopPlayback)
{
    QMutexLocker locker(&hookMutex());
    playingAlbumId() = std::move(provider);
    playbackStopper() = std::move(stopPlayback);
}

// ---- Novels ------------------------------------------------------------------------

void DownloadHistoryService::addNovelId(qint64 novelId, const Novel *fromBook)
{
    // An id of zero or below names no novel and leaves no row.
    if (novelId <= 0)
        return;
    if (std::shared_ptr<Novel> shelved = BookcaseService::sharedInstance().getNovel(novelId)) {
        // A copy, so that the new reading time goes into the history and not into the shelf's own
        // object.
        Novel novel = *shelved;
        novel.readingTime = QDateTime::currentDateTime();
        addNovel(novel);
        // A shelf record without a type name counts as incomplete: it stays recorded, and the
        // service is asked for the rest.
        if (!novel.typeName.isEmpty())
            return;
    } else if (fromBook || NovelService::loadNovel(novelId)) {
        // Recorded at once, so that a novel queued offline is in the history even
        // when the service cannot be asked; the service's answer replaces it.
        Novel novel = fromBook ? *fromBook : *NovelService::loadNovel(novelId);
        // addNovel takes the row's key from the record, so the requested id is set even if the
        // book carries another.
        novel.novelId = novelId;
        // An existing row is left alone here, because it may already hold the fuller answer of the
        // service.
        if (!getNovel(novelId))
            addNovel(novel);
    }
    // The client is created on the first request and used again for later ones. The work captures
    // this, so the service must still exist when the main thread runs it.
    auto request = [this, novelId] {
        if (!m_novelGetClient) {
            m_novelGetClient = std::make_unique<NovelGetClient>();
            m_novelGetClient->setDelegate(this);
        }
        m_novelGetClient->loadNovel(
            {{QStringLiteral("novelId"), novelId},
             {QStringLiteral("expand"), QStringLiteral("intro,ticket,fav,typeName,tags,unlockHours")}});
    };
    // The request object and its answer belong to the main thread.
    if (platform::Dispatch::isMainThread())
        request();
    else
        platform::Dispatch::mainAsync(std::move(request));
}

void DownloadHistoryService::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    // Answers from another client or of another response type are ignored. These and the checks
    // below leave the locally recorded row as it was.
    if (client != m_novelGetClient.get() || (response.responseType != 1 && response.responseType != 2))
        return;
    const QVariantMap data = ApiEnvelope::data(response).toMap();
    if (data.isEmpty())
        return;
    Novel novel = NovelRecord::map(data);
    if (novel.novelId <= 0)
        return;
    // With the time cleared, listDownloadNovelHistory shows the row's creation time for this
    // novel.
    novel.readingTime = QDateTime();
    addNovel(novel);
}

void DownloadHistoryService::addNovel(const Novel &novel)
{
    m_store.putObject(NovelRecord::json(novel), QString::number(novel.novelId), kNovelTable);
}

std::shared_ptr<Novel> DownloadHistoryService::getNovel(qint64 novelId)
{
    const QVariant value = m_store.getObjectById(QString::number(novelId), kNovelTable);
    // A missing row or a value that is not a map gives null instead of a novel with empty fields.
    if (value.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return std::make_shared<Novel>(NovelRecord::build(value.toMap()));
}

QList<std::shared_ptr<Novel>> DownloadHistoryService::listDownloadNovelHistory()
{
    return newestFirst(m_store, kNovelTable, [](const KeyValueTableItem &row) {
        auto novel = std::make_shared<Novel>(NovelRecord::build(row.itemObject.toMap()));
        // The creation time fills in only for the list and is not written back to the row.
        if (!novel->readingTime.isValid())
            novel->readingTime = row.createdTime;
        return novel;
    });
}

// ---- Albums and comics ---------------------------------------------------------------

void DownloadHistoryService::addAlbum(const Album &album)
{
    m_store.putObject(album.json(), QString::number(album.albumId), kAlbumTable);
}

std::optional<Album> DownloadHistoryService::getAlbum(qint64 albumId)
{
    const QVariant value = m_store.getObjectById(QString::number(albumId), kAlbumTable);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return Album::build(value.toMap());
}

QList<Album> DownloadHistoryService::listDownloadAlbumHistory()
{
    return newestFirst(m_store, kAlbumTable, [](const KeyValueTableItem &row) {
        Album album = Album::build(row.itemObject.toMap());
        if (!album.listenTime.isValid())
            album.listenTime = row.createdTime;
        return album;
    });
}

void DownloadHistoryService::addComic(const ComicsDetailModel &comic)
{
    m_store.putObject(comic.json(), QString::number(comic.comicId), kComicTable);
}

std::shared_ptr<ComicsDetailModel> DownloadHistoryService::getComic(qint64 comicId)
{
    // The stored value goes to build unchecked, so what a missing row gives is decided there.
    // listDownloadComicsHistory allows for a null result.
    return ComicsDetailModel::build(m_store.getObjectById(QString::number(comicId), kComicTable));
}

QList<std::shared_ptr<ComicsDetailModel>> DownloadHistoryService::listDownloadComicsHistory()
{
    QList<std::shared_ptr<ComicsDetailModel>> comics;
    // Rows that build cannot turn into a comic are dropped, which lets cacheAll use the entries
    // without a null check.
    for (const auto &comic : newestFirst(
             m_store, kComicTable, [](const KeyValueTableItem &row) { return ComicsDetailModel::build(row.itemObject); }))
        if (comic)
            comics.append(comic);
    return comics;
}

// ---- Deletion -------------------------------------------------------------------------

void DownloadHistoryService::deleteDownloadNovelHistory(const QList<std::shared_ptr<Novel>> &novels)
{
    for (const auto &novel : novels) {
        if (!novel)
            continue;
        // The texts go; bookmarks and reading records are the user's own and stay.
        NovelService::clearNovelData(*novel);
        m_store.deleteObjectById(QString::number(novel->novelId), kNovelTable);
    }
}

void DownloadHistoryService::deleteDownloadAlbumHistory(const QList<Album> &albums)
{
    std::function<std::optional<qint64>()> playing;
    std::function<void()> stop;
    {
        QMutexLocker locker(&hookMutex());
        // The hooks are copied and then called outside the lock. A hook that called
        // setPlayingAlbumId while the lock was held would block on itself.
        playing = playingAlbumId();
        stop = playbackStopper();
    }
    // Asked once for the whole list, before anything is deleted.
    const std::optional<qint64> playingId = playing ? playing() : std::nullopt;
    QList<Album> deleted;
    for (const Album &album : albums) {
        // The player reads the album's files while it plays: the user asked for the
        // album to go, so the playback ends first. Without a way to end it the album
        // stays rather than having its files pulled from under the player.
        if (playingId && *playingId == album.albumId) {
            // With albums 5, 8 and 9 given, 8 playing and no stopper, 5 and 9 are deleted while 8
            // keeps its row, its tasks and its files.
            if (!stop)
                continue;
            stop();
        }
        m_store.deleteObjectById(QString::number(album.albumId), kAlbumTable);
        // The queued tasks go before the files, which are deleted in one call after the loop for
        // just the albums collected in deleted.
        QKDownloadAudioManager::clearDownloadTaskWhenDelete(album.albumId);
        deleted.append(album);
    }
    if (!deleted.isEmpty())
        AlbumService::sharedInstance().deleteDownloadAlbums(deleted);
}

void DownloadHistoryService::deleteDownloadComicHistory(const QList<std::shared_ptr<ComicsDetailModel>> &comics)
{
    QList<std::shared_ptr<ComicsDetailModel>> deleted;
    for (const auto &comic : comics) {
        if (!comic)
            continue;
        m_store.deleteObjectById(QString::number(comic->comicId), kComicTable);
        QKDownloadComicManager::clearDownloadTaskWhenDelete(comic->comicId);
        deleted.append(comic);
    }
    // An empty list, for instance when the input held only null entries, does not reach the comics
    // service.
    if (!deleted.isEmpty())
        ComicsService::sharedInstance().deleteDownloadComics(deleted);
}

// ---- Cache latest ----------------------------------------------------------------------

void DownloadHistoryService::clickToCacheAll()
{
    // The job captures this, so the service must outlive it.
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [this] { cacheAll(); });
}

void DownloadHistoryService::cacheAll()
{
    for (const Album &album : listDownloadAlbumHistory())
        QKDownloadAudioManager::sharedInstance().downloadAudios(AlbumService::sharedInstance().albumAudios(album.albumId));
    for (const auto &novel : listDownloadNovelHistory())
        QKDownloadNovelManager::sharedInstance().withNovelTask(novel->novelId,
                                                               [](QKDownloadNovelTask &task) { task.clickToDownload(); });
    for (const auto &comic : listDownloadComicsHistory()) {
        // The pictures of a comic's chapters are collected into one batch, so the manager is
        // called once per comic. Chapters with 20 pictures, no stored list and 15 pictures give
        // one call with 35 images; a comic without pictures gives none.
        QList<ComicImageDownload> images;
        for (const auto &chapter : ComicsService::sharedInstance().comicsChaps(comic->comicId)) {
            if (!chapter)
                continue;
            const std::optional<QStringList> pictures = ComicsService::sharedInstance().comicsChapPics(comic->comicId,
                                                                                                       chapter->pathName);
            for (const QString &url : pictures.value_or(QStringList{}))
                images.append(ComicImageDownload(comic->comicId, chapter->pathName, url));
        }
        if (!images.isEmpty())
            QKDownloadComicManager::sharedInstance().downloadImages(images);
    }
}
