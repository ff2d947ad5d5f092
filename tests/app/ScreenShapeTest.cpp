#include "ScreenShape.h"

#include "platform/Label.h"
#include "platform/View.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QPainter>

namespace {

struct LabelCase {
    const char *name;
    QRectF frame;
    int pixelSize;
    bool badge;  // its own background colour, clipped to rounded corners
    bool cut;
};

class ScreenShapeLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ScreenShapeLabels, ALabelIsCutOnlyWhereItsTextIs)
{
    const LabelCase c = GetParam();
    platform::View root(QRectF(0, 0, 200, 100));
    auto *label = new platform::Label(c.frame, &root);
    label->setText(QStringLiteral("VIP1 等级"));
    QFont font = label->font();
    font.setPixelSize(c.pixelSize);
    label->setFont(font);
    label->setTextAlignment(Qt::AlignCenter);
    if (c.badge) {
        label->setTextColor(Qt::white);
        label->setBackgroundColor(QColor(240, 130, 40));
        label->layer()->setCornerRadius(c.frame.height() / 2);
        label->layer()->setMasksToBounds(true);
    }
    root.show();
    EXPECT_EQ(!screenshape::cutLabels(&root).isEmpty(), c.cut) << screenshape::cutLabels(&root).join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Labels, ScreenShapeLabels,
    ::testing::Values(LabelCase{"TextThatFits", QRectF(10, 10, 150, 30), 12, false, false},
                      LabelCase{"ABadgeWhoseRoundedEdgesCutOnlyItsBackground", QRectF(10, 10, 80, 16), 12, true, false},
                      LabelCase{"GlyphsCutByTheirOwnBox", QRectF(10, 10, 150, 10), 24, false, true},
                      LabelCase{"GlyphsCutByABadgesBox", QRectF(10, 10, 150, 10), 24, true, true}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

enum class Hairline { InARow, UnderAnOpaqueSibling, PastItsCellsEdge };

struct HairlineCase {
    const char *name;
    Hairline placed;
    bool lost;
};

class ScreenShapeHairlines : public ::testing::TestWithParam<HairlineCase> {};

TEST_P(ScreenShapeHairlines, AHairlineIsLostOnlyWhereNoPixelOfItShows)
{
    const HairlineCase c = GetParam();
    platform::View root(QRectF(0, 0, 200, 100));
    root.setBackgroundColor(Qt::white);
    // A row whose separator lies on its bottom half point.
    auto *row = new platform::View(QRectF(0, 10.5, 200, 40), &root);
    row->setBackgroundColor(Qt::white);
    auto *separator = new platform::View(QRectF(20, 39.5, 180, 0.5), row);
    separator->setBackgroundColor(QColor(210, 210, 210));
    if (c.placed == Hairline::UnderAnOpaqueSibling)
        (new platform::View(QRectF(0, 30, 200, 10), row))->setBackgroundColor(Qt::white);
    if (c.placed == Hairline::PastItsCellsEdge) {
        // A plain widget for a cell: a divider placed past its width is cut away.
        auto *cell = new QWidget(&root);
        cell->setGeometry(0, 60, 93, 40);
        (new platform::View(QRectF(93.2, 5, 0.5, 30), cell))->setBackgroundColor(Qt::black);
    }
    root.show();
    const QStringList lost = screenshape::lostHairlines(&root);
    EXPECT_EQ(!lost.isEmpty(), c.lost) << lost.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Hairlines, ScreenShapeHairlines,
    ::testing::Values(HairlineCase{"ASeparatorOnAHalfPoint", Hairline::InARow, false},
                      HairlineCase{"ASeparatorUnderAnOpaqueView", Hairline::UnderAnOpaqueSibling, true},
                      HairlineCase{"ADividerPastItsCellsEdge", Hairline::PastItsCellsEdge, true}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// Draws its text's lines as one, as a layout that runs on through line feeds does.
class RunOnLabel : public platform::Label {
public:
    using platform::Label::Label;

protected:
    void drawContent(QPainter &painter) override
    {
        painter.setFont(font());
        painter.setPen(textColor());
        painter.drawText(bounds(), Qt::AlignCenter, text().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
};

TEST(ScreenShapeLineFeeds, ALabelDrawingTheLinesOfItsTextAsOneIsFound)
{
    const struct {
        const char *name;
        bool runsOn;
        qreal height;
        int lines;
        bool flat;
    } cases[] = {
        {"TwoLinesInACircle", false, 52, 2, false},
        {"TwoLinesDrawnAsOne", true, 52, 2, true},
        {"ABoxOfOneLine", true, 16, 0, false},
        {"ALabelOfOneLine", true, 52, 1, false},
    };
    for (const auto &c : cases) {
        platform::View root(QRectF(0, 0, 200, 100));
        root.setBackgroundColor(QColor(80, 120, 200));
        platform::Label *label = c.runsOn ? new RunOnLabel(QRectF(10, 10, 80, c.height), &root)
                                          : new platform::Label(QRectF(10, 10, 80, c.height), &root);
        QFont font = label->font();
        font.setPixelSize(12);
        label->setFont(font);
        label->setTextColor(Qt::white);
        label->setTextAlignment(Qt::AlignCenter);
        label->setNumberOfLines(c.lines);
        label->setText(QStringLiteral("2888\n关注"));
        root.show();
        const QStringList flat = screenshape::labelsOnOneLine(&root);
        EXPECT_EQ(!flat.isEmpty(), c.flat) << c.name << ": " << flat.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
