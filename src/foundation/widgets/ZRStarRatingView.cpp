#include "foundation/widgets/ZRStarRatingView.h"

#include "platform/ImageView.h"

ZRStarRatingView::ZRStarRatingView(const QRectF &frame, QWidget *parent)
    : ZRStarRatingView(frame, defaultNumberOfStar, parent)
{
}

ZRStarRatingView::ZRStarRatingView(const QRectF &frame, int numberOfStar, QWidget *parent)
    : StarRatingBase(frame, numberOfStar, parent)
{
    rebuildRows(platform::imageNamed(QStringLiteral("zrstart_foreground")),
                platform::imageNamed(QStringLiteral("zrstart_background")));
}

void ZRStarRatingView::scoreChanged(float score)
{
    if (m_delegate)
        m_delegate->starRatingView(this, score);
}
