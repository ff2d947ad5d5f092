#pragma once
// The platform's named colours where they differ from Qt's colours of the same name
// (the platform's dark grey is white at one third, Qt's is half).

#include <QColor>

namespace platform::Color {

inline QColor darkGray()
{
    return QColor(0x55, 0x55, 0x55);
}

} // namespace platform::Color
