#include "detail/NovelScoreRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace NovelScoreRules {

qint64 bounded(qint64 score)
{
    return std::clamp(score, kLowest, kHighest);
}

qint64 phoneScore(float fraction)
{
    // The fraction comes with two decimals: 0.61 is 6.1 points, never 6.1000004.
    return bounded(qint64(std::ceil(std::round(double(fraction) * 1000) / 100)));
}

qint64 tabletScore(float fraction)
{
    return bounded(qint64(std::round(double(fraction) * 10)));
}

QString verdict(qint64 score)
{
    struct Band {
        qint64 upTo;
        const char *text;
    };
    static constexpr std::array<Band, 5> bands{{{2, "很差，完全是浪费时间"},
                                                {5, "平庸之作，不看也罢"},
                                                {7, "一般，不妨一看"},
                                                {9, "很好，公认的佳作"},
                                                {10, "很完美，绝对不容错过"}}};
    const qint64 points = bounded(score);
    for (const Band &band : bands) {
        if (points <= band.upTo)
            return QString::fromUtf8(band.text);
    }
    return QString::fromUtf8(bands.back().text);
}

} // namespace NovelScoreRules
