/*
 * Resets the paging counters for a new setup and hands them to the shared load-more rule.
 */
#include "foundation/lists/ZRBaseRefreshTableView.h"

#include "foundation/lists/PagedListRules.h"

void ZRRefreshPaging::resetForSetup(bool pull, bool loadMore)
{
    isRefreshData = pull;
    isLoadMoreData = loadMore;
    requestCount = 20;
    currentPageNo = 0;
    totalCount = 0;
    // Counts as a full page, so an enabled load-more passes before any answer; dataArray keeps its
    // rows.
    numberCount = 20;
}

bool ZRRefreshPaging::allowsLoadMore() const
{
    return PagedListRules::refreshViewAllowsLoadMore(isLoadMoreData, quint64(dataArray.size()), totalCount, requestCount,
                                                     numberCount);
}
