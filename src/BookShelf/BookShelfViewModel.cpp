#include "BookShelf/BookShelfViewModel.h"

namespace {

QVariantMap page(uint channelIndex)
{
    return {{QStringLiteral("channelIndex"), channelIndex}, {QStringLiteral("subChannelIndex"), 0}};
}

} // namespace

void BookShelfViewModel::changeChannelIndex(uint channelIndex, int subChannelIndex)
{
    if (channelIndex == m_channelIndex && subChannelIndex == int(m_subChannelIndex))
        return;
    m_channelIndex = channelIndex;
    m_subChannelIndex = uint(subChannelIndex);
    m_updateChannelIndex.sendNext(QVariant());
}

void BookShelfViewModel::changeOperationMode(uint mode)
{
    if (mode == m_operationMode)
        return;
    m_operationMode = mode;
    m_operationModeChange.sendNext(mode);
}

void BookShelfViewModel::selectAllItems(bool selected)
{
    if (m_operationMode == Edit)
        m_selectAll.sendNext(selected);
}

void BookShelfViewModel::deleteSelectItems()
{
    if (m_operationMode == Edit)
        m_deleteSelect.sendNext(QVariant());
}

QVariantMap BookShelfViewModel::preventChannelIndex(uint channelIndex, int) const
{
    return channelIndex == Downloads ? page(Favourites) : QVariantMap();
}

QVariantMap BookShelfViewModel::nextChannelIndex(uint channelIndex, int) const
{
    return channelIndex == Favourites ? page(Downloads) : QVariantMap();
}

void BookShelfViewModel::callReload()
{
    m_clickToDownAll.sendNext(QVariant());
}
