#include "audio/media/MediaPlayerAudioStream.h"

#include "audio/AlbumRecords.h"
#include "platform/Log.h"

#include "audio/media/MediaPlayerEngine.h"
#include "platform/LoadableModule.h"

#include <QFileInfo>

namespace {

void *playerModuleFunction(const char *name)
{
    return platform::LoadableModule::resolve(QString::fromLatin1(MediaPlayerEngine::kModule), name);
}

} // namespace

bool MediaPlayerAudioStream::hasAudioOutput()
{
    const auto hasOutput = reinterpret_cast<MediaPlayerEngine::HasAudioOutput>(
        playerModuleFunction(MediaPlayerEngine::kHasAudioOutputFunction));
    return hasOutput && hasOutput();
}

MediaPlayerAudioStream::MediaPlayerAudioStream(const AudioStreamConfiguration &configuration, QObject *parent)
    : AudioStream(configuration, parent)
{
}

MediaPlayerAudioStream::~MediaPlayerAudioStream()
{
    // The player goes before what its listener reaches.
    m_player.reset();
}

// Made when a chapter is first opened: the playback service asks idle streams whether
// they play from its start on, and that must not load the media player. Only called
// once hasAudioOutput() said yes, so the module is there.
MediaPlayerEngine *MediaPlayerAudioStream::player()
{
    if (m_player)
        return m_player.get();
    const auto create = reinterpret_cast<MediaPlayerEngine::Create>(playerModuleFunction(MediaPlayerEngine::kCreateFunction));
    MediaPlayerEngine::Listener listener;
    listener.statusChanged = [this] { followStatus(); };
    listener.errorOccurred = [this] { followError(); };
    listener.metaDataChanged = [this] { followMetaData(); };
    listener.positionChanged = [this] {
        if (m_seeking && m_player->playback() == MediaPlayerEngine::Playback::Playing) {
            m_seeking = false;
            changeState(AudioStreamState::Playing);
        }
    };
    m_player.reset(create(std::move(listener)));
    m_player->setVolume(m_volume);
    return m_player.get();
}

AudioStreamFactory MediaPlayerAudioStream::factory()
{
    return
        [](const AudioStreamConfiguration &configuration) { return std::make_unique<MediaPlayerAudioStream>(configuration); };
}

bool MediaPlayerAudioStream::open()
{
    if (m_player && m_openedUrl == url() && m_player->hasSource())
        return true;
    if (!AlbumFiles::isPlayable(url())) {
        // The address itself stays out of the log: it may carry a signed query.
        Log::error(QStringLiteral("audio stream refused an address of scheme \"%1\"").arg(url().scheme()));
        fail(AudioStreamError::Open, QStringLiteral("address refused"));
        return false;
    }
    // The player cannot run without a sound device and would take the process with it.
    if (!hasAudioOutput()) {
        fail(AudioStreamError::Open, QStringLiteral("no audio output device"));
        return false;
    }
    m_openedUrl = url();
    player()->setSource(m_openedUrl);
    return true;
}

void MediaPlayerAudioStream::play()
{
    if (state() == AudioStreamState::Playing)
        return;
    if (state() == AudioStreamState::Paused && m_openedUrl == url()) {
        m_player->play();
        return;
    }
    changeState(AudioStreamState::Buffering);
    if (!open())
        return;
    m_wantsToPlay = true;
    m_player->play();
}

void MediaPlayerAudioStream::pause()
{
    if (state() != AudioStreamState::Playing || !m_player)
        return;
    m_player->pause();
}

void MediaPlayerAudioStream::stop()
{
    m_wantsToPlay = false;
    m_seeking = false;
    if (m_player)
        m_player->stop();
    changeState(AudioStreamState::Stopped);
}

void MediaPlayerAudioStream::preload()
{
    open();
}

void MediaPlayerAudioStream::seekToPosition(float position)
{
    const qint64 duration = m_player ? m_player->duration() : 0;
    if (duration <= 0)
        return;
    m_seeking = true;
    changeState(AudioStreamState::Seeking);
    m_player->setPosition(static_cast<qint64>(qBound(0.0f, position, 1.0f) * static_cast<float>(duration)));
}

void MediaPlayerAudioStream::setVolume(float volume)
{
    m_volume = volume;
    if (m_player)
        m_player->setVolume(volume);
}

double MediaPlayerAudioStream::currentTimePlayedSeconds() const
{
    return m_player ? static_cast<double>(m_player->position()) / 1000.0 : 0;
}

double MediaPlayerAudioStream::durationSeconds() const
{
    return m_player ? static_cast<double>(m_player->duration()) / 1000.0 : 0;
}

qint64 MediaPlayerAudioStream::contentLength() const
{
    return m_openedUrl.isLocalFile() ? QFileInfo(m_openedUrl.toLocalFile()).size() : 0;
}

qint64 MediaPlayerAudioStream::prebufferedByteCount() const
{
    return m_player ? static_cast<qint64>(m_player->bufferProgress() * static_cast<float>(contentLength())) : 0;
}

void MediaPlayerAudioStream::followStatus()
{
    using Status = MediaPlayerEngine::Status;
    using Playback = MediaPlayerEngine::Playback;
    const Playback playback = m_player->playback();
    switch (m_player->status()) {
    case Status::EndOfMedia:
        m_wantsToPlay = false;
        changeState(AudioStreamState::EndOfFile);
        changeState(AudioStreamState::PlaybackCompleted);
        return;
    case Status::Invalid: return; // errorOccurred tells why
    case Status::Loading:
    case Status::Stalled:
        if (m_wantsToPlay)
            changeState(AudioStreamState::Buffering);
        return;
    case Status::Other: break;
    }
    if (playback == Playback::Playing) {
        if (!m_seeking)
            changeState(AudioStreamState::Playing);
    } else if (playback == Playback::Paused) {
        changeState(AudioStreamState::Paused);
    }
}

void MediaPlayerAudioStream::followError()
{
    AudioStreamError error = AudioStreamError::Open;
    switch (m_player->error()) {
    case MediaPlayerEngine::Error::None: return;
    case MediaPlayerEngine::Error::Format: error = AudioStreamError::UnsupportedFormat; break;
    case MediaPlayerEngine::Error::Network: error = AudioStreamError::Network; break;
    case MediaPlayerEngine::Error::Other: break;
    }
    m_wantsToPlay = false;
    fail(error, m_player->errorString());
}

void MediaPlayerAudioStream::followMetaData()
{
    QVariantMap metaData;
    const QString title = m_player->title();
    const QString artist = m_player->artist();
    if (!title.isEmpty())
        metaData.insert(QStringLiteral("MPMediaItemPropertyTitle"), title);
    if (!artist.isEmpty())
        metaData.insert(QStringLiteral("MPMediaItemPropertyArtist"), artist);
    if (!metaData.isEmpty())
        deliverMetaData(metaData);
}
