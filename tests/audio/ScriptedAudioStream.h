/*
 * Takes the place of a real audio stream without sound or network: it records the calls it gets in
 * public counters and lists, and reports states through the base class. Played time has two parts:
 * m_played holds the seconds of finished runs, and m_since the clock reading at which the present
 * run began. startClock() and stopClock() move between the two, and run before the state change
 * they belong to, so a listener that asks for the position during the change gets a settled value.
 */
#pragma once
// A stream that moves only when told to, on MainClock: play() buffers and then plays at
// once (or waits for reach() when `autoPlay` is off), time passes as the clock moves
// while it plays, and the test ends a chapter with finish() or fails it with failWith().
// Every stream made is listed in made(), so a test can look at the one that plays.

#include "audio/media/AudioStream.h"
#include "platform/MainClock.h"

#include <QList>
#include <QPointer>

class ScriptedAudioStream : public AudioStream {
public:
    explicit ScriptedAudioStream(const AudioStreamConfiguration &configuration) : AudioStream(configuration)
    {
        made().append(this);
    }

    // The list does not own the streams: an entry turns null when its stream is destroyed. Entries
    // stay for the whole process, so streams of earlier tests come first.
    static QList<QPointer<ScriptedAudioStream>> &made()
    {
        static QList<QPointer<ScriptedAudioStream>> streams;
        return streams;
    }
    static AudioStreamFactory factory()
    {
        return [](const AudioStreamConfiguration &configuration) {
            return std::make_unique<ScriptedAudioStream>(configuration);
        };
    }
    // Shared by all streams, so a test that turns it off has to turn it on again for the next one.
    static inline bool autoPlay = true;

    // From Paused it goes on where it was, while Playing it only counts the call, and from any
    // other state it starts again at 0.
    void play() override
    {
        ++plays;
        playedUrls.append(url());
        if (state() == AudioStreamState::Paused) {
            startClock();
            changeState(AudioStreamState::Playing);
            return;
        }
        if (state() == AudioStreamState::Playing)
            return;
        m_played = 0;
        changeState(AudioStreamState::Buffering);
        if (autoPlay)
            reach(AudioStreamState::Playing);
    }
    void pause() override
    {
        ++pauses;
        if (state() != AudioStreamState::Playing)
            return;
        stopClock();
        changeState(AudioStreamState::Paused);
    }
    void stop() override
    {
        stopClock();
        changeState(AudioStreamState::Stopped);
    }
    void preload() override { ++preloads; }
    // The position is a fraction of the duration: 0.25 of 60 seconds is 15. A stream that was not
    // playing stays in Seeking until the test calls reach().
    void seekToPosition(float position) override
    {
        seeks.append(position);
        const bool wasPlaying = isPlaying();
        stopClock();
        m_played = position * duration;
        changeState(AudioStreamState::Seeking);
        if (wasPlaying)
            reach(AudioStreamState::Playing);
    }
    void setVolume(float volume) override { volumes.append(volume); }
    bool continuous() const override { return live; }
    double currentTimePlayedSeconds() const override
    {
        // The clock counts nanoseconds: 15 seconds kept and a run begun 2500000000 ago give 17.5.
        return m_played + (m_since >= 0 ? static_cast<double>(platform::MainClock::now() - m_since) / 1e9 : 0);
    }
    double durationSeconds() const override { return duration; }
    qint64 contentLength() const override { return length; }
    qint64 prebufferedByteCount() const override { return prebuffered; }

    void reach(AudioStreamState state)
    {
        if (state == AudioStreamState::Playing)
            startClock();
        else
            stopClock();
        changeState(state);
    }
    void finish()
    {
        stopClock();
        changeState(AudioStreamState::EndOfFile);
        changeState(AudioStreamState::PlaybackCompleted);
    }
    void failWith(AudioStreamError error, const QString &description) { fail(error, description); }
    void metaData(const QVariantMap &data) { deliverMetaData(data); }

    int plays = 0;
    int pauses = 0;
    int preloads = 0;
    QList<QUrl> playedUrls;
    QList<float> seeks;
    QList<float> volumes;
    double duration = 60;
    qint64 length = 0;
    qint64 prebuffered = 0;
    bool live = false;

private:
    void startClock()
    {
        // A run already under way keeps its start, or the time since then would be lost.
        if (m_since < 0)
            m_since = platform::MainClock::now();
    }
    void stopClock()
    {
        if (m_since >= 0)
            m_played += static_cast<double>(platform::MainClock::now() - m_since) / 1e9;
        m_since = -1;
    }

    double m_played = 0;
    // -1 means that no run is under way; 0 is a valid clock reading.
    qint64 m_since = -1;
};
