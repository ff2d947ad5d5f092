#include "foundation/bars/ZRCirclePaging.h"

#include "platform/Animation.h"
#include "platform/Dispatch.h"
#include "platform/ScrollView.h"

#include <QPointer>

#include <algorithm>

namespace ZRCirclePaging {

platform::ScrollView *makePagingArea(const QRectF &frame, const QList<platform::View *> &views, int count, qreal contentHeight)
{
    auto *scroll = new platform::ScrollView(frame);
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setBackgroundColor(Qt::transparent);
    const qreal w = frame.width();
    scroll->setContentSize(QSizeF(w * count, contentHeight));
    for (int i = 0; i < count; ++i) {
        platform::View *page = i < views.size() && views.at(i) ? views.at(i) : new platform::View;
        page->setFrame(QRectF(i * w, 0, w, frame.height()));
        scroll->addContentSubview(page);
        page->show();
    }
    return scroll;
}

int pageAfterDrag(double offsetX, double pageWidth, int startPage, int pageCount)
{
    const double moved = offsetX - startPage * pageWidth;
    int page = startPage;
    if (moved > pageWidth / 5)
        page += 1;
    else if (moved < -pageWidth / 5)
        page -= 1;
    return std::clamp(page, 0, std::max(0, pageCount - 1));
}

void settle(QObject *owner, platform::ScrollView *scroll, double pageWidth, int pageCount, int startPage, double seconds,
            std::function<void()> atRest)
{
    if (!scroll || pageWidth <= 0 || pageCount == 0)
        return;
    const QPointF from = scroll->contentOffset();
    const QPointF to(pageAfterDrag(from.x(), pageWidth, startPage, pageCount) * pageWidth, 0);
    QPointer<platform::ScrollView> target(scroll);
    QPointer<QObject> guard(owner);
    platform::Animation(seconds, platform::AnimationCurve::EaseOut)
        .custom(scroll,
                [target, from, to](qreal p) {
                    if (target)
                        target->setContentOffset(from + (to - from) * p);
                })
        .start([guard, target, atRest = std::move(atRest)] {
            if (guard && target)
                platform::Dispatch::mainAsync(guard, atRest);
        });
}

} // namespace ZRCirclePaging
