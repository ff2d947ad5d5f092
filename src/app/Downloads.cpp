#include "app/Downloads.h"

#include "BookShelf/BookShelfListViewModel.h"
#include "BookShelf/BookShelfViewModel.h"
#include "BookShelf/ShelfRecords.h"
#include "BookShelf/screens/BookViewCell.h"
#include "BookShelf/screens/HistoryViewController.h"
#include "audio/AlbumService.h"
#include "audio/AudioPlayerService.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/store/ComicsService.h"
#include "download/DownloadHistoryService.h"
#include "download/QKDownloadAudioManager.h"
#include "download/QKDownloadComicManager.h"
#include "download/QKDownloadNovelTask.h"
#include "foundation/screens/HudTips.h"
#include "platform/Dispatch.h"
#include "platform/NavigationController.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelService.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"

namespace app {

namespace {

QList<MyNovel> downloadedNovels()
{
    QList<MyNovel> entries;
    for (const auto &novel : DownloadHistoryService::sharedInstance().listDownloadNovelHistory())
        entries.append(MyNovel::withNovel(novel));
    return entries;
}

QList<MyNovel> downloadedAlbums()
{
    QList<MyNovel> entries;
    for (const Album &album : DownloadHistoryService::sharedInstance().listDownloadAlbumHistory())
        entries.append(MyNovel::withAlbum(std::make_shared<Album>(album)));
    return entries;
}

QList<MyNovel> downloadedComics()
{
    QList<MyNovel> entries;
    for (const auto &comic : DownloadHistoryService::sharedInstance().listDownloadComicsHistory())
        entries.append(MyNovel::withComics(comic));
    return entries;
}

// A queue's files of one album (comic), and the progress of its file in transfer.
BookViewCell::QueuedDownloads queuedDownloads(int count, const QVariantMap &current, const QString &recordKey,
                                              const QString &idKey, qint64 id)
{
    BookViewCell::QueuedDownloads queued;
    queued.count = count;
    if (current.value(recordKey).toMap().value(idKey).toLongLong() == id)
        queued.percent = current.value(QStringLiteral("percent")).toDouble();
    return queued;
}

void removeDownloads(const QList<MyNovel> &entries)
{
    QList<std::shared_ptr<Novel>> novels;
    QList<std::shared_ptr<ComicsDetailModel>> comics;
    QList<Album> albums;
    for (const MyNovel &entry : entries) {
        if (entry.album)
            albums.append(*entry.album);
        else if (entry.novel && entry.local == MyNovel::Online)
            novels.append(entry.novel);
        else if (entry.comics)
            comics.append(entry.comics);
    }
    DownloadHistoryService &history = DownloadHistoryService::sharedInstance();
    if (!novels.isEmpty())
        history.deleteDownloadNovelHistory(novels);
    if (!comics.isEmpty())
        history.deleteDownloadComicHistory(comics);
    if (!albums.isEmpty())
        history.deleteDownloadAlbumHistory(albums);
}

} // namespace

void installDownloads()
{
    // The queues belong to the main thread; made here, before any background job asks.
    // (The novel registry starts its sweep on first use.)
    QKDownloadAudioManager::sharedInstance();
    QKDownloadComicManager::sharedInstance();
    DownloadHistoryService::sharedInstance();

    NovelService::setDownloadedNovels([] { return DownloadHistoryService::sharedInstance().listDownloadNovelHistory(); });
    AlbumService::setDownloadedAlbumIds([] {
        QSet<qint64> ids;
        for (const Album &album : DownloadHistoryService::sharedInstance().listDownloadAlbumHistory())
            ids.insert(album.albumId);
        return ids;
    });
    ComicsService::setDownloadedComicIds([] {
        QSet<qint64> ids;
        for (const auto &comic : DownloadHistoryService::sharedInstance().listDownloadComicsHistory())
            ids.insert(comic->comicId);
        return ids;
    });
    ComicsService::setDownloadTaskClearer([](qint64 comicId) { QKDownloadComicManager::clearDownloadTaskWhenDelete(comicId); });
    DownloadHistoryService::setPlayingAlbumId(
        []() -> std::optional<qint64> {
            AudioPlayerService &player = AudioPlayerService::sharedInstance();
            const std::optional<Album> album = player.album();
            if (album && player.isPlaying())
                return album->albumId;
            return std::nullopt;
        },
        [] { AudioPlayerService::sharedInstance().stop(); });
    DownloadQueue::setTipPresenter([](const QString &text) {
        platform::Dispatch::mainAsync([text] {
            if (QKNavigationController *root = AppService::rootController())
                if (platform::ViewController *top = root->topViewController())
                    UIViewControllerHudTips::hud_showNormalTips(top, text);
        });
    });

    BookShelfViewModel::setCacheAllHandler([] { DownloadHistoryService::sharedInstance().clickToCacheAll(); });
    BookViewCell::setDownloadProgressSource(
        {[](qint64 albumId) {
             return queuedDownloads(QKDownloadAudioManager::getAlbumDownloadTaskCount(albumId),
                                    QKDownloadAudioManager::sharedInstance().currentDownloadInfo(), QStringLiteral("audio"),
                                    QStringLiteral("albumId"), albumId);
         },
         [](qint64 comicId) {
             return queuedDownloads(QKDownloadComicManager::getDownloadTaskCount(comicId),
                                    QKDownloadComicManager::sharedInstance().currentDownloadInfo(), QStringLiteral("comic"),
                                    QStringLiteral("comicId"), comicId);
         },
         [](qint64 novelId) {
             // A novel without a task has nothing to fetch.
             QKDownloadNovelManager &novels = QKDownloadNovelManager::sharedInstance();
             return novels.hasTask(novelId) ? novels.downloadNovelTask(novelId)->percent() : 1.0;
         }});
    BookShelfListViewModel::setDownloadList({&downloadedNovels, &downloadedAlbums, &downloadedComics, &removeDownloads});
    HistoryViewController::setDownloadHistory(
        {[] { return DownloadHistoryService::sharedInstance().listDownloadNovelHistory(); },
         [](const QList<std::shared_ptr<Novel>> &novels) {
             DownloadHistoryService::sharedInstance().deleteDownloadNovelHistory(novels);
         }});
}

} // namespace app
