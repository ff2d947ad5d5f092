#pragma once
// What the user keeps offline: every novel, album and comic whose chapters were queued
// for download, in three key-value tables ("my_download_history",
// "my_download_album_history", "my_download_comic_history"), each listed newest first.
// Deleting an item removes its downloaded data with it (a novel's texts, never its
// bookmarks or reading records; an album that is playing is kept). The cache-latest job
// queues, on a background queue, whatever the local stores hold of every item and is
// not downloaded yet.

#include "data/api/HttpClientProtocol.h"

#include <QList>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class Album;
class ComicsDetailModel;
class KeyValueService;
class Novel;
class NovelGetClient;

class DownloadHistoryService : public HttpClientDelegate {
public:
    static const QString kNovelTable;
    static const QString kAlbumTable;
    static const QString kComicTable;

    static DownloadHistoryService &sharedInstance();
    explicit DownloadHistoryService(KeyValueService &store);
    ~DownloadHistoryService() override;

    // Records the novel: from the shelf, else from `fromBook` (or a list that holds
    // it) at once; then, unless the shelf's record is complete, from the service.
    void addNovelId(qint64 novelId, const Novel *fromBook = nullptr);
    void addNovel(const Novel &novel);
    std::shared_ptr<Novel> getNovel(qint64 novelId);
    QList<std::shared_ptr<Novel>> listDownloadNovelHistory();
    void addAlbum(const Album &album);
    std::optional<Album> getAlbum(qint64 albumId);
    QList<Album> listDownloadAlbumHistory();
    void addComic(const ComicsDetailModel &comic);
    std::shared_ptr<ComicsDetailModel> getComic(qint64 comicId);
    QList<std::shared_ptr<ComicsDetailModel>> listDownloadComicsHistory();

    void deleteDownloadNovelHistory(const QList<std::shared_ptr<Novel>> &novels);
    void deleteDownloadAlbumHistory(const QList<Album> &albums);
    void deleteDownloadComicHistory(const QList<std::shared_ptr<ComicsDetailModel>> &comics);

    // Starts the cache-latest job on the default-priority queue and returns.
    void clickToCacheAll();
    // The job itself, on the calling thread (the queues take over on the main thread).
    void cacheAll();

    // The album the player holds and plays now, if any, and how to end its playback
    // (the composition root installs them). Deleting the playing album ends its
    // playback first; without |stopPlayback| that album is kept.
    static void setPlayingAlbumId(std::function<std::optional<qint64>()> provider, std::function<void()> stopPlayback = {});

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    KeyValueService &m_store;
    std::unique_ptr<NovelGetClient> m_novelGetClient;
};
