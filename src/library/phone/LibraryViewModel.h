#pragma once
// The channel state of the phone store front: which of its two channels (0 recommend,
// 1 selection) is shown. The segment bar and the swiping pages both change it and both
// follow it, so they never disagree. Only channels 0 and 1 can be reached by swiping;
// the sub-channel is carried along and never chooses a page here.

#include "platform/reactive/Signal.h"

#include <QVariantMap>

class LibraryViewModel {
public:
    LibraryViewModel() = default;

    quint64 channelIndex() const { return m_channelIndex; }
    qint64 subChannelIndex() const { return m_subChannelIndex; }
    // Sends once whenever the pair of indexes changes.
    platform::reactive::Signal<bool> updateChannelIndexSignal() const { return m_update.signal(); }

    // Stores a pair that differs from the stored one and tells; an equal pair does nothing.
    void changeChannelIndex(quint64 channelIndex, qint64 subChannelIndex);
    // The neighbouring page's pair {"channelIndex", "subChannelIndex"}; an empty map when
    // there is none. The sub-channel argument is not used.
    QVariantMap preventChannelIndex(quint64 channelIndex, qint64 subChannelIndex) const;
    QVariantMap nextChannelIndex(quint64 channelIndex, qint64 subChannelIndex) const;

private:
    quint64 m_channelIndex = 0;
    qint64 m_subChannelIndex = 0;
    platform::reactive::Subject<bool> m_update{QStringLiteral("LibraryViewModel updateChannelIndexSignal")};
};
