#pragma once
// The data of one phone channel list: one of fourteen novel lists (the list type),
// shown from the view model's own cached copy when there is one, else loaded from the
// service page by page (the "/novels" lists, ten a page) or in one piece (the
// rankings). `reloadSignal` sends the page number after each load and -1 after a
// failure; `reladFromRemoteSignal` sends 1 when the first load has nothing kept and
// must ask the service.
//
// The kept copy lives as long as the list type's own cache lifetime, so the newest
// lists (minutes) are not shown for a day. Every request is forced: the request's own
// cache and the offline copy answer only without network.
//
// Requests start, answers are taken and the list changes on the main thread only; the
// kept copy is read on a background queue and handed over there. The loading flag goes
// up before a request starts, so no answer can arrive ahead of it. One page is pending
// at a time: an answer for any other page is dropped. A failed page changes nothing,
// so the same page is asked for again at the next trigger; an answer whose data is not
// a list is a failure too, never an empty list.

#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Signal.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

class ApiCacheTimeService;

class LibraryListViewModel : public HttpClientDelegate {
public:
    static constexpr qint64 kPageSize = 10;
    static constexpr const char *kFields = "novelId,novelName,novelCover,typeId,authorName,signStatus,point";
    static constexpr const char *kExpand = "tags,typeName";

    // What a list type asks for.
    struct ListType {
        bool ranks = false;     // a ranking: one page, no size
        QVariantMap parameters; // besides the common ones ("tid" added for a category)
        double (ApiCacheTimeService::*minutes)() const = nullptr;
    };
    // Types 1 to 14; none for any other.
    static std::optional<ListType> listType(quint64 libraryListType);

    LibraryListViewModel(quint64 libraryListType, qint64 typeId);
    ~LibraryListViewModel() override;

    bool ranks() const { return m_ranks; }
    bool loadedAll() const { return m_loadedAll; }
    bool loading() const { return m_loading; }
    QVariantList list() const { return m_list; }
    quint64 libraryListType() const { return m_libraryListType; }
    qint64 tid() const { return m_tid; }
    qint64 currentPage() const { return m_currentPage; }
    QString cacheKey() const { return m_cacheKey; }
    BaseHttpClient *httpClient() const { return m_httpClient.get(); }

    platform::reactive::Signal<qint64> reloadSignal() const { return m_reload.signal(); }
    platform::reactive::Signal<qint64> reladFromRemoteSignal() const { return m_reladFromRemote.signal(); }

    QVariantMap configParamForPage(qint64 page) const;
    // Seconds; 0 for a type outside 1 to 14.
    double loadCacheTime() const;

    // The kept copy, else page 0 from the service.
    void loadData();
    // Page 0 from the service (pull to refresh); nothing while a load runs.
    void reloadData();
    // The page after the last one held, for a paged list not yet at its end.
    void loadNext();

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    void takeKeptCopy(const QVariantList &kept);
    void requestPage(qint64 page);

    quint64 m_libraryListType;
    qint64 m_tid;
    std::optional<ListType> m_type;
    bool m_ranks = false;
    bool m_loadedAll = false;
    bool m_loading = false;
    std::optional<qint64> m_pendingPage;
    QVariantList m_list;
    qint64 m_currentPage = 0;
    QString m_cacheKey;
    std::unique_ptr<BaseHttpClient> m_httpClient;
    platform::reactive::Subject<qint64> m_reload{QStringLiteral("LibraryListViewModel reload")};
    platform::reactive::Subject<qint64> m_reladFromRemote{QStringLiteral("LibraryListViewModel reladFromRemoteSignal")};
};
