#pragma once
// Fonts by size in points (one point is one device-independent pixel), as the system
// asks for them: the system font and fonts by family name.

#include <QFont>
#include <QStringView>

namespace platform::Font {

// The platform's standard size of body text.
constexpr qreal systemFontSize = 14;

QFont systemFont(qreal size);
QFont boldSystemFont(qreal size);
// A font of the named family; a family the machine lacks falls back through the
// substitutions registered with QFont::insertSubstitution, then to the system font.
QFont named(const QString &family, qreal size);

// Where a line of text in `font` stands: its height and its baseline's distance from
// its top. The system font's lines (and those of a named face the machine lacks, which
// falls back to it) are the platform's, whichever face draws the glyphs here: a line of
// Latin text is as high as the platform's system face makes it (1.19 em), a line holding
// a character that face lacks (Chinese, Japanese, Korean, full-width forms), which the
// platform draws in its CJK face, as high as that face makes it (1.4 em). Without
// `text`, the line of the font's own face (the system face's). A font of its own (an
// icon font) keeps its face's metrics.
struct LineMetrics {
    qreal ascent = 0;
    qreal height = 0;
};
LineMetrics lineMetrics(const QFont &font, QStringView text = {});
// Whether the platform draws `text` (some of it) in its CJK face rather than its system
// face, which lacks those characters.
bool needsCjkFace(QStringView text);
// The font's size in points, whichever way it was given.
qreal sizeOf(const QFont &font);

} // namespace platform::Font
