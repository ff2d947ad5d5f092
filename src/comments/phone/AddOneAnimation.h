#pragma once
// The "+1" a liked review shows: it stands half-way across the like control, 65 points
// above the bottom of its cell, then rises 40 points while it fades out over 1 second
// and is hidden.

#include <QRectF>

#include <functional>

namespace platform {
class Label;
}

namespace AddOneAnimation {

inline constexpr double seconds = 1.0;
inline constexpr qreal rise = 40;

void place(platform::Label *label, const QRectF &likeFrame, qreal cellHeight);
// Shows the placed label and lets it rise; `placeAgain` runs once it is hidden.
void play(platform::Label *label, std::function<void()> placeAgain);

} // namespace AddOneAnimation
