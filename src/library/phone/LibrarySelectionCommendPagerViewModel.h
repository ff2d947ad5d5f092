#pragma once
// The data of the phone selection page: the VIP banners and three novel lists (hot,
// newest, finished), cached for the selection's own lifetime. `reloadSignal` names what
// changed: 0 banners, 1 hot, 2 newest, 3 finished, -1 the banner request failed. A failed
// novel list keeps its contents and says nothing; none of these lists goes to the
// system search.
//
// A banner answer without its banner list still sends 0 (the list stays as it was), so
// the page ends its loading indicator and shows what it has.
//
// Loads start on the main thread; lists are replaced and readers told there only.

#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Signal.h"

#include <QVariantList>

#include <memory>

class StoreFrontPushClients;

class LibrarySelectionCommendPagerViewModel : public HttpClientDelegate {
public:
    LibrarySelectionCommendPagerViewModel();
    ~LibrarySelectionCommendPagerViewModel() override;

    void loadData() { reloadOnRemote(false); }
    void reloadData() { reloadOnRemote(true); }
    void reloadOnRemote(bool force);

    QVariantList vipHotPushList() const { return m_vipHotPushList; }
    QVariantList vipLastestPushList() const { return m_vipLastestPushList; }
    QVariantList vipFinishPushList() const { return m_vipFinishPushList; }
    QVariantList vipTopPushhomePushList() const { return m_vipTopPushhomePushList; }
    platform::reactive::Signal<qint64> reloadSignal() const { return m_reload.signal(); }

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    QVariantList m_vipHotPushList;
    QVariantList m_vipLastestPushList;
    QVariantList m_vipFinishPushList;
    QVariantList m_vipTopPushhomePushList;
    platform::reactive::Subject<qint64> m_reload{QStringLiteral("LibrarySelectionCommendPagerViewModel reload")};
    std::unique_ptr<StoreFrontPushClients> m_clients;
};
