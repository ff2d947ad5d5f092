#include "audio/media/AudioStream.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

AudioStream::AudioStream(const AudioStreamConfiguration &configuration, QObject *parent)
    : QObject(parent), m_configuration(configuration)
{
}

AudioStream::~AudioStream() = default;

void AudioStream::changeState(AudioStreamState state)
{
    if (state == m_state)
        return;
    m_state = state;
    // An observer may drop this stream (the controller moving on), so the callback runs
    // only while it still exists.
    const QPointer<AudioStream> alive(this);
    platform::NotificationCenter::defaultCenter().post(kAudioStreamStateChangeNotification, this,
                                                       {{QStringLiteral("state"), static_cast<int>(state)}});
    if (alive && m_onStateChange) {
        const StateCallback callback = m_onStateChange;
        callback(state);
    }
}

void AudioStream::fail(AudioStreamError error, const QString &description)
{
    if (m_onFailure) {
        const FailureCallback callback = m_onFailure;
        callback(error, description);
    }
    changeState(AudioStreamState::Failed);
}

void AudioStream::deliverMetaData(const QVariantMap &metaData)
{
    if (m_onMetaData) {
        const MetaDataCallback callback = m_onMetaData;
        callback(metaData);
    }
}
