#include "foundation/bars/ZRCirclePaging.h"

#include "platform/Animation.h"
#include "platform/Dispatch.h"
#include "platform/ScrollView.h"

#include <QPointer>

#include <algorithm>

namespace ZRCirclePaging {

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

void settle(QObject *owner, platform::ScrollView *scroll, double pageWidth, int pageCount, int startPage,
            double seconds, std::function<void()> atRest)
{
    if (!scroll || pageWidth <= 0 || pageCount == 0)
        return;
    const QPointF from = scroll->contentOffset();
    const QPointF to(pageAfterDrag(from.x(), pageWidth, startPage, pageCount) * pageWidth, 0);
    QPointer<platform::ScrollView> target(scroll);
    QPointer<QObject> guard(owner);
    platform::Animation(seconds, platform::AnimationCurve::EaseOut)
        .custom(scroll, [target, from, to](qreal p) {
            if (target)
                target->setContentOffset(from + (to - from) * p);
        })
        .start([guard, target, atRest = std::move(atRest)] {
            if (guard && target)
                platform::Dispatch::mainAsync(guard, atRest);
        });
}

} // namespace ZRCirclePaging
