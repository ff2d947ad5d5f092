#pragma once
// The audio streaming player as the playlist controller sees it: one stream per
// playlist item, opened on an address, played, paused, stopped, preloaded and seeked,
// reporting its states, failures and metadata on the main thread. Every state change
// is also posted as kAudioStreamStateChangeNotification (the stream as sender, the
// state under "state"), which the controller observes.
//
// Unlike some players, pause() only pauses: on a paused or stopped stream it does
// nothing, and play() resumes a paused stream where it stopped.
//
// Two implementations: MediaPlayerAudioStream over Qt Multimedia for real playback,
// and the tests' scripted stream, which moves only when told to, on the replaceable clock.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

inline const QString kAudioStreamStateChangeNotification = QStringLiteral("AudioStreamStateChangeNotification");

enum class AudioStreamState {
    RetrievingURL,
    Stopped,
    Buffering,
    Playing,
    Paused,
    Seeking,
    EndOfFile,
    Failed,
    RetryingStarted,
    RetryingSucceeded,
    RetryingFailed,
    PlaybackCompleted,
    Unknown,
};

enum class AudioStreamError {
    None,
    Open,
    StreamParse,
    Network,
    UnsupportedFormat,
    StreamBouncing,
    Terminated,
};

struct AudioStreamConfiguration {
    bool usePrebufferSizeCalculationInSeconds = false;
    int requiredInitialPrebufferedByteCountForContinuousStream = 100000;
    int requiredInitialPrebufferedByteCountForNonContinuousStream = 100000;
    double requiredPrebufferSizeInSeconds = 7;
    int maxPrebufferedByteCount = 1000000;
    bool cacheEnabled = false;
    QString cacheDirectory;
    bool automaticAudioSessionHandlingEnabled = true;
};

class AudioStream : public QObject {
    Q_OBJECT
public:
    using StateCallback = std::function<void(AudioStreamState state)>;
    using FailureCallback = std::function<void(AudioStreamError error, const QString &description)>;
    using MetaDataCallback = std::function<void(const QVariantMap &metaData)>;

    explicit AudioStream(const AudioStreamConfiguration &configuration, QObject *parent = nullptr);
    ~AudioStream() override;

    const AudioStreamConfiguration &configuration() const { return m_configuration; }
    QUrl url() const { return m_url; }
    virtual void setUrl(const QUrl &url) { m_url = url; }

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void preload() = 0;
    // `position` is a fraction 0..1 of the stream's length.
    virtual void seekToPosition(float position) = 0;
    virtual void setVolume(float volume) = 0;

    AudioStreamState state() const { return m_state; }
    bool isPlaying() const { return m_state == AudioStreamState::Playing; }
    // A live stream without a length.
    virtual bool continuous() const { return false; }
    virtual double currentTimePlayedSeconds() const = 0;
    virtual double durationSeconds() const = 0;
    // 0 when unknown.
    virtual qint64 contentLength() const { return 0; }
    virtual qint64 prebufferedByteCount() const { return 0; }
    // Where the current read began: 0 unless the stream was seeked.
    virtual qint64 bytesReceivedStartOffset() const { return 0; }

    void setOnStateChange(StateCallback callback) { m_onStateChange = std::move(callback); }
    void setOnFailure(FailureCallback callback) { m_onFailure = std::move(callback); }
    void setOnMetaDataAvailable(MetaDataCallback callback) { m_onMetaData = std::move(callback); }

protected:
    // Posts the change and calls the state callback; the same state twice is one change.
    void changeState(AudioStreamState state);
    void fail(AudioStreamError error, const QString &description);
    void deliverMetaData(const QVariantMap &metaData);

private:
    AudioStreamConfiguration m_configuration;
    QUrl m_url;
    AudioStreamState m_state = AudioStreamState::Stopped;
    StateCallback m_onStateChange;
    FailureCallback m_onFailure;
    MetaDataCallback m_onMetaData;
};

using AudioStreamFactory = std::function<std::unique_ptr<AudioStream>(const AudioStreamConfiguration &)>;
