/*
 * Answers for the main screen's size, scale and orientation from Device's values, with one atomic
 * override for the orientation.
 */
#include "platform/Screen.h"

#include "platform/Device.h"

#include <atomic>

namespace platform::Screen {

namespace {
std::atomic<int> orientation{Unknown};
}

QRectF mainBounds()
{
    return QRectF(QPointF(), Device::screenSize());
}

qreal scale()
{
    return Device::scale();
}

QSize pixelSize()
{
    return (mainBounds().size() * scale()).toSize();
}

Orientation statusBarOrientation()
{
    // Read once into a local, so the value tested is the value returned.
    if (const int set = orientation; set != Unknown)
        return Orientation(set);
    const QSizeF size = Device::screenSize();
    return size.width() > size.height() ? LandscapeRight : Portrait;
}

void setStatusBarOrientation(Orientation value)
{
    orientation = value;
}

} // namespace platform::Screen
