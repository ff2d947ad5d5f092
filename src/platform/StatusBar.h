#pragma once
// The platform's status bar runs across the top of the window. A screen starting at the
// top of a screen that fills the window lies under it; a form sheet on the tablet does
// not, nor does a screen placed lower in another (a side panel under its tabs). A bar
// across a screen's top is 44 points and, under the status bar, that much taller, its
// title and buttons kept in the 44.

#include <QtGlobal>

namespace platform {
class ViewController;
}

namespace platform::StatusBar {

inline constexpr qreal fullHeight = 20;
inline constexpr qreal barHeightBelow = 44;

// How much of the status bar lies over the controller's screen: fullHeight or 0.
qreal heightOver(const ViewController *controller);
// The height of a bar across the top of the controller's screen, status bar included.
inline qreal topBarHeight(const ViewController *controller)
{
    return barHeightBelow + heightOver(controller);
}

} // namespace platform::StatusBar
