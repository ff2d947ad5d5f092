// A label shows whole lines only: a text taller than the label ends on the last line that
// fits, in an ellipsis, never on a line cut through by the label's edge.

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/Label.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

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

// Frames made for tighter fonts: a label a little lower than its font's line still
// shows its glyphs whole, the line centred on the label.
TEST(LabelFit, ALabelLowerThanItsLineKeepsItsGlyphsInside)
{
    const struct {
        int pixelSize;
        qreal height;
    } cases[] = {
        {18, 21},
        {24, 28},
        {24, 27},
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

// The bands of rows with ink in `image`, top to bottom: one per line of a text whose
// glyphs leave rows free above and below them (一).
int inkedBands(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        bool inked = false;
        for (int x = 0; x < argb.width() && !inked; ++x)
            inked = qAlpha(line[x]) > 0;
        bands += inked && !inBand;
        inBand = inked;
    }
    return bands;
}

// Boxes sized for a number of lines of the system font hold that many: lines are the
// platform's height for the size and the faces their glyphs come from, not the taller
// one of the face drawing them here.
TEST(LabelFit, BoxesSizedForTheirLinesShowThemAll)
{
    const struct {
        const char *what;
        const char16_t *word; // repeated to fill the lines
        qreal size;
        int lines;
        qreal height;
        qreal lineSpacing;
    } cases[] = {
        {"a bookmark's summary", u"一", 14, 2, 40, 0},
        {"a Chinese paragraph spaced 4", u"一", 12, 3, 3 * 16.8 + 2 * 4, 4},
        {"Latin words spaced 3", u"word ", 14, 2, 36, 3},
        {"Latin words under a cover", u"word ", 13, 2, 32, 0},
        {"one line of the system size in a 17-point row", u"一", platform::Font::systemFontSize, 1, 17, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        platform::Label label(QRectF(0, 0, 200, c.height));
        label.setNumberOfLines(c.lines);
        label.setFont(platform::Font::named(QStringLiteral("HYQiHei"), c.size));
        const QString text = QString::fromUtf16(c.word).repeated(80);
        if (c.lineSpacing > 0) {
            TextAttributes attributes;
            attributes.font = label.font();
            attributes.lineSpacing = c.lineSpacing;
            label.setAttributedText(AttributedString(text, attributes));
        } else {
            label.setText(text);
        }
        const QImage shown = label.snapshot();
        EXPECT_EQ(inkedBands(shown), c.lines);
    }
}

// A line is as high as the platform's face its glyphs come from: Latin text keeps the
// system face's 1.19 em, a line holding a Chinese character (or a full-width sign) the CJK
// face's 1.4 em; a face of its own keeps its metrics.
TEST(LabelFit, ALinesHeightIsThatOfTheFaceItsGlyphsComeFrom)
{
    const struct {
        const char *what;
        const char16_t *text;
        qreal em;
        qreal ascentEm;
    } cases[] = {
        {"Latin", u"Reading 12", 1.193, 0.952},
        {"Chinese", u"简体中文", 1.4, 1.06},
        {"a chapter number among Chinese", u"第3章", 1.4, 1.06},
        {"a full-width colon after Latin", u"VIP\uFF1A", 1.4, 1.06},
        {"Japanese kana", u"\u3042\u30A2", 1.4, 1.06},
    };
    for (const qreal size : {10.0, 14.0, 17.0}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << " at " << size);
            const QString text = QString::fromUtf16(c.text);
            for (const QFont &font : {platform::Font::systemFont(size), platform::Font::boldSystemFont(size),
                                      platform::Font::named(QStringLiteral("HYQiHei"), size)}) {
                const platform::Font::LineMetrics line = platform::Font::lineMetrics(font, text);
                EXPECT_NEAR(line.height, c.em * size, 0.01);
                EXPECT_NEAR(line.ascent, c.ascentEm * size, 0.01);
                EXPECT_DOUBLE_EQ(TextMeasure::boundingSize(text, font, 300).height(), line.height);
            }
        }
        // Without a text, the line of the font's own face.
        EXPECT_NEAR(platform::Font::lineMetrics(platform::Font::systemFont(size)).height, 1.193 * size, 0.01);
    }
    QFont own(QStringLiteral("DejaVu Sans Mono"));
    own.setPixelSize(14);
    if (QFontInfo(own).family() != own.family())
        GTEST_SKIP() << "no face of its own on this machine";
    const platform::Font::LineMetrics line = platform::Font::lineMetrics(own, u"简体");
    EXPECT_DOUBLE_EQ(line.height, QFontMetricsF(own).height() + QFontMetricsF(own).leading());
}

// Each line of a text takes the faces of its own glyphs: a Latin line under a Chinese one
// keeps its lower height, and a line mixing a large Latin run with a small Chinese one
// takes the highest ascent and the deepest descent of the two.
TEST(LabelFit, EachLineTakesTheFacesOfItsOwnGlyphs)
{
    const QFont font = platform::Font::systemFont(14);
    TextMeasure::Options options;
    EXPECT_NEAR(TextMeasure::boundingSize(QStringLiteral("简体中文\nReading"), font, 300, options).height(),
                (1.4 + 1.193) * 14, 0.01);

    TextAttributes latin;
    latin.font = platform::Font::systemFont(17);
    TextAttributes chinese;
    chinese.font = platform::Font::systemFont(12);
    AttributedString mixed(QStringLiteral("Page 12 简体"));
    mixed.addAttributes(0, 8, latin);
    mixed.addAttributes(8, 2, chinese);
    const qreal ascent = qMax(0.952 * 17, 1.06 * 12);
    const qreal descent = qMax(0.241 * 17, 0.34 * 12);
    EXPECT_NEAR(TextMeasure::boundingSize(mixed, 300).height(), ascent + descent, 0.01);
}

// The gaps between the lines of a Chinese paragraph as drawn: each line 1.4 em below the
// one before (19.6 for 14 points), leaving a clear band of several pixels between the
// glyphs of one line and the next.
TEST(LabelFit, TheLinesOfAChineseParagraphStandTheCJKFacesHeightApart)
{
    platform::Label label(QRectF(0, 0, 200, 200));
    label.setNumberOfLines(0);
    label.setFont(platform::Font::systemFont(14));
    label.setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setText(QString(60, QChar(u'国')));
    const QImage shown = label.snapshot().convertToFormat(QImage::Format_ARGB32);
    std::vector<int> tops;
    std::vector<int> gaps;
    bool inBand = false;
    int lastInked = -1;
    for (int y = 0; y < shown.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        bool inked = false;
        for (int x = 0; x < shown.width() && !inked; ++x)
            inked = qAlpha(row[x]) > 96;
        if (inked && !inBand) {
            tops.push_back(y);
            if (lastInked >= 0)
                gaps.push_back(y - lastInked - 1);
        }
        if (inked)
            lastInked = y;
        inBand = inked;
    }
    ASSERT_GE(tops.size(), 3u);
    for (size_t i = 1; i < tops.size(); ++i) {
        EXPECT_NEAR((tops[i] - tops[0]) / qreal(i), 19.6, 1.0) << "line " << i;
        EXPECT_GE(gaps[i - 1], 5) << "clear rows above line " << i;
    }
}
