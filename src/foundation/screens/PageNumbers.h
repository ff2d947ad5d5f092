#pragma once
// Page numbers of paged lists, from the number of items loaded and the page size
// (truncating division; a page size of 0 counts as a quotient of 0).

#include <QtGlobal>

namespace PageNumbers {

// Whether another page may follow: the items fill whole pages, 0 included.
bool checkHasNextPage(qint64 count, qint64 pageSize);
// The zero-based number of the last page loaded, never below 0.
qint64 getCurPageNo(qint64 count, qint64 pageSize);

} // namespace PageNumbers
