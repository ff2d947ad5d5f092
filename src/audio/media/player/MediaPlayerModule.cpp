// The module "liblintrove_mediaplayer.so": Qt Multimedia's media player behind
// MediaPlayerEngine (see MediaPlayerEngine.h). It links Qt and none of the application's
// libraries.

#include "audio/media/MediaPlayerEngine.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>

namespace {

// Debian's Qt 6.4 also offers a GStreamer back end, which needs plugins the machine does
// not have and then crashes; FFmpeg's decodes what the service sends. Chosen once,
// before the first player exists, unless the environment chose already.
void chooseBackend()
{
    // The initialiser of a function-local static runs once, even with several threads calling. A
    // variable that is set but empty counts as no choice.
    static const bool chosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        return true;
    }();
    Q_UNUSED(chosen);
}

// Wraps one QMediaPlayer and its audio output, turning Qt's states into the interface's smaller
// enums. The listener's callbacks are connected directly to the player's signals.
class Engine final : public MediaPlayerEngine {
public:
    explicit Engine(Listener listener)
    {
        // Has to come before the player is created, because Qt Multimedia reads the variable when
        // it loads its back end.
        chooseBackend();
        m_player = new QMediaPlayer;
        // The player is the output's parent, so deleting the player deletes the output too.
        m_output = new QAudioOutput(m_player);
        m_player->setAudioOutput(m_output);
        // One callback serves both media status and playback state; status() and playback() tell
        // the two apart.
        QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, m_player, listener.statusChanged);
        QObject::connect(m_player, &QMediaPlayer::playbackStateChanged, m_player, listener.statusChanged);
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_player, listener.errorOccurred);
        QObject::connect(m_player, &QMediaPlayer::metaDataChanged, m_player, listener.metaDataChanged);
        QObject::connect(m_player, &QMediaPlayer::positionChanged, m_player, listener.positionChanged);
    }

    ~Engine() override
    {
        // The player reports its last states while it goes; nobody listens any more.
        m_player->disconnect();
        delete m_player;
    }

    void setSource(const QUrl &url) override { m_player->setSource(url); }
    // Says that an address is set, not that it can be played: an address that failed to load still
    // counts.
    bool hasSource() const override { return !m_player->source().isEmpty(); }
    void play() override { m_player->play(); }
    void pause() override { m_player->pause(); }
    void stop() override { m_player->stop(); }
    // Milliseconds, as QMediaPlayer counts them; position() and duration() use the same unit.
    void setPosition(qint64 position) override { m_player->setPosition(position); }
    qint64 position() const override { return m_player->position(); }
    qint64 duration() const override { return m_player->duration(); }
    float bufferProgress() const override { return m_player->bufferProgress(); }
    // In Qt 6 the volume belongs to the output, on a linear scale from 0 to 1.
    void setVolume(float volume) override { m_output->setVolume(volume); }

    Status status() const override
    {
        switch (m_player->mediaStatus()) {
        case QMediaPlayer::LoadingMedia: return Status::Loading;
        case QMediaPlayer::StalledMedia: return Status::Stalled;
        case QMediaPlayer::EndOfMedia: return Status::EndOfMedia;
        case QMediaPlayer::InvalidMedia: return Status::Invalid;
        // No media, loaded, buffering and buffered all end up here, so Other covers normal
        // playback as well as an empty player.
        default: return Status::Other;
        }
    }
    Playback playback() const override
    {
        switch (m_player->playbackState()) {
        case QMediaPlayer::PlayingState: return Playback::Playing;
        case QMediaPlayer::PausedState: return Playback::Paused;
        default: return Playback::Stopped;
        }
    }
    Error error() const override
    {
        switch (m_player->error()) {
        case QMediaPlayer::NoError: return Error::None;
        case QMediaPlayer::FormatError: return Error::Format;
        case QMediaPlayer::NetworkError: return Error::Network;
        // Resource and access-denied errors fall in here; errorString() still carries Qt's own
        // text for them.
        default: return Error::Other;
        }
    }
    QString errorString() const override { return m_player->errorString(); }
    // Empty when the media carries no such tag, or its metadata has not been read yet.
    QString title() const override { return m_player->metaData().stringValue(QMediaMetaData::Title); }
    QString artist() const override { return m_player->metaData().stringValue(QMediaMetaData::ContributingArtist); }

private:
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
};

} // namespace

// C linkage keeps the symbol name plain, so it can be looked up by that name in the loaded module.
// The caller owns the engine and deletes it through MediaPlayerEngine.
extern "C" Q_DECL_EXPORT MediaPlayerEngine *lintrove_createMediaPlayerEngine(MediaPlayerEngine::Listener listener)
{
    return new Engine(std::move(listener));
}

extern "C" Q_DECL_EXPORT bool lintrove_hasAudioOutput()
{
    // This may be the process's first use of Qt Multimedia, before an Engine exists, so the back
    // end is settled here too.
    chooseBackend();
    return !QMediaDevices::defaultAudioOutput().isNull();
}
