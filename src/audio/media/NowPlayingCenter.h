#pragma once
// What the desktop shows of the playing chapter and the commands it sends back: an
// in-process now-playing centre (title, artist, album title, duration, elapsed time,
// artwork) and the remote commands (media keys, the player panel). The D-Bus bridge
// (MprisBridge) publishes the one and delivers the other where a session bus runs;
// without one both stay in process. Main thread only.

#include <QImage>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace NowPlayingKey {
inline const QString title = QStringLiteral("title");
inline const QString artist = QStringLiteral("artist");
inline const QString albumTitle = QStringLiteral("albumTitle");
inline const QString playbackDuration = QStringLiteral("playbackDuration");       // seconds
inline const QString elapsedPlaybackTime = QStringLiteral("elapsedPlaybackTime"); // seconds
inline const QString artwork = QStringLiteral("artwork");                         // QImage
} // namespace NowPlayingKey

enum class RemoteControlEvent { Play, Pause, TogglePlayPause, Stop, NextTrack, PreviousTrack, SeekForward, SeekBackward };

class NowPlayingCenter {
public:
    static NowPlayingCenter &sharedInstance();

    // Replaces the whole set; an empty map says nothing plays.
    void setNowPlayingInfo(const QVariantMap &info);
    QVariantMap nowPlayingInfo() const { return m_info; }
    void setPlaying(bool playing);
    bool isPlaying() const { return m_playing; }

    // The bridge's view of changes.
    void setChangeObserver(std::function<void()> observer) { m_observer = std::move(observer); }

    // Where remote commands go: the application installs the playback service's handler.
    void setRemoteControlReceiver(std::function<void(RemoteControlEvent)> receiver) { m_receiver = std::move(receiver); }
    void sendRemoteControlEvent(RemoteControlEvent event);

private:
    QVariantMap m_info;
    bool m_playing = false;
    std::function<void()> m_observer;
    std::function<void(RemoteControlEvent)> m_receiver;
};
