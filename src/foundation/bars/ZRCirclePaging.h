#pragma once
// The circle views' paging areas, and how they come to rest after a drag: on a whole page, the
// next one in the drag's direction once the drag went a fifth of a page, else the page
// it began on. The settling slide is animated; the rest report comes one main-queue
// turn after it ends, while the owner and the same scroll view still stand.

#include <QList>
#include <QObject>
#include <QRectF>

#include <functional>

namespace platform {
class ScrollView;
class View;
} // namespace platform

namespace ZRCirclePaging {

// A paging area with `frame`: `count` pages as large as it, side by side, each the view
// of `views` at its place or a blank one where the list has none; transparent, without
// the vertical indicator. Its content is `contentHeight` high.
platform::ScrollView *makePagingArea(const QRectF &frame, const QList<platform::View *> &views, int count,
                                     qreal contentHeight);

int pageAfterDrag(double offsetX, double pageWidth, int startPage, int pageCount);

void settle(QObject *owner, platform::ScrollView *scroll, double pageWidth, int pageCount, int startPage, double seconds,
            std::function<void()> atRest);

} // namespace ZRCirclePaging
