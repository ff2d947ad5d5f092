/*
 * Gathers the four pieces of a comic's page, each with its own cache entry, request and status
 * text. loadData takes what the cache holds and requests the rest, while reloadData skips the
 * cache. The author's comics depend on an id found in the detail object, so without a cached
 * detail their request starts from the detail answer. An answer with content replaces the member
 * and refreshes the cache before its status goes out, so a listener finds the new data in place.
 */
#include "comics/detail/ComicsDetailViewModel.h"

#include "comics/reader/store/ComicsService.h"
#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/ComiscApiManager.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

#include <algorithm>

QString ComicsDetailViewModel::detailCacheKeyFor(qint64 comicId)
{
    return QStringLiteral("comic_detail_%1_cache_key").arg(comicId);
}

QString ComicsDetailViewModel::authorCacheKeyFor(qint64 authorId)
{
    return QStringLiteral("comic_detail_mynovel_%1_key").arg(authorId);
}

QString ComicsDetailViewModel::chapsCacheKeyFor(qint64 comicId)
{
    return QStringLiteral("comic_detail_chaps_%1_cache_key").arg(comicId);
}

ComicsDetailViewModel::ComicsDetailViewModel(qint64 comicId) : m_comicId(comicId)
{
}

ComicsDetailViewModel::~ComicsDetailViewModel()
{
    // The handlers capture this, so a late answer must not reach them.
    for (platform::reactive::Disposable &request : m_requests)
        request.dispose();
}

double ComicsDetailViewModel::detailLifetime()
{
    // The setting counts in minutes, so 30 of them become 1800 seconds.
    return ApiCacheTimeService::sharedInstance().minutesOfNovelInfo() * 60;
}

double ComicsDetailViewModel::listLifetime()
{
    return ApiCacheTimeService::sharedInstance().minutesOfMayLike() * 60;
}

void ComicsDetailViewModel::learnAuthor(const QVariantMap &detail)
{
    // The first id found stays. A detail without the key yields 0, which still counts as unknown,
    // so a later answer can fill it in.
    if (m_authorId <= 0)
        m_authorId = detail.value(QStringLiteral("authorId")).toLongLong();
}

void ComicsDetailViewModel::loadData()
{
    ObjectDiskCache &cache = QKCache::commonCache();
    if (m_comicId > 0) {
        m_detailDict = cache.objectForKey(detailCacheKey()).toMap();
        // Learning the author from the cached detail lets the author branch below run in the same
        // call.
        if (!m_detailDict.isEmpty())
            learnAuthor(m_detailDict);
        else
            loadDetailsOnRemote();
    }
    // Without a cached detail the author is not known yet: the detail answer asks.
    if (m_authorId > 0) {
        m_authorNovelList = cache.objectForKey(authorNovelListCacheKey()).toList();
        if (m_authorNovelList.isEmpty())
            loadAuthorNovelsOnRemote();
    }
    m_recommendList = cache.objectForKey(kRecommendCacheKey).toList();
    if (m_recommendList.isEmpty())
        loadRecommendOnRemote();
    m_chapsList = cache.objectForKey(detailChapsCacheKey()).toList();
    if (m_chapsList.isEmpty())
        loadChapListOnRemote();

    // Only the detail decides which signal goes out; a list still being fetched does not hold it
    // back.
    if (!m_detailDict.isEmpty())
        m_reloadSignal.sendNext(QStringLiteral("200"));
    else
        m_reladFromRemoteSignal.sendNext(1);
}

void ComicsDetailViewModel::reloadData()
{
    loadDetailsOnRemote();
    // Does nothing while the author is unknown; the detail answer asks for the comics then.
    loadAuthorNovelsOnRemote();
    loadRecommendOnRemote();
    loadChapListOnRemote();
}

void ComicsDetailViewModel::saveDetailDict(const QVariantMap &detail)
{
    if (detail.isEmpty())
        return;
    // Replaces the detail and caches it with a new lifetime, without a signal to the page.
    m_detailDict = detail;
    QKCache::commonCache().setObject(detail, detailCacheKey(), detailLifetime());
}

void ComicsDetailViewModel::changeOrderByType(bool)
{
    // Flips the held list in place, so a second call restores the order; a new chapter answer
    // replaces the list in the service's order.
    std::reverse(m_chapsList.begin(), m_chapsList.end());
    m_reloadSignal.sendNext(QStringLiteral("204"));
}

void ComicsDetailViewModel::sendFailure(const platform::reactive::Error &error)
{
    const auto answer = NSErrorApiResponse::apiResponse(error);
    m_reloadSignal.sendNext(answer && !answer->msg.isEmpty() ? answer->msg : kFailureText);
}

void ComicsDetailViewModel::sendServerMessage(const platform::reactive::Error &error)
{
    // Serves the recommendations and the chapters, where a failure without words leaves the page
    // as it is.
    if (const auto answer = NSErrorApiResponse::apiResponse(error); answer && !answer->msg.isEmpty())
        m_reloadSignal.sendNext(answer->msg);
}

void ComicsDetailViewModel::loadDetailsOnRemote()
{
    if (m_comicId <= 0)
        return;
    m_requests << ComiscApiManager::loadComiscWithId(m_comicId, kDetailExpand)
                      .subscribe(
                          [this](const ApiResponse &response) {
                              // A refusal ends here, with the earlier detail and its cache entry
                              // untouched.
                              if (!response.accepted(AnswerRule::HttpStatus))
                                  return m_reloadSignal.sendNext(response.msg);
                              // An answer without a comic is no detail: keeping it would
                              // cache an empty entry and tell the page all is well.
                              const QVariantMap detail = ApiEnvelope::dataMap(response);
                              if (detail.isEmpty())
                                  return m_reloadSignal.sendNext(response.msg.isEmpty() ? kFailureText : response.msg);
                              m_detailDict = detail;
                              // With a known author this step is skipped, so a refresh does not
                              // ask twice for the author's comics. If the detail names no author
                              // either, the load returns at once.
                              if (m_authorId < 1) {
                                  learnAuthor(detail);
                                  loadAuthorNovelsOnRemote();
                              }
                              // Another try for the recommendations, in case the earlier request
                              // failed, came back empty or is not answered yet.
                              if (m_recommendList.isEmpty())
                                  loadRecommendOnRemote();
                              QKCache::commonCache().setObject(m_detailDict, detailCacheKey(), detailLifetime());
                              m_reloadSignal.sendNext(QStringLiteral("200"));
                          },
                          [this](const platform::reactive::Error &error) { sendFailure(error); });
}

void ComicsDetailViewModel::loadAuthorNovelsOnRemote()
{
    if (m_authorId <= 0)
        return;
    m_requests << ComiscApiManager::loadComicsAuthorsWith(m_authorId)
                      .subscribe(
                          [this](const ApiResponse &response) {
                              if (!response.accepted(AnswerRule::HttpStatus))
                                  return m_reloadSignal.sendNext(response.msg);
                              const QVariantList list = ApiEnvelope::dataList(response);
                              // An empty list keeps the earlier one and its cache entry, but "202"
                              // goes out either way.
                              if (!list.isEmpty()) {
                                  m_authorNovelList = list;
                                  QKCache::commonCache().setObject(list, authorNovelListCacheKey(), detailLifetime());
                              }
                              m_reloadSignal.sendNext(QStringLiteral("202"));
                          },
                          [this](const platform::reactive::Error &error) { sendFailure(error); });
}

void ComicsDetailViewModel::loadRecommendOnRemote()
{
    m_requests << ComiscApiManager::loadComicsFilter(QStringLiteral("recom"), QString(), 9, 0)
                      .subscribe(
                          [this](const ApiResponse &response) {
                              const QVariantList list = ApiEnvelope::dataList(response);
                              // An empty answer is passed over in silence: the list, the cache and
                              // the page stay as they were.
                              if (list.isEmpty())
                                  return;
                              m_recommendList = list;
                              QKCache::commonCache().setObject(list, kRecommendCacheKey, listLifetime());
                              m_reloadSignal.sendNext(QStringLiteral("203"));
                          },
                          [this](const platform::reactive::Error &error) { sendServerMessage(error); });
}

void ComicsDetailViewModel::loadChapListOnRemote()
{
    if (m_comicId <= 0)
        return;
    m_requests << ComiscApiManager::loadComiscChapsWithId(m_comicId).subscribe(
        [this](const ApiResponse &response) {
            const QVariantList list = ApiEnvelope::dataList(response);
            // An empty answer keeps the chapters already held and does not reach the reader's
            // table either.
            if (list.isEmpty())
                return;
            m_chapsList = list;
            QKCache::commonCache().setObject(list, detailChapsCacheKey(), listLifetime());
            // The reader's chapter table learns the list as well.
            ComicsService::sharedInstance().saveComcis(m_comicId, list);
            m_reloadSignal.sendNext(QStringLiteral("204"));
        },
        [this](const platform::reactive::Error &error) { sendServerMessage(error); });
}
