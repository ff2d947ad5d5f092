#include "BookShelf/screens/ShelfLook.h"

#include "foundation/values/AppFont.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Device.h"

namespace ShelfLook {

QFont font(qreal size)
{
    return AppFont::hyQiHei(size);
}

QFont iconFont(qreal size)
{
    return IcomoonIcon::iconFontWithSize(size);
}

qreal hairline()
{
    const double scale = platform::Device::scale();
    return scale > 0 ? 1.0 / scale : 1.0;
}

} // namespace ShelfLook
