#include "foundation/values/UIColorExtension.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace UIColorExtension {

QColor hex(quint32 value)
{
    // QRgb has the same AARRGGBB layout.
    return QColor::fromRgba(value);
}

QColor colorWithHexString(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i) == QLatin1Char('#'))
        ++i;
    if (i + 2 < n && text.at(i) == QLatin1Char('0')
        && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))
        && std::isxdigit(static_cast<unsigned char>(text.at(i + 2).toLatin1())))
        i += 2;
    quint64 value = 0;
    for (; i < n; ++i) {
        const char c = text.at(i).toLatin1();
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            break;
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        value = std::min<quint64>((value << 4) | quint64(digit), quint64(0xFFFFFFFFull) + 1);
    }
    if (value > 0xFFFFFFFFull)
        value = 0xFFFFFFFFull;
    // Six digits leave the alpha byte 0: a transparent colour.
    return hex(quint32(value));
}

QString hexStringFromUIColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    auto byte = [](float component) { return qBound(0L, std::lround(component * 255.0), 255L); };
    return QString::asprintf("%02lX%02lX%02lX%02lX", byte(rgb.alphaF()), byte(rgb.redF()), byte(rgb.greenF()),
                             byte(rgb.blueF()));
}

namespace {
// Set once a test seeds it; main thread only, like the screens that draw from it.
std::optional<QRandomGenerator> seededColors;
} // namespace

void seedRandomColors(quint32 seed)
{
    seededColors.emplace(seed);
}

QColor randomColorInAlpha(qreal alpha)
{
    QRandomGenerator *generator = seededColors ? &*seededColors : QRandomGenerator::global();
    QColor color;
    color.setRgbF(float(generator->generateDouble()), float(generator->generateDouble()), float(generator->generateDouble()),
                  float(alpha));
    return color;
}

QColor randomColor()
{
    return randomColorInAlpha(1.0);
}

} // namespace UIColorExtension
