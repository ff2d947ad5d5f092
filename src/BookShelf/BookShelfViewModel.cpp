/*
 * Holds which shelf page and which mode are current, and relays user actions as signals to whoever
 * subscribed. Page and mode changes are filtered, so setting the current value again sends
 * nothing, while select-all and delete pass only in edit mode. The cache-all job is shared by all
 * instances and runs before the delayed reload signal.
 */
#include "BookShelf/BookShelfViewModel.h"

#include "BookShelf/BookShelfPocketTypeViewModel.h"
#include "platform/MainClock.h"

#include <chrono>

namespace {

std::function<void()> &cacheAllHandler()
{
    // Built on first use, so a handler can be installed before any model exists.
    static std::function<void()> handler;
    return handler;
}

QVariantMap page(uint channelIndex)
{
    return {{QStringLiteral("channelIndex"), channelIndex}, {QStringLiteral("subChannelIndex"), 0}};
}

} // namespace

BookShelfViewModel::BookShelfViewModel() = default;
BookShelfViewModel::~BookShelfViewModel() = default;

void BookShelfViewModel::changeChannelIndex(uint channelIndex, int subChannelIndex)
{
    if (channelIndex == m_channelIndex && subChannelIndex == int(m_subChannelIndex))
        return;
    // Both indexes are stored before anything is told, so a subscriber that reads them back sees
    // the new page.
    m_channelIndex = channelIndex;
    m_subChannelIndex = uint(subChannelIndex);
    if (m_bookShelfPocketTypeViewModel)
        m_bookShelfPocketTypeViewModel->changeChannelIndex(int(channelIndex));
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
    // With two pages, 1 leads back to 0 and 0 has no predecessor.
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

std::shared_ptr<BookShelfPocketTypeViewModel> BookShelfViewModel::getBookShelfPocketTypeViewModel()
{
    if (!m_bookShelfPocketTypeViewModel) {
        m_bookShelfPocketTypeViewModel = std::make_shared<BookShelfPocketTypeViewModel>();
        // The page may have changed before this model existed, so it is brought up to date once
        // here; later changes reach it through changeChannelIndex().
        m_bookShelfPocketTypeViewModel->changeChannelIndex(int(m_channelIndex));
    }
    return m_bookShelfPocketTypeViewModel;
}

void BookShelfViewModel::setCacheAllHandler(std::function<void()> handler)
{
    cacheAllHandler() = std::move(handler);
}

void BookShelfViewModel::clickToDown()
{
    if (const std::function<void()> handler = cacheAllHandler())
        handler();
    using namespace std::chrono_literals;
    // The lambda holds a bare this, hence the lifetime guard that goes with it.
    platform::MainClock::after(
        1s, [this] { callReload(); }, m_lifetime.guard());
}
