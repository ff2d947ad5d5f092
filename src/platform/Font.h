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

} // namespace platform::Font
