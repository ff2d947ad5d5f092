/*
 * Computes button frames from one shared centre inset, so buttons of different widths line up on
 * the same vertical axis.
 */
#include "foundation/bars/BarButtons.h"

#include "platform/Device.h"

namespace BarButtons {

qreal edgeSpace()
{
    return platform::Device::isTablet() ? 8 : 3;
}

qreal centreInset()
{
    return edgeSpace() + kSide / 2;
}

QRectF left(QSizeF size, qreal top)
{
    return QRectF(centreInset() - size.width() / 2, top, size.width(), size.height());
}

QRectF right(qreal barWidth, QSizeF size, qreal top)
{
    return QRectF(barWidth - centreInset() - size.width() / 2, top, size.width(), size.height());
}

QRectF backButton()
{
    // Starts at x 0 on the phone (22 - 44 / 2) and at 5 on the tablet.
    return left(QSizeF(44, 38), 22.5);
}

} // namespace BarButtons
