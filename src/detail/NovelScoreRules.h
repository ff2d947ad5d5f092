#pragma once
// The score a reader gives a novel, for the phone and the tablet dialogs alike: whole
// points 1 to 10 (the service takes nothing else), and one verdict per band of points.

#include <QString>
#include <QtGlobal>

namespace NovelScoreRules {

inline constexpr qint64 kLowest = 1;
inline constexpr qint64 kHighest = 10;
inline constexpr qint64 kOpening = 6;

// A touch at `fraction` (0..1) of the rating row: the phone rounds up, the tablet to the
// nearest point; both stay within 1..10.
qint64 phoneScore(float fraction);
qint64 tabletScore(float fraction);
qint64 bounded(qint64 score);

// The verdict text (not yet localised) of a score, bounded first:
// 1-2, 3-5, 6-7, 8-9, 10.
QString verdict(qint64 score);

} // namespace NovelScoreRules
