// A label shows whole lines only: a text taller than the label ends on the last line that
// fits, in an ellipsis, never on a line cut through by the label's edge.

#include "platform/AttributedString.h"
#include "platform/Label.h"

#include <QFont>
#include <QImage>

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::TextAttributes;
namespace TextMeasure = platform::TextMeasure;

namespace {

AttributedString longText(int pixelSize, qreal lineSpacing)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = QColor(Qt::black);
    if (lineSpacing > 0)
        attributes.lineSpacing = lineSpacing;
    return AttributedString(QString(300, QChar(u'简')), attributes);
}

// The height of the whole lines of `text` that a box `height` high holds (one at least).
qreal wholeLinesHeight(const AttributedString &text, qreal width, qreal height, int lines)
{
    TextMeasure::Options options;
    options.maximumLines = 1;
    qreal fits = TextMeasure::boundingSize(text, width, options).height();
    for (int n = 2; lines == 0 || n <= lines; ++n) {
        options.maximumLines = n;
        const qreal next = TextMeasure::boundingSize(text, width, options).height();
        if (next > height + 0.5 || next == fits)
            break;
        fits = next;
    }
    return fits;
}

// The first row of `image` (in points) with any ink; -1 for none.
int firstInkedRow(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) > 0)
                return int(y / image.devicePixelRatio());
    }
    return -1;
}

// The last row of `image` (in points) with any ink; -1 for none.
int lastInkedRow(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int last = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) > 0) {
                last = y;
                break;
            }
        }
    }
    return last < 0 ? -1 : int(last / image.devicePixelRatio());
}

} // namespace

TEST(LabelFit, ATextTallerThanItsLabelEndsOnTheLastWholeLine)
{
    const struct {
        int lines; // the label's number of lines, 0 for as many as fit
        qreal height;
        int pixelSize;
        qreal lineSpacing;
    } cases[] = {
        {0, 75, 12, 4}, // the store front's banner introduction
        {4, 50, 12, 0}, // four lines asked, fewer fit
        {0, 30, 15, 0},
        {3, 40, 12, 4},
    };
    const qreal width = 200;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines in " << c.height);
        platform::Label label(QRectF(0, 0, width, c.height));
        label.setNumberOfLines(c.lines);
        label.setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        label.setAttributedText(longText(c.pixelSize, c.lineSpacing));
        const qreal whole = wholeLinesHeight(*label.attributedText(), width, c.height, c.lines);
        ASSERT_LE(whole, c.height + 0.5);
        // The text overflows, so its lines start at the top; no ink below the last whole one.
        const int last = lastInkedRow(label.snapshot());
        ASSERT_GE(last, 0);
        EXPECT_LE(last, whole + 1);
        EXPECT_LT(last, c.height - 1);
    }
}

// Frames made for tighter fonts: a label a few points lower than its font's line still
// shows its glyphs whole, the line centred on the label.
TEST(LabelFit, ALabelLowerThanItsLineKeepsItsGlyphsInside)
{
    const struct {
        int pixelSize;
        qreal height;
    } cases[] = {
        {15, 20}, // a store front banner's novel name
        {18, 22}, // a tablet ranking card's name
        {18, 24},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixelSize << " px in " << c.height);
        platform::Label label(QRectF(0, 0, 200, c.height));
        label.setAttributedText(longText(c.pixelSize, 0));
        TextMeasure::Options one;
        one.maximumLines = 1;
        ASSERT_GT(TextMeasure::boundingSize(*label.attributedText(), 200, one).height(), c.height);
        const QImage shown = label.snapshot();
        EXPECT_GT(firstInkedRow(shown), 0);
        EXPECT_LT(lastInkedRow(shown), c.height - 1);
    }
}

// A text of several runs that ends in an ellipsis keeps each run's font and colour up to
// the ellipsis: a count in its own colour stays in it.
TEST(LabelFit, AnEllipsisKeepsTheFontsAndColoursOfTheRunsBeforeIt)
{
    QFont title(QStringLiteral("Noto Sans CJK SC"));
    title.setPixelSize(14);
    QFont small = title;
    small.setPixelSize(10);
    TextAttributes grey;
    grey.font = title;
    grey.foregroundColor = QColor(153, 153, 153);
    TextAttributes orange;
    orange.font = small;
    orange.foregroundColor = QColor(255, 114, 0);
    AttributedString text(QStringLiteral("收藏 987654321"), grey);
    text.addAttributes(3, 9, orange);

    platform::Label label(QRectF(0, 0, 70, 20));
    label.setAttributedText(text);
    ASSERT_GT(TextMeasure::boundingSize(text, 1000).width(), 70) << "the text must not fit";
    const QImage shown = label.snapshot().convertToFormat(QImage::Format_ARGB32);
    int orangeInk = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = QColor::fromRgba(shown.pixel(x, y));
            orangeInk += c.alpha() > 128 && c.red() > 200 && c.green() < 160 && c.blue() < 80;
        }
    EXPECT_GT(orangeInk, 10);
}
