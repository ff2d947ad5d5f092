// A comment's text in a view lower than the text: the whole lines that fit, the last one
// ending in an ellipsis; a text that fits shows all of itself.

#include "comments/phone/CommentTextView.h"
#include "comments/model/CommentService.h"

#include <gtest/gtest.h>

namespace {

constexpr qreal kWidth = 200;

struct Case {
    const char *name;
    QString text;
    int lines; // how many lines high the view is
};

class CommentTextViewFit : public ::testing::TestWithParam<Case> {};

TEST_P(CommentTextViewFit, ShowsTheLinesThatFitEndingInAnEllipsis)
{
    const Case &c = GetParam();
    const platform::AttributedString text = CommentService::comment(c.text, 14, Qt::gray, 0, 5);
    CommentTextView view;
    view.setAttributedText(text);
    const qreal full = view.heightForWidth(kWidth);
    // The height of n lines: each line and the spacing under it, but the last one's spacing.
    CommentTextView oneLine;
    oneLine.setAttributedText(CommentService::comment(QStringLiteral("海"), 14, Qt::gray, 0, 5));
    const qreal line = oneLine.heightForWidth(kWidth);
    view.setFrame(QRectF(0, 0, kWidth, c.lines * line - 5));
    const QString shown = view.shownText();
    if (full <= view.height()) {
        EXPECT_EQ(shown, text.string());
        return;
    }
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << qPrintable(shown);
    EXPECT_TRUE(text.string().startsWith(shown.chopped(1))) << qPrintable(shown);
    // What is shown lays out in the lines the view holds, no more.
    CommentTextView measure;
    measure.setAttributedText(CommentService::comment(shown, 14, Qt::gray, 0, 5));
    EXPECT_LE(measure.heightForWidth(kWidth), view.height() + 5 + 0.5) << qPrintable(shown);
}

const QString kLong = QString(20, QChar(0x6D77))
                      + QStringLiteral("，潮水漫过旧码头的石阶，灯塔的光一圈圈扫过远方沉睡的海面").repeated(6);

INSTANTIATE_TEST_SUITE_P(Texts, CommentTextViewFit,
                         ::testing::Values(Case{"Fits", QStringLiteral("短评"), 2}, Case{"LongPlain", kLong, 3},
                                           Case{"LongWithALineBreak", QStringLiteral("第一段\n") + kLong, 4},
                                           Case{"LongWithAnEmoticon", QStringLiteral("看哭了[em:qkgirl:052]") + kLong, 3}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
