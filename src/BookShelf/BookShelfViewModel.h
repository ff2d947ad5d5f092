#pragma once
// The shelf tab's root model: the visible page (0 favourites, 1 downloads), the
// operation mode (0 normal, 1 edit) and the signals through which the root screen, its
// select-all and delete bar and its grid pages talk to each other. Main thread only.

#include "platform/Lifetime.h"
#include "platform/reactive/Signal.h"

#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class BookShelfPocketTypeViewModel;

class BookShelfViewModel {
public:
    BookShelfViewModel();
    ~BookShelfViewModel();

    enum Channel : uint { Favourites = 0, Downloads = 1 };
    enum Mode : uint { Normal = 0, Edit = 1 };

    uint channelIndex() const { return m_channelIndex; }
    uint subChannelIndex() const { return m_subChannelIndex; }
    uint operationMode() const { return m_operationMode; }

    // Sends an invalid value on a real change.
    platform::reactive::Signal<QVariant> updateChannelIndexSignal() const { return m_updateChannelIndex.signal(); }
    platform::reactive::Signal<QVariant> operationModeChangeSignal() const { return m_operationModeChange.signal(); }
    platform::reactive::Signal<QVariant> selectAllSignal() const { return m_selectAll.signal(); }
    platform::reactive::Signal<QVariant> deleteSelcetSignal() const { return m_deleteSelect.signal(); }
    platform::reactive::Signal<QVariant> clickToDownAllSignal() const { return m_clickToDownAll.signal(); }

    void changeChannelIndex(uint channelIndex, int subChannelIndex);
    void changeOperationMode(uint mode);
    // Edit mode only.
    void selectAllItems(bool selected);
    void deleteSelectItems();
    // The neighbouring page, or an empty map at either end.
    QVariantMap preventChannelIndex(uint channelIndex, int subChannelIndex) const;
    QVariantMap nextChannelIndex(uint channelIndex, int subChannelIndex) const;
    void callReload();

    // The pocket model of this shelf, made on the first call; it follows channelIndex
    // from then on.
    std::shared_ptr<BookShelfPocketTypeViewModel> getBookShelfPocketTypeViewModel();
    // Starts caching the newest content of every download, then has the pages reload
    // their grids a second later.
    void clickToDown();
    // The download area's cache-all job; nothing is started while none is installed.
    static void setCacheAllHandler(std::function<void()> handler);

private:
    uint m_channelIndex = Favourites;
    uint m_subChannelIndex = 0;
    uint m_operationMode = Normal;
    platform::reactive::Subject<QVariant> m_updateChannelIndex{
        QStringLiteral("BookShelfViewModel updateChannelIndexSignal")};
    platform::reactive::Subject<QVariant> m_operationModeChange{
        QStringLiteral("BookShelfViewModel operationModeChangeSignal")};
    platform::reactive::Subject<QVariant> m_selectAll{QStringLiteral("BookShelfViewModel selectAllSignal")};
    platform::reactive::Subject<QVariant> m_deleteSelect{QStringLiteral("BookShelfViewModel deleteSelcetSignal")};
    platform::reactive::Subject<QVariant> m_clickToDownAll{QStringLiteral("BookShelfViewModel clickToDownAllSignal")};
    std::shared_ptr<BookShelfPocketTypeViewModel> m_bookShelfPocketTypeViewModel;
    platform::Lifetime m_lifetime;
};
