#pragma once
// Small shared looks of the phone store front's cells and sections.

#include <QColor>
#include <QImage>
#include <QString>

namespace StoreFrontStyle {

// One device pixel, in points.
qreal hairline();
// The cover shown until a novel's or comic's picture is there.
QImage defaultCover();
inline QColor grey(int level) { return QColor(level, level, level); }

} // namespace StoreFrontStyle
