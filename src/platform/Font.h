#pragma once
// Fonts by size in points (one point is one device-independent pixel), as the system
// asks for them: the system font and fonts by family name.

#include <QFont>

namespace platform::Font {

// The platform's standard size of body text.
constexpr qreal systemFontSize = 14;

QFont systemFont(qreal size);
QFont boldSystemFont(qreal size);
// A font of the named family; a family the machine lacks falls back through the
// substitutions registered with QFont::insertSubstitution, then to the system font.
QFont named(const QString &family, qreal size);

// Where a line of text in `font` stands: its height and its baseline's distance from
// its top. The system font's lines are the platform's (its face's ascender and
// descender for the size), whichever face draws the glyphs here, so that text fits the
// boxes sized for it; a font of its own (an icon font) keeps its face's metrics.
struct LineMetrics {
    qreal ascent = 0;
    qreal height = 0;
};
LineMetrics lineMetrics(const QFont &font);
// The font's size in points, whichever way it was given.
qreal sizeOf(const QFont &font);

} // namespace platform::Font
