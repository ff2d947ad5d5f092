// A label puts its lines against the top or the bottom of its box when its alignment
// says so, and in the middle otherwise; a line taller than the box stands centred on it
// whatever the alignment.

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/Label.h"

#include "DarkInk.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The first and last rows of dark ink of a label of `height` at the top of a white holder.
std::pair<int, int> inkRows(qreal height, Qt::Alignment alignment, int lines, bool attributed)
{
    platform::View holder(QRectF(0, 0, 200, 120));
    holder.setBackgroundColor(Qt::white);
    auto *label = new platform::Label(QRectF(10, 0, 180, height), &holder);
    label->setNumberOfLines(lines);
    label->setTextAlignment(alignment);
    const QFont font = platform::Font::systemFont(14);
    const QString text = lines == 1 ? QStringLiteral("作者：某人") : QString(24, QChar(u'简'));
    if (attributed) {
        platform::TextAttributes attributes;
        attributes.font = font;
        attributes.foregroundColor = QColor(Qt::black);
        attributes.lineSpacing = 4;
        label->setAttributedText(platform::AttributedString(text, attributes));
    } else {
        label->setFont(font);
        label->setText(text);
    }
    return darkink::rows(holder.snapshot());
}

} // namespace

TEST(LabelAlignment, TheLinesStandWhereTheVerticalAlignmentPutsThem)
{
    for (const int lines : {1, 0}) {
        for (const bool attributed : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << (lines == 1 ? "one line" : "two lines") << (attributed ? ", attributed" : ", plain"));
            // A box exactly as high as the text: where its lines stand in any box.
            const qreal fitted = platform::TextMeasure::boundingSize(lines == 1 ? QStringLiteral("作者：某人")
                                                                                : QString(24, QChar(u'简')),
                                                                     platform::Font::systemFont(14), 180)
                                     .height()
                                 + (attributed && lines != 1 ? 4 : 0);
            const auto exact = inkRows(fitted, Qt::AlignLeft, lines, attributed);
            ASSERT_GE(exact.first, 0);

            const auto top = inkRows(100, Qt::AlignLeft | Qt::AlignTop, lines, attributed);
            EXPECT_NEAR(top.first, exact.first, 1) << "the first line at the box's top";
            EXPECT_NEAR(top.second, exact.second, 1);

            const auto bottom = inkRows(100, Qt::AlignLeft | Qt::AlignBottom, lines, attributed);
            EXPECT_NEAR(bottom.first, exact.first + (100 - fitted), 1) << "the last line at the box's bottom";

            for (const Qt::Alignment centred : {Qt::Alignment(Qt::AlignLeft), Qt::AlignLeft | Qt::AlignVCenter}) {
                const auto middle = inkRows(100, centred, lines, attributed);
                EXPECT_NEAR(middle.first, exact.first + (100 - fitted) / 2, 1) << "centred";
            }
        }
    }
}

// A box lower than its line shows the line centred on it, top alignment or not.
TEST(LabelAlignment, ALineTallerThanTheBoxStaysCentredOnIt)
{
    const auto centred = inkRows(10, Qt::AlignLeft, 1, false);
    const auto top = inkRows(10, Qt::AlignLeft | Qt::AlignTop, 1, false);
    EXPECT_EQ(top, centred);
}
