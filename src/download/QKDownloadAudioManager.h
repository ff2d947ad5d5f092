#pragma once
// The audio download queue: album chapters queued for offline listening, rows of
// "download_audio_task_table" keyed by chapter id, album switches in
// "download_album_status_table". A chapter's file goes where the player looks for it
// (Audio::getAudioFilePath); an album's chapters go lowest chapter id first. The
// engine's rules (one transfer at a time, album by album, Wi-Fi only, resume data,
// retries) are DownloadQueue's.

#include "audio/AlbumRecords.h"
#include "download/DownloadQueue.h"

class QKDownloadAudioManager : public DownloadQueue {
    Q_OBJECT
public:
    static const QString kTaskTable;
    static const QString kStatusTable;

    // Made on first use and moved to the main thread.
    static QKDownloadAudioManager &sharedInstance();
    explicit QKDownloadAudioManager(KeyValueService &store);

    void downloadAudios(const QList<Audio> &audios);
    QList<Audio> listAudiosForDownloadOfAlbum(qint64 albumId);
    int albumDownloadTaskCount(qint64 albumId) { return groupItemCount(albumId); }
    static int getAlbumDownloadTaskCount(qint64 albumId) { return sharedInstance().albumDownloadTaskCount(albumId); }
    int getDownloadAlbumStatus(qint64 albumId) { return groupStatus(albumId); }
    void suspendAlbumTask(qint64 albumId) { suspendGroup(albumId); }
    void resumeAlbumTask(qint64 albumId) { resumeGroup(albumId); }
    void removeAudios(const QList<Audio> &audios);
    static void clearDownloadTaskWhenDelete(qint64 albumId) { sharedInstance().clearGroup(albumId); }

    static DownloadItem itemFor(const Audio &audio);

protected:
    std::optional<DownloadItem> itemFromJson(const QVariantMap &json) const override;
    QString finalPath(const DownloadItem &item) const override;
    void sortGroupItems(qint64 groupId, QList<DownloadItem> &items) const override;
};
