#pragma once
// The data of the tablet store front's newest page: the service's "latest" novels, 20 a
// page, the whole list loaded so far kept as one copy in the common cache. Loads are
// cache first; the next page is asked for when the page nears the end.
// `reloadSignal` sends "200" after an answer (also one without novels) or a failure
// text; `reladFromRemoteSignal` sends 1 when a load starts with nothing to show.
//
// Main thread only: requests start there and the delegate hears answers there.

#include "data/api/HttpClientProtocol.h"
#include "library/tablet/TabletNovelList.h"
#include "platform/reactive/Signal.h"

#include <memory>

class NovelsGetClient;

class LibNewestContentViewModel : public HttpClientDelegate {
public:
    static constexpr qint64 kPageCount = 20;
    static constexpr const char *kFields = "novelId,novelName,novelCover,typeId,point,authorName";
    static constexpr const char *kExpand = "intro,typeName,tags";
    static const QString kNewestCacheKey;

    LibNewestContentViewModel();
    ~LibNewestContentViewModel() override;

    QVariantList dataList() const { return m_list.list(); }
    qint64 currentPage() const { return m_list.currentPage(); }
    qint64 pageCount() const { return kPageCount; }
    platform::reactive::Signal<QString> reloadSignal() const { return m_reload.signal(); }
    platform::reactive::Signal<qint64> reladFromRemoteSignal() const { return m_reladFromRemote.signal(); }

    // The kept copy, else page 0 from the service; "200" when novels show (also those
    // shown before, while page 0 is on its way), 1 when the list waits empty.
    void loadData();
    // Page 0 from the service (pull to refresh).
    void reloadData() { reloadOnRemote(true); }
    void reloadOnRemote(bool force);
    // The page after those held, when the list holds whole pages and none is pending.
    void loadNextPageData();

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    void loadPage(qint64 page);

    TabletNovelList m_list{kPageCount};
    std::unique_ptr<NovelsGetClient> m_newestGetClient;
    platform::reactive::Subject<QString> m_reload{QStringLiteral("LibraryLastestContentViewModel reload")};
    platform::reactive::Subject<qint64> m_reladFromRemote{
        QStringLiteral("LibraryLastestContentViewModel reladFromRemotereladFromRemote")};
};
