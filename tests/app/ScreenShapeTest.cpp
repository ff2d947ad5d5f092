#include "ScreenShape.h"

#include "platform/Label.h"
#include "platform/View.h"

#include <gtest/gtest.h>

#include <QFont>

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

} // namespace
