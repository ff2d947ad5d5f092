#pragma once
// The score a reader gives a novel. The two forms differ: the phone rounds a touch up and
// lets the far left give 0, the tablet rounds to the nearest point and gives at least 1;
// each form has its own verdict table (9 reads "很完美" on the phone, "很好" on the tablet).

#include <QString>
#include <QtGlobal>

namespace NovelScoreRules {

inline constexpr qint64 kHighest = 10;
inline constexpr qint64 kOpening = 6;

// A touch at `fraction` (0..1) of the rating row: the phone rounds up (0..10), the tablet
// to the nearest point (1..10).
qint64 phoneScore(float fraction);
qint64 tabletScore(float fraction);

// The verdict text (not yet localised) of a score: the phone's bands 0-2, 3-5, 6-7, 8,
// 9-10 (another score reads empty); the tablet's 1-2, 3-5, 6-7, 8-9, 10.
QString phoneVerdict(qint64 score);
QString tabletVerdict(qint64 score);

} // namespace NovelScoreRules
