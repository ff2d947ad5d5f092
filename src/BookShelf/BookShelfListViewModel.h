#pragma once
// The model of one shelf page: the entries (`MyNovel`) of the chosen list type and
// pocket, from the local copy or the service, the local copy kept in step with the
// service (pockets, reading positions, album and comic visits), and deletions, remote
// ones one request at a time.
//
// The model's state (the pocket, the list, whether the service answered) lives on the
// main thread: reloadData and changePocket called from another thread (the grid asks
// from a background queue when it appears) are carried over to it, so nothing is read
// while it is replaced. `reloadSignal` then sends "200", except where a signed-in user's
// list comes out empty before the service has answered: the list is emptied and the
// service asked, and "200" waits for the answer. `interfaceResultSignal` sends "200"
// (pockets stored, all removals done), "201" (positions or visits stored, list rebuilt)
// or a failure message.
//
// Removals go last-first, each success sending the next. A failed one reports its message
// and is dropped (the shelf shows the novel until the next reload from the service); the
// rest of the batch waits for the next removeNovel, which sends at once even while an
// earlier removal is on its way. The model counts as loaded from the service only once a
// pocket answer was stored.

#include "BookShelf/ShelfMediaStore.h"
#include "BookShelf/ShelfRecords.h"
#include "data/api/HttpClientProtocol.h"
#include "platform/Lifetime.h"
#include "platform/reactive/Signal.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class NovelViewsGetClient;
class PocketsGetClient;
class RemoveNovelDeleteClient;

class BookShelfListViewModel : public HttpClientDelegate {
public:
    enum ListType : uint { Favourites = 0, Downloads = 1 };

    BookShelfListViewModel(uint listType, std::shared_ptr<Pocket> pocket);
    ~BookShelfListViewModel() override;

    platform::reactive::Signal<QString> reloadSignal() const { return m_reload.signal(); }
    platform::reactive::Signal<QString> interfaceResultSignal() const { return m_interfaceResult.signal(); }
    // Main thread only.
    QList<MyNovel> datalist() const { return m_datalist; }
    std::shared_ptr<Pocket> currentPocket() const { return m_currentPocket; }
    uint bookShelfListType() const { return m_listType; }
    bool hadLoadedOnline() const { return m_hadLoadedOnline; }
    QList<std::shared_ptr<Novel>> removeNovelList() const { return m_removeNovelList; }

    void reloadData(bool force);
    void changePocket(std::shared_ptr<Pocket> pocket);
    void deleteNovels(const QList<MyNovel> &entries);
    void removeNovel(const QList<std::shared_ptr<Novel>> &novels);

    void loadDataForceOnRemote(bool force);
    void loadNovelViews();
    // GET "/user/albumvisits" into the album store, GET "/user/comicvisits" into the
    // comic store; the list is rebuilt on the answer.
    void loadAlubmVisits();
    void loadComicVisits();
    void reload();
    void reloadDownloadData();
    void loadOnlineBooks4Fource(bool force);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

    // The downloads page's lists and their deletion with the downloaded data; the
    // download history installs them. Without them the page is empty and deletes nothing.
    struct DownloadList {
        std::function<QList<MyNovel>()> novels; // kind 0
        std::function<QList<MyNovel>()> albums; // kind 2
        std::function<QList<MyNovel>()> comics; // kind 3
        std::function<void(const QList<MyNovel> &entries)> remove;
    };
    static void setDownloadList(DownloadList list);

private:
    // False on the main thread; elsewhere queues |call| there (dropped once the model is
    // gone) and answers true.
    bool handedToMain(std::function<void()> call);
    QList<MyNovel> buildFavourites() const;
    QList<MyNovel> buildDownloads() const;
    void loadVisits(ShelfMediaStore::Kind kind);
    // Swaps the list in on the main thread, then sends "200".
    void publish(QList<MyNovel> list);
    void doRemoveNovel();
    void sendFailure(const HttpClientResponse &response);

    uint m_listType;
    std::shared_ptr<Pocket> m_currentPocket;
    QList<MyNovel> m_datalist;
    // Whether the list is known to be empty, for the reload decisions off the main thread.
    std::atomic<bool> m_listEmpty{true};
    QList<std::shared_ptr<Novel>> m_removeNovelList;
    bool m_hadLoadedOnline = false;
    platform::reactive::Subject<QString> m_reload{QStringLiteral("BookShelfListType reload")};
    platform::reactive::Subject<QString> m_interfaceResult{QStringLiteral("BookShelfListType interfaceResult")};
    std::unique_ptr<PocketsGetClient> m_pocketsGetClient;
    std::unique_ptr<RemoveNovelDeleteClient> m_removeNovelDeleteClient;
    std::unique_ptr<NovelViewsGetClient> m_novelViewsGetClient;
    // Work handed to the main thread and answers reach the model only while it lives.
    platform::Lifetime m_lifetime;
};
