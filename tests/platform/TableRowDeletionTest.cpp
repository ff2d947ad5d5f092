// Swipe to delete: the swiped row's content slides aside by the delete button's width so
// that nothing of it lies under the button, follows the finger while it moves, comes
// back however the swipe ends, and stays with its row while the table reuses its cells.

#include "platform/TableRowDeletion.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QApplication>
#include <QMouseEvent>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using platform::IndexPath;
using platform::TableRowDeletion;

namespace tablerowdeletiontest {

constexpr qreal kWidth = 320;

// Plays both roles the swipe needs: it fills the table from names and carries out the deletions
// that the button commits. The fixture sets table and deletion after construction, before any
// commit can use them.
class Rows : public platform::TableViewDataSource, public platform::TableRowDeletionDelegate {
public:
    QStringList names;
    QList<IndexPath> committed;
    platform::TableView *table = nullptr;
    TableRowDeletion *deletion = nullptr;

    int numberOfRowsInSection(platform::TableView *, int) override { return int(names.size()); }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *view, const IndexPath &path) override
    {
        platform::TableViewCell *cell = view->dequeueReusableCell(QStringLiteral("row"), path);
        // The text is set on each call because the cell may come from another row. value() gives
        // an empty string for a row beyond the list.
        cell->textLabel()->setText(names.value(path.row));
        return cell;
    }
    // Tied to the position and not to the name: after a deletion above it, another name stands at
    // row 2 and cannot be deleted.
    bool canEditRowAtIndexPath(platform::TableView *, const IndexPath &path) override { return path.row != 2; }
    // Asks the user first: the commit alone changes nothing.
    bool asks = false;
    void commitDeleteRowAtIndexPath(platform::TableView *, const IndexPath &path) override
    {
        // Recorded before the question whether to delete, so a test can see a commit that changed
        // nothing.
        committed << path;
        if (asks)
            return;
        // The name goes first because reloadData() counts the rows anew from the list.
        // rowsChanged() comes last and tells the deletion that the row it held open may be gone.
        names.removeAt(path.row);
        table->reloadData();
        deletion->rowsChanged();
    }
};

// Sends mouse events to a table of 40 rows and moves time by hand, so the slides advance only when
// a test says so. Members are destroyed in reverse order, which keeps the clock and the rows alive
// until the table is gone.
struct TableRowDeletionTest : ::testing::Test {
    platform::ManualClock clock;
    Rows rows;
    std::unique_ptr<platform::TableView> owner = std::make_unique<platform::TableView>(QRectF(0, 0, kWidth, 480));
    platform::TableView *table = owner.get();
    TableRowDeletion *deletion = nullptr;

    void SetUp() override
    {
        table->registerClass<platform::TableViewCell>(QStringLiteral("row"));
        // At 44 points a row, 40 rows make 1760 points in a table 480 high, enough to scroll rows
        // out and have their cells reused.
        for (int i = 0; i < 40; ++i)
            rows.names << QStringLiteral("第%1行").arg(i);
        rows.table = table;
        table->setDataSource(&rows);
        table->reloadData();
        deletion = new TableRowDeletion(table, &rows);
        rows.deletion = deletion;
    }

    // Delivers the event straight to the table and at once, without the event queue. `buttons` is
    // what is still held after the event, so a release passes none.
    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, table->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(table, &event);
    }
    // The row's middle near its right end, in the table's own coordinates.
    QPointF rowPoint(int row) const
    {
        // The row's rectangle is in content coordinates, so the scroll offset is taken off to get
        // a point within the table. With a width of 320 the finger starts at x 280, which leaves
        // room to move left.
        const QRectF rect = table->rectForRowAtIndexPath({0, row});
        return QPointF(rect.right() - 40, rect.center().y()) - table->contentOffset();
    }
    // A finger drawn `distance` points leftwards across the row, still down.
    void drag(int row, qreal distance)
    {
        const QPointF from = rowPoint(row);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Six even steps, 16 ms apart: a distance of 150 moves 25 points a step and takes 96 ms.
        // The last step lands exactly on the distance.
        for (int i = 1; i <= 6; ++i) {
            send(QEvent::MouseMove, from - QPointF(distance * i / 6, 0), Qt::LeftButton);
            clock.advance(16ms);
        }
    }
    void lift(int row, qreal distance)
    {
        // Releases where a drag() of the same distance ended, so that lifting adds no movement of
        // its own.
        send(QEvent::MouseButtonRelease, rowPoint(row) - QPointF(distance, 0), Qt::NoButton);
    }
    // A whole gesture, played until the content has come to rest; 150 points are enough to open a
    // deletable row.
    void swipe(int row, qreal distance = 150)
    {
        drag(row, distance);
        lift(row, distance);
        settle();
    }
    // Runs the clock over the full slide and 50 ms more, so the result does not hang on the last
    // frame.
    void settle() { clock.advance(std::chrono::milliseconds(int(TableRowDeletion::slideSeconds * 1000) + 50)); }
    // Where the row's content begins, across the table.
    qreal contentLeft(int row) const
    {
        // A row without a cell gives NaN, which equals nothing. A row that is not on screen
        // therefore fails a comparison instead of passing as 0.
        platform::TableViewCell *cell = table->cellForRowAtIndexPath({0, row});
        return cell ? cell->contentView()->mapTo(table, QPointF()).x() : qQNaN();
    }
};

TEST_F(TableRowDeletionTest, ASwipeSlidesTheContentAsideByTheButtonsWidth)
{
    swipe(1);
    platform::Button *remove = deletion->deleteButtonForRowAtIndexPath({0, 1});
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(contentLeft(1), -TableRowDeletion::deleteButtonWidth);
    platform::TableViewCell *cell = table->cellForRowAtIndexPath({0, 1});
    // The content keeps its full 320 points, so its left part lies outside the table while the row
    // is open.
    EXPECT_EQ(cell->contentView()->width(), kWidth) << "moved, not squeezed";
    // The button takes exactly the room the content left.
    const QRectF button(remove->mapTo(table, QPointF()), remove->frame().size());
    EXPECT_EQ(button, QRectF(kWidth - TableRowDeletion::deleteButtonWidth, table->rectForRowAtIndexPath({0, 1}).top(),
                             TableRowDeletion::deleteButtonWidth, cell->height()));
    // The neighbours stay in place, row 2 among them, which could not be opened anyway.
    for (int other : {0, 2, 3})
        EXPECT_EQ(contentLeft(other), 0) << "row " << other;
}

TEST_F(TableRowDeletionTest, TheContentFollowsTheFingerAndALetGoShortOfTheSwipeSlidesBack)
{
    // 20 points are too short to open the row, but the content already follows one to one.
    drag(1, 20);
    EXPECT_EQ(contentLeft(1), -20);
    EXPECT_EQ(deletion->deleteButtonForRowAtIndexPath({0, 1}), nullptr) << "not offered while the finger is down";
    // The finger goes 300 points left, where the content stops at the button's width, and then
    // returns to 20. The release is judged by where the finger ends and not by how far it had
    // been.
    send(QEvent::MouseMove, rowPoint(1) - QPointF(300, 0), Qt::LeftButton);
    EXPECT_EQ(contentLeft(1), -TableRowDeletion::deleteButtonWidth) << "no further than the button is wide";
    send(QEvent::MouseMove, rowPoint(1) - QPointF(20, 0), Qt::LeftButton);
    lift(1, 20);
    EXPECT_EQ(deletion->deleteButtonForRowAtIndexPath({0, 1}), nullptr);
    settle();
    EXPECT_EQ(contentLeft(1), 0);
    // Buttons may stay behind as children of the table for another use, so they are checked for
    // being hidden and not for being gone.
    for (platform::Button *button : table->findChildren<platform::Button *>())
        EXPECT_TRUE(button->isHidden());
}

// However an open row is put away, its content slides back under the finger's eye and
// the button goes.
TEST_F(TableRowDeletionTest, EveryWayOfPuttingTheButtonAwayBringsTheContentBack)
{
    // Each entry starts from row 1 standing open and names its own way of closing it. The checks
    // after it are the same for all four.
    const std::vector<std::pair<const char *, std::function<void()>>> ends{
        {"a tap elsewhere",
         [&] {
             // Row 5 is well away from the open row, and press and release share one point, so
             // this is a tap and no swipe.
             send(QEvent::MouseButtonPress, rowPoint(5), Qt::LeftButton);
             send(QEvent::MouseButtonRelease, rowPoint(5), Qt::NoButton);
         }},
        {"a scroll",
         [&] {
             table->beginDragging();
             table->endDragging();
         }},
        {"the owner", [&] { deletion->hideDeleteConfirmation(); }},
        {"the next swipe", [&] { swipe(3); }},
    };
    for (const auto &[how, end] : ends) {
        SCOPED_TRACE(how);
        swipe(1);
        ASSERT_EQ(contentLeft(1), -TableRowDeletion::deleteButtonWidth);
        end();
        settle();
        EXPECT_EQ(contentLeft(1), 0);
        EXPECT_EQ(deletion->deleteButtonForRowAtIndexPath({0, 1}), nullptr);
        // The last entry leaves row 3 open. Closing whatever is open gives each pass the same
        // start, and does no harm where nothing is.
        deletion->hideDeleteConfirmation();
        settle();
    }
}

TEST_F(TableRowDeletionTest, ASwipeTakenOverByAPagerSlidesBack)
{
    // The drag stays unreleased, so the content is still under the finger when the cancel arrives.
    drag(1, 60);
    ASSERT_LT(contentLeft(1), -30);
    // The event type is asked for at run time because it belongs to the platform's views and is
    // not one of Qt's named types.
    QEvent cancel(platform::View::touchCancelEventType());
    QApplication::sendEvent(table, &cancel);
    settle();
    EXPECT_EQ(contentLeft(1), 0);
    // The release still arrives after the cancel, at a point 60 left of the start. It must not be
    // taken for the end of a swipe.
    lift(1, 60);
    settle();
    EXPECT_EQ(contentLeft(1), 0) << "the lifted finger no longer swipes";
}

TEST_F(TableRowDeletionTest, TheButtonDeletesItsRowAndLeavesNoContentAside)
{
    swipe(1);
    platform::Button *remove = deletion->deleteButtonForRowAtIndexPath({0, 1});
    ASSERT_NE(remove, nullptr);
    // The commit runs inside this call: the delegate has removed the name and reloaded the table
    // by the time it returns. Row 1 then shows the name that was at row 2, and 39 rows remain.
    remove->sendTouchUpInside();
    EXPECT_EQ(rows.committed, (QList<IndexPath>{{0, 1}}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 39);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->textLabel()->text(), QStringLiteral("第2行"));
    settle();
    // Goes over all visible rows, since the cell that had been moved aside may now show any of
    // them.
    for (const IndexPath &path : table->indexPathsForVisibleRows())
        EXPECT_EQ(contentLeft(path.row), 0) << "row " << path.row;
    EXPECT_EQ(deletion->deleteButtonForRowAtIndexPath({0, 1}), nullptr);
}

TEST_F(TableRowDeletionTest, ARowWhoseDeletionIsStillAskedAboutStaysOpen)
{
    // A delegate that asks before it deletes: nothing changes on the button.
    rows.asks = true;
    TableRowDeletion *asked = deletion;
    swipe(1);
    ASSERT_EQ(contentLeft(1), -TableRowDeletion::deleteButtonWidth);
    platform::Button *remove = asked->deleteButtonForRowAtIndexPath({0, 1});
    ASSERT_NE(remove, nullptr);
    // The press reaches the delegate, which records it and leaves the rows alone. The row stays
    // open with the very same button, even after time for a slide has passed, because closing it
    // is left to the delegate.
    remove->sendTouchUpInside();
    settle();
    EXPECT_EQ(rows.committed, (QList<IndexPath>{{0, 1}}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 40);
    EXPECT_EQ(contentLeft(1), -TableRowDeletion::deleteButtonWidth);
    EXPECT_EQ(asked->deleteButtonForRowAtIndexPath({0, 1}), remove);
    // The answer is no: the delegate puts the button away.
    asked->hideDeleteConfirmation();
    settle();
    EXPECT_EQ(contentLeft(1), 0);
    EXPECT_EQ(asked->deleteButtonForRowAtIndexPath({0, 1}), nullptr);
}

TEST_F(TableRowDeletionTest, TheMovedContentStaysWithItsRowWhileTheTableReusesCells)
{
    swipe(0);
    platform::TableViewCell *swiped = table->cellForRowAtIndexPath({0, 0});
    // Far enough that row 0's cell is handed to a row further down.
    table->setContentOffset(QPointF(0, 20 * 44));
    // Together these two show the reuse: row 0 has no cell any more, while the cell it had is on
    // screen for another row. Without that, the zeros checked below would prove nothing.
    ASSERT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr);
    ASSERT_TRUE(table->visibleCells().contains(swiped));
    for (const IndexPath &path : table->indexPathsForVisibleRows())
        EXPECT_EQ(contentLeft(path.row), 0) << "row " << path.row;
    // Back at the top, row 0 is open again at once, with no slide to wait for: being open belongs
    // to the row and not to the cell that shows it.
    table->setContentOffset(QPointF(0, 0));
    EXPECT_EQ(contentLeft(0), -TableRowDeletion::deleteButtonWidth);
    EXPECT_NE(deletion->deleteButtonForRowAtIndexPath({0, 0}), nullptr);
}

TEST_F(TableRowDeletionTest, TheEditingModeMovesEveryDeletableRowsContentAside)
{
    // Not animated, so the rows stand aside as soon as the call returns and the clock is not
    // needed.
    deletion->setEditing(true);
    EXPECT_EQ(contentLeft(0), -TableRowDeletion::deleteButtonWidth);
    EXPECT_EQ(contentLeft(2), 0) << "a row that may not be deleted stays";
    // Shows the content from 660 to 1140. Row 20 begins at 880 and was below the 480 visible
    // points when editing was turned on, so it gets its place while being scrolled in.
    table->setContentOffset(QPointF(0, 15 * 44));
    EXPECT_EQ(contentLeft(20), -TableRowDeletion::deleteButtonWidth) << "rows scrolled in too";
    EXPECT_NE(deletion->deleteButtonForRowAtIndexPath({0, 20}), nullptr);
    deletion->setEditing(false);
    for (const IndexPath &path : table->indexPathsForVisibleRows())
        EXPECT_EQ(contentLeft(path.row), 0) << "row " << path.row;
}

TEST_F(TableRowDeletionTest, AnAnimatedEditingModeSlidesTheRowsAsideAndBack)
{
    deletion->setEditing(true, true);
    EXPECT_EQ(contentLeft(0), 0) << "the slide has only begun";
    // Half the slide's length: slideSeconds times 500 is half of it in milliseconds. The content
    // must then be strictly between its two resting places.
    clock.advance(std::chrono::milliseconds(int(TableRowDeletion::slideSeconds * 500)));
    EXPECT_LT(contentLeft(0), 0);
    EXPECT_GT(contentLeft(0), -TableRowDeletion::deleteButtonWidth);
    settle();
    EXPECT_EQ(contentLeft(0), -TableRowDeletion::deleteButtonWidth);
    EXPECT_EQ(contentLeft(2), 0) << "a row that may not be deleted stays";
    EXPECT_NE(deletion->deleteButtonForRowAtIndexPath({0, 0}), nullptr);

    deletion->setEditing(false, true);
    EXPECT_EQ(contentLeft(0), -TableRowDeletion::deleteButtonWidth) << "the way back has only begun";
    // The button is withdrawn as soon as editing ends, while the content has yet to move. A row on
    // its way back therefore cannot be deleted.
    EXPECT_EQ(deletion->deleteButtonForRowAtIndexPath({0, 0}), nullptr) << "a row sliding back offers nothing";
    settle();
    for (const IndexPath &path : table->indexPathsForVisibleRows())
        EXPECT_EQ(contentLeft(path.row), 0) << "row " << path.row;
}

} // namespace tablerowdeletiontest
