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
// Those of the platform's CJK face, which draws the characters the system face lacks.
constexpr qreal cjkAscender = 1.06;
constexpr qreal cjkDescender = 0.34;

bool isCjk(char32_t code)
{
    switch (QChar::script(code)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo: return true;
    default: break;
    }
    // Radicals, CJK punctuation and symbols, enclosed and compatibility forms, vertical
    // forms, and the full- and half-width forms (the full-width colon and comma).
    return (code >= 0x2E80 && code <= 0x2FDF) || (code >= 0x3000 && code <= 0x33FF) || (code >= 0xFE10 && code <= 0xFE1F)
           || (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFFEF);
}

} // namespace

qreal sizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

bool needsCjkFace(QStringView text)
{
    for (const char32_t code : text.toUcs4()) {
        if (isCjk(code))
            return true;
    }
    return false;
}

LineMetrics lineMetrics(const QFont &font, QStringView text)
{
    // The machine's faces for the system font (the CJK one above all) draw every line at
    // their own height (a 14-point line 20.3 here); the platform's line is that of the
    // face its glyphs come from: 16.7 for Latin text, 19.6 once a Chinese glyph is in it.
    if (fallbacks().contains(QFontInfo(font).family())) {
        const qreal size = sizeOf(font);
        if (needsCjkFace(text))
            return {cjkAscender * size, (cjkAscender + cjkDescender) * size};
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
