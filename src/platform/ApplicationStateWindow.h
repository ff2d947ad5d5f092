#pragma once
// Where the application's life cycle is read off its window (see ApplicationState.h):
// the part of the life cycle that needs widgets.

class QWidget;

namespace platform::ApplicationState {

// Follows `window`'s visibility from now on; quitting the application terminates it.
void followWindow(QWidget *window);

} // namespace platform::ApplicationState
