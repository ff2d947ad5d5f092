// Tables and collections make cells only for what is on screen and reuse them as the
// content scrolls; sections place their headers and footers.

#include "platform/CollectionView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/TableView.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using platform::IndexPath;

namespace {

// Feeds a table from plain fields: the length of counts is the number of sections and each entry
// is that section's row count, so a test reshapes the table by assigning counts and calling
// reloadData. One object is handed over as both data source and delegate, and each test declares
// it ahead of the table so that it is destroyed after it.
class Rows : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    QList<int> counts{10000};
    // At 0 no header view is dequeued, so a test that leaves it alone need not register the "head"
    // class.
    qreal sectionHeader = 0;
    // Counts calls, not distinct rows: a row that leaves and is asked for again counts twice.
    int configured = 0;
    QList<IndexPath> selected;

    int numberOfSectionsInTableView(platform::TableView *) override { return int(counts.size()); }
    int numberOfRowsInSection(platform::TableView *, int section) override { return counts.at(section); }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const IndexPath &path) override
    {
        ++configured;
        auto *cell = table->dequeueReusableCell(QStringLiteral("row"), path);
        // The cell may have served another row before, so its text is set on every call, not just
        // for a new cell.
        cell->textLabel()->setText(QString::number(path.row));
        return cell;
    }
    qreal heightForHeaderInSection(platform::TableView *, int) override { return sectionHeader; }
    platform::View *viewForHeaderInSection(platform::TableView *table, int) override
    {
        return sectionHeader > 0 ? table->dequeueReusableHeaderFooterView(QStringLiteral("head")) : nullptr;
    }
    void didSelectRowAtIndexPath(platform::TableView *, const IndexPath &path) override { selected << path; }
};

} // namespace

TEST(TableViewReuse, TenThousandRowsScrollWithABoundedNumberOfCells)
{
    Rows rows;
    platform::TableView table(QRectF(0, 0, 375, 667));
    table.registerClass<platform::TableViewCell>(QStringLiteral("row"));
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.reloadData();
    // Rows states no row height, so 44 is the table's own default, giving 440000 in all.
    EXPECT_EQ(table.contentSize().height(), 10000 * 44);
    // 667 / 44 rows are on screen, one more when a row is cut at each edge.
    const int onScreen = 667 / 44 + 2;
    // 667 / 44 is 15 in whole numbers, so the limit is 17 cells.
    EXPECT_LE(table.visibleCells().size(), onScreen);

    table.beginDragging();
    // Steps of 37 are shorter than a row, so none is jumped over. The last step is 11873 * 37 =
    // 439301, just under the maximum of 440000 - 667 = 439333; the view then ends at 439968, past
    // the top of row 9999 at 439956.
    for (qreal y = 0; y <= table.maximumContentOffset().y(); y += 37)
        table.dragTo(QPointF(0, y));
    table.endDragging();
    EXPECT_LE(table.createdCellCount(), onScreen + 1);
    EXPECT_LE(table.liveCellCount(), onScreen + 1);
    // Far more rows were configured than the 18 cells allowed above, which only reuse can bring
    // about.
    EXPECT_GT(rows.configured, 9000);
    // The last rows show, each cell where its row is.
    const QList<IndexPath> visible = table.indexPathsForVisibleRows();
    // Stops the test here on an empty list, as last() and first() need an element.
    ASSERT_FALSE(visible.isEmpty());
    EXPECT_EQ(visible.last(), (IndexPath{0, 9999}));
    for (const IndexPath &path : visible)
        EXPECT_EQ(table.cellForRowAtIndexPath(path)->frame(), table.rectForRowAtIndexPath(path));
    EXPECT_EQ(table.cellForRowAtIndexPath({0, 9999})->textLabel()->text(), QStringLiteral("9999"));

    // Jumping straight back to the top reuses the same cells.
    table.setContentOffset(QPointF(0, 0));
    EXPECT_LE(table.createdCellCount(), onScreen + 1);
    EXPECT_EQ(table.indexPathsForVisibleRows().first(), (IndexPath{0, 0}));
}

TEST(TableViewReuse, ARedrawHandsEachRowStillInViewTheCellItHad)
{
    Rows rows;
    rows.counts = {30};
    platform::TableView table(QRectF(0, 0, 375, 667));
    table.registerClass<platform::TableViewCell>(QStringLiteral("row"));
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.reloadData();
    // 30 rows are 1320 high, so 150 is within range. The view then covers 150 to 817, which is
    // rows 3 to 18, with the first and last cut.
    table.setContentOffset(QPointF(0, 150));
    QHash<IndexPath, platform::TableViewCell *> before;
    for (const IndexPath &path : table.indexPathsForVisibleRows())
        before.insert(path, table.cellForRowAtIndexPath(path));
    ASSERT_GT(before.size(), 10);
    // Checked after each redraw, because cells that swap rows on one reload could swap back on the
    // next and look unchanged at the end.
    for (int redraw = 0; redraw < 3; ++redraw) {
        table.reloadData();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(table.cellForRowAtIndexPath(it.key()), it.value()) << it.key().row;
    }
}

TEST(TableViewReuse, SectionsPlaceHeadersAndTapsSelectRows)
{
    Rows rows;
    rows.counts = {3, 2};
    rows.sectionHeader = 30;
    platform::TableView table(QRectF(0, 0, 320, 400));
    table.registerClass<platform::TableViewCell>(QStringLiteral("row"));
    table.registerHeaderFooterClass<platform::TableViewHeaderFooterView>(QStringLiteral("head"));
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.reloadData();
    // The sum is 280, less than the 400 of the frame, so both sections are in view without
    // scrolling.
    EXPECT_EQ(table.contentSize().height(), 30 + 3 * 44 + 30 + 2 * 44);
    EXPECT_EQ(table.rectForRowAtIndexPath({1, 0}), QRectF(0, 30 + 132 + 30, 320, 44));
    ASSERT_NE(table.headerViewForSection(1), nullptr);
    EXPECT_EQ(table.headerViewForSection(1)->frame(), QRectF(0, 162, 320, 30));
    // Section 1 has its header from 162 to 192 and its first row from 192 to 236: 200 falls in the
    // row, while 170 falls in the header and yields no path.
    EXPECT_EQ(table.indexPathForRowAtPoint(QPointF(10, 200)), (IndexPath{1, 0}));
    EXPECT_FALSE(table.indexPathForRowAtPoint(QPointF(10, 170)));

    rows.counts = {1};
    table.reloadData();
    EXPECT_EQ(table.numberOfSections(), 1);
    EXPECT_EQ(table.visibleCells().size(), 1);
    // The first load put 3 + 2 = 5 cells on screen. Shrinking to one row leaves the other four
    // alive for reuse instead of destroying them.
    EXPECT_EQ(table.liveCellCount(), 5);
}

TEST(TableViewReuse, ADragPastTheEndSettlesBackWhileDecelerating)
{
    // Time moves only through advance(), so the settling below needs no real waiting. The clock is
    // not passed to the scroll view, yet it drives it.
    platform::ManualClock clock;
    platform::ScrollView scroll(QRectF(0, 0, 320, 480));
    scroll.setContentSize(QSizeF(320, 1000));
    QList<bool> decelerating;
    // Notes the deceleration flag as it stands at each offset change.
    QObject::connect(&scroll, &platform::ScrollView::contentOffsetChanged, &scroll,
                     [&] { decelerating << scroll.isDecelerating(); });
    scroll.beginDragging();
    // The furthest offset is 1000 - 480 = 520, so 600 is beyond the end.
    scroll.dragTo(QPointF(0, 600));
    EXPECT_TRUE(scroll.isDragging());
    scroll.endDragging();
    EXPECT_FALSE(scroll.isDragging());
    EXPECT_TRUE(scroll.isDecelerating());
    clock.advance(1s);
    EXPECT_FALSE(scroll.isDecelerating());
    EXPECT_EQ(scroll.contentOffset(), QPointF(0, 520));
    // The final offset change has to be announced before the flag drops; a listener would
    // otherwise see the last move as no longer decelerating. Read before the next drag, which may
    // add entries.
    EXPECT_TRUE(decelerating.last());

    // Released inside the range without speed: no deceleration at all.
    scroll.beginDragging();
    scroll.dragTo(QPointF(0, 300));
    scroll.endDragging();
    EXPECT_FALSE(scroll.isDecelerating());
}

TEST(CollectionViewReuse, FlowLayoutShowsOnlyTheVisibleItems)
{
    struct Grid : platform::CollectionViewDataSource {
        int numberOfItemsInSection(platform::CollectionView *, int) override { return 5000; }
        platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *view, const IndexPath &path) override
        {
            return view->dequeueReusableCell(QStringLiteral("item"), path);
        }
    } grid;
    auto layout = std::make_unique<platform::CollectionViewFlowLayout>();
    layout->setItemSize(QSizeF(100, 100));
    layout->setSectionInset({10, 10, 10, 10});
    platform::CollectionView view(QRectF(0, 0, 320, 480), std::move(layout));
    view.registerClass<platform::CollectionViewCell>(QStringLiteral("item"));
    view.setDataSource(&grid);
    view.reloadData();
    // Two items of 100 with 10 between fit 320 less the insets, spread to its insets; rows
    // are 110 apart.
    EXPECT_EQ(view.cellForItemAtIndexPath({0, 1})->frame(), QRectF(210, 10, 100, 100));
    // 5000 items in pairs make 2500 rows. The last row has no gap below it, hence the -10, and the
    // final 10 is the bottom inset: 275010.
    EXPECT_EQ(view.contentSize().height(), 10 + 2500 * 110 - 10 + 10);
    const int shown = int(view.visibleCells().size());
    // A window of 480 can touch at most six rows of 100 set 110 apart, two items in each.
    EXPECT_LE(shown, 2 * 6);
    for (qreal y = 0; y < view.maximumContentOffset().y(); y += 53)
        view.setContentOffset(QPointF(0, y));
    // One row of two items beyond the six is allowed for while scrolling; steps of 53 are under
    // the row distance, so every row comes into view.
    EXPECT_LE(view.createdCellCount(), 2 * 7);
    EXPECT_LE(view.liveCellCount(), 2 * 7);
}

TEST(CollectionViewReuse, ADelegateMayGiveEachSectionItsOwnInsets)
{
    struct Grid : platform::CollectionViewDataSource, platform::CollectionViewDelegateFlowLayout {
        int numberOfSectionsInCollectionView(platform::CollectionView *) override { return 2; }
        int numberOfItemsInSection(platform::CollectionView *, int) override { return 3; }
        platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *view, const IndexPath &path) override
        {
            return view->dequeueReusableCell(QStringLiteral("item"), path);
        }
        QSizeF sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *, const IndexPath &) override
        {
            return QSizeF(100, 50);
        }
        platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *, platform::CollectionViewLayout *,
                                                    int section) override
        {
            // Zero insets from the delegate must count as an answer, not as a missing one that
            // falls back to the layout.
            return section == 0 ? platform::EdgeInsets() : platform::EdgeInsets{10, 10, 10, 10};
        }
    } grid;
    auto layout = std::make_unique<platform::CollectionViewFlowLayout>();
    // Differs from both of the delegate's answers, so using it by mistake would move the items:
    // 320 less 60 leaves room for only two in a row.
    layout->setSectionInset({30, 30, 30, 30});
    platform::CollectionView view(QRectF(0, 0, 320, 480), std::move(layout));
    view.registerClass<platform::CollectionViewCell>(QStringLiteral("item"));
    view.setDataSource(&grid);
    view.setDelegate(&grid);
    view.reloadData();
    // Section 0 without insets fits three items of 100 with 10 between in 320; section 1
    // starts 10 below it and 10 in from the left, and its third item takes a new row.
    EXPECT_EQ(view.cellForItemAtIndexPath({0, 2})->frame(), QRectF(220, 0, 100, 50));
    EXPECT_EQ(view.cellForItemAtIndexPath({1, 0})->frame(), QRectF(10, 60, 100, 50));
    // Insets leave 300 here, too little for the 320 that three items need. The new row starts at
    // 60 + 50 + 10 = 120.
    EXPECT_EQ(view.cellForItemAtIndexPath({1, 2})->frame(), QRectF(10, 120, 100, 50));
}
