#include "foundation/values/Hairline.h"

#include "platform/Device.h"

qreal hairline()
{
    const double scale = platform::Device::scale();
    return scale > 0 ? 1.0 / scale : 1.0;
}
