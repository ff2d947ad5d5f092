/*
 * Keeps the novels of one category, and the category list beside them, filled from kept copies or
 * from the service. A load first sets the list values and the cache key, then looks for a copy
 * under that key and asks the service when it finds none. Requests for novels go out through
 * m_list, and their answers come back to httpClient, which tells the three clients apart by
 * pointer. The current cache key goes along with each answer, so setValues has to run before a
 * request starts.
 */
#include "library/tablet/LibCategoryContentViewModel.h"

#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "library/tablet/LibNewestContentViewModel.h"

const QString LibCategoryContentViewModel::kCategoryTypeCacheKey = QStringLiteral("book_lib_category_type_key");

// Defined here because the header only forward-declares the client classes, and the unique_ptr
// members need their full types to delete them.
LibCategoryContentViewModel::LibCategoryContentViewModel() = default;

LibCategoryContentViewModel::~LibCategoryContentViewModel()
{
    // The clients are made on first use, so those never needed are still null and are skipped.
    for (BaseHttpClient *client :
         {static_cast<BaseHttpClient *>(m_newestGetClient.get()), static_cast<BaseHttpClient *>(m_rankGetClient.get()),
          static_cast<BaseHttpClient *>(m_novelTypesGetClient.get())}) {
        if (client)
            client->cancelAllRequests();
    }
}

void LibCategoryContentViewModel::setValues(const QString &listType, const QString &rType, const QString &nType, qint64 tid)
{
    m_listType = listType;
    m_rType = rType;
    m_nType = nType;
    m_tid = tid;
    // List type "latest", rank type "a" and tid 5 give "book_lib_category_key_latest_a_5".
    m_cacheKey = QStringLiteral("book_lib_category_key_%1_%2_%3").arg(listType, rType).arg(tid);
}

void LibCategoryContentViewModel::loadData(const QString &listType, const QString &rType, const QString &nType, qint64 tid)
{
    // Taken before setValues overwrites it, so that the check below can tell a repeated load from
    // a change of list.
    const QString asked = m_cacheKey;
    setValues(listType, rType, nType, tid);
    loadCategoryData();
    // The tab bar rebuilds more than once on a showing: the same list already on its way
    // from the service is not asked for again; its answer fills the list.
    if (m_cacheKey == asked && m_list.isLoading() && QKCache::commonCache().objectForKey(m_cacheKey).toList().isEmpty())
        return;
    // With an empty copy this has already started the request, so the branch below only announces
    // where the novels come from.
    loadCacheData();
    if (!m_list.list().isEmpty())
        m_reload.sendNext(QStringLiteral("200"));
    else
        m_reladFromRemote.sendNext(1);
}

void LibCategoryContentViewModel::reloadData(const QString &listType, const QString &rType, const QString &nType, qint64 tid)
{
    setValues(listType, rType, nType, tid);
    m_list.clear();
    reloadOnRemote(true);
}

void LibCategoryContentViewModel::loadCategoryData()
{
    const QVariantList kept = QKCache::commonCache().objectForKey(kCategoryTypeCacheKey).toList();
    // A kept copy replaces the list in memory, but a missing one does not clear it: the service is
    // asked only when both are empty.
    if (!kept.isEmpty())
        m_categoryList = kept;
    if (!m_categoryList.isEmpty())
        return;
    if (!m_novelTypesGetClient) {
        m_novelTypesGetClient = std::make_unique<NovelTypesGetClient>();
        m_novelTypesGetClient->setDelegate(this);
    }
    m_novelTypesGetClient->loadNovelTypesForceOnRemote(true);
}

void LibCategoryContentViewModel::loadCacheData()
{
    const QVariantList kept = QKCache::commonCache().objectForKey(m_cacheKey).toList();
    m_list.takeKept(kept);
    if (!isLatest())
        m_list.setCurrentPage(0);
    if (kept.isEmpty())
        reloadOnRemote(true);
}

void LibCategoryContentViewModel::reloadOnRemote(bool force)
{
    Q_UNUSED(force) // every request of the page asks the service
    loadPage(0);
}

void LibCategoryContentViewModel::loadNextPageData()
{
    // Pages count from 0, so after page 0 this asks for page 1.
    if (isLatest() && m_list.canLoadNextPage())
        loadPage(m_list.currentPage() + 1);
}

void LibCategoryContentViewModel::loadPage(qint64 page)
{
    const QString fields = QLatin1String(LibNewestContentViewModel::kFields);
    const QString expand = QLatin1String(LibNewestContentViewModel::kExpand);
    // Only "latest" is paged. The rank request sends the list type as its time range and carries
    // no page, so the page argument has no effect there.
    if (isLatest()) {
        if (!m_newestGetClient) {
            m_newestGetClient = std::make_unique<NovelsGetClient>();
            m_newestGetClient->setDelegate(this);
        }
        m_list.request(*m_newestGetClient, {{QStringLiteral("page"), page},
                                            {QStringLiteral("size"), kPageCount},
                                            {QStringLiteral("filter"), QStringLiteral("latest")},
                                            {QStringLiteral("ntype"), m_nType},
                                            {QStringLiteral("tid"), m_tid},
                                            {QStringLiteral("fields"), fields},
                                            {QStringLiteral("expand"), expand}});
        return;
    }
    if (!m_rankGetClient) {
        m_rankGetClient = std::make_unique<RanksGetClient>();
        m_rankGetClient->setDelegate(this);
    }
    m_list.request(*m_rankGetClient, {{QStringLiteral("timeRange"), m_listType},
                                      {QStringLiteral("rtype"), m_rType},
                                      {QStringLiteral("tid"), m_tid},
                                      {QStringLiteral("fields"), fields},
                                      {QStringLiteral("expand"), expand}});
}

void LibCategoryContentViewModel::takeNovels(const HttpClientResponse &response, double lifetime)
{
    // No value means there is nothing to announce; otherwise the text is passed on as it is.
    if (const std::optional<QString> reload = m_list.takeAndKeep(response, m_cacheKey, lifetime))
        m_reload.sendNext(*reload);
}

void LibCategoryContentViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    auto &times = ApiCacheTimeService::sharedInstance();
    if (m_newestGetClient && client == m_newestGetClient.get()) {
        // Minutes become seconds: 10 minutes give a lifetime of 600.
        takeNovels(response, times.minutesOfLatestList() * 60);
    } else if (m_rankGetClient && client == m_rankGetClient.get()) {
        takeNovels(response, times.minutesOfRankList() * 60);
    } else if (m_novelTypesGetClient && client == m_novelTypesGetClient.get()) {
        // A refused answer leaves both the categories in memory and their kept copy as they were.
        if (!response.accepted(AnswerRule::AnsweredEnvelope)) {
            m_reload.sendNext(TabletNovelList::failureText(response));
            return;
        }
        m_categoryList = ApiEnvelope::data(response).toList();
        QKCache::commonCache().setObject(m_categoryList, kCategoryTypeCacheKey, kCategoryLifetime);
        m_reload.sendNext(QStringLiteral("201"));
    }
}
