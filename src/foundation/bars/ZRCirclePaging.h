#pragma once
// How the circle views' paging areas come to rest after a drag: on a whole page, the
// next one in the drag's direction once the drag went a fifth of a page, else the page
// it began on. The settling slide is animated; the rest report comes one main-queue
// turn after it ends, while the owner and the same scroll view still stand.

#include <QObject>

#include <functional>

namespace platform {
class ScrollView;
}

namespace ZRCirclePaging {

int pageAfterDrag(double offsetX, double pageWidth, int startPage, int pageCount);

void settle(QObject *owner, platform::ScrollView *scroll, double pageWidth, int pageCount, int startPage,
            double seconds, std::function<void()> atRest);

} // namespace ZRCirclePaging
