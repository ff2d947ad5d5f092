#include "foundation/widgets/StoreFrontStyle.h"

#include "platform/Device.h"
#include "platform/ImageView.h"

namespace StoreFrontStyle {

qreal hairline()
{
    const double scale = platform::Device::scale();
    return scale > 0 ? 1.0 / scale : 1.0;
}

QImage defaultCover()
{
    return platform::imageNamed(QStringLiteral("book_cover_def.png"));
}

} // namespace StoreFrontStyle
