#include "audio/media/AudioSession.h"

const QString AudioSession::kCategoryPlayback = QStringLiteral("AVAudioSessionCategoryPlayback");

AudioSession &AudioSession::sharedInstance()
{
    static AudioSession session;
    return session;
}

void AudioSession::setActive(bool active, bool)
{
    m_active = active;
    ++(active ? m_activations : m_deactivations);
}
