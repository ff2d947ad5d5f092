#include "foundation/screens/PageNumbers.h"

namespace PageNumbers {

namespace {
qint64 quotient(qint64 count, qint64 pageSize)
{
    return pageSize == 0 ? 0 : count / pageSize;
}
} // namespace

bool checkHasNextPage(qint64 count, qint64 pageSize)
{
    return count - quotient(count, pageSize) * pageSize == 0;
}

qint64 getCurPageNo(qint64 count, qint64 pageSize)
{
    const qint64 page = quotient(count, pageSize) - (checkHasNextPage(count, pageSize) ? 1 : 0);
    return page < 0 ? 0 : page;
}

} // namespace PageNumbers
