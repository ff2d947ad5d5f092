#pragma once

#include <QByteArray>
#include <QString>

namespace NSStringZRHexstring {

// Two upper-case hexadecimal digits per byte, no separators.
QString getHexStringWithData(const QByteArray &data);

} // namespace NSStringZRHexstring
