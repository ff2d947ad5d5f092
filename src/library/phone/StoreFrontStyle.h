#pragma once
// Small shared looks of the phone store front's cells and sections.

#include <QColor>
#include <QImage>
#include <QString>

namespace StoreFrontStyle {

// The text as the interface language shows it.
QString localString(const QString &text);
inline QString localString(const char *text) { return localString(QString::fromUtf8(text)); }
// One device pixel, in points.
qreal hairline();
// The cover shown until a novel's or comic's picture is there.
QImage defaultCover();
inline QColor grey(int level) { return QColor(level, level, level); }

} // namespace StoreFrontStyle
