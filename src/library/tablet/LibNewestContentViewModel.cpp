#include "library/tablet/LibNewestContentViewModel.h"

#include "data/api/ApiCacheTimeService.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

const QString LibNewestContentViewModel::kNewestCacheKey = QStringLiteral("book_lib_newest_key");

LibNewestContentViewModel::LibNewestContentViewModel() = default;

LibNewestContentViewModel::~LibNewestContentViewModel()
{
    if (m_newestGetClient)
        m_newestGetClient->cancelAllRequests();
}

void LibNewestContentViewModel::loadData()
{
    const QVariantList kept = QKCache::commonCache().objectForKey(kNewestCacheKey).toList();
    if (!kept.isEmpty())
        m_list.takeKept(kept);
    else
        reloadOnRemote(true);
    // Novels still shown from before show at once; only an empty list waits under the
    // loading sign.
    if (!m_list.list().isEmpty())
        m_reload.sendNext(QStringLiteral("200"));
    else
        m_reladFromRemote.sendNext(1);
}

void LibNewestContentViewModel::reloadOnRemote(bool force)
{
    Q_UNUSED(force) // every request of the page asks the service
    loadPage(0);
}

void LibNewestContentViewModel::loadNextPageData()
{
    if (m_list.canLoadNextPage())
        loadPage(m_list.currentPage() + 1);
}

void LibNewestContentViewModel::loadPage(qint64 page)
{
    if (!m_newestGetClient) {
        m_newestGetClient = std::make_unique<NovelsGetClient>();
        m_newestGetClient->setDelegate(this);
    }
    m_list.request(*m_newestGetClient, {{QStringLiteral("page"), page},
                                        {QStringLiteral("size"), kPageCount},
                                        {QStringLiteral("filter"), QStringLiteral("latest")},
                                        {QStringLiteral("fields"), QLatin1String(kFields)},
                                        {QStringLiteral("expand"), QLatin1String(kExpand)}});
}

void LibNewestContentViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (!m_newestGetClient || client != m_newestGetClient.get())
        return;
    const double seconds = ApiCacheTimeService::sharedInstance().minutesOfLatestList() * 60;
    if (const std::optional<QString> reload = m_list.takeAndKeep(response, kNewestCacheKey, seconds))
        m_reload.sendNext(*reload);
}
