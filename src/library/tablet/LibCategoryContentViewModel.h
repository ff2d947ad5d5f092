#pragma once
// The data of the tablet store front's category page: the list of novel categories,
// and the novels of one category in one of three orders ("latest" updates in pages of
// 20, the week's most viewed, the most favourited of all time). Both come from the
// view model's own kept copies when it has them, else from the service.
// `reloadSignal` sends "200" when the novels are ready, "201" when the categories are,
// or a failure text; `reladFromRemoteSignal` sends 1 when the novels must come from the
// service.
//
// Main thread only. Only the answer to the newest load of the novels counts: one asked
// for another category or order is neither shown nor kept under the new key.

#include "data/api/HttpClientProtocol.h"
#include "library/tablet/TabletNovelList.h"
#include "platform/reactive/Signal.h"

#include <memory>

class NovelsGetClient;
class NovelTypesGetClient;
class RanksGetClient;

class LibCategoryContentViewModel : public HttpClientDelegate {
public:
    static constexpr qint64 kPageCount = 20;
    static constexpr double kCategoryLifetime = 25200;
    static const QString kCategoryTypeCacheKey;

    LibCategoryContentViewModel();
    ~LibCategoryContentViewModel() override;

    QVariantList dataList() const { return m_list.list(); }
    QVariantList categoryList() const { return m_categoryList; }
    qint64 currentPage() const { return m_list.currentPage(); }
    QString cacheKey() const { return m_cacheKey; }
    QString listType() const { return m_listType; }
    qint64 tid() const { return m_tid; }
    platform::reactive::Signal<QString> reloadSignal() const { return m_reload.signal(); }
    platform::reactive::Signal<qint64> reladFromRemoteSignal() const { return m_reladFromRemote.signal(); }

    // Cache first, the categories and the novels.
    void loadData(const QString &listType, const QString &rType, const QString &nType, qint64 tid);
    // The novels from the service (pull to refresh).
    void reloadData(const QString &listType, const QString &rType, const QString &nType, qint64 tid);
    void reloadOnRemote(bool force);
    // The next page of the latest updates; nothing for the other orders.
    void loadNextPageData();
    void loadCategoryData();

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    void setValues(const QString &listType, const QString &rType, const QString &nType, qint64 tid);
    void loadCacheData();
    void loadPage(qint64 page);
    bool isLatest() const { return m_listType == QLatin1String("latest"); }
    void takeNovels(const HttpClientResponse &response, double lifetime);

    TabletNovelList m_list{kPageCount};
    QVariantList m_categoryList;
    std::unique_ptr<NovelsGetClient> m_newestGetClient;
    std::unique_ptr<RanksGetClient> m_rankGetClient;
    std::unique_ptr<NovelTypesGetClient> m_novelTypesGetClient;
    QString m_cacheKey;
    QString m_listType;
    QString m_rType;
    QString m_nType;
    qint64 m_tid = 1;
    platform::reactive::Subject<QString> m_reload{QStringLiteral("LibCategoryContentViewModel reload")};
    platform::reactive::Subject<qint64> m_reladFromRemote{
        QStringLiteral("LibCategoryContentViewModel reladFromRemotereladFromRemote")};
};
