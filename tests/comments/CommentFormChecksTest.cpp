#include "comments/model/CommentFormChecks.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using CommentFormChecks::reviewRefusal;
using CommentFormChecks::scoreDesc;
using CommentFormChecks::scoreForFraction;
using CommentFormChecks::shortCommentRefusal;

const QString kEmptyComment = QStringLiteral("不能发表空评论！");

TEST(CommentFormChecks, AShortCommentMayNotBeEmptyOrBlank)
{
    const struct {
        QString text;
        std::optional<QString> refusal;
    } cases[] = {
        {QString(), kEmptyComment},
        {QStringLiteral(""), kEmptyComment},
        {QStringLiteral(" "), kEmptyComment},
        {QStringLiteral("   \t "), kEmptyComment},
        {QStringLiteral("\n\n"), kEmptyComment},
        {QStringLiteral("\u3000\u3000"), kEmptyComment},  // the ideographic space of Chinese input
        {QStringLiteral("a"), std::nullopt},
        {QStringLiteral("  好看  "), std::nullopt},
        {QStringLiteral("[em:qkgirl:001]"), std::nullopt},
        {QStringLiteral("@书友: "), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shortCommentRefusal(c.text), c.refusal) << c.text.toStdString();
}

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

TEST(CommentFormChecks, TheScoreIsTheTouchedTenthsRoundedUp)
{
    const struct {
        float fraction;
        int score;
    } cases[] = {
        {0.0f, 0}, {0.01f, 1}, {0.1f, 1}, {0.11f, 2}, {0.3f, 3}, {0.55f, 6},
        {0.6f, 6}, {0.7f, 7}, {0.9f, 9}, {0.91f, 10}, {1.0f, 10}, {-0.2f, 0}, {1.5f, 10},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scoreForFraction(c.fraction), c.score) << c.fraction;
}

TEST(CommentFormChecks, EachScoreHasItsWords)
{
    const struct {
        qint64 score;
        const char *words;
    } cases[] = {
        {0, "很差，完全是浪费时间"}, {2, "很差，完全是浪费时间"}, {3, "平庸之作，不看也罢"},
        {5, "平庸之作，不看也罢"},   {6, "一般，不妨一看"},       {7, "一般，不妨一看"},
        {8, "很好，公认的佳作"},     {9, "很完美，绝对不容错过"}, {10, "很完美，绝对不容错过"},
        {11, ""},                    {-1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scoreDesc(c.score), QString::fromUtf8(c.words)) << c.score;
}

} // namespace
