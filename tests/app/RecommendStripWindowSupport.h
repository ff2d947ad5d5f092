#pragma once
// The recommendation strip of the detail pages (novel and album) under a finger: the row
// brought into view, a swipe that turns a page, and where the strip and its page control
// rest afterwards.

#include "AppWindowTestSupport.h"

#include "detail/kit/MediaDetailCells.h"
#include "detail/kit/NovelDetailRecommandView.h"
#include "foundation/widgets/PageDotsView.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"

#include <algorithm>

namespace recommendstrip {

// Scrolls `table` so that the strip's row stands in the lower part of the page, and
// answers the strip once it is there with its tiles and a finger on it would touch it.
inline MediaDetailRecommendTableViewCell *show(AppWindowTest &test, platform::TableView *table, const platform::IndexPath &row)
{
    using namespace std::chrono_literals;
    MediaDetailRecommendTableViewCell *strip = nullptr;
    const bool shown = test.waitFor([&] {
        const QRectF rect = table->rectForRowAtIndexPath(row);
        const qreal top = std::clamp<qreal>(rect.bottom() - table->frame().height() + 60, 0,
                                            table->maximumContentOffset().y());
        if (std::abs(table->contentOffset().y() - top) > 0.5)
            table->setContentOffset(QPointF(0, top));
        strip = dynamic_cast<MediaDetailRecommendTableViewCell *>(table->cellForRowAtIndexPath(row));
        return strip && !strip->tiles().isEmpty() && test.touchable(strip->tiles().first());
    });
    test.step(300ms);
    return shown ? strip : nullptr;
}

// A finger across most of a third of the strip: towards the left turns to the next page.
inline void swipe(AppWindowTest &test, MediaDetailRecommendTableViewCell *strip, bool toNextPage)
{
    const QPointF centre = test.centreOf(strip->scrollView());
    const QPointF by(strip->scrollView()->width() * 0.3, 0);
    test.swipe(toNextPage ? centre + by : centre - by, toNextPage ? centre - by : centre + by);
}

// The strip rests on `page`, and its control shows it.
inline bool restsOn(MediaDetailRecommendTableViewCell *strip, int page)
{
    const platform::ScrollView *pager = strip->scrollView();
    return !pager->isDragging() && std::abs(pager->contentOffset().x() - page * pager->width()) < 0.5
           && strip->pageControl()->currentPage() == page;
}

} // namespace recommendstrip
