/*
 * Turns a touch on the stars into a score, picks the starting score and words the verdict.
 */
#include "comics/detail/ComicsDetailScore.h"

#include <algorithm>
#include <cmath>

namespace ComicsDetailScore {

qint64 scoreForFraction(double fraction)
{
    // The star view keeps two decimals: 0.7 must not become 8 through 7.0000001.
    const auto tenths = qint64(std::ceil(std::round(fraction * 1000) / 100));
    // A fraction of 0.61 gives 610 / 100 = 6.1, so 7; touches beyond either end are held to 0 or
    // 10.
    return std::clamp<qint64>(tenths, 0, kHighest);
}

qint64 openingScore(qint64 comicPoint)
{
    return comicPoint >= kLowest && comicPoint <= kHighest ? comicPoint : kOpeningScore;
}

QString scoreDesc(qint64 score)
{
    // The tests run upwards, so 0 and negative scores take the first text, while a score above 10
    // gets an empty one.
    if (score <= 2)
        return QStringLiteral("很差，完全是浪费时间");
    if (score <= 5)
        return QStringLiteral("平庸之作，不看也罢");
    if (score <= 7)
        return QStringLiteral("一般，不妨一看");
    if (score == 8)
        return QStringLiteral("很好，公认的佳作");
    if (score <= 10)
        return QStringLiteral("很完美，绝对不容错过");
    return QString();
}

} // namespace ComicsDetailScore
