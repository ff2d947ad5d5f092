#pragma once
// What the shelf's screens share in looks: the interface font, the icon font's glyphs by
// code point and the orange of what is marked.

#include "foundation/values/Palette.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace ShelfLook {

// "HYQiHei" at the size.
QFont font(qreal size);
// The icon font at the size, and one glyph as text.
QFont iconFont(qreal size);
inline QString glyph(char16_t code)
{
    return QString(QChar(code));
}
inline QColor orange()
{
    return Palette::markOrange;
}

} // namespace ShelfLook
