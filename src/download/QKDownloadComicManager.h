#pragma once
// The comic picture download queue: the twin of the audio queue over comics and their
// pictures (rows of "download_comic_task_table", switches in
// "download_comic_status_table"), with the current comic's per-chapter counts
// ("downloadCount": pictures on disk, "undownloadCount": pictures queued) and a
// "chappercent" on every stored picture. A comic's pictures go in the comic's own
// chapter order (its stored chapter list; chapters it does not list come last, by key),
// and every request carries the service's root as "Referer".

#include "download/ComicImageDownload.h"
#include "download/DownloadQueue.h"

#include <QMap>

class QKDownloadComicManager : public DownloadQueue {
    Q_OBJECT
public:
    static const QString kTaskTable;
    static const QString kStatusTable;

    static QKDownloadComicManager &sharedInstance();
    explicit QKDownloadComicManager(KeyValueService &store);

    void downloadImages(const QList<ComicImageDownload> &images);
    QList<ComicImageDownload> listDownloadImageForDownloadOfComic(qint64 comicId);
    int comicDownloadTaskCount(qint64 comicId) { return groupItemCount(comicId); }
    static int getDownloadTaskCount(qint64 comicId) { return sharedInstance().comicDownloadTaskCount(comicId); }
    int getDownloadStatus(qint64 comicId) { return groupStatus(comicId); }
    void suspendTask(qint64 comicId) { suspendGroup(comicId); }
    void resumeTask(qint64 comicId) { resumeGroup(comicId); }
    void removeImages(const QList<ComicImageDownload> &images);
    static void clearDownloadTaskWhenDelete(qint64 comicId) { sharedInstance().clearGroup(comicId); }
    QVariant getTaskImageDownload(const QString &rowId);

    // Per chapter key: {"downloadCount", "undownloadCount"}.
    QVariantMap getDownloadCountInfo(qint64 comicId);
    QVariantMap chapsDownloadInfo() const;
    qint64 currentComicId() const { return currentGroupId(); }

protected:
    std::optional<DownloadItem> itemFromJson(const QVariantMap &json) const override;
    QString finalPath(const DownloadItem &item) const override;
    void sortGroupItems(qint64 groupId, QList<DownloadItem> &items) const override;
    QList<QPair<QByteArray, QByteArray>> requestHeaders() const override;
    void queueLoaded() override;
    void groupBecameCurrent(qint64 groupId) override;
    void groupLeft() override;
    void itemsQueued() override;
    void itemStored(const DownloadItem &item, QVariantMap &doneInfo) override;
    void itemsRemoved(const QList<DownloadItem> &items) override;

private:
    static DownloadItem itemFor(const ComicImageDownload &image);
    void setCounts(const QVariantMap &counts);

    mutable QMutex m_countsLock;
    QVariantMap m_chapsDownloadInfo;
};
