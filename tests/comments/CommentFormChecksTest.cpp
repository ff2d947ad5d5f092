/*
 * Table-driven checks of the functions that decide whether a comment or review may be posted and
 * that turn a star score into words. A refusal is an optional string: nullopt lets the text go,
 * otherwise it holds the words to show. The phone checks look for missing text, while the tablet
 * ones also limit the length after trimming. scoreForFraction turns a touch position into a score,
 * and phone and tablet put scores into words with different bands.
 */
#include "comments/model/CommentFormChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using CommentFormChecks::reviewRefusal;
using CommentFormChecks::scoreDesc;
using CommentFormChecks::scoreForFraction;
using CommentFormChecks::shortCommentRefusal;
using CommentFormChecks::tabletReviewRefusal;
using CommentFormChecks::tabletShortCommentRefusal;

const QString kEmptyComment = QStringLiteral("不能发表空评论！");

// Null and empty strings are refused alike, but the text is not trimmed first: a single space,
// line breaks or a bare "@书友: " pass.
TEST(CommentFormChecks, AShortCommentMayNotBeEmptyButBlanksAreText)
{
    const struct {
        QString text;
        std::optional<QString> refusal;
    } cases[] = {
        {QString(), kEmptyComment},
        {QStringLiteral(""), kEmptyComment},
        {QStringLiteral(" "), std::nullopt},
        {QStringLiteral("   \t "), std::nullopt},
        {QStringLiteral("\n\n"), std::nullopt},
        {QStringLiteral("\u3000\u3000"), std::nullopt}, // the ideographic space of Chinese input
        {QStringLiteral("a"), std::nullopt},
        {QStringLiteral("  好看  "), std::nullopt},
        {QStringLiteral("[em:qkgirl:001]"), std::nullopt},
        {QStringLiteral("@书友: "), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shortCommentRefusal(c.text), c.refusal) << c.text.toStdString();
}

// The title is judged first, so with both missing the title's words come back. Blanks count as
// missing here, unlike in a short comment: a title of three spaces is refused even with a body.
TEST(CommentFormChecks, AReviewNeedsATitleFirstThenABody)
{
    const QString noTitle = QStringLiteral("请输入评论标题");
    const QString noBody = QStringLiteral("请输入评论内容");
    const struct {
        QString title;
        QString body;
        std::optional<QString> refusal;
    } cases[] = {
        {QString(), QString(), noTitle},
        {QStringLiteral("   "), QStringLiteral("正文"), noTitle},
        {QStringLiteral(" \n"), QString(), noTitle},
        {QStringLiteral("标题"), QString(), noBody},
        {QStringLiteral("标题"), QStringLiteral(" \n\t"), noBody},
        {QStringLiteral(" 标题 "), QStringLiteral(" 正文 "), std::nullopt},
        // No length limit on the phone.
        {QString(200, u'题'), QString(5000, u'文'), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reviewRefusal(c.title, c.body), c.refusal) << c.title.toStdString() << " / " << c.body.toStdString();
}

// 0.11 is 1.1 tenths and gives 2, 0.55 gives 6, while 0.1 stays at 1. Fractions outside 0 to 1 are
// held to the ends, so -0.2 gives 0 and 1.5 gives 10.
TEST(CommentFormChecks, TheScoreIsTheTouchedTenthsRoundedUp)
{
    const struct {
        float fraction;
        int score;
    } cases[] = {
        {0.0f, 0}, {0.01f, 1}, {0.1f, 1},   {0.11f, 2}, {0.3f, 3},  {0.55f, 6}, {0.6f, 6},
        {0.7f, 7}, {0.9f, 9},  {0.91f, 10}, {1.0f, 10}, {-0.2f, 0}, {1.5f, 10},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scoreForFraction(c.fraction), c.score) << c.fraction;
}

TEST(CommentFormChecks, EachScoreHasItsWords)
{
    // The rows pin the edges where the words change: 2 to 3, 5 to 6, 7 to 8 and 8 to 9. A score
    // outside 0 to 10 gets empty words, not those of the nearest band.
    const struct {
        qint64 score;
        const char *words;
    } cases[] = {
        {0, "很差，完全是浪费时间"},
        {2, "很差，完全是浪费时间"},
        {3, "平庸之作，不看也罢"},
        {5, "平庸之作，不看也罢"},
        {6, "一般，不妨一看"},
        {7, "一般，不妨一看"},
        {8, "很好，公认的佳作"},
        {9, "很完美，绝对不容错过"},
        {10, "很完美，绝对不容错过"},
        {11, ""},
        {-1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scoreDesc(c.score), QString::fromUtf8(c.words)) << c.score;
}

// The tablet popups count UTF-16 units of the trimmed text; a limit itself passes.
TEST(CommentFormChecks, TheTabletShortFormTakesOneToAThousandTrimmedUnits)
{
    const QString empty = QStringLiteral("请输入内容，内容不能为空！");
    const QString tooLong = QStringLiteral("内容过长，请控制在1000字内！");
    // 1000 units with blanks around them pass because trimming comes before counting. 500
    // characters and 250 emoji make 500 + 250 x 2 = 1000 and pass; with 501 the sum is 1001 and is
    // refused, though that is just 751 characters to the eye.
    const struct {
        QString text;
        std::optional<QString> refusal;
    } cases[] = {
        {QString(), empty},
        {QStringLiteral(" \n\t\u3000"), empty},
        {QStringLiteral("好"), std::nullopt},
        {QString(1000, u'字'), std::nullopt},
        {QStringLiteral("  ") + QString(1000, u'字') + QStringLiteral("\n\n"), std::nullopt},
        {QString(1001, u'字'), tooLong},
        // A character outside the basic plane is two units.
        {QString(500, u'字') + QString::fromUcs4(U"\U0001F600").repeated(250), std::nullopt},
        {QString(501, u'字') + QString::fromUcs4(U"\U0001F600").repeated(250), tooLong},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tabletShortCommentRefusal(c.text), c.refusal) << c.text.size();
}

TEST(CommentFormChecks, TheTabletReviewChecksTitleThenBodyThenStars)
{
    const QString title20(20, u'题');
    const QString body(10, u'文');
    // The first row has a title of 21 and an empty body, and the title's refusal wins. A title of
    // 20 between two spaces is 22 long as typed but passes once trimmed.
    const struct {
        QString title;
        QString body;
        qint64 score;
        const char *refusal; // null: may go
    } cases[] = {
        {QString(21, u'题'), QString(), 0, "标题最长为20个中文！"},
        {QStringLiteral(" ") + title20 + QStringLiteral(" "), body, 5, nullptr},
        {QStringLiteral("  "), body, 5, "请输入标题！"},
        {title20, QStringLiteral("\n "), 5, "请输入内容，内容不能为空！"},
        {title20, QString(1001, u'文'), 5, "内容最长1000个汉字！"},
        {title20, QString(1000, u'文'), 5, nullptr},
        {title20, body, 0, nullptr}, // untouched stars post a 0
        {title20, body, 1, nullptr},
        {title20, body, 10, nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QString> refusal = tabletReviewRefusal(c.title, c.body, c.score);
        // The null pointer needs its own branch: fromUtf8 of null gives a null QString, and an
        // optional holding that is still a refusal, not nullopt.
        if (c.refusal)
            EXPECT_EQ(refusal, QString::fromUtf8(c.refusal)) << c.title.size() << "/" << c.body.size() << "/" << c.score;
        else
            EXPECT_EQ(refusal, std::nullopt) << c.title.size() << "/" << c.body.size() << "/" << c.score;
    }
}

// The stars' score is ceil(f x 10) worked in single precision: 0.30 gives 3, 0.31 gives 4.
TEST(CommentFormChecks, TheScoreAgreesWithTheSinglePrecisionCeilingAtEveryHundredth)
{
    for (int hundredths = 0; hundredths <= 100; ++hundredths) {
        const float fraction = float(hundredths) / 100.0f;
        // The product must stay a float. 0.30f lies slightly above 0.3, so in double its tenfold
        // is about 3.00000012 with a ceiling of 4, while the float product rounds to exactly 3.
        const float tenfold = fraction * 10.0f;
        EXPECT_EQ(scoreForFraction(fraction), int(std::ceil(tenfold))) << fraction;
    }
    EXPECT_EQ(scoreForFraction(0.30f), 3);
    EXPECT_EQ(scoreForFraction(0.31f), 4);
}

TEST(CommentFormChecks, TheTabletVerdictBandsCountANineAsVeryGood)
{
    // A 9 shares its words with an 8 here, where scoreDesc gives it those of a 10. The score is a
    // double, so values between whole scores can be passed as well.
    const struct {
        double score;
        const char *words;
    } cases[] = {
        {1, "很差，完全是浪费时间"}, {2, "很差，完全是浪费时间"}, {3, "平庸之作，不看也罢"},
        {5, "平庸之作，不看也罢"},   {6, "一般，不妨一看"},       {7, "一般，不妨一看"},
        {8, "很好，公认的佳作"},     {9, "很好，公认的佳作"},     {10, "很完美，绝对不容错过"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CommentFormChecks::tabletScoreVerdict(c.score), QString::fromUtf8(c.words)) << c.score;
    // isNull is needed because a null QString compares equal to an empty one; a comparison with ""
    // could not tell a missing verdict from an empty one.
    EXPECT_TRUE(CommentFormChecks::tabletScoreVerdict(2.5).isNull()) << "between bands the label stays";
}

} // namespace
