#include "platform/Font.h"

#include <QStringList>

namespace platform::Font {

namespace {

void setSize(QFont &font, qreal size)
{
    // Points here are device-independent pixels, not typographic points.
    font.setPixelSize(qMax(1, qRound(size)));
}

QStringList fallbacks()
{
    // Noto's CJK faces carry the Chinese texts of every screen.
    return {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans")};
}

} // namespace

QFont systemFont(qreal size)
{
    QFont font;
    font.setFamilies(fallbacks());
    font.setStyleHint(QFont::SansSerif);
    setSize(font, size);
    return font;
}

QFont boldSystemFont(qreal size)
{
    QFont font = systemFont(size);
    font.setBold(true);
    return font;
}

QFont named(const QString &family, qreal size)
{
    QFont font;
    font.setFamilies(QStringList{family} + fallbacks());
    font.setStyleHint(QFont::SansSerif);
    setSize(font, size);
    return font;
}

} // namespace platform::Font
