#include "foundation/widgets/StoreFrontStyle.h"

#include "platform/ImageView.h"

namespace StoreFrontStyle {

QImage defaultCover()
{
    return platform::imageNamed(QStringLiteral("book_cover_def.png"));
}

} // namespace StoreFrontStyle
