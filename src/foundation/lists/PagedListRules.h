#pragma once
// When a paged list may load its next page, and how it counts the pages it has. All
// counts are unsigned, as the lists keep them.

#include <QtGlobal>

namespace PagedListRules {

// The paged refresh views: the owner's switch first; with the server's total known,
// never past it, never when it is less than a page, never for the 100000 that stands
// for "unlimited"; then only after a full last page.
bool refreshViewAllowsLoadMore(bool isLoadMoreData, quint64 rowsLoaded, quint64 totalCount, quint64 requestCount,
                               quint64 numberCount);

// The paged table screens: only after a full page, and while pages remain when the
// server said how many there are.
bool tableScreenAllowsLoadMore(quint64 responseCount, quint64 requestCount, quint64 responseTotalPageCount, quint64 pageNO);

// An answer of `responseCount` rows: a full page moves the page number on.
struct PageCounter {
    quint64 requestCount = 0;
    quint64 pageNO = 0;
    quint64 responseCount = 0;

    void countPage(quint64 rows)
    {
        responseCount = rows;
        if (requestCount == responseCount)
            ++pageNO;
    }
};

} // namespace PagedListRules
