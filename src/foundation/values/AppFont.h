#pragma once
// The application's interface font, "HYQiHei", at a size in points. The face is not
// shipped; where the machine lacks it, Noto Sans CJK stands in, so Chinese texts always
// have real glyphs.

#include <QFont>

namespace AppFont {

inline constexpr const char *family = "HYQiHei";

QFont hyQiHei(qreal size);

} // namespace AppFont
