#include "detail/NovelScoreRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace NovelScoreRules {

namespace {

constexpr std::array<const char *, 5> kVerdicts{"很差，完全是浪费时间", "平庸之作，不看也罢", "一般，不妨一看",
                                                "很好，公认的佳作", "很完美，绝对不容错过"};

QString verdictOf(int band)
{
    return QString::fromUtf8(kVerdicts[size_t(band)]);
}

// The first three bands end at 2, 5 and 7 on both forms; the fourth ends at `fourthUpTo`.
int bandOf(qint64 score, qint64 fourthUpTo)
{
    if (score <= 2)
        return 0;
    if (score <= 5)
        return 1;
    if (score <= 7)
        return 2;
    return score <= fourthUpTo ? 3 : 4;
}

} // namespace

qint64 phoneScore(float fraction)
{
    // The fraction comes with two decimals: 0.61 is 6.1 points, never 6.1000004.
    return std::clamp<qint64>(qint64(std::ceil(std::round(double(fraction) * 1000) / 100)), 0, kHighest);
}

qint64 tabletScore(float fraction)
{
    return std::clamp<qint64>(qint64(std::round(double(fraction) * 10)), 1, kHighest);
}

QString phoneVerdict(qint64 score)
{
    return score > kHighest ? QString("") : verdictOf(bandOf(score, 8));
}

QString tabletVerdict(qint64 score)
{
    return verdictOf(bandOf(score, 9));
}

} // namespace NovelScoreRules
