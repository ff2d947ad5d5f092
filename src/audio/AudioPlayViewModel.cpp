/*
 * Holds the state of one album's player header and turns its buttons into calls on the shared
 * player service. Status maps from the service pass through applyStatus, which drops those of
 * other albums and copies the rest into observable values. Commands first check that the service
 * holds this album, so a header does not control another album's playback; play is the exception
 * and can take the player over. The chapters come from the AudioListViewModel and the saved place
 * from the AlbumService.
 */
#include "audio/AudioPlayViewModel.h"

#include "audio/AlbumService.h"
#include "audio/AudioListViewModel.h"
#include "audio/AudioPlayerService.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "platform/Screen.h"

#include <QPointer>

#include <algorithm>

using NSDictionaryExtension::boolForKey;
using NSDictionaryExtension::floatForKey;
using NSDictionaryExtension::stringForKey;

double AudioPlayViewModel::defaultHeight(double screenWidth)
{
    // A screen 375 wide gives 375 * 8 / 15 + 8 = 208.
    return screenWidth * 8.0 / 15.0 + 8;
}

double AudioPlayViewModel::heightForPicture(double screenWidth, double width, double height, double current)
{
    // A picture without a usable size keeps the present height, which also avoids a division by
    // zero.
    if (width <= 0 || height <= 0)
        return current;
    // The picture fills the width and keeps its aspect: 600 by 800 on a screen 390 wide gives 800
    // / 600 * 390 + 8 = 528.
    const double fitted = height / width * screenWidth + 8;
    // Across a tablet a portrait cover would fill more than the screen and push the
    // title, actions and introduction below it: there the header keeps its first height.
    if (screenWidth > kWidestPhone)
        return std::min(fitted, defaultHeight(screenWidth));
    return fitted;
}

double AudioPlayViewModel::resumeFraction(qint64 seconds, qint64 duration)
{
    // A place that cannot be right starts the chapter from its beginning: 90 of 600 seconds gives
    // 0.15, but 700 of 600 gives 0.
    if (duration <= 0 || seconds < 0 || seconds > duration)
        return 0;
    return double(seconds) / double(duration);
}

AudioPlayViewModel::AudioPlayViewModel(qint64 albumId)
    : AudioPlayViewModel(albumId, AudioPlayerService::sharedInstance(), AlbumService::sharedInstance())
{
}

AudioPlayViewModel::AudioPlayViewModel(qint64 albumId, AudioPlayerService &service, AlbumService &store)
    : m_albumId(albumId), m_service(service), m_store(store)
{
    playViewHeight.setValue(defaultHeight(platform::Screen::mainBounds().width()));
    // The list starts loading as it is made; asking once more answers a cached list again
    // now that the header is there to take it.
    m_audioListViewModel = std::make_unique<AudioListViewModel>(albumId);
    m_audioListViewModel->load();
    // Playback may already be running when the header opens; the present status fills it without
    // waiting for the next signal.
    const QVariantMap current = m_service.statusInfo();
    if (!current.isEmpty())
        applyStatus(current);
    // The service outlives every header; the guard keeps it from reaching a gone one.
    QPointer<const QObject> guard(m_lifetime.guard());
    m_playDispose = m_service.playSignal().subscribe([this, guard](const QVariantMap &status) {
        if (guard)
            applyStatus(status);
    });
}

AudioPlayViewModel::AudioPlayViewModel(const Album &album)
    : AudioPlayViewModel(album, AudioPlayerService::sharedInstance(), AlbumService::sharedInstance())
{
}

AudioPlayViewModel::AudioPlayViewModel(const Album &album, AudioPlayerService &service, AlbumService &store)
    : AudioPlayViewModel(album.albumId, service, store)
{
    title.setValue(album.name);
    chapIntro.setValue(album.intro);
}

AudioPlayViewModel::~AudioPlayViewModel()
{
    m_playDispose.dispose();
}

void AudioPlayViewModel::setAlbum(const Album &album)
{
    m_album = album;
    m_albumId = album.albumId;
    // Only empty texts are filled, so a chapter title or introduction already shown is not
    // replaced by the album's.
    if (title.value().isEmpty())
        title.setValue(album.name);
    if (chapIntro.value().isEmpty())
        chapIntro.setValue(album.intro);
}

void AudioPlayViewModel::applyStatus(const QVariantMap &status)
{
    const QVariant albumEntry = status.value(QStringLiteral("album"));
    // The service is shared by all headers, so a status without an album, or with another one, is
    // ignored.
    if (!albumEntry.canConvert<Album>() || albumEntry.value<Album>().albumId != m_albumId)
        return;
    playTime.setValue(stringForKey(status, QStringLiteral("playTime")));
    totalTime.setValue(stringForKey(status, QStringLiteral("totalTime")));
    progress.setValue(floatForKey(status, QStringLiteral("progressSliderValue")));
    playing.setValue(boolForKey(status, QStringLiteral("playStatus")));
    bufferProcess.setValue(floatForKey(status, QStringLiteral("bufferedDataFromTotal")));
    const QVariant audioEntry = status.value(QStringLiteral("audio"));
    if (!audioEntry.canConvert<Audio>())
        return;
    const Audio audio = audioEntry.value<Audio>();
    // Times and progress change with every status, but the chapter's texts and cover are set only
    // when the chapter changes.
    if (audio.chapterId == chapterId.value())
        return;
    chapterId.setValue(audio.chapterId);
    if (audio.chapterTitle != title.value())
        title.setValue(audio.chapterTitle);
    // A chapter without an introduction leaves the text shown before it.
    if (!audio.intro.isEmpty() && audio.intro != chapIntro.value())
        chapIntro.setValue(audio.intro);
    coverImageUrl.setValue(audio.cover);
}

bool AudioPlayViewModel::serviceHoldsThisAlbum() const
{
    const std::optional<Album> held = m_service.album();
    return held && held->albumId == m_albumId;
}

void AudioPlayViewModel::play()
{
    // Only what this header paused is resumed, and only while the service still holds this
    // album: a pause remembered after another album took over starts this album instead.
    // A pause made elsewhere starts the album again at its saved position.
    const bool resumeOwn = m_isPause && serviceHoldsThisAlbum() && m_service.isPaused();
    m_isPause = false;
    if (resumeOwn) {
        m_service.play();
        return;
    }
    startThisAlbum();
}

// Hands the chapters to the service, then picks the chapter of the last visit and the place in it.
// Does nothing while the chapter list is empty.
void AudioPlayViewModel::startThisAlbum()
{
    const QList<Audio> &chapters = m_audioListViewModel->audioList();
    if (chapters.isEmpty())
        return;
    Album album = m_album.value_or(Album());
    // The id is set even when no album was given, because serviceHoldsThisAlbum and applyStatus
    // match on it.
    album.albumId = m_albumId;
    m_service.addAudioList(chapters, album);

    const std::optional<AlbumVisits> visit = m_store.albumVisitsWithId(m_albumId);
    if (!visit) {
        m_service.play();
        return;
    }
    // The index is the service's own: its playlist may hold more (or other) chapters
    // than this list, so the visited chapter is looked up there by id.
    std::optional<Audio> visited;
    for (const Audio &chapter : chapters) {
        if (chapter.chapterId == visit->chapterId) {
            visited = chapter;
            break;
        }
    }
    // The visited chapter may no longer be in the list; the first one is played then, and the
    // fraction below stays 0.
    if (!visited)
        visited = chapters.first();
    const auto indexInService = [this](qint64 id) -> qsizetype {
        const auto items = m_service.audioController().playlistItems();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items.at(i)->audio().chapterId == id)
                return i;
        }
        return -1;
    };
    qsizetype index = indexInService(visited->chapterId);
    // The service's playlist may lack the chapter; it is added and looked up again, as its
    // position is known only afterwards.
    if (index < 0) {
        m_service.addAudio(*visited, album);
        index = indexInService(visited->chapterId);
    }
    // With 300 seconds saved for a chapter of 1200, the fraction is 0.25.
    const double fraction = visited->chapterId == visit->chapterId
                                ? resumeFraction(m_store.getDurationForAudio(visited->chapterId), visited->duration)
                                : 0;
    // If the chapter is still not found, -1 becomes 0 and the first item plays.
    m_service.playItemAtIndex(std::max<qsizetype>(index, 0));
    // A fraction up to kResumeThreshold causes no seek.
    if (fraction > kResumeThreshold)
        m_service.seek(fraction);
}

void AudioPlayViewModel::pause()
{
    if (!serviceHoldsThisAlbum())
        return;
    m_service.pause();
    // Remembers that this header made the pause, which lets play() continue instead of starting
    // the album again.
    m_isPause = true;
}

void AudioPlayViewModel::playPrevious()
{
    if (serviceHoldsThisAlbum())
        m_service.playPrevious();
    // Moving to another chapter ends the remembered pause, even when another album is held and
    // nothing was sent.
    m_isPause = false;
}

void AudioPlayViewModel::playNext()
{
    if (serviceHoldsThisAlbum())
        m_service.playNext();
    m_isPause = false;
}

void AudioPlayViewModel::playItemAtIndex(qsizetype index)
{
    // The index is passed on unchanged, so it counts positions in the service's playlist.
    if (serviceHoldsThisAlbum())
        m_service.playItemAtIndex(index);
    m_isPause = false;
}

void AudioPlayViewModel::stop()
{
    if (serviceHoldsThisAlbum())
        m_service.stop();
}

void AudioPlayViewModel::seek(double fraction)
{
    // A seek while paused or stopped is ignored.
    if (serviceHoldsThisAlbum() && m_service.isPlaying())
        m_service.seek(fraction);
}

void AudioPlayViewModel::reloadData()
{
    // Refreshes the chapter list only; the service's playlist changes at the next startThisAlbum.
    m_audioListViewModel->reload();
}

void AudioPlayViewModel::calculationPlayViewHeight(double width, double height)
{
    // The present height goes in as the fallback for a picture whose size is unknown.
    playViewHeight.setValue(heightForPicture(platform::Screen::mainBounds().width(), width, height, playViewHeight.value()));
}
