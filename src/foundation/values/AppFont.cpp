#include "foundation/values/AppFont.h"

#include "platform/Font.h"

namespace AppFont {

QFont hyQiHei(qreal size)
{
    return platform::Font::named(QString::fromLatin1(family), size);
}

} // namespace AppFont
