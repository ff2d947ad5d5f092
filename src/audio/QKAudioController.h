#pragma once
// The playlist stream controller: an ordered list of chapters played one after another,
// one stream holder per item. It starts an item by index, steps to the next or previous
// one, moves on by itself when a stream reports that its playback completed, and
// switches the audio session on and off from the streams' states. The client's state,
// failure and metadata callbacks go to whichever stream plays. Main thread only.

#include "audio/AlbumRecords.h"
#include "audio/media/AudioStream.h"

#include <QList>
#include <QUrl>

#include <memory>

class QKAudioController;

class QKPlaylistItem {
public:
    explicit QKPlaylistItem(const Audio &audio) : m_audio(audio) {}
    const Audio &audio() const { return m_audio; }
    // Asked afresh at every start, so a chapter downloaded meanwhile plays from disk.
    QUrl playAudioUrl() const { return m_audio.audioPlayUrl(); }

private:
    Audio m_audio;
};

class QKAudioStreamProxy {
public:
    QKAudioStreamProxy(QKAudioController *controller, std::shared_ptr<QKPlaylistItem> item);
    ~QKAudioStreamProxy();
    QKAudioStreamProxy(const QKAudioStreamProxy &) = delete;
    QKAudioStreamProxy &operator=(const QKAudioStreamProxy &) = delete;

    const std::shared_ptr<QKPlaylistItem> &item() const { return m_item; }
    // Made on first use.
    AudioStream *audioStream();
    // Stops the stream and drops it.
    void deactivate();

private:
    QKAudioController *m_controller;
    std::shared_ptr<QKPlaylistItem> m_item;
    std::unique_ptr<AudioStream> m_stream;
};

class QKAudioControllerDelegate {
public:
    virtual ~QKAudioControllerDelegate() = default;
    virtual bool audioControllerAllowPreloadingForStream(QKAudioController *, AudioStream *) { return true; }
    virtual void audioControllerPreloadStartedForStream(QKAudioController *, AudioStream *) {}
};

class QKAudioController {
public:
    explicit QKAudioController(AudioStreamFactory factory);
    ~QKAudioController();
    QKAudioController(const QKAudioController &) = delete;
    QKAudioController &operator=(const QKAudioController &) = delete;

    // Playback
    void addItem(std::shared_ptr<QKPlaylistItem> item);
    void addItems(const QList<std::shared_ptr<QKPlaylistItem>> &items);
    void playItemAtIndex(qsizetype index);
    void play();
    void pause();
    // Resumes the paused current stream where it stopped.
    void resume();
    void stop();
    void terminate();
    void playNextItem();
    void playPreviousItem();
    void playFromPlaylist(const QList<std::shared_ptr<QKPlaylistItem>> &items, qsizetype itemIndex = 0);
    void playItem(std::shared_ptr<QKPlaylistItem> item);
    bool isPlaying();
    void setVolume(float volume);
    float volume() const { return m_outputVolume; }

    // Single-address playback (a file inside the audio folder only).
    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url);

    // Playlist editing; the current item cannot be removed or replaced.
    void insertItem(std::shared_ptr<QKPlaylistItem> item, qsizetype index);
    void replaceItemAtIndex(qsizetype index, std::shared_ptr<QKPlaylistItem> item);
    void moveItemAtIndex(qsizetype from, qsizetype to);
    void removeItemAtIndex(qsizetype index);

    void setOnStateChange(AudioStream::StateCallback callback);
    void setOnFailure(AudioStream::FailureCallback callback);
    void setOnMetaDataAvailable(AudioStream::MetaDataCallback callback);

    qsizetype countOfItems() const { return m_playlistItems.size(); }
    bool hasMultiplePlaylistItems() const { return countOfItems() > 1; }
    bool hasNextItem() const { return hasMultiplePlaylistItems() && m_currentIndex + 1 < countOfItems(); }
    bool hasPreviousItem() const { return hasMultiplePlaylistItems() && m_currentIndex != 0; }
    qsizetype currentPlaylistItemIndex() const { return m_currentIndex; }
    const QList<std::shared_ptr<QKPlaylistItem>> &playlistItems() const { return m_playlistItems; }
    qsizetype streamHolderCount() const { return m_streams.size(); }
    bool readyToPlay() const { return m_readyToPlay; }
    // None unless ready and the playlist is not empty.
    std::shared_ptr<QKPlaylistItem> currentPlaylistItem() const;
    // The current stream; made (with an itemless holder when there is none) on first use.
    AudioStream *audioStream();
    // None when there is no holder.
    AudioStream *activeStream();

    const AudioStreamConfiguration &configuration() const { return m_configuration; }
    void setConfiguration(const AudioStreamConfiguration &configuration) { m_configuration = configuration; }
    void setDelegate(QKAudioControllerDelegate *delegate) { m_delegate = delegate; }
    void setPreloadNextPlaylistItemAutomatically(bool on) { m_preloadNext = on; }

private:
    friend class QKAudioStreamProxy;
    std::unique_ptr<AudioStream> makeStream();
    void streamStateChanged(const void *sender, AudioStreamState state);
    void deactivateAllExceptCurrent();
    void giveCallbacks(AudioStream *stream);

    AudioStreamFactory m_factory;
    QUrl m_url;
    QList<std::shared_ptr<QKAudioStreamProxy>> m_streams;
    bool m_readyToPlay = false;
    AudioStream::StateCallback m_onStateChange;
    AudioStream::MetaDataCallback m_onMetaData;
    AudioStream::FailureCallback m_onFailure;
    bool m_preloadNext = true;
    bool m_needToSetVolume = false;
    bool m_songSwitchInProgress = false;
    float m_outputVolume = 0;
    QList<std::shared_ptr<QKPlaylistItem>> m_playlistItems;
    AudioStreamConfiguration m_configuration;
    QKAudioControllerDelegate *m_delegate = nullptr;
    qsizetype m_currentIndex = 0;
};
