#pragma once
// The top bar of the web pages shown full screen (about, feedback, promotions): the
// pattern top bar with its back button at (0, 22.5) and a 17-point title, 19 points high,
// 34 points down, between insets of 82 points.

#include "foundation/bars/PatternTopBar.h"
#include "foundation/values/AppFont.h"

#include <QString>

namespace WebPageTopBar {

inline PatternTopBar::Shape shape(const QString &pattern)
{
    PatternTopBar::Shape shape;
    shape.pattern = pattern;
    shape.backFrame = QRectF(0, 22.5, 44, 38);
    shape.titleFont = AppFont::hyQiHei(17);
    shape.titleSideInset = 82;
    shape.titleTop = 34;
    shape.titleHeight = 19;
    return shape;
}

} // namespace WebPageTopBar
