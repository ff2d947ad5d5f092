#include "download/QKDownloadAudioManager.h"

#include "data/store/KeyValueService.h"
#include "shell/AppConfig.h"

#include <QCoreApplication>

#include <algorithm>

const QString QKDownloadAudioManager::kTaskTable = QStringLiteral("download_audio_task_table");
const QString QKDownloadAudioManager::kStatusTable = QStringLiteral("download_album_status_table");

QKDownloadAudioManager &QKDownloadAudioManager::sharedInstance()
{
    static QKDownloadAudioManager *manager = [] {
        auto *made = new QKDownloadAudioManager(KeyValueService::sharedInstance());
        if (auto *app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return *manager;
}

QKDownloadAudioManager::QKDownloadAudioManager(KeyValueService &store)
    : DownloadQueue({kTaskTable, kStatusTable, AppConfig::audioTempDir(), QStringLiteral("audio"),
                     QStringLiteral("QKDownloadAudioManager downloadSignal")},
                    store)
{
}

DownloadItem QKDownloadAudioManager::itemFor(const Audio &audio)
{
    return {QString::number(audio.chapterId), audio.albumId, audio.fileName, audio.json()};
}

void QKDownloadAudioManager::downloadAudios(const QList<Audio> &audios)
{
    QList<DownloadItem> items;
    for (const Audio &audio : audios)
        if (audio.chapterId != 0)
            items.append(itemFor(audio));
    enqueue(items);
}

QList<Audio> QKDownloadAudioManager::listAudiosForDownloadOfAlbum(qint64 albumId)
{
    QList<Audio> audios;
    for (const DownloadItem &item : listGroupItems(albumId))
        audios.append(Audio::build(item.json));
    return audios;
}

void QKDownloadAudioManager::removeAudios(const QList<Audio> &audios)
{
    QList<DownloadItem> items;
    for (const Audio &audio : audios)
        items.append(itemFor(audio));
    removeItems(items);
}

std::optional<DownloadItem> QKDownloadAudioManager::itemFromJson(const QVariantMap &json) const
{
    const Audio audio = Audio::build(json);
    if (audio.chapterId == 0 || audio.fileName.isEmpty())
        return std::nullopt;
    return itemFor(audio);
}

QString QKDownloadAudioManager::finalPath(const DownloadItem &item) const
{
    // Named by the chapter id inside the album's folder: no text of the service names it.
    return Audio::build(item.json).getAudioFilePath();
}

void QKDownloadAudioManager::sortGroupItems(qint64, QList<DownloadItem> &items) const
{
    std::stable_sort(items.begin(), items.end(), [](const DownloadItem &a, const DownloadItem &b) {
        return a.rowId.toLongLong() < b.rowId.toLongLong();
    });
}
