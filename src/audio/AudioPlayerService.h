#pragma once
// The process-wide audio-drama player. It owns the one playlist controller, knows which
// album is loaded, turns the stream's states into a status dictionary published once a
// second (playSignal), keeps the now-playing information up to date, seeks with a short
// volume fade after a 1 s debounce, records every 5 s what is being listened to, answers
// the remote commands and empties the stream cache. Main thread only; every timer runs
// on MainClock.
//
// Status dictionary keys: "showErrorStatus", "showStatus" (texts, "" when none),
// "progressSliderEnabled", "playStatus" (bools), "progressSliderValue",
// "bufferingIndicatorProgress", "bufferedDataFromTotal" (0..1), "playTime", "totalTime"
// ("m:ss", "00:00" before any), "audio" (the current chapter, an Audio) and "album" (an
// Album), each of the last two only when there is one.
//
// play() plays and pause() pauses whatever the state: a playing chapter is not
// restarted, a paused one is not resumed by pause(). Both status texts are cleared when
// playback runs again.

#include "audio/AlbumRecords.h"
#include "audio/QKAudioController.h"
#include "audio/media/NowPlayingCenter.h"
#include "platform/ClockTimer.h"
#include "platform/Lifetime.h"
#include "platform/reactive/Signal.h"

#include <QVariantMap>

#include <optional>

class AlbumService;

class AudioPlayerService : public QKAudioControllerDelegate {
public:
    static AudioPlayerService &sharedInstance();
    // The real player unless setDefaultStreamFactory() gave another before first use.
    static void setDefaultStreamFactory(AudioStreamFactory factory);

    AudioPlayerService(AudioStreamFactory factory, AlbumService &store);
    ~AudioPlayerService() override;
    AudioPlayerService(const AudioPlayerService &) = delete;
    AudioPlayerService &operator=(const AudioPlayerService &) = delete;

    void addAudioList(const QList<Audio> &audios, const Album &album);
    void addAudio(const Audio &audio, const Album &album) { addAudioList({audio}, album); }
    void playItemAtIndex(qsizetype index);
    void play();
    void pause();
    void stop();
    void playNext();
    void playPrevious();
    void seek(double fraction);
    bool isPlaying();
    void changeVolume(float volume);
    void playAudio(const Audio &audio);

    platform::reactive::Signal<QVariantMap> playSignal();
    QVariantMap statusInfo() const { return m_statusInfo; }
    std::optional<Album> album() const { return m_album; }

    void remoteControlReceivedWithEvent(RemoteControlEvent event);
    // Empties the stream cache folder but the current chapter's files.
    void clearCache();

    QKAudioController &audioController() { return m_controller; }
    bool isPaused() const { return m_paused; }
    bool isSeeking() const { return m_isSeeking; }
    bool networkActivityIndicatorVisible() const { return m_networkActivity; }
    const AudioStreamConfiguration &configuration() const { return m_configuration; }

    bool audioControllerAllowPreloadingForStream(QKAudioController *, AudioStream *) override { return false; }
    void audioControllerPreloadStartedForStream(QKAudioController *, AudioStream *) override {}

private:
    QVariantMap buildStatusDictionary();
    void streamStateChanged(AudioStreamState state);
    void streamFailed(AudioStreamError error, const QString &description);
    void metaDataReceived(const QVariantMap &metaData);
    void updatePlaybackProgress();
    void updateNowPlayingInfo();
    void doSeeking();
    void rampVolume();
    void startProgressTimer();
    void dealwithVisit();
    void enteredBackground();

    AudioStreamConfiguration m_configuration;
    QKAudioController m_controller;
    AlbumService &m_store;
    std::optional<Album> m_album;

    QString m_showErrorStatus;
    QString m_showStatus;
    bool m_progressSliderEnabled = false;
    double m_progressSliderValue = 0;
    QString m_playTime;
    QString m_totalTime;
    double m_bufferingIndicatorProgress = 0;
    double m_bufferedDataFromTotal = 0;
    QVariantMap m_statusInfo;
    bool m_paused = false;
    bool m_isSeeking = false;
    bool m_networkActivity = false;

    double m_seekToPoint = 0;
    float m_volumeBeforeRamping = 0;
    int m_rampStep = 0;
    int m_rampStepCount = 0;
    bool m_rampUp = false;
    std::function<void()> m_postRampAction;

    platform::ClockTimer m_progressUpdateTimer;
    platform::ClockTimer m_playbackSeekTimer;
    platform::ClockTimer m_volumeRampTimer;
    platform::ClockTimer m_dealwithVisitTimer;
    platform::ClockTimer m_seekingClearTimer;
    platform::ClockTimer m_statusTimer;
    qint64 m_currentVisitAudioId = 0;

    std::optional<platform::reactive::Subject<QVariantMap>> m_playSubject;
    platform::Lifetime m_lifetime;
};
