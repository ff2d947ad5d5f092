// A line feed starts a new line wherever text is measured or drawn: in measurements (the
// heights rows are sized by), labels and button titles, within the lines they hold.

#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/Label.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

namespace TextMeasure = platform::TextMeasure;

namespace {

QFont font(int pixelSize)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    return font;
}

// How many device rows from the first inked one to the last.
int inkHeight(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int first = -1;
    int last = -1;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) > 0 && qRed(argb.pixel(x, y)) < 128) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

TEST(LineFeeds, StartNewLinesInMeasurements)
{
    const struct {
        const char *text;
        qreal width;
        int maximumLines;
        qreal lineSpacing;
        int lines;
        int latinLines; // of them, lines without a Chinese character, which stand lower
    } cases[] = {
        {"2888\n关注", 52, 0, 0, 2, 1},
        {"2888\n关注", 52, 1, 0, 1, 1},
        {"2888\n关注", 52, 2, 5, 2, 1},
        {"收藏只有登陆后才能看得到哦\n快点戳我注册吧", 300, 0, 0, 2, 0},
        {"1. 一\n2. 二\n3. 三", 300, 0, 4, 3, 0},
        {"1. 一\n2. 二\n3. 三", 300, 2, 4, 2, 0},
        {"上\n\n下", 300, 0, 0, 3, 1},              // an empty line between is a line
        {"一行放不下的一句话\n下", 60, 0, 0, 4, 0}, // a line feed after a wrapped line
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        TextMeasure::Options one;
        one.maximumLines = 1;
        const qreal lineHeight = TextMeasure::boundingSize(QStringLiteral("关"), font(14), c.width, one).height();
        const qreal latinHeight = TextMeasure::boundingSize(QStringLiteral("28"), font(14), c.width, one).height();
        TextMeasure::Options options;
        options.maximumLines = c.maximumLines;
        options.lineSpacing = c.lineSpacing;
        const QSizeF size = TextMeasure::boundingSize(text, font(14), c.width, options);
        EXPECT_NEAR(size.height(),
                    (c.lines - c.latinLines) * lineHeight + c.latinLines * latinHeight + (c.lines - 1) * c.lineSpacing, 0.01)
            << c.text;
        EXPECT_LE(size.width(), c.width) << c.text;
    }
}

// A label's text in 12-pixel type, drawn in a box that holds `lines`.
QImage drawnLabel(const QString &text, int lines, QSizeF box)
{
    platform::Label label(QRectF(QPointF(), box));
    label.setFont(font(12));
    label.setTextColor(Qt::black);
    label.setTextAlignment(Qt::AlignCenter);
    label.setNumberOfLines(lines);
    label.setText(text);
    return label.snapshot();
}

TEST(LineFeeds, StartNewLinesInLabelsWithinTheirLineLimit)
{
    const qreal lineHeight = QFontMetricsF(font(12)).height();
    // A count over its name, in a box wide enough for both on one line.
    const QSizeF box(80, 52);
    EXPECT_GT(inkHeight(drawnLabel(QStringLiteral("2888\n关注"), 0, box)), lineHeight);
    EXPECT_GT(inkHeight(drawnLabel(QStringLiteral("2888\n关注"), 2, box)), lineHeight);
    // A label of one line shows the first line and the ellipsis for the rest.
    const QImage oneLine = drawnLabel(QStringLiteral("2888\n关注"), 1, box);
    EXPECT_LE(inkHeight(oneLine), lineHeight);
    EXPECT_EQ(oneLine, drawnLabel(QStringLiteral("2888\u2026"), 1, box));
    // A box that holds one line shows one, also with no limit set.
    EXPECT_LE(inkHeight(drawnLabel(QStringLiteral("2888\n关注"), 0, QSizeF(80, lineHeight + 4))), lineHeight);
}

TEST(LineFeeds, StartNewLinesInButtonTitles)
{
    const qreal lineHeight = QFontMetricsF(font(14)).height();
    const auto drawn = [&](const QString &title, qreal height) {
        platform::Button button(QRectF(0, 0, 80, height));
        button.setTitleFont(font(14));
        button.setTitleColor(Qt::black);
        button.setTitle(title);
        return button.snapshot();
    };
    EXPECT_GT(inkHeight(drawn(QStringLiteral("2888\n关注"), 44)), lineHeight);
    // A button one line high shows its first line.
    EXPECT_LE(inkHeight(drawn(QStringLiteral("2888\n关注"), 20)), lineHeight);
    EXPECT_EQ(drawn(QStringLiteral("2888\n关注"), 20), drawn(QStringLiteral("2888"), 20));
}

} // namespace
