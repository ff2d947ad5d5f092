#include "audio/media/MediaPlayerAudioStream.h"

#include "audio/AlbumRecords.h"
#include "shell/Log.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>

namespace {

// Debian's Qt 6.4 also offers a GStreamer back end, which needs plugins the machine does
// not have and then crashes; FFmpeg's decodes what the service sends. Chosen once,
// before the first player exists, unless the environment chose already.
void chooseBackend()
{
    static const bool chosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        return true;
    }();
    Q_UNUSED(chosen);
}

QMediaPlayer *newPlayer(QObject *parent)
{
    chooseBackend();
    return new QMediaPlayer(parent);
}

} // namespace

bool MediaPlayerAudioStream::hasAudioOutput()
{
    chooseBackend();
    return !QMediaDevices::defaultAudioOutput().isNull();
}

MediaPlayerAudioStream::MediaPlayerAudioStream(const AudioStreamConfiguration &configuration, QObject *parent)
    : AudioStream(configuration, parent)
{
}

MediaPlayerAudioStream::~MediaPlayerAudioStream()
{
    // The player reports its last states while it goes; nobody listens any more.
    if (m_player)
        m_player->disconnect(this);
}

// Made when a chapter is first opened: the playback service asks idle streams whether
// they play from its start on, and that must not start the media back end.
QMediaPlayer *MediaPlayerAudioStream::player()
{
    if (m_player)
        return m_player;
    m_player = newPlayer(this);
    m_output = new QAudioOutput(this);
    m_output->setVolume(m_volume);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &MediaPlayerAudioStream::followStatus);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &MediaPlayerAudioStream::followStatus);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &MediaPlayerAudioStream::followError);
    connect(m_player, &QMediaPlayer::metaDataChanged, this, &MediaPlayerAudioStream::followMetaData);
    connect(m_player, &QMediaPlayer::positionChanged, this, [this] {
        if (m_seeking && m_player->playbackState() == QMediaPlayer::PlayingState) {
            m_seeking = false;
            changeState(AudioStreamState::Playing);
        }
    });
    return m_player;
}

AudioStreamFactory MediaPlayerAudioStream::factory()
{
    return [](const AudioStreamConfiguration &configuration) {
        return std::make_unique<MediaPlayerAudioStream>(configuration);
    };
}

bool MediaPlayerAudioStream::open()
{
    if (m_player && m_openedUrl == url() && !m_player->source().isEmpty())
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
    if (m_output)
        m_output->setVolume(volume);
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
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    const QMediaPlayer::PlaybackState playback = m_player->playbackState();
    switch (status) {
    case QMediaPlayer::EndOfMedia:
        m_wantsToPlay = false;
        changeState(AudioStreamState::EndOfFile);
        changeState(AudioStreamState::PlaybackCompleted);
        return;
    case QMediaPlayer::InvalidMedia:
        return;  // errorOccurred tells why
    case QMediaPlayer::LoadingMedia:
    case QMediaPlayer::StalledMedia:
        if (m_wantsToPlay)
            changeState(AudioStreamState::Buffering);
        return;
    default:
        break;
    }
    if (playback == QMediaPlayer::PlayingState) {
        if (!m_seeking)
            changeState(AudioStreamState::Playing);
    } else if (playback == QMediaPlayer::PausedState) {
        changeState(AudioStreamState::Paused);
    }
}

void MediaPlayerAudioStream::followError()
{
    AudioStreamError error = AudioStreamError::Open;
    switch (m_player->error()) {
    case QMediaPlayer::NoError:
        return;
    case QMediaPlayer::FormatError:
        error = AudioStreamError::UnsupportedFormat;
        break;
    case QMediaPlayer::NetworkError:
        error = AudioStreamError::Network;
        break;
    default:
        break;
    }
    m_wantsToPlay = false;
    fail(error, m_player->errorString());
}

void MediaPlayerAudioStream::followMetaData()
{
    const QMediaMetaData data = m_player->metaData();
    QVariantMap metaData;
    const QString title = data.stringValue(QMediaMetaData::Title);
    const QString artist = data.stringValue(QMediaMetaData::ContributingArtist);
    if (!title.isEmpty())
        metaData.insert(QStringLiteral("MPMediaItemPropertyTitle"), title);
    if (!artist.isEmpty())
        metaData.insert(QStringLiteral("MPMediaItemPropertyArtist"), artist);
    if (!metaData.isEmpty())
        deliverMetaData(metaData);
}
