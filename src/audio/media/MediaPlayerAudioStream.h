#pragma once
// The stream over Qt Multimedia: a media player with its own audio output. It opens
// only web addresses and files inside the audio folder (AlbumFiles::isPlayable); the
// player fetches web addresses itself, with none of the content service's cookies or
// credentials. Qt Multimedia is loaded with the first chapter opened (MediaPlayerEngine).

#include "audio/media/AudioStream.h"

class MediaPlayerEngine;

class MediaPlayerAudioStream : public AudioStream {
    Q_OBJECT
public:
    explicit MediaPlayerAudioStream(const AudioStreamConfiguration &configuration, QObject *parent = nullptr);
    ~MediaPlayerAudioStream() override;

    static AudioStreamFactory factory();
    // Whether the machine offers a sound device to play on.
    static bool hasAudioOutput();

    void play() override;
    void pause() override;
    void stop() override;
    void preload() override;
    void seekToPosition(float position) override;
    void setVolume(float volume) override;

    double currentTimePlayedSeconds() const override;
    double durationSeconds() const override;
    qint64 contentLength() const override;
    qint64 prebufferedByteCount() const override;

private:
    bool open();
    MediaPlayerEngine *player();
    void followStatus();
    void followError();
    void followMetaData();

    std::unique_ptr<MediaPlayerEngine> m_player;
    float m_volume = 1.0f;
    QUrl m_openedUrl;
    bool m_wantsToPlay = false;
    bool m_seeking = false;
};
