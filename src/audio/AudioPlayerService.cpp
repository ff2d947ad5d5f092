#include "audio/AudioPlayerService.h"

#include "audio/AlbumService.h"
#include "audio/media/AudioSession.h"
#include "audio/media/MediaPlayerAudioStream.h"
#include "foundation/values/NSStringExtension.h"
#include "platform/ApplicationState.h"
#include "platform/Log.h"
#include "platform/MainClock.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "shell/AppConfig.h"
#include "shell/AppServiceCore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

namespace {

AudioStreamFactory &defaultFactory()
{
    static AudioStreamFactory factory;
    return factory;
}

QString minutesAndSeconds(double seconds)
{
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString orNone(const QString &text, const QString &none)
{
    return text.isNull() ? none : text;
}

} // namespace

void AudioPlayerService::setDefaultStreamFactory(AudioStreamFactory factory)
{
    defaultFactory() = std::move(factory);
}

AudioPlayerService &AudioPlayerService::sharedInstance()
{
    static AudioPlayerService service(defaultFactory() ? defaultFactory() : MediaPlayerAudioStream::factory(),
                                      AlbumService::sharedInstance());
    static const bool joined = [] {
        AppServiceCore::addCacheCleaner(AppServiceCore::CacheStep::AudioPlayer,
                                        [] { AudioPlayerService::sharedInstance().clearCache(); });
        return true;
    }();
    Q_UNUSED(joined);
    return service;
}

AudioPlayerService::AudioPlayerService(AudioStreamFactory factory, AlbumService &store)
    : m_controller(std::move(factory)), m_store(store)
{
    m_configuration.usePrebufferSizeCalculationInSeconds = false;
    m_configuration.requiredInitialPrebufferedByteCountForContinuousStream = 100000;
    m_configuration.requiredInitialPrebufferedByteCountForNonContinuousStream = 100000;
    m_configuration.cacheEnabled = false;
    m_configuration.cacheDirectory = AppConfig::audioStreamerCacheDir();

    m_controller.setConfiguration(m_configuration);
    m_controller.setPreloadNextPlaylistItemAutomatically(true);
    m_controller.setDelegate(this);
    m_controller.setOnStateChange([this](AudioStreamState state) { streamStateChanged(state); });
    m_controller.setOnFailure([this](AudioStreamError error, const QString &text) { streamFailed(error, text); });
    m_controller.setOnMetaDataAvailable([this](const QVariantMap &metaData) { metaDataReceived(metaData); });

    AudioSession::sharedInstance().setCategory(AudioSession::kCategoryPlayback);
    AudioSession::sharedInstance().setActive(false);

    platform::NotificationCenter::defaultCenter().addObserver(this, platform::ApplicationState::didEnterBackgroundNotification,
                                                              [this](const platform::Notification &) { enteredBackground(); });

    m_dealwithVisitTimer.start(5s, true, [this] { dealwithVisit(); });
}

AudioPlayerService::~AudioPlayerService()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void AudioPlayerService::addAudioList(const QList<Audio> &audios, const Album &album)
{
    if (!m_album) {
        m_album = album;
    } else if (m_album->albumId != album.albumId) {
        m_controller.terminate();
        m_album = album;
    }
    QSet<qint64> held;
    for (const auto &item : m_controller.playlistItems())
        held.insert(item->audio().chapterId);
    QList<std::shared_ptr<QKPlaylistItem>> items;
    for (const Audio &audio : audios) {
        if (!held.contains(audio.chapterId))
            items << std::make_shared<QKPlaylistItem>(audio);
    }
    m_controller.addItems(items);
}

void AudioPlayerService::playItemAtIndex(qsizetype index)
{
    m_controller.playItemAtIndex(index);
    m_statusInfo = buildStatusDictionary();
}

void AudioPlayerService::play()
{
    AudioStream *stream = m_controller.activeStream();
    const AudioStreamState state = stream ? stream->state() : AudioStreamState::Stopped;
    if (state == AudioStreamState::Paused) {
        m_controller.resume();
    } else if (state != AudioStreamState::Playing && state != AudioStreamState::Buffering
               && state != AudioStreamState::Seeking) {
        m_controller.play();
        playSignal();
    }
    m_paused = false;
    m_statusInfo = buildStatusDictionary();
}

void AudioPlayerService::pause()
{
    m_controller.pause();
    m_paused = true;
}

void AudioPlayerService::stop()
{
    m_controller.stop();
}

void AudioPlayerService::playNext()
{
    m_controller.playNextItem();
    m_statusInfo = buildStatusDictionary();
}

void AudioPlayerService::playPrevious()
{
    m_controller.playPreviousItem();
    m_statusInfo = buildStatusDictionary();
}

bool AudioPlayerService::isPlaying()
{
    return m_controller.isPlaying();
}

void AudioPlayerService::changeVolume(float volume)
{
    m_controller.setVolume(volume);
}

void AudioPlayerService::playAudio(const Audio &audio)
{
    if (m_paused)
        m_controller.stop();
    m_controller.playItem(std::make_shared<QKPlaylistItem>(audio));
    m_statusInfo = buildStatusDictionary();
}

platform::reactive::Signal<QVariantMap> AudioPlayerService::playSignal()
{
    if (!m_playSubject) {
        m_playSubject.emplace(QStringLiteral("AudioPlayerService playSignal"));
        m_statusTimer.start(1s, true, [this] {
            if (m_isSeeking)
                return;
            m_statusInfo = buildStatusDictionary();
            m_playSubject->sendNext(m_statusInfo);
        });
    }
    return m_playSubject->signal();
}

QVariantMap AudioPlayerService::buildStatusDictionary()
{
    QVariantMap status{
        {QStringLiteral("showErrorStatus"), orNone(m_showErrorStatus, QString(""))},
        {QStringLiteral("showStatus"), orNone(m_showStatus, QString(""))},
        {QStringLiteral("progressSliderEnabled"), m_progressSliderEnabled},
        {QStringLiteral("progressSliderValue"), m_progressSliderValue},
        {QStringLiteral("playStatus"), m_controller.isPlaying()},
        {QStringLiteral("playTime"), orNone(m_playTime, QStringLiteral("00:00"))},
        {QStringLiteral("totalTime"), orNone(m_totalTime, QStringLiteral("00:00"))},
        {QStringLiteral("bufferingIndicatorProgress"), m_bufferingIndicatorProgress},
        {QStringLiteral("bufferedDataFromTotal"), m_bufferedDataFromTotal},
    };
    if (const auto item = m_controller.currentPlaylistItem())
        status.insert(QStringLiteral("audio"), QVariant::fromValue(item->audio()));
    if (m_album)
        status.insert(QStringLiteral("album"), QVariant::fromValue(*m_album));
    return status;
}

void AudioPlayerService::streamStateChanged(AudioStreamState state)
{
    switch (state) {
    case AudioStreamState::RetrievingURL:
        m_networkActivity = true;
        m_showStatus = QStringLiteral("Retrieving URL...");
        m_progressSliderEnabled = false;
        m_paused = false;
        Log::info(QStringLiteral("State change: retrieving URL"));
        break;
    case AudioStreamState::Stopped:
        m_networkActivity = false;
        m_progressSliderEnabled = false;
        m_paused = false;
        Log::info(QStringLiteral("State change: stopped"));
        break;
    case AudioStreamState::Buffering: {
        m_networkActivity = true;
        AudioStream *stream = m_controller.activeStream();
        const bool continuous = stream && stream->continuous();
        if (m_configuration.usePrebufferSizeCalculationInSeconds)
            m_showStatus =
                QStringLiteral("Buffering %1 seconds...").arg(m_configuration.requiredPrebufferSizeInSeconds, 0, 'f', 6);
        else
            m_showStatus = QStringLiteral("Buffering %1 bytes...")
                               .arg(continuous ? m_configuration.requiredInitialPrebufferedByteCountForContinuousStream
                                               : m_configuration.requiredInitialPrebufferedByteCountForNonContinuousStream);
        m_progressSliderEnabled = false;
        m_paused = false;
        Log::info(QStringLiteral("State change: buffering"));
        break;
    }
    case AudioStreamState::Playing:
        Log::info(QStringLiteral("State change: playing"));
        m_networkActivity = false;
        m_progressSliderEnabled = true;
        // Both texts keep their last value until another state replaces it.
        if (!m_progressUpdateTimer.isActive())
            startProgressTimer();
        if (m_volumeBeforeRamping > 0) {
            m_rampStep = 1;
            m_rampStepCount = 5;
            m_rampUp = true;
            m_postRampAction = [this] { m_volumeBeforeRamping = 0; };
            m_volumeRampTimer.start(50ms, true, [this] { rampVolume(); });
        }
        m_paused = false;
        if (m_isSeeking)
            m_seekingClearTimer.start(500ms, false, [this] { m_isSeeking = false; });
        break;
    case AudioStreamState::Seeking:
        m_networkActivity = true;
        m_showStatus = QStringLiteral("Seeking...");
        m_progressSliderEnabled = false;
        m_paused = false;
        break;
    case AudioStreamState::Failed:
        m_networkActivity = false;
        m_progressSliderEnabled = false;
        m_paused = false;
        Log::info(QStringLiteral("State change: failed"));
        break;
    case AudioStreamState::RetryingStarted:
        m_showStatus = QStringLiteral("Attempt to retry playback...");
        Log::info(QStringLiteral("State change: retrying started"));
        break;
    case AudioStreamState::RetryingSucceeded: Log::info(QStringLiteral("State change: retrying succeeded")); break;
    case AudioStreamState::RetryingFailed:
        m_showErrorStatus = QStringLiteral("Failed to retry playback");
        Log::info(QStringLiteral("State change: retrying failed"));
        break;
    case AudioStreamState::PlaybackCompleted: Log::info(QStringLiteral("State change: playback completed")); break;
    default: break;
    }
    NowPlayingCenter::sharedInstance().setPlaying(state == AudioStreamState::Playing);
}

void AudioPlayerService::streamFailed(AudioStreamError error, const QString &description)
{
    QString prefix;
    switch (error) {
    case AudioStreamError::Open: prefix = QStringLiteral("Cannot open the audio stream: "); break;
    case AudioStreamError::StreamParse: prefix = QStringLiteral("Cannot read the audio stream: "); break;
    case AudioStreamError::Network: prefix = QStringLiteral("Network failed: cannot play the audio stream: "); break;
    case AudioStreamError::UnsupportedFormat: prefix = QStringLiteral("Unsupported format: "); break;
    case AudioStreamError::StreamBouncing:
        prefix = QStringLiteral("Network failed: cannot get enough data to play: ");
        break;
    default: prefix = QStringLiteral("Unknown error occurred: "); break;
    }
    m_showErrorStatus = prefix + QLatin1Char(' ') + description;
    Log::info(QStringLiteral("Audio stream failure: %1").arg(m_showErrorStatus));
}

void AudioPlayerService::metaDataReceived(const QVariantMap &metaData)
{
    QVariantMap info;
    const QString title = metaData.contains(QStringLiteral("MPMediaItemPropertyTitle"))
                              ? metaData.value(QStringLiteral("MPMediaItemPropertyTitle")).toString()
                              : metaData.value(QStringLiteral("StreamTitle")).toString();
    const QString artist = metaData.value(QStringLiteral("MPMediaItemPropertyArtist")).toString();
    if (!title.isEmpty())
        info.insert(NowPlayingKey::title, title);
    if (!artist.isEmpty())
        info.insert(NowPlayingKey::artist, artist);
    NowPlayingCenter::sharedInstance().setNowPlayingInfo(info);
    Log::info(QStringLiteral("Meta data received: %1")
                  .arg(!artist.isEmpty() && !title.isEmpty() ? artist + QStringLiteral(" - ") + title
                                                             : metaData.value(QStringLiteral("StreamTitle")).toString()));
}

void AudioPlayerService::startProgressTimer()
{
    m_progressUpdateTimer.start(500ms, true, [this] { updatePlaybackProgress(); });
}

void AudioPlayerService::updatePlaybackProgress()
{
    AudioStream *stream = m_controller.activeStream();
    if (!stream)
        return;
    if (stream->continuous()) {
        m_progressSliderEnabled = false;
        m_progressSliderValue = 0;
        m_playTime = QString("");
        m_totalTime = QString("");
    } else {
        m_progressSliderEnabled = true;
        const double duration = stream->durationSeconds();
        const double played = stream->currentTimePlayedSeconds();
        m_progressSliderValue = duration > 0 ? qBound(0.0, played / duration, 1.0) : 0;
        m_playTime = minutesAndSeconds(played);
        m_totalTime = minutesAndSeconds(duration);
    }
    const qint64 length = stream->contentLength();
    if (length > 0) {
        const qint64 start = stream->bytesReceivedStartOffset();
        m_bufferedDataFromTotal = static_cast<float>(start + stream->prebufferedByteCount()) / static_cast<float>(length);
        m_bufferingIndicatorProgress = static_cast<float>(start) / static_cast<float>(length);
    } else if (m_configuration.maxPrebufferedByteCount > 0) {
        m_bufferingIndicatorProgress = static_cast<float>(stream->prebufferedByteCount())
                                       / static_cast<float>(m_configuration.maxPrebufferedByteCount);
    }
    updateNowPlayingInfo();
}

void AudioPlayerService::updateNowPlayingInfo()
{
    const auto item = m_controller.currentPlaylistItem();
    if (!item)
        return;
    AudioStream *stream = m_controller.activeStream();
    const Audio audio = item->audio();
    QVariantMap info;
    if (!audio.chapterTitle.isEmpty())
        info.insert(NowPlayingKey::title, audio.chapterTitle);
    if (stream) {
        info.insert(NowPlayingKey::playbackDuration, stream->durationSeconds());
        info.insert(NowPlayingKey::elapsedPlaybackTime, stream->currentTimePlayedSeconds());
    }
    if (m_album && !m_album->authorName.isEmpty())
        info.insert(NowPlayingKey::artist, m_album->authorName);
    if (m_album && !m_album->name.isEmpty())
        info.insert(NowPlayingKey::albumTitle, m_album->name);
    NowPlayingCenter::sharedInstance().setNowPlayingInfo(info);
    if (audio.cover.isEmpty())
        return;
    const qint64 chapterId = audio.chapterId;
    const QPointer<const QObject> alive(m_lifetime.guard());
    audio.getCoverCompleted(
        [this, info, chapterId, alive](const QImage &image, const QByteArray &, const QString &) {
            if (!alive)
                return;
            const auto current = m_controller.currentPlaylistItem();
            if (image.isNull() || !current || current->audio().chapterId != chapterId)
                return;
            QVariantMap withArtwork = NowPlayingCenter::sharedInstance().nowPlayingInfo();
            if (withArtwork.isEmpty())
                withArtwork = info;
            withArtwork.insert(NowPlayingKey::artwork, image);
            NowPlayingCenter::sharedInstance().setNowPlayingInfo(withArtwork);
        },
        platform::Screen::pixelSize()); // the player panel shows it at most over the screen
}

void AudioPlayerService::seek(double fraction)
{
    m_seekToPoint = fraction;
    m_isSeeking = true;
    m_progressUpdateTimer.stop();
    m_playbackSeekTimer.start(1s, false, [this] { doSeeking(); });
}

void AudioPlayerService::doSeeking()
{
    m_progressSliderEnabled = false;
    m_volumeBeforeRamping = m_controller.volume();
    const auto seekNow = [this] {
        if (AudioStream *stream = m_controller.activeStream())
            stream->seekToPosition(static_cast<float>(m_seekToPoint));
    };
    if (m_volumeBeforeRamping > 0) {
        m_rampStep = 1;
        m_rampStepCount = 5;
        m_rampUp = false;
        m_postRampAction = seekNow;
        m_volumeRampTimer.start(50ms, true, [this] { rampVolume(); });
    } else {
        seekNow();
    }
}

void AudioPlayerService::rampVolume()
{
    if (m_rampStep > m_rampStepCount) {
        m_volumeRampTimer.stop();
        const std::function<void()> action = m_postRampAction;
        if (action)
            platform::Dispatch::mainAsync(m_lifetime.guard(), action);
        return;
    }
    const int steps = m_rampUp ? m_rampStep : m_rampStepCount - m_rampStep;
    m_controller.setVolume(m_volumeBeforeRamping / static_cast<float>(m_rampStepCount) * static_cast<float>(steps));
    ++m_rampStep;
}

void AudioPlayerService::dealwithVisit()
{
    if (!m_controller.isPlaying())
        return;
    const auto item = m_controller.currentPlaylistItem();
    if (!item)
        return;
    const Audio &audio = item->audio();
    if (audio.chapterId != m_currentVisitAudioId) {
        m_currentVisitAudioId = audio.chapterId;
        m_store.visitAudio(audio.chapterId, audio.albumId);
    }
    AudioStream *stream = m_controller.activeStream();
    m_store.saveDuration(stream ? static_cast<qint64>(stream->currentTimePlayedSeconds()) : 0, audio.chapterId);
}

void AudioPlayerService::remoteControlReceivedWithEvent(RemoteControlEvent event)
{
    switch (event) {
    case RemoteControlEvent::Play: play(); break;
    case RemoteControlEvent::Pause: pause(); break;
    case RemoteControlEvent::TogglePlayPause:
        // Follows what really plays, not a remembered flag.
        if (isPlaying())
            pause();
        else
            play();
        break;
    case RemoteControlEvent::NextTrack: m_controller.playNextItem(); break;
    case RemoteControlEvent::PreviousTrack: m_controller.playPreviousItem(); break;
    default: break;
    }
}

void AudioPlayerService::enteredBackground()
{
    AudioStream *stream = m_controller.activeStream();
    if (m_paused && stream && stream->continuous())
        m_controller.stop();
}

void AudioPlayerService::clearCache()
{
    QString keep;
    if (const auto item = m_controller.currentPlaylistItem())
        keep = NSStringExtension::sha1(item->audio().fileName);
    QDirIterator entries(AppConfig::audioStreamerCacheDir(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (!keep.isEmpty() && path.contains(keep))
            continue;
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink()) {
            if (!QDir(path).removeRecursively())
                Log::info(QStringLiteral("could not remove %1: a file in it could not be deleted").arg(path));
            continue;
        }
        QFile file(path);
        if (!file.remove())
            Log::info(QStringLiteral("could not remove %1: %2").arg(path, file.errorString()));
    }
}
