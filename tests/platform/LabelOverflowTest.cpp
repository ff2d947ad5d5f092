// A label lower than its line shows the line whole, centred on the label and standing
// out of it above and below, as the phone's label, which does not clip its text; only a
// layer that masks to the bounds cuts it there.

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/Label.h"

#include "DarkInk.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct OverflowCase {
    const char *name;
    QFont font;
    bool attributed;
};

std::vector<OverflowCase> overflowCases()
{
    QFont own(QStringLiteral("Noto Sans CJK SC"));
    own.setPixelSize(17);
    return {
        {"the system font", platform::Font::systemFont(24), false},
        {"a font of its own, as the crop page's buttons", own, false},
        {"attributed text", platform::Font::named(QStringLiteral("HYQiHei"), 20), true},
    };
}

void fill(platform::Label *label, const OverflowCase &c)
{
    const QString text = QStringLiteral("上传Agy");
    if (c.attributed) {
        platform::TextAttributes attributes;
        attributes.font = c.font;
        attributes.foregroundColor = QColor(Qt::black);
        label->setAttributedText(platform::AttributedString(text, attributes));
    } else {
        label->setFont(c.font);
        label->setText(text);
    }
}

} // namespace

TEST(LabelOverflow, ALineTallerThanTheLabelShowsWholeOverItsEdges)
{
    constexpr qreal kMiddle = 50;
    for (const auto &c : overflowCases()) {
        SCOPED_TRACE(c.name);
        const qreal line = platform::Font::lineMetrics(c.font, u"上传Agy").height;
        // Low enough that the edges would cut through the glyphs themselves.
        const qreal low = 2 * qRound(line / 6);
        platform::View holder(QRectF(0, 0, 200, 100));
        holder.setBackgroundColor(Qt::white);
        auto *label = new platform::Label(QRectF(10, kMiddle - low / 2, 180, low), &holder);
        fill(label, c);
        const auto shown = darkink::rows(holder.snapshot());
        EXPECT_LT(shown.first, kMiddle - low / 2);
        EXPECT_GT(shown.second, kMiddle + low / 2);

        // Drawn as a label tall enough for the line, on the same middle.
        platform::View tallHolder(QRectF(0, 0, 200, 100));
        tallHolder.setBackgroundColor(Qt::white);
        fill(new platform::Label(QRectF(10, kMiddle - qCeil(line) / 2.0, 180, qCeil(line)), &tallHolder), c);
        const auto whole = darkink::rows(tallHolder.snapshot());
        EXPECT_NEAR(shown.first, whole.first, 1);
        EXPECT_NEAR(shown.second, whole.second, 1);

        // The label is still where its frame puts it; its own picture is its bounds.
        EXPECT_EQ(label->frame(), QRectF(10, kMiddle - low / 2, 180, low));
        EXPECT_EQ(label->snapshot().size(), QSize(180, int(low)));

        // A label emptied has nothing standing out.
        label->setText(QString());
        EXPECT_EQ(label->geometry(), QRect(10, int(kMiddle - low / 2), 180, int(low)));
    }
}

TEST(LabelOverflow, ALayerMaskingToTheBoundsCutsTheLineThere)
{
    const OverflowCase c = overflowCases().front();
    platform::View holder(QRectF(0, 0, 200, 100));
    holder.setBackgroundColor(Qt::white);
    auto *label = new platform::Label(QRectF(10, 46, 180, 8), &holder);
    fill(label, c);
    label->layer()->setMasksToBounds(true);
    auto shown = darkink::rows(holder.snapshot());
    EXPECT_GE(shown.first, 46);
    EXPECT_LE(shown.second, 53);

    // The mask taken away, the line shows whole again.
    label->layer()->setMasksToBounds(false);
    shown = darkink::rows(holder.snapshot());
    EXPECT_LT(shown.first, 46);
    EXPECT_GT(shown.second, 53);
}

TEST(LabelOverflow, WhatStandsOutTakesNoTapAndMovesNoChild)
{
    platform::View holder(QRectF(0, 0, 200, 100));
    auto *label = new platform::Label(QRectF(10, 40, 180, 10), &holder);
    label->setFont(platform::Font::systemFont(30));
    label->setText(QStringLiteral("取消"));
    auto *child = new platform::View(QRectF(2, 3, 4, 4), label);
    label->setUserInteractionEnabled(true);
    int taps = 0;
    label->addGestureRecognizer(new platform::TapGestureRecognizer([&taps](auto *) { ++taps; }));
    holder.show();
    ASSERT_GT(label->geometry().height(), 10);

    EXPECT_EQ(child->mapTo(&holder, QPoint()), QPoint(12, 43));
    // Above the label's top edge, where its line still shows: not the label's.
    const QPoint aboveTop = label->mapFrom(&holder, QPoint(100, 38));
    QTest::mouseClick(label, Qt::LeftButton, {}, aboveTop);
    EXPECT_EQ(taps, 0);
    QTest::mouseClick(label, Qt::LeftButton, {}, label->mapFrom(&holder, QPoint(100, 45)));
    EXPECT_EQ(taps, 1);
}
