#pragma once
// Where the buttons at the two ends of a screen's top bar stand. Whichever bar holds
// them (the base screen's, a pattern bar, a menu bar of its own), the back button and
// the right-hand button keep one place, so the arrow does not jump as screens change:
// each is centred as a 38-point square standing `edgeSpace()` in from its edge would be,
// 22 points from the edge on the phone and 27 on the tablet, 23 points below the top of
// a 64-point bar.

#include <QRectF>
#include <QSizeF>

namespace BarButtons {

inline constexpr qreal kSide = 38;
inline constexpr qreal kTop = 23;

// The square's inset from the screen edge: 8 on the tablet, 3 on the phone.
qreal edgeSpace();
// How far a button's centre stands from the edge it keeps to.
qreal centreInset();

// A button of `size` at the left end, its top `top` below the bar's.
QRectF left(QSizeF size = QSizeF(kSide, kSide), qreal top = kTop);
// A button of `size` at the right end of a bar `barWidth` wide.
QRectF right(qreal barWidth, QSizeF size = QSizeF(kSide, kSide), qreal top = kTop);

// The return button of a bar a screen draws itself: 44 by 38 points, 22.5 below the top.
QRectF backButton();

} // namespace BarButtons
