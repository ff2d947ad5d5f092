#pragma once
// The width of separator lines and thin borders: one device pixel, in points. Its colour
// is Palette::hairline.

#include <QtGlobal>

qreal hairline();
