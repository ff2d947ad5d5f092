#include "detail/phone/NovelDetailFansRankViewModel.h"

#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "platform/Dispatch.h"

#include <QPointer>

NovelDetailFansRankViewModel::NovelDetailFansRankViewModel(qint64 novelId)
    : m_novelId(novelId), m_novelFansListCacheKey(QStringLiteral("my_novel_%1_fans_list_cache_key").arg(novelId))
{
}

NovelDetailFansRankViewModel::~NovelDetailFansRankViewModel()
{
    if (m_novelFansGetClient)
        m_novelFansGetClient->cancelAllRequests();
}

bool NovelDetailFansRankViewModel::checkHasNextPage(qint64 count, qint64 pageSize) const
{
    return pageSize > 0 && count % pageSize == 0 && m_fansList.size() < kMaxFans;
}

qint64 NovelDetailFansRankViewModel::getCurPageNo(qint64 count, qint64 pageSize) const
{
    if (pageSize <= 0)
        return 0;
    qint64 page = count / pageSize;
    if (checkHasNextPage(count, pageSize))
        --page;
    return std::max<qint64>(page, 0);
}

void NovelDetailFansRankViewModel::loadData()
{
    if (m_novelId <= 0)
        return;
    const QString key = m_novelFansListCacheKey;
    // Taken on the main thread: by the time the worker answers the model may be gone.
    const QPointer<const QObject> guard(lifeGuard());
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [this, guard, key] {
        const QVariantList cached = QKCache::commonCache().objectForKey(key).toList();
        platform::Dispatch::mainAsync([this, guard, cached] {
            if (guard)
                takeCachedList(cached);
        });
    });
}

void NovelDetailFansRankViewModel::takeCachedList(const QVariantList &cached)
{
    if (!cached.isEmpty()) {
        m_fansList = cached;
        m_currentPage = getCurPageNo(m_fansList.size(), m_pageCount);
        m_reload.sendNext(QStringLiteral("200"));
        return;
    }
    reloadOnRemote(true);
    m_reladFromRemote.sendNext(1);
}

void NovelDetailFansRankViewModel::reloadData()
{
    m_currentPage = 0;
    reloadOnRemote(true);
}

void NovelDetailFansRankViewModel::loadNextPageData()
{
    const qint64 count = m_fansList.size();
    if (!checkHasNextPage(count, m_pageCount))
        return;
    if (m_currentPage != getCurPageNo(count, m_pageCount))
        return; // a page is on its way, or the last one brought nothing
    ++m_currentPage;
    loadFansDataOnRemote(true);
}

void NovelDetailFansRankViewModel::loadFansDataOnRemote(bool force)
{
    if (!m_novelFansGetClient) {
        m_novelFansGetClient = std::make_unique<NovelFansGetClient>();
        m_novelFansGetClient->setDelegate(this);
    }
    m_novelFansGetClient->setCacheTime(ApiCacheTimeService::sharedInstance().minutesOfFans() * 60);
    m_novelFansGetClient->loadFans(m_novelId, m_currentPage, m_pageCount, force);
}

void NovelDetailFansRankViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_novelFansGetClient.get())
        return;
    const bool ok = response.accepted(AnswerRule::AnsweredEnvelope);
    if (!ok) {
        // The page that failed is asked for again by the next load-more.
        m_currentPage = getCurPageNo(m_fansList.size(), m_pageCount);
        m_reload.sendNext(response.msg);
        return;
    }
    const QVariantList page = ApiEnvelope::data(response).toList();
    if (m_currentPage == 0)
        m_fansList = page;
    else
        m_fansList.append(page);
    QKCache::commonCache().setObject(m_fansList, m_novelFansListCacheKey,
                                     ApiCacheTimeService::sharedInstance().minutesOfNovelCmt() * 60);
    m_reload.sendNext(QStringLiteral("200"));
}
