#pragma once
// The local store of the audio dramas, in the key-value store: the user's album pocket
// and its albums, each album's volumes and chapters, and per account the chapter
// listened to last in each album and the seconds listened per chapter. It reports
// listening to the service, removes albums from the service's pocket one request at a
// time, deletes an album's tables and files, and cleans up at cache clearing and at the
// end of a session.
//
// Removals waiting to reach the service are kept per account in the table
// "album_pocket_removals_<accountId>", so they survive a restart; they go one at a
// time, never while another is in flight and never without a pocket id, and are tried
// again whenever albums are removed or the album pocket is saved.
//
// Whether an album is downloaded is the download history's answer, installed with
// setDownloadedAlbumIds(); while none is installed every album counts as downloaded, so
// no clean-up deletes what might be a download.
//
// Operations run on the caller's thread; the key-value store serializes itself. The
// removal requests and visit reports answer on the main thread.

#include "BookShelf/ShelfRecords.h"
#include "audio/AlbumRecords.h"
#include "platform/reactive/Disposable.h"
#include "shell/AppServiceCore.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QVariantList>

#include <functional>
#include <optional>

class KeyValueService;

class AlbumService {
public:
    static const QString kPocketsTable; // "my_album_pockets"
    static const QString kAlbumsTable;  // "my_albums"
    static QString volumeTable(qint64 albumId);
    static QString audioTable(qint64 albumId);

    static AlbumService &sharedInstance();
    // Hands the shelf's media store the album pocket (save, read, visits, removal); the
    // composition root calls it.
    static void installShelfHooks();
    explicit AlbumService(KeyValueService &keyValueService);
    ~AlbumService();
    AlbumService(const AlbumService &) = delete;
    AlbumService &operator=(const AlbumService &) = delete;

    // The pocket and its albums.
    void saveAlbums(const QVariantList &albums, const Pocket &pocket);
    quint64 getAlbumCount();
    QList<Album> listAllAlbums();
    QList<Pocket> listAlbumPockets();
    std::optional<Pocket> albumPocket();
    // One shelf entry (kind 2) per album of listAllAlbums, in that order.
    QList<MyNovel> albumMyNovels();

    // Volumes and chapters of one album, as the service sent them.
    void saveAlbumVolumes(qint64 albumId, const QVariantList &volumes);
    QList<AlbumVolume> albumVolumes(qint64 albumId);
    void saveAlbumAudios(qint64 albumId, const QVariantList &audios);
    QList<Audio> albumAudios(qint64 albumId);

    // Visits and listened seconds of the account signed in now (0 without one).
    void saveAlbumVisits(const QVariantList &visits);
    std::optional<AlbumVisits> albumVisitsWithId(qint64 albumId);
    void visitAudio(qint64 chapterId, qint64 albumId);
    void sendbackVisitChapter(qint64 chapterId, qint64 albumId);
    // As visitAudio, but reports whatever the network status; the position is not kept.
    void saveAlbumVisistChapter(qint64 albumId, qint64 chapterId, double position);
    void saveDuration(qint64 seconds, qint64 chapterId);
    qint64 getDurationForAudio(qint64 chapterId);
    QString albumVisitsKey() const;
    QString albumDurationKey() const;

    // Deletion and clean-up.
    void deletePocketAlbums(const QList<Album> &albums);
    void deleteDownloadAlbums(const QList<Album> &albums);
    void clearAlbumCache();
    void clearDataWhenLogout();
    // Deletes the album folder on a background queue.
    void clearAlbumAudioFiles(const Album &album);

    // Albums removed from the pocket whose removal has not reached the service, oldest first.
    QList<Album> waitingDeleteOnlineAlbums();
    bool isRemovalInFlight() const;
    // Sends the next waiting removal unless one is in flight.
    void doDeleteAlbumOnline();

    static void setDownloadedAlbumIds(std::function<QSet<qint64>()> provider);

    // The album as a system-search item ("album.<id>").
    static AppServiceCore::SpotlightRecord spotlightRecord(const Album &album);

private:
    QString removalsTable() const;
    bool isDownloaded(qint64 albumId) const;
    void clearAlbumData(qint64 albumId);
    void writeVisit(qint64 chapterId, qint64 albumId);
    void emptyCache();

    KeyValueService &m_keyValueService;
    mutable QMutex m_lock;
    QList<Album> m_allAlbums;
    bool m_removalInFlight = false;
    platform::reactive::Disposable m_deleteAlbumDispose;
};
