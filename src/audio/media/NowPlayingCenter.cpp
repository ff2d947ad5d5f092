/*
 * Keeps the playing state in one process-wide object: each new info map notifies the observer, the
 * playing flag does so when it really changes, and remote events go to the receiver if set.
 */
#include "audio/media/NowPlayingCenter.h"

NowPlayingCenter &NowPlayingCenter::sharedInstance()
{
    static NowPlayingCenter center;
    return center;
}

void NowPlayingCenter::setNowPlayingInfo(const QVariantMap &info)
{
    m_info = info;
    if (m_observer)
        m_observer();
}

void NowPlayingCenter::setPlaying(bool playing)
{
    if (playing == m_playing)
        return;
    m_playing = playing;
    if (m_observer)
        m_observer();
}

void NowPlayingCenter::sendRemoteControlEvent(RemoteControlEvent event)
{
    if (m_receiver)
        m_receiver(event);
}
