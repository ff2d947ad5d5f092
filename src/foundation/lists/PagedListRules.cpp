/*
 * Answers from unsigned counts alone whether a list may ask for another page. Neither function
 * keeps state, so callers must update their counters before asking.
 */
#include "foundation/lists/PagedListRules.h"

namespace PagedListRules {

namespace {
constexpr quint64 unlimitedTotal = 100000;
constexpr quint64 fullPage = 20;
} // namespace

bool refreshViewAllowsLoadMore(bool isLoadMoreData, quint64 rowsLoaded, quint64 totalCount, quint64 requestCount,
                               quint64 numberCount)
{
    if (!isLoadMoreData)
        return false;
    if (totalCount != 0) {
        // With a total of 45 and pages of 20, 40 loaded rows pass and 45 stop.
        if (rowsLoaded >= totalCount || totalCount < requestCount || totalCount == unlimitedTotal)
            return false;
    }
    return numberCount >= fullPage;
}

bool tableScreenAllowsLoadMore(quint64 responseCount, quint64 requestCount, quint64 responseTotalPageCount, quint64 pageNO)
{
    if (responseCount == 0 || responseCount != requestCount)
        return false;
    if (responseTotalPageCount == 0)
        return true;
    // Page 2 of 3 goes on, 3 of 3 stops.
    return pageNO < responseTotalPageCount;
}

} // namespace PagedListRules
