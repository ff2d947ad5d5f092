#pragma once
// Qt Multimedia's media player as MediaPlayerAudioStream drives it. Qt Multimedia and
// the sound libraries under it are loaded with the first chapter opened, not at start:
// the player lives in a module of its own (player/MediaPlayerModule.cpp, the file
// "liblintrove_mediaplayer.so") that links only Qt, and the stream keeps every decision.

#include <QString>
#include <QUrl>

#include <functional>

class MediaPlayerEngine {
public:
    enum class Status { Other, Loading, Stalled, EndOfMedia, Invalid };
    enum class Playback { Stopped, Playing, Paused };
    enum class Error { None, Format, Network, Other };

    // Called on the main thread; `statusChanged` for the media status and the playback
    // state alike.
    struct Listener {
        std::function<void()> statusChanged;
        std::function<void()> errorOccurred;
        std::function<void()> metaDataChanged;
        std::function<void()> positionChanged;
    };

    virtual ~MediaPlayerEngine() = default;

    virtual void setSource(const QUrl &url) = 0;
    virtual bool hasSource() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // Milliseconds.
    virtual void setPosition(qint64 position) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    // 0..1.
    virtual float bufferProgress() const = 0;
    virtual void setVolume(float volume) = 0;

    virtual Status status() const = 0;
    virtual Playback playback() const = 0;
    virtual Error error() const = 0;
    virtual QString errorString() const = 0;
    virtual QString title() const = 0;
    virtual QString artist() const = 0;

    // What the module exports: a new player with its own audio output, telling
    // `listener`; and whether the machine offers a sound device to play on.
    using Create = MediaPlayerEngine *(*)(Listener listener);
    using HasAudioOutput = bool (*)();
    static constexpr const char *kModule = "lintrove_mediaplayer";
    static constexpr const char *kCreateFunction = "lintrove_createMediaPlayerEngine";
    static constexpr const char *kHasAudioOutputFunction = "lintrove_hasAudioOutput";
};
