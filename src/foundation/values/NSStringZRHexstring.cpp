/*
 * Writes bytes as upper-case hexadecimal text: byte 0x0F becomes "0F", and empty input an empty,
 * non-null text.
 */
#include "foundation/values/NSStringZRHexstring.h"

namespace NSStringZRHexstring {

QString getHexStringWithData(const QByteArray &data)
{
    const QString hex = QString::fromLatin1(data.toHex().toUpper());
    return hex.isNull() ? QStringLiteral("") : hex;
}

} // namespace NSStringZRHexstring
