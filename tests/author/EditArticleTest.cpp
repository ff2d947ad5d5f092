// The chapter editor's rule for what a submission checks, and in which order.

#include "author/phone/EditArticleViewController.h"

#include <gtest/gtest.h>

namespace {

// Runs the editor's static input check over a table of titles and texts; a null result means
// accepted. The title is judged before the text, and blanks alone count as empty in both.
TEST(EditArticleInput, ChecksTitleAndTextInOrder)
{
    struct Case {
        QString title;
        QString content;
        QString refusal; // null: accepted
    } cases[] = {
        {QString(), QStringLiteral("一二三四五六七八九十一"), QStringLiteral("章节名称不能为空")},
        {QStringLiteral("   "), QStringLiteral("一二三四五六七八九十一"), QStringLiteral("章节名称不能为空")},
        {QStringLiteral("第一章"), QStringLiteral(" \n "), QStringLiteral("章节内容不能为空")},
        {QStringLiteral("第一章"), QStringLiteral("一二三四五六七八九十"), QStringLiteral("章节内容必须为10个字符以上")},
        {QStringLiteral("第一章"), QStringLiteral("  一二三四五六七八九十  "), QStringLiteral("章节内容必须为10个字符以上")},
        {QStringLiteral("第一章"), QStringLiteral("一二三四五六七八九十一"), QString()},
        {QStringLiteral("第一章"), QStringLiteral("\n\n一二三四五六七八九十一二\n"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        EXPECT_EQ(EditArticleViewController::checkInput(c.title, c.content), c.refusal);
    }
}

} // namespace
