// How a row looks as it is tapped and reloaded, where its separators run (a grouped
// section's edges among them), and the size a grid's cell has when it is filled.

#include "platform/CollectionView.h"
#include "platform/MainClock.h"
#include "platform/TableView.h"

#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono_literals;
using platform::IndexPath;
using RowStyle = platform::TableViewCell::SelectionStyle;

namespace {

// A table a test can tap as a finger would.
class TappedTable : public platform::TableView {
public:
    using TableView::TableView;
    // Takes the way of a tap and not that of selectRowAtIndexPath(), so the delegate hears about
    // it and can deselect the row in response.
    void tapRow(const IndexPath &path) { tapAt(rectForRowAtIndexPath(path).center()); }
};

// Serves as data source and delegate in one. Tests change style and onTap between steps: the style
// reaches the cells when they are filled, so it needs a reloadData(), while onTap is read at the
// tap itself.
class LookRows : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    RowStyle style = RowStyle::Default;
    // What the screen does with a tap once the table has selected the row.
    enum class OnTap { Keep, Deselect, DeselectAnimated } onTap = OnTap::Keep;
    QList<IndexPath> tapped;

    int numberOfRowsInSection(platform::TableView *, int) override { return 4; }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const IndexPath &path) override
    {
        platform::TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("row"), path);
        // Set on each fill, because a reused cell may still carry the style of an earlier case.
        cell->setSelectionStyle(style);
        return cell;
    }
    void didSelectRowAtIndexPath(platform::TableView *table, const IndexPath &path) override
    {
        tapped << path;
        // Deselects from within the table's own selection callback, so the table has to cope with
        // losing the selection before the tap is finished.
        if (onTap != OnTap::Keep)
            table->deselectRowAtIndexPath(path, onTap == OnTap::DeselectAnimated);
    }
};

// How much of the platform's grey the row's content shows, 0 to 1.
qreal greyShown(platform::TableViewCell *cell)
{
    // Reads the opacity alone and not the colour: no brush counts as 0, and any opaque background
    // counts as 1. It fits rows that have no background of their own.
    const QBrush brush = cell->contentView()->backgroundColor();
    return brush.style() == Qt::NoBrush ? 0 : brush.color().alphaF();
}

// SetUp() connects the table but does not load it, so each test can choose its style and its
// reaction to a tap before calling reloadData(). The clock is declared first and thus outlives the
// table whose fades it drives.
struct TableRowLook : ::testing::Test {
    platform::ManualClock clock;
    LookRows rows;
    TappedTable table{QRectF(0, 0, 320, 400)};

    void SetUp() override
    {
        table.registerClass<platform::TableViewCell>(QStringLiteral("row"));
        table.setDataSource(&rows);
        table.setDelegate(&rows);
    }
    platform::TableViewCell *cell(int row) { return table.cellForRowAtIndexPath({0, row}); }
};

} // namespace

TEST_F(TableRowLook, ATappedRowShowsGreyOnlyInTheDefaultStyleAndAReloadDropsTheSelection)
{
    // Both styles go through the same tap and end up selected. They differ in the look: the None
    // style leaves the content without grey.
    const struct {
        const char *name;
        RowStyle style;
        qreal grey;
    } cases[] = {{"default", RowStyle::Default, 1}, {"none", RowStyle::None, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rows.style = c.style;
        table.reloadData();
        table.tapRow({0, 2});
        EXPECT_EQ(rows.tapped.last(), (IndexPath{0, 2}));
        EXPECT_EQ(table.indexPathForSelectedRow(), (IndexPath{0, 2}));
        EXPECT_TRUE(cell(2)->isSelected());
        EXPECT_EQ(greyShown(cell(2)), c.grey);
        EXPECT_EQ(greyShown(cell(1)), 0);

        // A reload forgets the selection, on the cell that shows the row again too.
        table.reloadData();
        EXPECT_FALSE(table.indexPathForSelectedRow());
        // All visible cells are checked, since a reload is free to show row 2 in another cell and
        // leave the grey one to a different row.
        for (platform::TableViewCell *each : table.visibleCells()) {
            EXPECT_FALSE(each->isSelected());
            EXPECT_EQ(greyShown(each), 0);
        }
    }
}

TEST_F(TableRowLook, AScreenThatDeselectsOnTapLeavesAGreyFlashAtMost)
{
    // The last column is the grey directly after the tap, before the clock moves: gone at once
    // without animation, still full when it is to fade.
    const struct {
        const char *name;
        LookRows::OnTap onTap;
        qreal greyRightAfter;
    } cases[] = {
        {"deselected at once", LookRows::OnTap::Deselect, 0},
        {"deselected animated: a grey that fades", LookRows::OnTap::DeselectAnimated, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rows.onTap = c.onTap;
        table.reloadData();
        table.tapRow({0, 1});
        // The selection ends within the tap even when the grey is still fading: the state does not
        // wait for the look.
        EXPECT_FALSE(table.indexPathForSelectedRow());
        EXPECT_FALSE(cell(1)->isSelected());
        EXPECT_EQ(greyShown(cell(1)), c.greyRightAfter);
        // Two stops on the way: by 150 ms the grey must have started to go, and by 450 ms in all
        // it must be gone.
        clock.advance(150ms);
        EXPECT_LT(greyShown(cell(1)), 1);
        clock.advance(300ms);
        EXPECT_EQ(greyShown(cell(1)), 0);
    }

    // Selected again while fading, the row is grey and stays so.
    rows.onTap = LookRows::OnTap::DeselectAnimated;
    table.tapRow({0, 1});
    clock.advance(100ms);
    // Comes 100 ms into the fade. The 500 ms that follow are longer than a fade takes, so one
    // still running would have cleared the grey of the row selected anew.
    table.selectRowAtIndexPath({0, 1});
    clock.advance(500ms);
    EXPECT_EQ(greyShown(cell(1)), 1);
}

TEST_F(TableRowLook, ARowsOwnContentBackgroundOutlivesTheSelection)
{
    // Covers both reactions that remove grey and the None style, which shows none. The case kept
    // selected has to show the row's own colour even while the selection lasts.
    const struct {
        const char *name;
        RowStyle style;
        LookRows::OnTap onTap;
    } cases[] = {
        {"default, deselected animated", RowStyle::Default, LookRows::OnTap::DeselectAnimated},
        {"default, deselected at once", RowStyle::Default, LookRows::OnTap::Deselect},
        {"none, kept selected", RowStyle::None, LookRows::OnTap::Keep},
        {"none, deselected animated", RowStyle::None, LookRows::OnTap::DeselectAnimated},
    };
    const QColor own(255, 250, 240);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rows.style = c.style;
        rows.onTap = c.onTap;
        table.reloadData();
        // Set after the reload, on the cell that will be tapped, so the selection finds a
        // background already there and has to give it back.
        cell(1)->contentView()->setBackgroundColor(own);
        table.tapRow({0, 1});
        // As long as a whole fade takes in the test above, so the colour is read once nothing
        // moves any more.
        clock.advance(450ms);
        EXPECT_EQ(cell(1)->contentView()->backgroundColor().color(), own);
    }
}

TEST_F(TableRowLook, TheSeparatorRunsWithinTheInsetsAndGoesWithTheNoneStyle)
{
    using Separator = platform::TableView::SeparatorStyle;
    // An empty optional means the value is not set at all, while QMarginsF() sets it to zero, and
    // the two give different lines. Zero layout margins move the start from 15 to 0; a zero table
    // inset also gives 0, even over a margin of 30. An inset of 15 on the right ends the line at
    // 320 - 15 = 305.
    const struct {
        const char *name;
        std::optional<QMarginsF> tableInset;
        std::optional<QMarginsF> cellInset;
        std::optional<QMarginsF> layoutMargins;
        Separator style;
        qreal left; // of the 320 points of the row, where the line starts and ends
        qreal right;
    } cases[] = {
        {"platform default", {}, {}, {}, Separator::SingleLine, 15, 320},
        {"follows the cell's left margin when no inset is set", {}, {}, QMarginsF(), Separator::SingleLine, 0, 320},
        {"table inset on the left", QMarginsF(45, 0, 0, 0), {}, {}, Separator::SingleLine, 45, 320},
        {"table inset on both sides", QMarginsF(15, 0, 15, 0), {}, {}, Separator::SingleLine, 15, 305},
        {"table inset zero over a margin", QMarginsF(), {}, QMarginsF(30, 0, 0, 0), Separator::SingleLine, 0, 320},
        {"the cell's own inset wins", QMarginsF(), QMarginsF(10, 0, 0, 0), {}, Separator::SingleLine, 10, 320},
        {"no separators", {}, {}, {}, Separator::None, 15, 320},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A table of its own for each case, since an inset set for one case would otherwise still
        // hold in the next.
        TappedTable own(QRectF(0, 0, 320, 400));
        own.registerClass<platform::TableViewCell>(QStringLiteral("row"));
        if (c.tableInset)
            own.setSeparatorInset(*c.tableInset);
        own.setSeparatorStyle(c.style);
        own.setDataSource(&rows);
        own.reloadData();
        platform::TableViewCell *first = own.cellForRowAtIndexPath({0, 0});
        ASSERT_NE(first, nullptr);
        // The cell's own values can be set only once the reload has made the cell, and the line
        // has to follow them without another reload.
        if (c.layoutMargins)
            first->setLayoutMargins(*c.layoutMargins);
        if (c.cellInset)
            first->setSeparatorInset(*c.cellInset);
        const platform::View *line = first->separatorView();
        EXPECT_EQ(line->isHidden(), c.style == Separator::None);
        // The position is checked in the None case too: there the line is hidden but still laid
        // out from 15 to 320.
        EXPECT_EQ(line->frame().left(), c.left);
        EXPECT_EQ(line->frame().right(), c.right);
        EXPECT_EQ(line->frame().bottom(), first->frame().height());
        // The line may be up to one point thick; the extra hundredth absorbs rounding.
        EXPECT_LT(line->frame().height(), 1.01);
    }
}

TEST_F(TableRowLook, ASelectedRowAndTheRowAboveItDrawNoSeparatorUntilItIsDeselected)
{
    table.reloadData();
    // One flag for each of the four rows from the top, true where the line at the row's foot is
    // visible.
    const auto linesShown = [&] {
        QList<bool> shown;
        for (int row = 0; row < 4; ++row)
            shown << !cell(row)->separatorView()->isHidden();
        return shown;
    };
    table.tapRow({0, 2});
    // Row 2 loses its own line and also that of row 1, which would touch the grey from above.
    EXPECT_EQ(linesShown(), (QList<bool>{true, false, false, true}));
    // Selecting row 0 takes the selection away from row 2, so the lines of rows 1 and 2 return.
    // There is no row above row 0, which leaves a single line hidden.
    table.selectRowAtIndexPath({0, 0});
    EXPECT_EQ(linesShown(), (QList<bool>{false, true, true, true}));
    table.deselectRowAtIndexPath({0, 0}, false);
    EXPECT_EQ(linesShown(), (QList<bool>{true, true, true, true}));
}

TEST(TableLastRowLine, APlainTablesLastRowAboveAFooterDrawsNoSeparator)
{
    // Two sections of three rows; the first has a footer.
    struct Sections : platform::TableViewDataSource, platform::TableViewDelegate {
        qreal firstFooter = 10;
        int numberOfSectionsInTableView(platform::TableView *) override { return 2; }
        int numberOfRowsInSection(platform::TableView *, int) override { return 3; }
        platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const IndexPath &path) override
        {
            return table->dequeueReusableCell(QStringLiteral("row"), path);
        }
        // A height of 0 stands for no footer: with it the first section's last row keeps its line,
        // like that of the second section.
        qreal heightForFooterInSection(platform::TableView *, int section) override
        {
            return section == 0 ? firstFooter : 0;
        }
    };
    // Only the plain table with a footer below drops the line. Taking away the footer or changing
    // to the grouped style brings it back, so both conditions are needed.
    const struct {
        const char *name;
        platform::TableView::Style style;
        qreal firstFooter;
        bool firstSectionEndsWithALine;
    } cases[] = {
        {"plain, a footer follows", platform::TableView::Style::Plain, 10, false},
        {"plain, no footer", platform::TableView::Style::Plain, 0, true},
        {"grouped, a footer follows", platform::TableView::Style::Grouped, 10, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the table, so it is still there when the table that points to it is
        // destroyed.
        Sections sections;
        sections.firstFooter = c.firstFooter;
        platform::TableView table(QRectF(0, 0, 320, 400), c.style);
        table.registerClass<platform::TableViewCell>(QStringLiteral("row"));
        table.setDataSource(&sections);
        table.setDelegate(&sections);
        table.reloadData();
        const auto lineShown = [&](const IndexPath &path) {
            platform::TableViewCell *cell = table.cellForRowAtIndexPath(path);
            return cell && !cell->separatorView()->isHidden();
        };
        // A row inside the section keeps its line in every case, which shows that the rule
        // concerns the last row alone.
        EXPECT_TRUE(lineShown({0, 1}));
        EXPECT_EQ(lineShown({0, 2}), c.firstSectionEndsWithALine);
        // The last section has no footer: its last row keeps its line.
        EXPECT_TRUE(lineShown({1, 2}));
        // A style set later keeps the rule.
        table.setSeparatorStyle(platform::TableView::SeparatorStyle::SingleLine);
        EXPECT_EQ(lineShown({0, 2}), c.firstSectionEndsWithALine);
    }
}

TEST(TableSectionEdges, AGroupedSectionIsEdgedAcrossTheWholeWidthAboveAndBelow)
{
    // A section of three rows and one of a single row, each under a header, lines inset 45
    // from the left and 10 from the right.
    struct Sections : platform::TableViewDataSource {
        int numberOfSectionsInTableView(platform::TableView *) override { return 2; }
        // The second section's one row is first and last at once, so it needs both of its edges.
        int numberOfRowsInSection(platform::TableView *, int section) override { return section == 0 ? 3 : 1; }
        platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const IndexPath &path) override
        {
            return table->dequeueReusableCell(QStringLiteral("row"), path);
        }
    } sections;
    using Style = platform::TableView::Style;
    using Lines = platform::TableView::SeparatorStyle;
    // With 45 off the left and 10 off the right, an inset line runs from 45 to 310 and is 265
    // wide.
    constexpr qreal width = 320;
    constexpr qreal inset = 45;
    // Where a line runs: none, from the inset, or across the whole width.
    enum class Line { None, Inset, Across };
    // Each case names one row, what is selected, and the lines expected at that row's top and
    // foot. In a grouped table the first row has a top line and the last a foot line across the
    // full width, with inset lines between. In a plain table no row has a top line and each foot
    // line is inset.
    const struct {
        const char *name;
        Style style;
        Lines lines;
        IndexPath row;
        std::optional<IndexPath> selected;
        Line top;
        Line foot;
        // Stands last and has a default, so a case can leave it out. The two that give 0 put
        // nothing above their section: the second section then drops its top line, since the foot
        // line above already marks the edge, while the first section keeps its own.
        qreal header = 10;
    } cases[] = {
        {"grouped, first row", Style::Grouped, Lines::SingleLine, {0, 0}, {}, Line::Across, Line::Inset},
        {"grouped, middle row", Style::Grouped, Lines::SingleLine, {0, 1}, {}, Line::None, Line::Inset},
        {"grouped, last row", Style::Grouped, Lines::SingleLine, {0, 2}, {}, Line::None, Line::Across},
        {"grouped, one-row section", Style::Grouped, Lines::SingleLine, {1, 0}, {}, Line::Across, Line::Across},
        {"grouped, selected first row", Style::Grouped, Lines::SingleLine, {0, 0}, IndexPath{0, 0}, Line::None, Line::None},
        {"grouped, first row above the selected", Style::Grouped, Lines::SingleLine, {0, 0}, IndexPath{0, 1}, Line::Across, Line::None},
        {"grouped, selected one-row section", Style::Grouped, Lines::SingleLine, {1, 0}, IndexPath{1, 0}, Line::None, Line::None},
        {"grouped, no separators", Style::Grouped, Lines::None, {1, 0}, {}, Line::None, Line::None},
        // Nothing between the sections: the foot line above is the one edge where they meet.
        {"grouped, right under the section above", Style::Grouped, Lines::SingleLine, {1, 0}, {}, Line::None, Line::Across, 0},
        {"grouped, first section without a header", Style::Grouped, Lines::SingleLine, {0, 0}, {}, Line::Across, Line::Inset, 0},
        {"plain, first row", Style::Plain, Lines::SingleLine, {0, 0}, {}, Line::None, Line::Inset},
        {"plain, last row", Style::Plain, Lines::SingleLine, {0, 2}, {}, Line::None, Line::Inset},
        {"plain, one-row section", Style::Plain, Lines::SingleLine, {1, 0}, {}, Line::None, Line::Inset},
    };
    // Sorts a line into one of the three kinds. Any visible line short of the full width counts as
    // inset here; its exact frame is checked further down.
    const auto lineOf = [](platform::View *line) {
        if (line->isHidden())
            return Line::None;
        return line->frame().left() == 0 && line->frame().width() == width ? Line::Across : Line::Inset;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platform::TableView table(QRectF(0, 0, width, 400), c.style);
        table.registerClass<platform::TableViewCell>(QStringLiteral("row"));
        table.setSeparatorInset(QMarginsF(inset, 0, 10, 0));
        table.setSectionHeaderHeight(c.header);
        table.setDataSource(&sections);
        table.reloadData();
        // Set after the rows are in, as a screen may: the rows take it at once.
        table.setSeparatorStyle(c.lines);
        // Done after the separator style is set, so the selection's hiding of lines is the last
        // word before they are read.
        if (c.selected)
            table.selectRowAtIndexPath(*c.selected);
        platform::TableViewCell *cell = table.cellForRowAtIndexPath(c.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(lineOf(cell->topSeparatorView()), c.top);
        EXPECT_EQ(lineOf(cell->separatorView()), c.foot);
        // The top edge lies on the row's first pixel row, the foot on its last.
        const qreal hairline = cell->separatorView()->frame().height();
        // The thickness is taken from the foot line and then required of the top line as well, so
        // no fixed number is assumed. These frames are checked in every case, also for lines that
        // are hidden.
        EXPECT_EQ(cell->topSeparatorView()->frame().top(), 0);
        EXPECT_EQ(cell->separatorView()->frame().bottom(), cell->bounds().bottom());
        EXPECT_EQ(cell->topSeparatorView()->frame().height(), hairline);
        if (c.foot == Line::Inset) {
            EXPECT_EQ(cell->separatorView()->frame(), QRectF(inset, cell->height() - hairline, width - inset - 10, hairline));
        }
        if (c.selected) {
            // Deselected, the row's lines come back.
            table.deselectRowAtIndexPath(*c.selected, false);
            // The foot line is asked about because it returns in each of the selected cases, while
            // the top line depends on where the row stands.
            EXPECT_NE(lineOf(cell->separatorView()), Line::None);
        }
    }
}

// Checks that a cell already has its item's frame when the data source gets it, so that code
// filling it can lay out its content by that size.
TEST(CollectionCellSize, ACellHasItsItemsSizeWhenItIsFilled)
{
    struct Grid : platform::CollectionViewDataSource {
        // The frames as they were during the fill. Looking at the cells afterwards would not tell
        // whether the size came before or after it.
        QList<QRectF> filledAt;
        int numberOfItemsInSection(platform::CollectionView *, int) override { return 4; }
        platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *view, const IndexPath &path) override
        {
            platform::CollectionViewCell *cell = view->dequeueReusableCell(QStringLiteral("item"), path);
            filledAt << cell->frame();
            return cell;
        }
    } grid;
    auto layout = std::make_unique<platform::CollectionViewFlowLayout>();
    // Four items of 81 with three gaps of 10 take 354 of the 375 points, so they fit side by side
    // and all are on screen to be filled.
    layout->setItemSize(QSizeF(81, 132));
    layout->setMinimumInteritemSpacing(10);
    platform::CollectionView view(QRectF(0, 0, 375, 600), std::move(layout));
    view.registerClass<platform::CollectionViewCell>(QStringLiteral("item"));
    view.setDataSource(&grid);
    view.reloadData();
    // One entry for each item: none was left out and none was filled twice, so the index in the
    // list is the item's number.
    ASSERT_EQ(grid.filledAt.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(grid.filledAt.at(i), view.cellForItemAtIndexPath({0, i})->frame()) << "item " << i;
    // Pins the size itself, since the comparison above would also hold if a frame were wrong both
    // times.
    EXPECT_EQ(grid.filledAt.first().size(), QSizeF(81, 132));
}
