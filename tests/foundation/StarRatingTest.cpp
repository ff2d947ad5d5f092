// The two star ratings: a touch becomes a fraction of the width with two decimals, a
// score from 0 to 10 cuts the filled row, and the rows are built at the size of the day.

#include "foundation/widgets/QKStarRatingView.h"
#include "foundation/widgets/ZRStarRatingView.h"

#include "platform/ImageView.h"
#include "platform/MainClock.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct Told : ZRStarRatingViewDelegate, QKStarRatingViewDelegate {
    QList<float> scores;
    void starRatingView(ZRStarRatingView *, float score) override { scores << score; }
    void starRatingView(QKStarRatingView *, float score) override { scores << score; }
};

qreal filledWidth(StarRatingBase &view)
{
    return view.starForegroundView()->frame().width();
}

} // namespace

TEST(StarRating, TouchPositionBecomesAFractionWithTwoDecimals)
{
    struct Case {
        qreal x, width;
        float score;
    };
    const Case cases[] = {
        {33.333, 100, 0.33f}, {0, 100, 0.0f},      {100, 100, 1.0f}, {120, 100, 1.0f}, {-5, 100, 0.0f}, {66.5, 100, 0.67f},
        {12.4, 200, 0.06f},   {149.99, 150, 1.0f}, {75, 150, 0.5f},  {1, 300, 0.0f},   {50, 0, 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " of " << c.width);
        EXPECT_FLOAT_EQ(StarRatingBase::scoreForPosition(c.x, c.width), c.score);
    }
}

TEST(StarRating, APointCutsTheFilledRowAndTellsTheDelegate)
{
    ZRStarRatingView view(QRectF(0, 0, 100, 15));
    Told told;
    view.setDelegate(&told);
    view.changeStarForegroundViewWithPoint(QPointF(33.333, 5));
    EXPECT_EQ(told.scores, QList<float>{0.33f});
    EXPECT_NEAR(filledWidth(view), 33, 0.01);
}

TEST(StarRating, ScoreIsClampedToZeroToTen)
{
    ZRStarRatingView view(QRectF(0, 0, 200, 20));
    Told told;
    view.setDelegate(&told);
    for (auto [score, width] : {std::pair{12.0, 200.0}, {-3.0, 0.0}, {7.5, 150.0}}) {
        view.changeStarForegroundViewWithScore(score);
        EXPECT_DOUBLE_EQ(filledWidth(view), width);
    }
    EXPECT_TRUE(told.scores.isEmpty());
}

TEST(StarRating, RowsHoldOneSlotPerStarAndKeepTheirSizeOnResize)
{
    ZRStarRatingView view(QRectF(0, 0, 150, 15));
    const auto slots = view.starBackgroundView()->subviews();
    ASSERT_EQ(slots.size(), 10);
    EXPECT_EQ(slots.at(3)->frame(), QRectF(45, 0, 15, 15));
    EXPECT_FALSE(static_cast<platform::ImageView *>(slots.at(0))->image().isNull());
    EXPECT_EQ(view.starForegroundView()->subviews().size(), 10);

    view.setFrame(QRectF(0, 0, 300, 15));
    EXPECT_EQ(view.starBackgroundView()->frame().width(), 150);
    view.changeStarForegroundViewWithScore(5);
    EXPECT_EQ(filledWidth(view), 150);

    ZRStarRatingView none(QRectF(0, 0, 100, 10), 0);
    EXPECT_TRUE(none.starBackgroundView()->subviews().isEmpty());
}

TEST(StarRating, DragsSetTheScoreAndTheLiftSettlesIt)
{
    platform::ManualClock clock;
    ZRStarRatingView view(QRectF(0, 0, 100, 20));
    Told told;
    view.setDelegate(&told);
    view.show();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(told.scores, QList<float>{0.4f});
    QTest::mouseMove(&view, QPoint(200, 10)); // outside: nothing until the lift
    EXPECT_EQ(told.scores.size(), 1);
    EXPECT_NEAR(filledWidth(view), 40, 0.01);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(120, 10));
    EXPECT_EQ(told.scores.last(), 1.0f);
    clock.advance(200ms);
    EXPECT_EQ(filledWidth(view), 100);

    view.setIsEnableChange(false);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(told.scores.size(), 2);
    EXPECT_EQ(filledWidth(view), 100);
}

TEST(StarRating, HeartsTakeTheScoreOnlyFromMovesAndTheLift)
{
    platform::ManualClock clock;
    QKStarRatingView view(QRectF(0, 0, 100, 20));
    Told told;
    view.setDelegate(&told);
    view.show();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_TRUE(told.scores.isEmpty());
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(25, 10));
    EXPECT_EQ(told.scores, QList<float>{0.25f});
}

TEST(StarRating, HeartsRebuildOnStyleChangesAtFullWidth)
{
    QKStarRatingView view(QRectF(0, 0, 120, 12));
    EXPECT_EQ(view.fontSize(), 9);
    EXPECT_EQ(view.backgroundColor(), QColor(204, 204, 204));
    EXPECT_EQ(view.forgegroundColor(), QColor(251, 220, 4));
    // 1.2 times the height wide, to the next whole pixel.
    EXPECT_NEAR(view.backgroundImage().deviceIndependentSize().width(), 1.2 * 12, 1);
    EXPECT_EQ(view.backgroundImage().deviceIndependentSize().height(), 12);
    view.changeStarForegroundViewWithScore(3);
    platform::View *oldRow = view.starForegroundView();

    view.setFontSize(11);
    EXPECT_NE(view.starForegroundView(), oldRow);
    EXPECT_EQ(filledWidth(view), 120);
    view.setBackgroundColor(Qt::blue);
    EXPECT_EQ(view.backgroundColor(), QColor(Qt::blue));
    view.setBackgroundColor(QColor());
    EXPECT_EQ(view.backgroundColor(), QColor(204, 204, 204));
    EXPECT_EQ(view.View::backgroundColor().style(), Qt::NoBrush);

    QKStarRatingView flat(QRectF(0, 0, 100, 0));
    EXPECT_TRUE(flat.backgroundImage().isNull());
    flat.setFrame(QRectF(0, 0, 100, 10));
    flat.setForgegroundColor(Qt::red);
    EXPECT_FALSE(flat.forgegroundImage().isNull());
}
