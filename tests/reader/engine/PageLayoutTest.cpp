#include "reader/engine/pages/PageLayout.h"
#include "reader/engine/pages/TextLayoutEngine.h"

#include "FixedMetricLayoutEngine.h"

#include "foundation/values/AppFont.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

platform::AttributedString plain(const QString &text)
{
    return platform::AttributedString(text);
}

} // namespace

// Ten characters a line, ten points a line.
TEST(PageLayout, FixedMetricsCutWholeLines)
{
    const FixedMetricLayoutEngine engine;
    const QString text = QString(95, QChar(u'字'));
    struct Case {
        QSizeF size;
        int fitting;
    };
    const Case cases[] = {{{10, 30}, 30}, {{10, 35}, 30}, {{10, 29.9}, 20}, {{10, 5}, 10}, {{10, 1000}, 95}};
    for (const Case &c : cases)
        EXPECT_EQ(PageLayout::fittingLength(engine, plain(text), c.size), c.fitting) << c.size.height();
    EXPECT_EQ(PageLayout::fittingLength(engine, plain(QString()), {10, 30}), 0);
}

TEST(PageLayout, FixedMetricsPageEndingAtAPosition)
{
    const FixedMetricLayoutEngine engine;
    const platform::AttributedString text = plain(QString(100, QChar(u'字')));
    struct Case {
        int position;
        QSizeF size;
        int maximum;
        int start;
    };
    const Case cases[] = {
        {0, {10, 30}, 2000, 0},   {25, {10, 30}, 2000, 0}, // the whole window fits
        {60, {10, 30}, 2000, 40}, // band top between two lines: that first whole line is dropped too
        {60, {10, 35}, 2000, 30}, // band top cuts a line: the page starts after it
        {60, {10, 30}, 20, 40},   // the window fits: it starts `maximum` before
        {65, {10, 30}, 2000, 50}, {100, {10, 5}, 2000, 90}, // lower than a line: still the last line
    };
    for (const Case &c : cases)
        EXPECT_EQ(PageLayout::pageStartEndingAt(engine, text, c.position, c.size, c.maximum), c.start)
            << c.position << " " << c.size.height();
}

TEST(PageLayout, LineSpacingCountsBetweenLines)
{
    const FixedMetricLayoutEngine engine;
    platform::TextAttributes spaced;
    spaced.lineSpacing = 8;
    platform::AttributedString text(QString(100, QChar(u'字')), spaced);
    // Lines at 0, 18, 36, 54: four fit in 64, three in 63.9.
    EXPECT_EQ(PageLayout::fittingLength(engine, text, {10, 64}), 40);
    EXPECT_EQ(PageLayout::fittingLength(engine, text, {10, 63.9}), 30);
}

TEST(PageLayout, MidKeepsAttributes)
{
    platform::TextAttributes big;
    big.lineSpacing = 3;
    platform::AttributedString text(QStringLiteral("标题\n正文"));
    text.addAttributes(0, 2, big);
    const platform::AttributedString part = PageLayout::mid(text, 1, 3);
    EXPECT_EQ(part.string(), QStringLiteral("题\n正"));
    EXPECT_EQ(part.attributesAt(0).lineSpacing, 3);
    EXPECT_FALSE(part.attributesAt(1).lineSpacing);
}

// The Qt engine's lines cover the text without a gap, include the line feeds, and
// stay within the width.
TEST(PageLayout, QtEngineLinesCoverTheText)
{
    const QtTextLayoutEngine engine;
    platform::TextAttributes body;
    body.font = AppFont::hyQiHei(18);
    body.lineSpacing = 8;
    const QString paragraph = QStringLiteral(
        "　　少年背着长剑走出山门，回头望了一眼云雾缭绕的山峰。师父说过，江湖险恶，人心难测。");
    const platform::AttributedString text(paragraph + u'\n' + u'\n' + paragraph + u'\n' + paragraph, body);
    const QList<LaidOutLine> lines = engine.layoutLines(text, 200, 1e9);
    ASSERT_GT(lines.size(), 6);
    int expected = 0;
    qreal lastTop = -1;
    for (const LaidOutLine &line : lines) {
        EXPECT_EQ(line.start, expected);
        EXPECT_GT(line.top, lastTop);
        expected = line.end();
        lastTop = line.top;
    }
    EXPECT_EQ(expected, text.length());
    // Lines of a bigger font are higher.
    body.font = AppFont::hyQiHei(22);
    const QList<LaidOutLine> bigger = engine.layoutLines(platform::AttributedString(paragraph, body), 200, 1e9);
    EXPECT_GT(bigger.first().height, lines.first().height);
    EXPECT_GE(bigger.size(), engine.layoutLines(platform::AttributedString(paragraph, body), 400, 1e9).size());
}

// Measuring down to a page's bottom breaks every line as laying out the whole text does,
// up to the first line below the bottom: for long paragraphs of ideographs, of words,
// of a word longer than a line, and with a bigger font within a line.
TEST(PageLayout, QtEngineLinesAboveABottomAreThoseOfTheWholeText)
{
    const QtTextLayoutEngine engine;
    platform::TextAttributes body;
    body.font = AppFont::hyQiHei(18);
    body.lineSpacing = 8;
    platform::TextAttributes bigger = body;
    bigger.font = AppFont::hyQiHei(26);
    const QString ideographs =
        QStringLiteral("少年背着长剑走出山门，回头望了一眼云雾缭绕的山峰。师父说过，江湖险恶，人心难测！").repeated(12);
    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog, again and again; ").repeated(20);
    const QString longWord = QStringLiteral("see https://example.com/") + QString(300, u'x') + QStringLiteral(" and after ")
                             + words;
    struct Case {
        const char *name;
        platform::AttributedString text;
    } cases[] = {
        {"ideographs", platform::AttributedString(ideographs + u'\n' + ideographs, body)},
        {"words", platform::AttributedString(words, body)},
        {"a word longer than a line", platform::AttributedString(longWord, body)},
        {"a bigger font within", platform::AttributedString(ideographs, body)},
    };
    cases[3].text.addAttributes(300, 40, bigger);
    for (const Case &c : cases) {
        for (const qreal width : {120.0, 335.0}) {
            const QList<LaidOutLine> whole = engine.layoutLines(c.text, width, 1e9);
            for (qreal bottom = 5; bottom < 900; bottom += 13) {
                SCOPED_TRACE(std::string(c.name) + " width " + std::to_string(width) + " bottom " + std::to_string(bottom));
                const QList<LaidOutLine> measured = engine.layoutLines(c.text, width, bottom);
                ASSERT_FALSE(measured.isEmpty());
                ASSERT_LE(measured.size(), whole.size());
                for (qsizetype i = 0; i < measured.size(); ++i) {
                    EXPECT_EQ(measured[i].start, whole[i].start) << i;
                    EXPECT_EQ(measured[i].length, whole[i].length) << i;
                    EXPECT_EQ(measured[i].top, whole[i].top) << i;
                    EXPECT_EQ(measured[i].height, whole[i].height) << i;
                }
                // It stops at the first line below the bottom.
                const bool endsBelow = measured.last().bottom() > bottom;
                EXPECT_TRUE(endsBelow || measured.size() == whole.size());
            }
        }
    }
}

// Drawn within a band, a text paints inside the band what it paints there drawn whole,
// wherever the band lies, and nothing outside it.
TEST(PageLayout, QtEngineDrawsABandAsTheWholeTextDrawsIt)
{
    const QtTextLayoutEngine engine;
    platform::TextAttributes body;
    body.font = AppFont::hyQiHei(18);
    body.lineSpacing = 8;
    body.paragraphSpacing = 6;
    const QString paragraph = QStringLiteral(
        "　　少年背着长剑走出山门，回头望了一眼云雾缭绕的山峰。师父说过，江湖险恶，人心难测。");
    QString chapter;
    for (int i = 0; i < 30; ++i)
        chapter += paragraph + u'\n';
    const platform::AttributedString text(chapter, body);
    const QSize size(200, 3000);
    const auto drawn = [&](const QRectF &band) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        engine.draw(painter, text, {}, size.width(), size.height(), band);
        return image;
    };
    const QImage whole = drawn({});
    for (const QRectF band : {QRectF(0, 0, 200, 400), QRectF(0, 1234, 200, 400), QRectF(0, 2700, 200, 300)}) {
        SCOPED_TRACE(band.top());
        const QImage part = drawn(band);
        EXPECT_EQ(part.copy(band.toRect()), whole.copy(band.toRect()));
        // A line reaching into the band is drawn whole; below the next line nothing is.
        const int below = int(band.bottom()) + 40;
        if (below < size.height()) {
            QImage blank(size.width(), size.height() - below, QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::white);
            EXPECT_EQ(part.copy(0, below, size.width(), size.height() - below), blank);
        }
    }
}
