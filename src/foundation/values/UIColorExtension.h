#pragma once
// Colours kept as hexadecimal texts (theme colours of the reader, the comic reader and
// the configuration) and random colours.
//
// The text form is AARRGGBB, alpha first. Six digits (RRGGBB) read as opaque.

#include <QColor>
#include <QString>

namespace UIColorExtension {

// The colour of an AARRGGBB value; each byte / 255 is a component.
QColor hex(quint32 value);

// Scans the text as one hexadecimal number after any leading "#" characters (an "0x"
// prefix allowed); a text without hexadecimal digits gives transparent black; more
// than eight digits saturate to FFFFFFFF. Six digits leave the alpha 0: "#999999" is
// a transparent grey.
QColor colorWithHexString(const QString &text);

// Eight upper-case digits AARRGGBB, no "#"; each component * 255 rounded.
QString hexStringFromUIColor(const QColor &color);
inline QString hexString(const QColor &color)
{
    return hexStringFromUIColor(color);
}

// Red, green and blue each a pseudo-random value in 0..1, with the given alpha.
QColor randomColorInAlpha(qreal alpha);
QColor randomColor();
// Seeds the generator the random colours come from, so that they repeat from run to run
// (a test's screens); unseeded they come from the process's global generator.
void seedRandomColors(quint32 seed);

} // namespace UIColorExtension
