#pragma once
// Where the finger last came down in the application's windows: the view it landed on
// and the point, in that view's window. A popover that no caller places (an action sheet
// on the tablet) points at the control the finger opened it from. Main thread.

#include <QPointF>

class QWidget;

namespace platform::LastTouch {

// Starts watching the application's presses; once is enough, again does nothing.
void watch();
// The view under the last press while it exists; null before any press or once it has gone.
QWidget *view();
// The last press in its window's coordinates.
QPointF windowPoint();

} // namespace platform::LastTouch
