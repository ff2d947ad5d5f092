#pragma once
// The list behind the fans ranking page: at most 100 fans of one novel in pages of 20,
// with a copy of the whole list in the common response cache, so the next opening
// starts from every page loaded so far.
//
// `reloadSignal` sends "200" after the list changed, else the failure text;
// `reladFromRemoteSignal` sends 1 when a first load has to wait for the service. Both
// send on the main thread; the cached list is read off it.
//
// A page that fails is asked for again by the next load-more: the page number goes
// back to the last page the list holds.

#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Signal.h"

#include <QString>
#include <QVariantList>

#include <memory>

class NovelFansGetClient;

class NovelDetailFansRankViewModel : public HttpClientDelegate {
public:
    static constexpr qint64 kMaxFans = 100;

    explicit NovelDetailFansRankViewModel(qint64 novelId);
    ~NovelDetailFansRankViewModel() override;

    qint64 novelId() const { return m_novelId; }
    qint64 pageCount() const { return m_pageCount; }
    qint64 currentPage() const { return m_currentPage; }
    QVariantList fansList() const { return m_fansList; }
    QString novelFansListCacheKey() const { return m_novelFansListCacheKey; }

    // The cached list, else page 0 from the service.
    void loadData();
    // Page 0 again from the service.
    void reloadData();
    void reloadOnRemote(bool force) { loadFansDataOnRemote(force); }
    void loadNextPageData();

    bool checkHasNextPage(qint64 count, qint64 pageSize) const;
    qint64 getCurPageNo(qint64 count, qint64 pageSize) const;

    platform::reactive::Signal<QString> reloadSignal() const { return m_reload.signal(); }
    platform::reactive::Signal<qint64> reladFromRemoteSignal() const { return m_reladFromRemote.signal(); }

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    void loadFansDataOnRemote(bool force);
    void takeCachedList(const QVariantList &cached);

    qint64 m_novelId = 0;
    qint64 m_pageCount = 20;
    qint64 m_currentPage = 0;
    QVariantList m_fansList;
    QString m_novelFansListCacheKey;
    platform::reactive::Subject<QString> m_reload{QStringLiteral("NovelDetailFansRankViewModel reload")};
    platform::reactive::Subject<qint64> m_reladFromRemote{
        QStringLiteral("NovelDetailFansRankViewModel  reladFromRemotereladFromRemote")};
    std::unique_ptr<NovelFansGetClient> m_novelFansGetClient;
};
