#include "library/phone/LibraryViewModel.h"

namespace {

QVariantMap pair(quint64 channel, qint64 subChannel)
{
    return {{QStringLiteral("channelIndex"), channel}, {QStringLiteral("subChannelIndex"), subChannel}};
}

} // namespace

void LibraryViewModel::changeChannelIndex(quint64 channelIndex, qint64 subChannelIndex)
{
    if (channelIndex == m_channelIndex && subChannelIndex == m_subChannelIndex)
        return;
    m_channelIndex = channelIndex;
    m_subChannelIndex = subChannelIndex;
    m_update.sendNext(true);
}

QVariantMap LibraryViewModel::preventChannelIndex(quint64 channelIndex, qint64 subChannelIndex) const
{
    Q_UNUSED(subChannelIndex)
    return channelIndex == 0 ? QVariantMap() : pair(0, 0);
}

QVariantMap LibraryViewModel::nextChannelIndex(quint64 channelIndex, qint64 subChannelIndex) const
{
    Q_UNUSED(subChannelIndex)
    return channelIndex == 0 ? pair(1, 0) : QVariantMap();
}
