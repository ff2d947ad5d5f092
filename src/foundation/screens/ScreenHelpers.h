#pragma once
// Small helpers of windows and navigation stacks.

class QWidget;

namespace platform {
class NavigationController;
class Window;
} // namespace platform

namespace UIWindowExtension {
// The frontmost window that covers the whole main screen, so a tip can be shown over
// everything; the key window when none does.
platform::Window *lastWindow();
} // namespace UIWindowExtension

namespace UIDeviceOrientation {
// Turns the phone: the interface takes the orientation and the window of `shown` (the
// key window when it has none) the turned screen's shape.
void setLandscape(bool landscape, QWidget *shown = nullptr);
// A phone left in landscape (by a reader) goes back to portrait; a tablet stays as it is.
void turnPhoneBackToPortrait(QWidget *shown = nullptr);
} // namespace UIDeviceOrientation

namespace UINavigationControllerBarBaseAppearce {
// Gives the stack's bar the application's look: white items and title (system font
// 18), bar tint RGB 30, 158, 185, the image "common_navi_bar", opaque, no hairline.
void configureNavigationBarBaseAppearce(platform::NavigationController *controller);
} // namespace UINavigationControllerBarBaseAppearce
