/*
 * Answers paging questions by passing them to PageNumbers, except for a page size of -1, which is
 * settled here: there is another page whatever the count, and the current page is 0.
 */
#include "foundation/bars/ZRCircleContentScrollView.h"

#include "foundation/screens/PageNumbers.h"

ZRCircleContentScrollView::ZRCircleContentScrollView(const QRectF &frame, QWidget *parent) : platform::View(frame, parent)
{
}

ZRCircleContentScrollView::~ZRCircleContentScrollView()
{
    m_delegate = nullptr;
}

bool ZRCircleContentScrollView::checkHasNextPage(qint64 count, qint64 pageSize)
{
    if (pageSize == -1)
        return true;
    return PageNumbers::checkHasNextPage(count, pageSize);
}

qint64 ZRCircleContentScrollView::getCurPageNo(qint64 count, qint64 pageSize)
{
    if (pageSize == -1)
        return 0;
    return PageNumbers::getCurPageNo(count, pageSize);
}
