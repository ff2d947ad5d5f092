#pragma once
// The data of the phone recommend page and its carousel: the top-push novels, the
// banners with the special block's title, three novel lists (hot, newest, special), the
// newest albums and the good comics, each from its own source with its own cached copy,
// kept as the answer's dictionaries. `reloadSignal` names what changed:
//   0 banners (or the top-push novels), 1 hot, 2 newest, 3 special list or title,
//   4 albums, 5 comics, -1 the banner request failed.
// A failed load keeps what was there and, but for the banners, says nothing.
//
// A banner answer without its banner list still sends 0 (the list stays as it was), so
// a page waiting on it ends its loading indicator and shows what it has.
//
// Loads start on the main thread; lists are replaced and readers told there only.

#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QString>
#include <QVariantList>

#include <memory>

class ApiResponse;
class StoreFrontPushClients;

class LibraryCommendPagerViewModel : public HttpClientDelegate {
public:
    static const QString kAlbumListCacheKey;
    static const QString kGoodComicListCacheKey;

    LibraryCommendPagerViewModel();
    ~LibraryCommendPagerViewModel() override;

    // Caches first.
    void loadData() { reloadOnRemote(false); }
    // The network for every source.
    void reloadData() { reloadOnRemote(true); }
    void reloadOnRemote(bool force);

    QVariantList topPushList() const { return m_topPushList; }
    QVariantList hotPushList() const { return m_hotPushList; }
    QVariantList lastestPushList() const { return m_lastestPushList; }
    QVariantList specialPushList() const { return m_specialPushList; }
    QVariantList topPushhomePushList() const { return m_topPushhomePushList; }
    QString specialTitle() const { return m_specialTitle; }
    QVariantList audioList() const { return m_audioList; }
    QVariantList goodComicList() const { return m_goodComicList; }
    platform::reactive::Signal<qint64> reloadSignal() const { return m_reload.signal(); }

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

    // Hands the novels of a list to the system search (off the main thread).
    static void addSpotlightIndex(const QVariantList &list);

private:
    struct CachedList;
    void loadCachedList(CachedList &list, bool force);
    void takeListAnswer(CachedList &list, const ApiResponse &answer);

    QVariantList m_topPushList;
    QVariantList m_hotPushList;
    QVariantList m_lastestPushList;
    QVariantList m_specialPushList;
    QVariantList m_topPushhomePushList;
    QString m_specialTitle = QLatin1String("");
    QVariantList m_audioList;
    QVariantList m_goodComicList;
    platform::reactive::Subject<qint64> m_reload{QStringLiteral("LibraryCommendPagerViewModel reload")};
    std::unique_ptr<StoreFrontPushClients> m_clients;
    std::unique_ptr<CachedList> m_albums;
    std::unique_ptr<CachedList> m_comics;
};
