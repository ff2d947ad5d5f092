#pragma once
// The album variant of the chapter directory list: the album's volumes and chapters
// from the album store, refreshed from the service once per model, shown all
// (viewType other than 0) or only those downloaded or queued (viewType 0, the chapter
// management page). It follows the album's status in the audio download queue, queues
// all or the ticked chapters, pauses and continues the album, deletes the ticked
// chapters' files and gives the bar its sizes.
//
// The download jobs run on global queues with a copy of the selection taken on the
// main thread, so a tick after the tap never changes what they queue.

#include "audio/AlbumRecords.h"
#include "download/MediaCategoryListViewModel.h"

#include <functional>

class AlbumService;
class DownloadHistoryService;
class QKDownloadAudioManager;

struct AlbumCategoryTraits {
    using Volume = AlbumVolume;
    using Chapter = Audio;
    static qint64 volumeKey(const AlbumVolume &volume) { return volume.volumeId; }
    static qint64 chapterKey(const Audio &audio) { return audio.chapterId; }
    static qint64 volumeOf(const Audio &audio) { return audio.volumeId; }
};

class AlbumCategoryListViewModel : public MediaCategoryLists<AlbumCategoryTraits> {
public:
    // What the model works with; the defaults are the process-wide services.
    struct Services {
        AlbumService *store = nullptr;
        QKDownloadAudioManager *queue = nullptr;
        DownloadHistoryService *history = nullptr;
        // The album the player holds and plays now, if any.
        std::function<std::optional<qint64>()> playingAlbumId;
    };
    static Services defaultServices();

    explicit AlbumCategoryListViewModel(const Album &album, Services services = defaultServices());
    ~AlbumCategoryListViewModel() override;

    const Album &album() const { return m_album; }

    void load() override;
    void reload() override;
    void initType(qint64 type) override;
    void toggleEditing() override;
    std::optional<platform::IndexPath> currentIndexPath() override;

    void clickDownloadAll() override;
    void downloadSelect() override;
    void suspendDownload() override;
    void continueDownload() override;
    void selectAll() override;
    void deleteSelect() override;
    void countSelectSize() override;

protected:
    qint64 typeAfterEditing() override;

private:
    void fillLists(const QList<Audio> &stored);
    void requestChapters();

    Album m_album;
    Services m_services;
    platform::reactive::Disposable m_request;
};
