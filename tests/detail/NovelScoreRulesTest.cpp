// The score rules of the two score dialogs: a touch becomes whole points (the phone
// rounding up from 0, the tablet to the nearest from 1), and each form's verdict table.

#include "detail/NovelScoreRules.h"

#include <gtest/gtest.h>

namespace {

TEST(NovelScoreRules, ATouchBecomesWholePoints)
{
    struct Case {
        float fraction;
        qint64 phone;
        qint64 tablet;
    };
    for (const Case &c : {Case{0.0F, 0, 1}, Case{0.01F, 1, 1}, Case{0.05F, 1, 1}, Case{0.15F, 2, 2}, Case{0.25F, 3, 3},
                          Case{0.6F, 6, 6}, Case{0.61F, 7, 6}, Case{0.85F, 9, 9}, Case{0.99F, 10, 10}, Case{1.0F, 10, 10}}) {
        EXPECT_EQ(NovelScoreRules::phoneScore(c.fraction), c.phone) << c.fraction;
        EXPECT_EQ(NovelScoreRules::tabletScore(c.fraction), c.tablet) << c.fraction;
    }
}

TEST(NovelScoreRules, EachFormReadsAScoreByItsOwnTable)
{
    const QString bands[] = {QStringLiteral("很差，完全是浪费时间"), QStringLiteral("平庸之作，不看也罢"),
                             QStringLiteral("一般，不妨一看"),       QStringLiteral("很好，公认的佳作"),
                             QStringLiteral("很完美，绝对不容错过"), QString("")};
    const int phoneBand[] = {0, 0, 0, 1, 1, 1, 2, 2, 3, 4, 4, 5};  // scores 0..11
    const int tabletBand[] = {0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 4}; // scores 0..11
    for (qint64 score = 0; score <= 11; ++score) {
        EXPECT_EQ(NovelScoreRules::phoneVerdict(score), bands[phoneBand[score]]) << score;
        EXPECT_EQ(NovelScoreRules::tabletVerdict(score), bands[tabletBand[score]]) << score;
    }
}

} // namespace
