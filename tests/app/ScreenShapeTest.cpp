/*
 * Builds small widget trees whose faults are known beforehand and compares what the ScreenShape
 * checks report with what each case expects. A test lays out views under a root View on the stack,
 * shows that root and only then calls a check, because the checks judge what is visible and drawn.
 * The case tables set faulty layouts beside near misses that must stay unreported, so a check that
 * reports too much fails just like one that overlooks a fault. Child views are made with new and
 * handed a parent, which frees them when the root goes out of scope.
 */
#include "ScreenShape.h"

#include "foundation/values/AppFont.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "library/tablet/CircularScrollView.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QPainter>

#include <optional>

namespace {

// The flags separate a label's own box from what really clips it. Text of 24 pixels in a box 10
// high is expected as cut only when the label masks to its bounds (badge) or a holder of the same
// height clips it (held); with neither, the glyphs just stand out of the box and remain whole.
struct LabelCase {
    const char *name;
    // Given in the root's coordinates even for a held label; the test then splits it between
    // holder and label.
    QRectF frame;
    int pixelSize;
    bool badge; // its own background colour, clipped to rounded corners
    bool held;  // inside a holder as high as the label
    bool cut;
};

class ScreenShapeLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ScreenShapeLabels, ALabelIsCutOnlyWhereItsTextIs)
{
    const LabelCase c = GetParam();
    platform::View root(QRectF(0, 0, 200, 100));
    platform::View *holder = &root;
    QRectF frame = c.frame;
    // The holder takes over the label's top and height and the label moves to 0 inside it, so the
    // label keeps its place in the window. A frame at y 30 and 10 high becomes a holder at y 30
    // with the label at y 0, and glyphs taller than 10 now meet the holder's edges.
    if (c.held) {
        holder = new platform::View(QRectF(0, frame.top(), 200, frame.height()), &root);
        frame.moveTop(0);
    }
    auto *label = new platform::Label(frame, holder);
    label->setText(QStringLiteral("VIP1 等级"));
    QFont font = label->font();
    font.setPixelSize(c.pixelSize);
    label->setFont(font);
    label->setTextAlignment(Qt::AlignCenter);
    if (c.badge) {
        label->setTextColor(Qt::white);
        label->setBackgroundColor(QColor(240, 130, 40));
        // Half the height makes the ends full half circles: a badge 16 high gets a radius of 8.
        // The corners cut the background there, but not the centred 12 pixel text, which is why
        // that case expects no report.
        label->layer()->setCornerRadius(c.frame.height() / 2);
        // This is what turns a box that is too low into a cut; without it the 24 pixel glyphs of
        // the badge case would stand out of their box as in the case before it.
        label->layer()->setMasksToBounds(true);
    }
    root.show();
    // The check returns descriptions rather than a flag, so a non-empty list stands for "cut"; the
    // same list is printed when the expectation fails.
    EXPECT_EQ(!screenshape::cutLabels(&root).isEmpty(), c.cut)
        << screenshape::cutLabels(&root).join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Labels, ScreenShapeLabels,
    ::testing::Values(LabelCase{"TextThatFits", QRectF(10, 10, 150, 30), 12, false, false, false},
                      LabelCase{"ABadgeWhoseRoundedEdgesCutOnlyItsBackground", QRectF(10, 10, 80, 16), 12, true, false, false},
                      LabelCase{"GlyphsStandingOutOfTheirOwnBox", QRectF(10, 30, 150, 10), 24, false, false, false},
                      LabelCase{"GlyphsCutByABadgesBox", QRectF(10, 10, 150, 10), 24, true, false, true},
                      LabelCase{"GlyphsStandingOutOfTheirBoxCutByAHolder", QRectF(10, 30, 150, 10), 24, false, true, true}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

enum class Hairline { InARow, UnderAnOpaqueSibling, PastItsCellsEdge };

struct HairlineCase {
    const char *name;
    Hairline placed;
    bool lost;
};

class ScreenShapeHairlines : public ::testing::TestWithParam<HairlineCase> {};

// Each case lays out the same row with its separator, and two of them add one fault. The plain row
// has to come out with no report, so a report in the other two can only stem from what was added.
TEST_P(ScreenShapeHairlines, AHairlineIsLostOnlyWhereNoPixelOfItShows)
{
    const HairlineCase c = GetParam();
    platform::View root(QRectF(0, 0, 200, 100));
    root.setBackgroundColor(Qt::white);
    // A row whose separator lies on its bottom half point.
    auto *row = new platform::View(QRectF(0, 10.5, 200, 40), &root);
    row->setBackgroundColor(Qt::white);
    // In the root's coordinates this line runs from 10.5 + 39.5 = 50 to 50.5, the last half point
    // of the row. It is thinner than a point, which is what makes it a hairline to the check.
    auto *separator = new platform::View(QRectF(20, 39.5, 180, 0.5), row);
    separator->setBackgroundColor(QColor(210, 210, 210));
    // Added after the separator and therefore stacked above it. It covers the row from 30 to 40,
    // which takes in the separator's 39.5 to 40, and its opaque white leaves none of the grey to
    // be seen.
    if (c.placed == Hairline::UnderAnOpaqueSibling)
        (new platform::View(QRectF(0, 30, 200, 10), row))->setBackgroundColor(Qt::white);
    if (c.placed == Hairline::PastItsCellsEdge) {
        // A plain widget for a cell: a divider placed past its width is cut away.
        auto *cell = new QWidget(&root);
        // The cell is 93 wide and the divider starts at 93.2, so the whole divider lies outside
        // its parent, and a QWidget clips its children to its own rectangle.
        cell->setGeometry(0, 60, 93, 40);
        (new platform::View(QRectF(93.2, 5, 0.5, 30), cell))->setBackgroundColor(Qt::black);
    }
    root.show();
    const QStringList lost = screenshape::lostHairlines(&root);
    EXPECT_EQ(!lost.isEmpty(), c.lost) << lost.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Hairlines, ScreenShapeHairlines,
                         ::testing::Values(HairlineCase{"ASeparatorOnAHalfPoint", Hairline::InARow, false},
                                           HairlineCase{"ASeparatorUnderAnOpaqueView", Hairline::UnderAnOpaqueSibling, true},
                                           HairlineCase{"ADividerPastItsCellsEdge", Hairline::PastItsCellsEdge, true}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

// LastSeparatorOnABandsTop needs a real table; the other meetings are laid out by hand in two
// rows, one from y 10 to 50 and the next from 50 to 90. A line at 39 in the first row thus touches
// a line at 0 in the second.
enum class Meeting {
    FootOnNextRowsTop,
    LastSeparatorOnABandsTop,
    SeparatorOverTheRowsOwnLine,
    APixelApart,
    UnderAnOpaqueView,
    EndToEnd,
    BesideAPaintedLine,
    AtABandsEdge,
};

struct MeetingCase {
    const char *name;
    Meeting meeting;
    bool doubled;
};

// Shared by the line views and by the band that paints its own line. The check recognises a line
// drawn by other means by its colour beside the hairline view, so the two have to match exactly.
const QColor kLineGrey(200, 199, 204);

platform::View *lineIn(platform::View *holder, const QRectF &frame)
{
    auto *line = new platform::View(frame, holder);
    line->setBackgroundColor(kLineGrey);
    return line;
}

// A band that paints a line of the separators' grey along its top edge.
class PaintedEdgeBand : public platform::View {
public:
    using platform::View::View;

protected:
    // Draws the line as part of the band's content, so there is no second hairline view to compare
    // frames with and only the drawn picture can give the line away.
    void drawContent(QPainter &painter) override { painter.fillRect(QRectF(0, 0, bounds().width(), 1), kLineGrey); }
};

// Two rows of a plain table.
class TwoRows : public platform::TableViewDataSource {
public:
    int numberOfRowsInSection(platform::TableView *, int) override { return 2; }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *, const platform::IndexPath &) override
    {
        // Makes a new cell for each request instead of dequeuing one, so the table of this test
        // needs no cell class registered.
        return new platform::TableViewCell;
    }
};

class ScreenShapeDoubledLines : public ::testing::TestWithParam<MeetingCase> {};

// A list's row line that a scroll brings right under a fixed line outside the list meets it
// only for that moment; at the list's top the same meeting is the layout's.
TEST(ScreenShapeDoubledLines, ARowLineMeetingAFixedLineOnlyWhileScrolledIsNotDoubled)
{
    for (const qreal offset : {0.0, 10.0}) {
        SCOPED_TRACE(offset);
        platform::View root(QRectF(0, 0, 320, 200));
        root.setBackgroundColor(Qt::white);
        // This line fills y 49 to 50 and the list begins at 50, so anything drawn at the list's
        // top edge touches it.
        lineIn(&root, QRectF(0, 49, 320, 1));
        auto *list = new platform::ScrollView(QRectF(0, 50, 320, 150), &root);
        list->setContentSize(QSizeF(320, 600));
        // A row's line right under the fixed one: at the list's top, or scrolled there.
        lineIn(list->contentContainer(), QRectF(0, offset > 0 ? 10 : 0, 320, 1));
        // Both passes put the row's line at window y 50: content y 0 with offset 0, and content y
        // 10 with offset 10. The drawn pictures meet in the same way, yet only the first pass
        // expects a report, so the check has to take the scroll offset into account and not just
        // the pixels.
        list->setContentOffset(QPointF(0, offset));
        root.show();
        EXPECT_EQ(screenshape::doubledHairlines(&root).isEmpty(), offset > 0);
    }
}

TEST_P(ScreenShapeDoubledLines, TwoLinesAreDoubledOnlyWhereBothShowWithinAPixel)
{
    const MeetingCase c = GetParam();
    platform::View root(QRectF(0, 0, 320, 200));
    root.setBackgroundColor(Qt::white);
    TwoRows rows;
    // The band is the table's footer and carries a line at its own top, so it follows directly
    // after the last row. The other line of the pair is the separator the table itself supplies;
    // the test adds none.
    if (c.meeting == Meeting::LastSeparatorOnABandsTop) {
        // The table's grey band under its rows, with a line along its top.
        auto *table = new platform::TableView(QRectF(0, 0, 320, 200), platform::TableView::Style::Plain, &root);
        auto *band = new platform::View(QRectF(0, 0, 320, 20));
        band->setBackgroundColor(QColor(240, 240, 240));
        lineIn(band, QRectF(0, 0, 320, 1));
        table->setTableFooterView(band);
        table->setDataSource(&rows);
        table->reloadData();
    } else {
        auto *first = new platform::View(QRectF(0, 10, 320, 40), &root);
        auto *second = new platform::View(QRectF(0, 50, 320, 40), &root);
        first->setBackgroundColor(Qt::white);
        second->setBackgroundColor(Qt::white);
        switch (c.meeting) {
        case Meeting::FootOnNextRowsTop:
            // The lines fill window y 49 to 50 and 50 to 51 and touch without overlapping. The
            // first starts 15 in from the left, so the doubled line also steps to single width
            // there.
            lineIn(first, QRectF(15, 39, 305, 1));
            lineIn(second, QRectF(0, 0, 320, 1));
            break;
        case Meeting::SeparatorOverTheRowsOwnLine:
            // Both lines belong to one row, at window y 48 to 49 and 49 to 50, so the check may
            // not limit itself to lines of different holders.
            lineIn(first, QRectF(0, 38, 320, 1));
            lineIn(first, QRectF(15, 39, 305, 1));
            break;
        case Meeting::APixelApart:
            // Window y 48 to 49 and 50 to 51: a full point of white stays between them, the
            // nearest spacing in these cases that still reads as two lines.
            lineIn(first, QRectF(0, 38, 320, 1));
            lineIn(second, QRectF(0, 0, 320, 1));
            break;
        case Meeting::UnderAnOpaqueView:
            // The same two lines as in FootOnNextRowsTop, but the white view added after the first
            // line covers y 30 to 40 of the row and hides it. Frames alone would call this
            // doubled; only one line shows.
            lineIn(first, QRectF(15, 39, 305, 1));
            lineIn(second, QRectF(0, 0, 320, 1));
            (new platform::View(QRectF(0, 30, 320, 10), first))->setBackgroundColor(Qt::white);
            break;
        case Meeting::EndToEnd:
            // The lines touch in height but share no width: one ends at x 160 where the other
            // begins, so nowhere are they drawn twice as thick.
            lineIn(first, QRectF(0, 39, 160, 1));
            lineIn(second, QRectF(160, 0, 160, 1));
            break;
        case Meeting::BesideAPaintedLine:
            lineIn(first, QRectF(15, 39, 305, 1));
            new PaintedEdgeBand(QRectF(0, 0, 320, 10), second);
            break;
        case Meeting::AtABandsEdge:
            // The band meets the line along its whole width, but its fill of 236 is another colour
            // than the line and much thicker than a hairline, so it must not be taken for a second
            // line.
            lineIn(first, QRectF(0, 39, 320, 1));
            (new platform::View(QRectF(0, 0, 320, 10), second))->setBackgroundColor(QColor(236, 236, 236));
            break;
        // Already laid out by the branch above and never reached here; it is listed so that the
        // switch names each value of the enum.
        case Meeting::LastSeparatorOnABandsTop: break;
        }
    }
    root.show();
    const QStringList doubled = screenshape::doubledHairlines(&root);
    EXPECT_EQ(!doubled.isEmpty(), c.doubled) << doubled.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    DoubledLines, ScreenShapeDoubledLines,
    ::testing::Values(MeetingCase{"ARowsFootLineOnTheNextRowsTopLine", Meeting::FootOnNextRowsTop, true},
                      MeetingCase{"ALastSeparatorOnABandsTopLine", Meeting::LastSeparatorOnABandsTop, true},
                      MeetingCase{"ASeparatorRightUnderTheRowsOwnLine", Meeting::SeparatorOverTheRowsOwnLine, true},
                      MeetingCase{"LinesAPixelApart", Meeting::APixelApart, false},
                      MeetingCase{"ALineUnderAnOpaqueView", Meeting::UnderAnOpaqueView, false},
                      MeetingCase{"LinesEndToEnd", Meeting::EndToEnd, false},
                      MeetingCase{"ALineBesideAPaintedOne", Meeting::BesideAPaintedLine, true},
                      MeetingCase{"ALineAtTheEdgeOfABand", Meeting::AtABandsEdge, false}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// AWhiteVeil and AnOpaqueSheet look the same and differ only in whether they take touches. The
// check is expected to treat a view that takes them as a sheet that puts the list out of sight,
// and one that lets them through as part of the list's look, so edges lost under it count as
// missing.
enum class Over { Nothing, AWhiteVeil, ADimmingVeil, AnOpaqueSheet };

struct SectionEdgeCase {
    const char *name;
    platform::TableView::SeparatorStyle lines;
    // With 10, a gap parts the sections and each needs its own top and foot line. With 0 the
    // second section sits right under the first and uses that one's foot line as its top edge,
    // which must not be reported.
    qreal header; // above each section
    std::optional<platform::IndexPath> selected;
    Over over;
    bool missing;
};

// Two sections of two rows.
class TwoSections : public platform::TableViewDataSource {
public:
    int numberOfSectionsInTableView(platform::TableView *) override { return 2; }
    int numberOfRowsInSection(platform::TableView *, int) override { return 2; }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &) override
    {
        // Works only for an identifier the table already knows, so the test registers the class
        // for "row" before it calls reloadData.
        return table->dequeueReusableCell(QStringLiteral("row"));
    }
};

class ScreenShapeSectionEdges : public ::testing::TestWithParam<SectionEdgeCase> {};

TEST_P(ScreenShapeSectionEdges, AGroupedSectionLacksItsEdgesOnlyWhereTheyDoNotShow)
{
    const SectionEdgeCase c = GetParam();
    platform::View root(QRectF(0, 0, 320, 300));
    TwoSections sections;
    auto *table = new platform::TableView(QRectF(0, 0, 320, 300), platform::TableView::Style::Grouped, &root);
    table->registerClass<platform::TableViewCell>(QStringLiteral("row"));
    table->setSeparatorStyle(c.lines);
    table->setSectionHeaderHeight(c.header);
    table->setDataSource(&sections);
    table->reloadData();
    if (c.selected)
        table->selectRowAtIndexPath(*c.selected);
    if (c.over != Over::Nothing) {
        // Covers the whole table and is made after it, so it is stacked above it.
        auto *veil = new platform::View(QRectF(0, 0, 320, 300), &root);
        // The dimming is black at an alpha of 100 out of 255, so the lines are drawn in a changed
        // colour but still show. A check looking for their exact colour would wrongly report this
        // case.
        veil->setBackgroundColor(c.over == Over::ADimmingVeil ? QColor(0, 0, 0, 100) : QColor(Qt::white));
        veil->setUserInteractionEnabled(c.over == Over::AnOpaqueSheet);
    }
    root.show();
    const QStringList missing = screenshape::missingSectionEdges(&root);
    EXPECT_EQ(!missing.isEmpty(), c.missing) << missing.join(QLatin1Char('\n')).toStdString();
}

using Lines = platform::TableView::SeparatorStyle;
// The last case switches the table's separators off and expects no report, since the check covers
// only lists with single-line separators.
INSTANTIATE_TEST_SUITE_P(
    SectionEdges, ScreenShapeSectionEdges,
    ::testing::Values(SectionEdgeCase{"EdgedSections", Lines::SingleLine, 10, {}, Over::Nothing, false},
                      SectionEdgeCase{"SectionsOneRightUnderTheOther", Lines::SingleLine, 0, {}, Over::Nothing, false},
                      SectionEdgeCase{"ASelectedFirstRow", Lines::SingleLine, 10, platform::IndexPath{1, 0}, Over::Nothing,
                                      false},
                      SectionEdgeCase{"UnderADimmingVeil", Lines::SingleLine, 10, {}, Over::ADimmingVeil, false},
                      SectionEdgeCase{"UnderASheetOverTheList", Lines::SingleLine, 10, {}, Over::AnOpaqueSheet, false},
                      SectionEdgeCase{"EdgesAWhiteVeilHides", Lines::SingleLine, 10, {}, Over::AWhiteVeil, true},
                      SectionEdgeCase{"RowsDrawingTheirOwnLines", Lines::None, 10, {}, Over::Nothing, false}),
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
        // Only the drawing changes: text() still returns the line feed, so the label claims two
        // lines while its ink stands one line high. That contradiction is what the check looks
        // for.
        painter.drawText(bounds(), Qt::AlignCenter, text().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
};

TEST(ScreenShapeLineFeeds, ALabelDrawingTheLinesOfItsTextAsOneIsFound)
{
    // The last two cases draw on one line as well but must pass: a box 16 high has no room for two
    // lines of 12 pixel text, and a label limited to one line is not expected to break. Only the
    // label with both the room and the permission for two lines is faulty.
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

// A button drawing its title in a font of its own: whatever the title, nothing shows.
class InklessButton : public platform::Button {
public:
    using platform::Button::Button;

protected:
    // The title and its font are still set, so the check finds an icon text to examine, but
    // drawing it adds nothing to the picture.
    void drawContent(QPainter &) override {}
};

TEST(ScreenShapeIconTexts, AnIconTextIsFaultyWhenItDrawsNothingOrLeavesTheIconFont)
{
    const QString heart(QChar(0xF004));
    // The blank in front of a glyph must not count as a missing icon, because the text as a whole
    // still draws ink. Ordinary words in another font pass too, since they hold no private-use
    // code; U+F004 in that same font does not. The letter case holds a good glyph as well and
    // still has to give exactly one fault.
    const struct {
        const char *name;
        QString text;
        bool inIconFont;
        bool button;
        bool inkless;
        const char *fault; // a piece of the fault's description, or none
    } cases[] = {
        {"AGlyphInALabel", heart, true, false, false, nullptr},
        {"ABlankAndAGlyphInAButton", QStringLiteral(" ") + heart, true, true, false, nullptr},
        {"DigitsInALabel", QStringLiteral("12"), true, false, false, nullptr},
        {"AGlyphThatDrawsNothing", heart, true, true, true, "draws no ink"},
        {"AGlyphInAnotherFont", heart, false, false, false, "sets the icon code U+F004 in"},
        {"ALetterTheIconFontLacks", QStringLiteral("A") + heart, true, false, false, "which lacks it"},
        {"WordsInAnotherFont", QStringLiteral("收藏"), false, true, false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platform::View root(QRectF(0, 0, 200, 100));
        root.setBackgroundColor(Qt::white);
        const QFont font = c.inIconFont ? IcomoonIcon::iconFontWithSize(22) : AppFont::hyQiHei(22);
        if (c.button) {
            platform::Button *button = c.inkless ? new InklessButton(QRectF(10, 10, 40, 30), &root)
                                                 : new platform::Button(QRectF(10, 10, 40, 30), &root);
            button->setTitleFont(font);
            button->setTitleColor(Qt::black);
            button->setTitle(c.text);
        } else {
            auto *label = new platform::Label(QRectF(10, 10, 60, 30), &root);
            label->setFont(font);
            label->setText(c.text);
        }
        root.show();
        const QStringList faults = screenshape::faultyIconTexts(&root);
        if (c.fault) {
            // Must be an ASSERT: first() on an empty list is invalid. It also leaves the test
            // function, so the cases after a failing one are not run.
            ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(faults.first().contains(QLatin1String(c.fault))) << faults.first().toStdString();
        } else {
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// The check puts back what it takes away to see a text's ink.
TEST(ScreenShapeIconTexts, TheCheckLeavesTextsAsTheyWere)
{
    platform::View root(QRectF(0, 0, 200, 100));
    auto *button = new platform::Button(QRectF(10, 10, 40, 30), &root);
    button->setTitleFont(IcomoonIcon::iconFontWithSize(22));
    button->setTitle(QString(QChar(0xF004)));
    // A title for a second state shows whether the check restores each state's own title and not
    // just the one on display.
    button->setTitle(QString(QChar(0xF005)), platform::Button::State::Selected);
    auto *label = new platform::Label(QRectF(60, 10, 60, 30), &root);
    platform::TextAttributes icon;
    icon.font = IcomoonIcon::iconFontWithSize(22);
    label->setAttributedText(platform::AttributedString(QString(QChar(0xF086)), icon));
    root.show();
    EXPECT_TRUE(screenshape::faultyIconTexts(&root).isEmpty());
    EXPECT_EQ(button->title(), QString(QChar(0xF004)));
    EXPECT_EQ(button->title(platform::Button::State::Selected), QString(QChar(0xF005)));
    // No title was ever set for this state. Putting back an empty or copied title instead of none
    // would change the button, so the value has to stay null.
    EXPECT_TRUE(button->title(platform::Button::State::Highlighted).isNull());
    // Guards the dereference below, and also fails if the check put the text back as a plain
    // string, which would lose the font carried by its attributes.
    ASSERT_TRUE(label->attributedText().has_value());
    EXPECT_EQ(label->attributedText()->string(), QString(QChar(0xF086)));
}

// A page 100 wide and 200 high with a picture fitted into a box of `pictureHeight` and a
// strip 20 high along the bottom (or a dimming over the whole page), stacked above the
// picture or beneath it.
struct CoverCase {
    const char *name;
    // The picture is 50 x 100 and fitted with its shape kept. A box of 100 x 200 is filled
    // entirely, down under the strip at 180; a box of 100 x 180 scales it by 1.8 to 90 x 180, so
    // it ends exactly where the strip begins.
    qreal pictureHeight;
    bool scrolls;     // the picture lies in a list taller than its frame
    bool stripAbove;  // the strip is stacked above the picture (else below it)
    qreal stripWidth; // above 100: a dimming over the whole page
    bool covered;
};

class ScreenShapeCoveredPictures : public ::testing::TestWithParam<CoverCase> {};

TEST_P(ScreenShapeCoveredPictures, APictureIsCoveredOnlyWhereAStripIsDrawnOverIt)
{
    const CoverCase c = GetParam();
    platform::View root(QRectF(0, 0, 100, 200));
    platform::View *holder = &root;
    if (c.scrolls) {
        auto *list = new platform::ScrollView(QRectF(0, 0, 100, 200), &root);
        // Twice the height of the frame, so the list can scroll by 200 and bring the picture out
        // from under the strip.
        list->setContentSize(QSizeF(100, 400));
        holder = list;
    }
    QImage picture(50, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // The width only selects the layout when it is above 100: a value of 200 gives a view of the
    // page's own 100 x 200, not one twice as wide.
    auto *strip = new platform::View(c.stripWidth > 100 ? QRectF(0, 0, 100, 200) : QRectF(0, 180, c.stripWidth, 20), &root);
    // See-through on purpose: a strip at an alpha of 150 lets the picture shine through and still
    // counts as covering it.
    strip->setBackgroundColor(QColor(0, 0, 0, 150));
    auto *image = new platform::ImageView(holder);
    image->setFrame(QRectF(0, 0, 100, c.pictureHeight));
    image->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    image->setImage(picture);
    // The strip was made before the image, so it would lie beneath an image placed directly in the
    // root. The order is therefore set explicitly, after both exist.
    if (c.stripAbove)
        strip->raise();
    else
        strip->lower();
    root.show();
    EXPECT_EQ(screenshape::coveredPictures(&root).isEmpty(), !c.covered) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenShapeCoveredPictures,
                         ::testing::Values(CoverCase{"a picture down to the bottom under the strip", 200, false, true, 100,
                                                     true},
                                           CoverCase{"a picture ending above the strip", 180, false, true, 100, false},
                                           CoverCase{"the strip drawn beneath the picture", 200, false, false, 100, false},
                                           CoverCase{"a picture in a list that scrolls it out", 200, true, true, 100, false},
                                           CoverCase{"a dimming over the whole window", 200, false, true, 200, false}),
                         [](const auto &testInfo) { return std::to_string(testInfo.index); });

// A portrait cover of 80 x 100 with a sharp frame, or a plain fill, or a soft gradient,
// in a box of some shape and mode.
struct StretchCase {
    // Holds spaces, which GoogleTest does not allow in test names, so the cases are named by their
    // index and this text is printed only on failure.
    const char *name;
    QSizeF box;
    platform::ImageView::ContentMode mode;
    enum Picture { Cover, Plain, Soft } picture;
    bool stretched;
};

class ScreenShapeStretchedPictures : public ::testing::TestWithParam<StretchCase> {};

TEST_P(ScreenShapeStretchedPictures, APictureIsStretchedOnlyWhereItsSharpEdgesWarp)
{
    const StretchCase c = GetParam();
    platform::View root(QRectF(0, 0, 300, 300));
    QImage picture(80, 100, QImage::Format_RGB32);
    picture.fill(QColor(30, 50, 90));
    if (c.picture == StretchCase::Cover) {
        // The painter lives only inside this block, so it has finished with the image before the
        // image view receives it.
        QPainter painter(&picture);
        painter.setPen(QColor(230, 200, 120));
        // An outline one pixel wide from 8 to 71 across and 8 to 91 down, since drawRect covers
        // one pixel more than the given size. That leaves 8 pixels around it and gives the picture
        // the sharp edges that make stretching visible.
        painter.drawRect(8, 8, 63, 83);
    } else if (c.picture == StretchCase::Soft) {
        // Whole-number division raises a channel by one step every four pixels, red from 30 to 49
        // and green from 50 to 74. Neighbouring pixels differ by at most one step per channel, so
        // the picture has shape but no sharp edge.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelColor(x, y, QColor(30 + x / 4, 50 + y / 4, 90));
    }
    auto *image = new platform::ImageView(&root);
    image->setFrame(QRectF(QPointF(10, 10), c.box));
    image->setContentMode(c.mode);
    image->setImage(picture);
    root.show();
    EXPECT_EQ(screenshape::stretchedPictures(&root).isEmpty(), !c.stretched) << c.name;
}

using Mode = platform::ImageView::ContentMode;
// The cover's width to height is 0.8. A box of 120 x 150 has the same ratio and one of 84 x 100
// has 0.84, close enough to pass, while 80 x 80 has 1 and is reported. The same square passes in
// the two aspect modes, which keep the picture's shape, and 16 x 16 passes as too small to matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenShapeStretchedPictures,
    ::testing::Values(
        StretchCase{"a cover squashed into a square", {80, 80}, Mode::ScaleToFill, StretchCase::Cover, true},
        StretchCase{"a cover squashed into a wide banner", {160, 85}, Mode::ScaleToFill, StretchCase::Cover, true},
        StretchCase{"a cover in a box of its own shape", {120, 150}, Mode::ScaleToFill, StretchCase::Cover, false},
        StretchCase{"a cover a few points off its shape", {84, 100}, Mode::ScaleToFill, StretchCase::Cover, false},
        StretchCase{"a cover covering a square", {80, 80}, Mode::ScaleAspectFill, StretchCase::Cover, false},
        StretchCase{"a cover fitted in a square", {80, 80}, Mode::ScaleAspectFit, StretchCase::Cover, false},
        StretchCase{"a plain fill over a square", {80, 80}, Mode::ScaleToFill, StretchCase::Plain, false},
        StretchCase{"a blurred backdrop over a banner", {200, 100}, Mode::ScaleToFill, StretchCase::Soft, false},
        StretchCase{"an icon squashed into its small box", {16, 16}, Mode::ScaleToFill, StretchCase::Cover, false}),
    [](const auto &testInfo) { return std::to_string(testInfo.index); });

// A strip 1024 wide of pages 400 wide in a dark colour of their own, on a grey strip.
struct StripCase {
    const char *name;
    int pages;
    int missing; // a page its provider has none for, or -1
    qreal dragged;
    bool bare;
};

class ScreenShapeStrips : public ::testing::TestWithParam<StripCase> {};

TEST_P(ScreenShapeStrips, AStripIsBareOnlyWhereNoPageOrCopyShows)
{
    const StripCase c = GetParam();
    platform::View root(QRectF(0, 0, 1024, 180));
    auto *strip = new CircularScrollView(&root);
    strip->setFrame(root.bounds());
    strip->setBackgroundColor(QColor(236, 236, 236));
    strip->setPageWidth(400);
    QList<platform::View *> pages;
    for (int i = 0; i < c.pages; ++i) {
        auto *page = new platform::View(QRectF(0, 0, 400, 180));
        // The red part grows with the index, so pages differ from each other, and all stay far
        // from the strip's light grey, which is what a bare band would show.
        page->setBackgroundColor(QColor(40 * i, 60, 90));
        pages << page;
    }
    strip->setPageCount(c.pages);
    // The page held back never reaches the strip, so the test deletes it itself at the end. In
    // cases without a missing page, value(-1) is out of range and yields null, and deleting null
    // does nothing. The lambda refers to local variables, so it may be called only while they
    // exist.
    strip->setPageProvider([&](qint64 i) { return i == c.missing ? nullptr : pages.value(int(i)); });
    strip->reloadData();
    strip->beginDragging();
    // A drag of 300 moves the strip by three quarters of a page without ending the gesture, so the
    // check sees it between two resting positions.
    strip->dragBy(-c.dragged);
    root.show();
    EXPECT_EQ(screenshape::unfilledStrips(&root).isEmpty(), !c.bare) << c.name;
    // The strip holds the pages it was given.
    delete pages.value(c.missing);
}

// Three pages of 400 are needed to span 1024, so with one or two pages the strip has to repeat
// them. Without any pages there is nothing to repeat and a bare strip is accepted; with one of two
// missing, its gap is far wider than a tenth of a page.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenShapeStrips,
                         ::testing::Values(StripCase{"one page repeated", 1, -1, 0, false},
                                           StripCase{"two pages and a copy", 2, -1, 0, false},
                                           StripCase{"three pages dragged a way", 3, -1, 300, false},
                                           StripCase{"no pages yet", 0, -1, 0, false},
                                           StripCase{"a page missing", 2, 1, 0, true}),
                         [](const auto &testInfo) { return std::to_string(testInfo.index); });

} // namespace
