// The two star ratings: a touch becomes a fraction of the width with two decimals, a
// score from 0 to 10 cuts the filled row, and the rows are built at the size of the day.

#include "foundation/widgets/QKStarRatingView.h"
#include "foundation/widgets/ZRStarRatingView.h"

#include "platform/ImageView.h"
#include "platform/MainClock.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// One recorder serves both kinds of rating; the overloads differ only in the view type and fill
// the same list.
struct Told : ZRStarRatingViewDelegate, QKStarRatingViewDelegate {
    QList<float> scores;
    void starRatingView(ZRStarRatingView *, float score) override { scores << score; }
    void starRatingView(QKStarRatingView *, float score) override { scores << score; }
};

// The score is shown by the width of the foreground row, so this width is what the tests read as
// the visible score.
qreal filledWidth(StarRatingBase &view)
{
    return view.starForegroundView()->frame().width();
}

} // namespace

// The fraction is rounded, not cut: 66.5 of 100 gives 0.67 and 149.99 of 150 gives 1, while 1 of
// 300 falls to 0. Positions outside the width are clamped, and a width of 0 gives 0 instead of
// dividing by it.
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
    // The row is cut at the rounded score, 0.33 * 100 = 33, and not at the touch position 33.333.
    // The tolerance allows for the score being a float.
    EXPECT_NEAR(filledWidth(view), 33, 0.01);
}

TEST(StarRating, ScoreIsClampedToZeroToTen)
{
    ZRStarRatingView view(QRectF(0, 0, 200, 20));
    Told told;
    view.setDelegate(&told);
    // The score is limited to 0 to 10 before scaling: 12 fills all 200, -3 fills nothing, and 7.5
    // gives 7.5 / 10 * 200 = 150.
    for (auto [score, width] : {std::pair{12.0, 200.0}, {-3.0, 0.0}, {7.5, 150.0}}) {
        view.changeStarForegroundViewWithScore(score);
        EXPECT_DOUBLE_EQ(filledWidth(view), width);
    }
    // Scores set from code are not reported; the delegate hears only of those that come from a
    // point or a touch.
    EXPECT_TRUE(told.scores.isEmpty());
}

TEST(StarRating, RowsHoldOneSlotPerStarAndKeepTheirSizeOnResize)
{
    ZRStarRatingView view(QRectF(0, 0, 150, 15));
    const auto slots = view.starBackgroundView()->subviews();
    // No star count was given, so the default of ten applies: 150 / 10 makes slots of 15, and slot
    // 3 starts at 45. The assertion guards the indexed reads below.
    ASSERT_EQ(slots.size(), 10);
    EXPECT_EQ(slots.at(3)->frame(), QRectF(45, 0, 15, 15));
    EXPECT_FALSE(static_cast<platform::ImageView *>(slots.at(0))->image().isNull());
    EXPECT_EQ(view.starForegroundView()->subviews().size(), 10);

    // A resize leaves the rows as they were built, but the score is taken from the present width:
    // 5 of 10 on 300 is 150.
    view.setFrame(QRectF(0, 0, 300, 15));
    EXPECT_EQ(view.starBackgroundView()->frame().width(), 150);
    view.changeStarForegroundViewWithScore(5);
    EXPECT_EQ(filledWidth(view), 150);

    // Zero stars must build an empty row without dividing the width by the count.
    ZRStarRatingView none(QRectF(0, 0, 100, 10), 0);
    EXPECT_TRUE(none.starBackgroundView()->subviews().isEmpty());
}

TEST(StarRating, DragsSetTheScoreAndTheLiftSettlesIt)
{
    // The clock is driven by hand, so the width after the lift is read at a known moment and does
    // not depend on real time.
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
    // The lift at 120 is outside the view but still counts, clamped to the full score. The width
    // is read only after 200 ms, when the row has settled.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(120, 10));
    EXPECT_EQ(told.scores.last(), 1.0f);
    clock.advance(200ms);
    EXPECT_EQ(filledWidth(view), 100);

    // With changes switched off a press and a lift leave both the delegate's list, still 0.4 and
    // 1.0, and the filled width untouched.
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
    // Unlike the stars above, a press alone reports nothing here; the first score comes from the
    // lift, at 25 of 100.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_TRUE(told.scores.isEmpty());
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(25, 10));
    EXPECT_EQ(told.scores, QList<float>{0.25f});
}

TEST(StarRating, HeartsRebuildOnStyleChangesAtFullWidth)
{
    QKStarRatingView view(QRectF(0, 0, 150, 12));
    EXPECT_EQ(view.fontSize(), 9);
    EXPECT_EQ(view.backgroundColor(), QColor(204, 204, 204));
    EXPECT_EQ(view.forgegroundColor(), QColor(251, 220, 4));
    // 1.2 times the height wide, to the next whole pixel; no wider than a slot.
    EXPECT_NEAR(view.backgroundImage().deviceIndependentSize().width(), 1.2 * 12, 1);
    EXPECT_EQ(view.backgroundImage().deviceIndependentSize().height(), 12);
    // Ten slots on 120 are 12 wide, which caps the picture below the 1.2 * 12 = 14.4 that the
    // height alone would allow.
    EXPECT_NEAR(QKStarRatingView(QRectF(0, 0, 120, 12)).backgroundImage().deviceIndependentSize().width(), 12, 1);
    // Score 3 narrows the filled row to 45 of 150, so the full width seen after the font change
    // shows that a rebuild does not carry the score over; whoever changes the style has to set it
    // again.
    view.changeStarForegroundViewWithScore(3);
    platform::View *oldRow = view.starForegroundView();

    view.setFontSize(11);
    EXPECT_NE(view.starForegroundView(), oldRow);
    EXPECT_EQ(filledWidth(view), 150);
    view.setBackgroundColor(Qt::blue);
    EXPECT_EQ(view.backgroundColor(), QColor(Qt::blue));
    // An invalid colour stands for "no choice" and brings back the default grey.
    view.setBackgroundColor(QColor());
    EXPECT_EQ(view.backgroundColor(), QColor(204, 204, 204));
    // The colour belongs to the glyphs. The base view's own background stays unpainted, or a
    // filled rectangle would lie behind the hearts.
    EXPECT_EQ(view.View::backgroundColor().style(), Qt::NoBrush);

    // With no height there is nothing to draw and the picture is null. Once the view has a height,
    // the next style change builds a proper one.
    QKStarRatingView flat(QRectF(0, 0, 100, 0));
    EXPECT_TRUE(flat.backgroundImage().isNull());
    flat.setFrame(QRectF(0, 0, 100, 10));
    flat.setForgegroundColor(Qt::red);
    EXPECT_FALSE(flat.forgegroundImage().isNull());
}

namespace {

// The box of the pixels of `image` inside `area` with any ink.
QRect inkIn(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).alpha() > 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(StarRating, EachGlyphKeepsItsPicturesShapeInItsSlot)
{
    // The frames and glyph sizes the screens give their ratings.
    const struct {
        const char *name;
        bool hearts;
        QRectF frame;
        int stars;
        qreal fontSize;
    } cases[] = {
        {"the novel score dialog's hearts, 20-point slots", true, QRectF(0, 0, 200, 30), 10, 14},
        {"the comic score dialog's hearts", true, QRectF(0, 0, 200, 200.0 / 12), 10, 14},
        {"the long review form's hearts", true, QRectF(0, 0, 200, 22), 10, 14},
        {"a review card's hearts", true, QRectF(0, 0, 110, 14), 10, 9},
        {"a store-front cell's hearts", true, QRectF(0, 0, 120, 12), 10, 9},
        {"ten stars of 15 on 150", false, QRectF(0, 0, 150, 15), 10, 0},
        {"the tablet card's five stars", false, QRectF(0, 0, 90, 16), 5, 0},
        {"the tablet review form's stars, lower slots than wide", false, QRectF(0, 0, 150, 26), 10, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<StarRatingBase> view;
        QImage picture;
        if (c.hearts) {
            auto hearts = std::make_unique<QKStarRatingView>(c.frame, c.stars);
            hearts->setFontSize(c.fontSize);
            picture = hearts->backgroundImage();
            view = std::move(hearts);
        } else {
            view = std::make_unique<ZRStarRatingView>(c.frame, c.stars);
            // The star view is asked for its picture through the first background slot, so the
            // count must be at least 1 in these cases.
            picture = static_cast<platform::ImageView *>(view->starBackgroundView()->subviews().at(0))->image();
        }
        // Score 0 takes the filled row away, so the snapshot shows the background glyphs alone,
        // the same picture that was measured.
        view->changeStarForegroundViewWithScore(0);
        const QRect whole = inkIn(picture, picture.rect());
        ASSERT_FALSE(whole.isEmpty());
        // The shape is taken from the inked box and not from the picture's size, since empty
        // margins would distort the ratio.
        const qreal aspect = qreal(whole.width()) / whole.height();

        const QImage drawn = view->snapshot();
        const qreal slot = c.frame.width() / c.stars;
        for (int i = 0; i < c.stars; ++i) {
            // Rounding the start up and the width down keeps the area within its own slot when
            // slots are not whole pixels wide, so a neighbour's ink is not measured. The height is
            // cut as well: 200 / 12 becomes 16.
            const QRect area(int(std::ceil(i * slot)), 0, int(slot), int(c.frame.height()));
            const QRect ink = inkIn(drawn, area);
            ASSERT_FALSE(ink.isEmpty()) << i;
            // Width is compared with what the drawn height calls for, so scaling passes and
            // stretching fails. The 1.5 pixels leave room for edges that fall between pixels.
            EXPECT_NEAR(ink.width(), ink.height() * aspect, 1.5)
                << "glyph " << i << ": " << ink.width() << " x " << ink.height();
            EXPECT_NEAR(ink.center().x(), area.center().x(), 1.5) << "glyph " << i;
            // Shown at the size the picture has it, not shrunk with the picture's margins.
            if (c.hearts) {
                EXPECT_NEAR(ink.height(), whole.height(), 1) << "glyph " << i;
            }
        }
    }
}
