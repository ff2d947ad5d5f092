#pragma once
// The application's life cycle as the system sees it: launched, active, in the
// background, terminating. A desktop window has no such states, so they are read off
// the window the application follows (ApplicationStateWindow.h): it becomes active when
// that window is first shown and again when it comes back after being hidden or
// minimised, and it enters the background when the window is hidden or minimised.
// Changes of keyboard focus between windows are no activation. Each change is announced
// with a notice, queued on the main thread so that a launch finishes before its first
// activation is heard.
// Main thread only.

#include <QString>

namespace platform::ApplicationState {

inline const QString didBecomeActiveNotification = QStringLiteral("ApplicationDidBecomeActiveNotification");
inline const QString didEnterBackgroundNotification = QStringLiteral("ApplicationDidEnterBackgroundNotification");
inline const QString willTerminateNotification = QStringLiteral("ApplicationWillTerminateNotification");

enum class State { NotRunning, Active, Background };
State state();

// Announce a change unless the application is in that state already.
void becomeActive();
void enterBackground();
// Announced once, when the event loop is about to end.
void terminate();

// The number on the application's icon.
int iconBadgeNumber();
void setIconBadgeNumber(int number);

} // namespace platform::ApplicationState
