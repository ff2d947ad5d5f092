// A list whose scrolling is turned off: no way a finger moves content moves it, a tap
// still reaches its rows, code still places it, and turning it off ends a drag.

#include "platform/MainClock.h"
#include "platform/ScrollIndicator.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;
using platform::IndexPath;

namespace scrollenabledtest {

// Serves as data source and delegate at once and keeps the tapped rows in order, so a test can
// tell both which rows were selected and that none was.
class Rows : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    QList<IndexPath> selected;

    int numberOfRowsInSection(platform::TableView *, int) override { return 30; }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const IndexPath &path) override
    {
        return table->dequeueReusableCell(QStringLiteral("row"), path);
    }
    void didSelectRowAtIndexPath(platform::TableView *, const IndexPath &path) override { selected << path; }
};

// Thirty 44-point rows in a list 200 points tall.
struct ScrollEnabled : ::testing::Test {
    // Declared first, so it exists before the table and is destroyed last. In the same way rows
    // outlives the table that points to it.
    platform::ManualClock clock;
    Rows rows;
    platform::TableView table{QRectF(0, 0, 320, 200)};

    void SetUp() override
    {
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.show();
        table.reloadData();
    }
    // sendEvent delivers before it returns, so the effect can be checked on the next line. The
    // buttons are those held after the event, hence none for a release.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, table.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&table, &event);
    }
    // Moves in six equal steps with 16 ms after each. From y 180 to 40 that is about 23 points a
    // step over 96 ms, so the list sees a moving finger and not one jump.
    void fingerDrag(QPointF from, QPointF to)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 6; ++step) {
            mouse(QEvent::MouseMove, from + (to - from) * step / 6, Qt::LeftButton);
            clock.advance(16ms);
        }
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // Press and release at one point with the clock standing still, so there is no movement to
    // take for a drag.
    void tap(QPointF at)
    {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    void wheel(int notches)
    {
        // Qt counts 120 units to a wheel notch, and a negative value scrolls towards the end:
        // three notches give -360.
        QWheelEvent event(QPointF(100, 100), table.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&table, &event);
    }
};

TEST_F(ScrollEnabled, NoWayAFingerMovesTheContentMovesItWhileScrollingIsOff)
{
    struct Case {
        const char *what;
        std::function<void(ScrollEnabled &)> move;
    };
    const Case cases[] = {
        {"a drag up", [](ScrollEnabled &t) { t.fingerDrag(QPointF(100, 180), QPointF(100, 40)); }},
        {"a drag down past the top", [](ScrollEnabled &t) { t.fingerDrag(QPointF(100, 40), QPointF(100, 180)); }},
        {"a flick from code",
         [](ScrollEnabled &t) {
             // Drives the drag calls directly, without mouse events, so the switch has to hold
             // there as well and not just in the mouse handling.
             t.table.beginDragging();
             t.table.dragTo(QPointF(0, 120));
             t.table.endDragging(QPointF(0, 2000));
         }},
        {"the wheel", [](ScrollEnabled &t) { t.wheel(3); }},
    };
    table.setScrollEnabled(false);
    EXPECT_FALSE(table.isScrollEnabled());
    // The spies count over all four cases. A move that was undone within the 500 ms would escape
    // the offset check, but not the count of moves.
    QSignalSpy began(&table, &platform::ScrollView::willBeginDragging);
    QSignalSpy moved(&table, &platform::ScrollView::contentOffsetChanged);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.move(*this);
        // Leaves time for a deceleration or a spring back to show itself, since these run on the
        // clock.
        clock.advance(500ms);
        EXPECT_EQ(table.contentOffset(), QPointF(0, 0));
        EXPECT_FALSE(table.isDragging());
        EXPECT_FALSE(table.isDecelerating());
        EXPECT_FALSE(table.verticalScrollIndicator()->isShowing());
    }
    EXPECT_EQ(began.count(), 0);
    EXPECT_EQ(moved.count(), 0);

    // On again, the same drag moves the list.
    table.setScrollEnabled(true);
    // Shows that the helper's drag can move this list, so the stillness above comes from the
    // switch.
    fingerDrag(QPointF(100, 180), QPointF(100, 40));
    clock.advance(500ms);
    EXPECT_GT(table.contentOffset().y(), 0);
}

TEST_F(ScrollEnabled, ATapStillSelectsARowAndCodeStillPlacesTheList)
{
    table.setScrollEnabled(false);
    // Row 1 spans 44 to 88, so 66 is its middle.
    tap(QPointF(100, 44 + 22));
    EXPECT_EQ(rows.selected, (QList<IndexPath>{IndexPath{0, 1}}));

    // Two rows down, well within the range: 30 rows of 44 make 1320 points, less the 200 in view
    // leaves 1120.
    table.setContentOffset(QPointF(0, 88));
    EXPECT_EQ(table.contentOffset(), QPointF(0, 88));
    // With true the offset is animated, so it arrives only after the clock has advanced.
    table.setContentOffset(QPointF(0, 0), true);
    clock.advance(500ms);
    EXPECT_EQ(table.contentOffset(), QPointF(0, 0));
}

// Turned off under a finger pulling the list past its top, the drag ends there: the list
// settles back inside its range, the finger's further moves and its release do nothing.
TEST_F(ScrollEnabled, TurnedOffDuringADragTheDragEndsAndTheListSettles)
{
    QSignalSpy ended(&table, &platform::ScrollView::didEndDragging);
    mouse(QEvent::MouseButtonPress, QPointF(100, 40), Qt::LeftButton);
    // Five moves of 20 points downwards from an offset of 0 pull the content below its top, which
    // makes the offset negative.
    for (int y = 60; y <= 140; y += 20) {
        mouse(QEvent::MouseMove, QPointF(100, y), Qt::LeftButton);
        clock.advance(16ms);
    }
    // Without a running drag past the top the rest would prove nothing, so the test stops here if
    // there is none.
    ASSERT_TRUE(table.isDragging());
    ASSERT_LT(table.contentOffset().y(), 0);

    table.setScrollEnabled(false);
    // Checked before the clock moves and before the release: the drag must end, and report its end
    // once, within setScrollEnabled itself.
    EXPECT_FALSE(table.isDragging());
    EXPECT_EQ(ended.count(), 1);
    mouse(QEvent::MouseMove, QPointF(100, 180), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPointF(100, 180), Qt::NoButton);
    // The way back to 0 is animated, so it needs this time.
    clock.advance(500ms);
    EXPECT_EQ(table.contentOffset(), QPointF(0, 0));
    EXPECT_TRUE(rows.selected.isEmpty()) << "the release of a drag is no tap";
}

} // namespace scrollenabledtest
