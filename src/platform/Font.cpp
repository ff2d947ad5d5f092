#include "platform/Font.h"

#include <QFontInfo>
#include <QFontMetricsF>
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

// The platform system face's ascender and descender, in ems.
constexpr qreal systemAscender = 0.952;
constexpr qreal systemDescender = 0.241;

} // namespace

qreal sizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

LineMetrics lineMetrics(const QFont &font)
{
    // The machine's faces for the system font (the CJK one above all) are taller than
    // the platform's: a 14-point line is 20.3 here against 16.7 there.
    if (fallbacks().contains(QFontInfo(font).family())) {
        const qreal size = sizeOf(font);
        return {systemAscender * size, (systemAscender + systemDescender) * size};
    }
    const QFontMetricsF metrics(font);
    return {metrics.ascent(), metrics.height() + metrics.leading()};
}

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
