#include "shell/ReaderColor.h"

ReaderColor::ReaderColor(qint64 id, const QString &backgroundColorHexString, const QString &fontColorHexString)
    : m_id(id), m_backgroundColorHexString(backgroundColorHexString), m_fontColorHexString(fontColorHexString)
{
}

QColor ReaderColor::backgroundColor() const
{
    return colorFromHexString(m_backgroundColorHexString);
}

QColor ReaderColor::fontColor() const
{
    return colorFromHexString(m_fontColorHexString);
}

QColor ReaderColor::colorFromHexString(const QString &text)
{
    if (text.isNull())
        return {};
    qsizetype pos = text.startsWith(u'#') ? 1 : 0;
    quint64 value = 0;
    int digits = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text.at(pos).unicode();
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        if (d < 0)
            break;
        // Too many digits read as the largest 32-bit number, as a hex scanner does.
        value = qMin<quint64>(value * 16 + quint64(d), 0x100000000ull);
        ++digits;
    }
    // A six-digit colour names no alpha; such a theme is meant to be seen, so opaque.
    if (digits == 6)
        value |= 0xFF000000u;
    const quint32 argb = value > 0xFFFFFFFFu ? 0xFFFFFFFFu : quint32(value);
    return QColor::fromRgba(argb);
}
