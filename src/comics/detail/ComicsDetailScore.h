#pragma once
// The rating dialog's rules: the score a slide over the stars gives, the score the
// dialog opens with, and the verdict shown for a score. A slide gives 0 to 10 (the far
// left 0): what the stars show is what is sent.

#include <QString>
#include <QtGlobal>

namespace ComicsDetailScore {

constexpr qint64 kLowest = 1;
constexpr qint64 kHighest = 10;
// What the stars show when the comic has no score of its own to start from.
constexpr qint64 kOpeningScore = 6;

// The touched fraction of the stars' width (0 to 1): the tenths rounded up, 0 to 10.
qint64 scoreForFraction(double fraction);
// The comic's own score when it is one of 1 to 10, else kOpeningScore.
qint64 openingScore(qint64 comicPoint);
QString scoreDesc(qint64 score);

} // namespace ComicsDetailScore
