#pragma once
// Notices of the on-screen keyboard coming up and going down. Here a text field taking
// the focus stands for the keyboard coming up (told again for each field that takes it),
// and the focus leaving text input for it going down; both are posted on the default notification centre with the keyboard's
// frame at the bottom of the screen (user info "frame", a QRectF in points) and the
// length of the keyboard's slide (user info "duration", seconds), which a screen moving
// with the keyboard takes for its own animation.

#include <QRectF>
#include <QString>

namespace platform::Keyboard {

inline const QString willShowNotification = QStringLiteral("KeyboardWillShowNotification");
inline const QString willHideNotification = QStringLiteral("KeyboardWillHideNotification");
inline const QString frameKey = QStringLiteral("frame");
inline const QString durationKey = QStringLiteral("duration");
inline constexpr double slideSeconds = 0.25;
// Follow their will- twins at once: the stand-in keyboard has no animation of its own.
inline const QString didShowNotification = QStringLiteral("KeyboardDidShowNotification");
inline const QString didHideNotification = QStringLiteral("KeyboardDidHideNotification");

// Starts watching the focus (once; main thread, after the application object exists).
// The application's start-up calls it, so every screen's text input has the notices.
void watchFocus();
bool isShown();
// Where the keyboard stands when up, at the bottom of the screen in points.
QRectF frame();

// Posts the notice as the watch would; for code that shows its own input.
void postWillShow();
void postWillHide();

} // namespace platform::Keyboard
