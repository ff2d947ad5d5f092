/*
 * Serves the paged comic list from the cache first: loadData announces a stored list at once and
 * sends a request only when the cache is empty. Page numbers are derived from the row count, so
 * the list's length and m_currentPage together decide whether a further page may be asked for. A
 * non-empty answer replaces the list for page 0 and extends it for later pages, and the joined
 * list is cached before listeners are told.
 */
#include "comics/detail/ComicsListViewModel.h"

#include "comics/detail/ComicsDetailViewModel.h"
#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/ComiscApiManager.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

#include <algorithm>

ComicsListViewModel::~ComicsListViewModel()
{
    // The callbacks hold a bare this, so the subscription must end before the members go.
    m_request.dispose();
}

bool ComicsListViewModel::checkHasNextPage(qint64 count, qint64 size)
{
    return size > 0 && count % size == 0;
}

qint64 ComicsListViewModel::getCurPageNo(qint64 count, qint64 size)
{
    if (size <= 0)
        return 0;
    // A full last page makes the division one too high: 40 rows of 20 give 2 - 1 = 1, 45 rows give
    // 2, and 0 rows give -1, raised to 0.
    const qint64 page = count / size - (checkHasNextPage(count, size) ? 1 : 0);
    return std::max<qint64>(page, 0);
}

bool ComicsListViewModel::isNearEnd(qint64 row, qint64 count)
{
    // With 40 rows this holds from row 30 on, where 40 - 30 = 10.
    return count > 0 && count - row <= kPageCount / 2;
}

void ComicsListViewModel::loadData()
{
    loadComicsData();
    if (!m_dataList.isEmpty())
        m_reloadSignal.sendNext(QStringLiteral("200"));
    else
        m_reladFromRemoteSignal.sendNext(1);
}

void ComicsListViewModel::loadComicsData()
{
    m_dataList = QKCache::commonCache().objectForKey(kCacheKey).toList();
    if (!m_dataList.isEmpty()) {
        m_currentPage = getCurPageNo(m_dataList.size(), kPageCount);
        return;
    }
    reloadOnRemote(true);
}

void ComicsListViewModel::reloadData()
{
    // The old rows stay in m_dataList until a non-empty page 0 replaces them.
    m_currentPage = 0;
    reloadOnRemote(true);
}

void ComicsListViewModel::reloadOnRemote(bool onRemote)
{
    if (onRemote)
        loadDataOnRemote(kPageCount, m_currentPage);
    else
        loadData();
}

void ComicsListViewModel::loadNextPageData()
{
    const qint64 count = m_dataList.size();
    // The second test stops repeats while a page is under way: with 40 rows and page 2 requested,
    // m_currentPage is 2 but the rows still give 1.
    if (!checkHasNextPage(count, kPageCount) || m_currentPage != getCurPageNo(count, kPageCount))
        return;
    ++m_currentPage;
    loadDataOnRemote(kPageCount, m_currentPage);
}

void ComicsListViewModel::loadDataOnRemote(qint64 size, qint64 page)
{
    // A page that fails or comes back empty leaves the page number one ahead of the list, so
    // no further page is asked for until a pull to refresh starts again from page 0.
    m_request.dispose();
    m_request = ComiscApiManager::loadComicsData(kExpand, size, page)
                    .subscribe(
                        [this, page](const ApiResponse &response) {
                            if (!response.accepted(AnswerRule::HttpStatus))
                                return m_reloadSignal.sendNext(response.msg);
                            const QVariantList list = ApiEnvelope::dataList(response);
                            if (!list.isEmpty()) {
                                if (page == 0)
                                    m_dataList = list;
                                else
                                    m_dataList += list;
                                QKCache::commonCache().setObject(
                                    m_dataList, kCacheKey, ApiCacheTimeService::sharedInstance().minutesOfNovelCmt() * 60);
                            }
                            m_reloadSignal.sendNext(QStringLiteral("200"));
                        },
                        [this](const platform::reactive::Error &error) {
                            const auto answer = NSErrorApiResponse::apiResponse(error);
                            m_reloadSignal.sendNext(answer && !answer->msg.isEmpty() ? answer->msg
                                                                                     : ComicsDetailViewModel::kFailureText);
                        });
}
