#pragma once
// The main screen as the screens see it: its bounds in points and the orientation the
// interface is shown in. The codes are the platform's: 1 portrait, 2 upside down,
// 3 landscape right, 4 landscape left.

#include <QRectF>
#include <QSize>

namespace platform::Screen {

enum Orientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

QRectF mainBounds();
qreal scale();
// The main screen's size in device pixels: the most any view shows of a picture.
QSize pixelSize();

// The interface orientation: the form's own (portrait for the phone, landscape for the
// tablet) unless set, as a rotation would.
Orientation statusBarOrientation();
void setStatusBarOrientation(Orientation orientation);

} // namespace platform::Screen
