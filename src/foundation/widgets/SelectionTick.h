#pragma once
// The tick of the chapter lists that choose what to download: the orange check when
// chosen, the empty ring otherwise, 22 points square. Rows and volume headers place it
// in one column, so a volume's tick stands over its chapters' ticks. The row or header
// takes the tap; the tick only shows it.

class QWidget;

namespace platform {
class Button;
}

namespace SelectionTick {

inline constexpr double kSide = 22;
inline constexpr double kLeft = 10;
// Where the row's or header's text starts while the tick shows.
inline constexpr double kTextLeft = 40;

// Made hidden.
platform::Button *make(QWidget *parent);

} // namespace SelectionTick
