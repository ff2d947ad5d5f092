/*
 * Fills an album's volume and chapter lists from the local store and brings that store up to date
 * over the network. load shows what is stored, then calls reload until one online answer has
 * arrived; reload fetches the volumes, requestChapters fetches the chapters, and both are saved
 * before load runs again. The remaining methods act on the download queue for the whole album or
 * for the ticked chapters, and countSelectSize passes the resulting sizes to the bottom bar.
 */
#include "download/AlbumCategoryListViewModel.h"

#include "audio/AlbumService.h"
#include "audio/AudioPlayerService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/AudioApiManager.h"
#include "download/DirBottomOprateViewModel.h"
#include "download/DownloadHistoryService.h"
#include "download/QKDownloadAudioManager.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"
#include "platform/MainClock.h"

#include <QSet>

#include <chrono>

namespace {

const QString kReadFailed = QStringLiteral("读取目录失败");

// The service's own message is preferred; the fixed text stands in when the error carries no
// answer or the answer's message is empty.
QString failureMessage(const platform::reactive::Error &error)
{
    const auto answer = NSErrorApiResponse::apiResponse(error);
    if (answer && !answer->msg.isEmpty())
        return answer->msg;
    return kReadFailed;
}

} // namespace

AlbumCategoryListViewModel::Services AlbumCategoryListViewModel::defaultServices()
{
    // The three pointers are borrowed, not owned. Services passed in instead of these must outlive
    // the model and also its background jobs, which keep copies of the pointers.
    Services services;
    services.store = &AlbumService::sharedInstance();
    services.queue = &QKDownloadAudioManager::sharedInstance();
    services.history = &DownloadHistoryService::sharedInstance();
    services.playingAlbumId = []() -> std::optional<qint64> {
        AudioPlayerService &player = AudioPlayerService::sharedInstance();
        const std::optional<Album> album = player.album();
        // An album that is loaded but paused does not count as playing, so deleteSelect lets its
        // files be removed.
        if (album && player.isPlaying())
            return album->albumId;
        return std::nullopt;
    };
    return services;
}

// load is virtual, but inside a constructor the call reaches this class's version. It uses the
// album and the services, which the initialisers have set by then.
AlbumCategoryListViewModel::AlbumCategoryListViewModel(const Album &album, Services services)
    : m_album(album), m_services(std::move(services))
{
    setContent(AlbumContent);
    load();
}

AlbumCategoryListViewModel::~AlbumCategoryListViewModel()
{
    // The request's callbacks hold a bare this, so the request must end before the model does.
    m_request.dispose();
}

void AlbumCategoryListViewModel::load()
{
    clearLists();
    const QList<Audio> stored = m_services.store->albumAudios(m_album.albumId);
    // With nothing stored, no loaded signal is sent from here; observers hear first from the
    // online answer or its failure.
    if (!stored.isEmpty()) {
        fillLists(stored);
        sendLoaded();
    }
    // requestChapters sets this flag before it calls load, which keeps load and reload from
    // calling each other endlessly. After a failed request the flag is still unset, so the next
    // load tries the service again.
    if (!hasLoadOnlineData())
        reload();
    countSelectSize();
}

void AlbumCategoryListViewModel::fillLists(const QList<Audio> &stored)
{
    const QList<AlbumVolume> volumes = m_services.store->albumVolumes(m_album.albumId);
    QList<Audio> shown;
    if (viewType() != 0) {
        shown = stored;
    } else {
        // Queued chapters are matched by file name. If A is downloaded, B is queued and C is
        // neither, the list shows A and B.
        QSet<QString> queued;
        for (const Audio &audio : m_services.queue->listAudiosForDownloadOfAlbum(m_album.albumId))
            queued.insert(audio.fileName);
        for (const Audio &audio : stored)
            if (audio.isDownloaded() || queued.contains(audio.fileName))
                shown.append(audio);
    }
    setAllChapsList(shown);
    if (volumes.isEmpty()) {
        appendVolume(AlbumVolume::allAlbumVolume(m_album.albumId), shown);
        return;
    }
    for (const AlbumVolume &volume : volumes) {
        QList<Audio> chapters;
        for (const Audio &audio : shown)
            if (audio.volumeId == volume.volumeId)
                chapters.append(audio);
        // A volume left empty by the filter is dropped for viewType 0; other view types keep it as
        // an empty section.
        if (viewType() != 0 || !chapters.isEmpty())
            appendVolume(volume, chapters);
    }
}

void AlbumCategoryListViewModel::reload()
{
    // Ends a request still running, so that two answers cannot interleave their writes to the
    // store.
    m_request.dispose();
    const qint64 albumId = m_album.albumId;
    m_request = AudioApiManager::loadAlbumsVolumesWith(albumId).subscribe(
        [this, albumId](const ApiResponse &response) {
            // Volumes are saved before the chapters are asked for, so the load that follows the
            // chapters can group them by volume.
            m_services.store->saveAlbumVolumes(albumId, ApiEnvelope::dataList(response));
            requestChapters();
        },
        [this](const platform::reactive::Error &error) { sendLoadFailed(failureMessage(error)); });
}

void AlbumCategoryListViewModel::requestChapters()
{
    const qint64 albumId = m_album.albumId;
    // Replacing the disposable of the running request from inside its own callback
    // would end it before it completes; the new one is kept once the call has returned.
    platform::Dispatch::mainAsync(guard(), [this, albumId] {
        m_request.dispose();
        m_request = AudioApiManager::loadAlbumsChapsWith(albumId).subscribe(
            [this, albumId](const ApiResponse &response) {
                setHasLoadOnlineData(true);
                m_services.store->saveAlbumAudios(albumId, ApiEnvelope::dataList(response));
                load();
                // load signals only when chapters are stored, so this call also covers an empty
                // answer. With chapters stored, observers hear the signal twice.
                sendLoaded();
            },
            [this](const platform::reactive::Error &error) { sendLoadFailed(failureMessage(error)); });
    });
}

void AlbumCategoryListViewModel::initType(qint64 type)
{
    // The queue decides between these two types whichever one was passed: Idle becomes Downloading
    // when the album's queue status is 1. Other types are taken as given.
    if (type == Idle || type == Downloading) {
        changeType(m_services.queue->getDownloadAlbumStatus(m_album.albumId) == 1 ? Downloading : Idle);
        return;
    }
    changeType(type);
}

qint64 AlbumCategoryListViewModel::typeAfterEditing()
{
    // Uses the same queue test as initType, so the two must change together.
    return m_services.queue->getDownloadAlbumStatus(m_album.albumId) == 1 ? Downloading : Idle;
}

void AlbumCategoryListViewModel::toggleEditing()
{
    MediaCategoryListViewModel::toggleEditing();
    // Reads the store again after the switch, so the lists take in whatever changed during
    // editing.
    load();
}

// Finds the last visited chapter among the chapters shown and turns it into a section and row.
// With volumes 10 and 20, the second chapter of volume 20 gives section 1, row 1. There is no
// result when the album was never visited, when the visited chapter is filtered out, or while
// chapters are being ticked for deletion.
std::optional<platform::IndexPath> AlbumCategoryListViewModel::currentIndexPath()
{
    const std::optional<AlbumVisits> visit = m_services.store->albumVisitsWithId(m_album.albumId);
    if (!visit || (editing() && type() == SelectToDelete))
        return std::nullopt;
    const Audio *found = nullptr;
    for (const Audio &audio : allChapsList()) {
        if (audio.chapterId == visit->chapterId) {
            found = &audio;
            break;
        }
    }
    if (!found)
        return std::nullopt;
    platform::IndexPath path;
    for (int i = 0; i < volumeList().size(); ++i) {
        if (volumeList().at(i).volumeId == found->volumeId) {
            path.section = i;
            break;
        }
    }
    const QList<Audio> chapters = chaptersOfVolume(found->volumeId);
    for (int i = 0; i < chapters.size(); ++i) {
        if (chapters.at(i).chapterId == found->chapterId) {
            path.row = i;
            break;
        }
    }
    return path;
}

void AlbumCategoryListViewModel::clickDownloadAll()
{
    sendActionMessage(QStringLiteral("现已开始下载任务"));
    // The job captures copies and not this, so it can finish after the model is gone. It queues
    // all the stored chapters, not just those the list shows.
    const Album album = m_album;
    const Services services = m_services;
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [album, services] {
        services.queue->downloadAudios(services.store->albumAudios(album.albumId));
        services.history->addAlbum(album);
    });
    // The type changes at once, without waiting for the background job to reach the queue.
    changeType(Downloading);
    reload();
}

void AlbumCategoryListViewModel::downloadSelect()
{
    if (selectCellList().isEmpty()) {
        sendActionMessage(QStringLiteral("请选择要下载的音频。"));
        return;
    }
    sendActionMessage(QStringLiteral("现已开始下载任务"));
    // Unlike clickDownloadAll, this leaves the type alone and does not reload from the service.
    const QList<Audio> chosen = selectCellList();
    const Album album = m_album;
    const Services services = m_services;
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Low, [chosen, album, services] {
        services.queue->downloadAudios(chosen);
        services.history->addAlbum(album);
    });
}

void AlbumCategoryListViewModel::suspendDownload()
{
    m_services.queue->suspendAlbumTask(m_album.albumId);
    changeType(Idle);
    Log::info(QStringLiteral("------>>>>  暂停下载"));
}

void AlbumCategoryListViewModel::continueDownload()
{
    m_services.queue->resumeAlbumTask(m_album.albumId);
    Log::info(QStringLiteral("------>>>>  继续下载"));
    changeType(Downloading);
}

void AlbumCategoryListViewModel::selectAll()
{
    // Ticks the chapters shown, so with viewType 0 those neither downloaded nor queued stay out.
    // The sizes are counted afterwards because they depend on the new selection.
    replaceSelection(allChapsList(), m_services.store->albumVolumes(m_album.albumId));
    sendLoaded();
    countSelectSize();
}

void AlbumCategoryListViewModel::deleteSelect()
{
    if (selectCellList().isEmpty()) {
        sendActionMessage(QStringLiteral("请选择要删除的音频。"));
        return;
    }
    // Services may come without this callback, and calling an empty std::function would throw.
    const std::optional<qint64> playing = m_services.playingAlbumId ? m_services.playingAlbumId() : std::nullopt;
    // The whole album is blocked while it plays, even if the playing chapter is not among those
    // ticked.
    if (playing && *playing == m_album.albumId) {
        sendActionMessage(QStringLiteral("专辑播放中，不能进行音频删除操作。"));
        return;
    }
    m_services.queue->removeAudios(selectCellList());
    sendActionMessage(QStringLiteral("正在删除..."));
    platform::MainClock::after(
        std::chrono::seconds(1),
        [this] {
            // Editing may have ended during the second's wait, and toggling then would switch it
            // back on. The signal after it is needed because load stays silent when nothing is
            // stored.
            if (editing())
                toggleEditing();
            sendLoaded();
        },
        guard());
}

void AlbumCategoryListViewModel::countSelectSize()
{
    DirBottomOprateViewModel &bar = getDirBottomOprateViewModel();
    quint64 all = 0, downloaded = 0, selected = 0, selectedDownloaded = 0, selectedMissing = 0;
    for (const Audio &audio : allChapsList()) {
        // A negative size counts as 0; cast directly, -1 would become 18446744073709551615 and
        // swamp the sum.
        all += quint64(qMax<qint64>(0, audio.fileSize));
        if (audio.isDownloaded())
            downloaded += quint64(qMax<qint64>(0, audio.fileSize));
    }
    // Ticking a downloaded chapter of 3 MB and a missing one of 5 MB gives 8 selected, 3
    // downloaded and 5 not downloaded.
    for (const Audio &audio : selectCellList()) {
        const quint64 size = quint64(qMax<qint64>(0, audio.fileSize));
        selected += size;
        (audio.isDownloaded() ? selectedDownloaded : selectedMissing) += size;
    }
    bar.setAllSize(all);
    bar.setDownloadedSize(downloaded);
    bar.setSelectSize(selected);
    bar.setSelectDownloadedSize(selectedDownloaded);
    bar.setSelectUnDownloadedSize(selectedMissing);
}
