#include "BookShelf/screens/ShelfLook.h"

#include "foundation/values/AppFont.h"
#include "foundation/widgets/IcomoonIcon.h"

namespace ShelfLook {

QFont font(qreal size)
{
    return AppFont::hyQiHei(size);
}

QFont iconFont(qreal size)
{
    return IcomoonIcon::iconFontWithSize(size);
}

} // namespace ShelfLook
