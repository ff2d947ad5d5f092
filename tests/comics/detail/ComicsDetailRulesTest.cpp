// The plain rules of a comic's page: the row map, the chapter grid's heights, the tile
// states and the rating dialog's scores and verdicts.

#include "comics/detail/ComicsChapterTile.h"
#include "comics/detail/ComicsDetailScore.h"
#include "comics/detail/ComicsDetailTable.h"
#include "comics/detail/ComicsListViewModel.h"

#include <gtest/gtest.h>

using namespace ComicsDetailTable;

TEST(ComicsDetailRows, SectionsHoldTheirRowsByTagsChaptersAndComments)
{
    struct Case {
        Section section;
        bool hasTags;
        bool showAll;
        qint64 comments;
        int rows;
    };
    const Case cases[] = {
        {Section::Header, false, false, 0, 1},    {Section::Actions, true, true, 9, 1},
        {Section::Introduce, false, false, 0, 2}, {Section::Introduce, true, false, 0, 3},
        {Section::Chapters, false, false, 0, 3},  {Section::Chapters, false, true, 0, 2},
        {Section::Comments, false, false, 0, 2},  {Section::Comments, false, false, 1, 3},
        {Section::Comments, false, false, 2, 4},  {Section::Comments, false, false, 15, 4},
        {Section::Author, false, false, 0, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rowCount(c.section, c.hasTags, c.showAll, c.comments), c.rows)
            << int(c.section) << " tags " << c.hasTags << " all " << c.showAll << " comments " << c.comments;
}

// The spacer under the introduction shows both its hairlines (the introduction's line
// runs along its top), but its top one under the tags, which end with a line of their own.
TEST(ComicsDetailRows, TheSpacerUnderTheIntroductionLeavesOutOnlyTheLineTheTagsDraw)
{
    EXPECT_TRUE(footerShowsTopLine(2, endsWithALine(Section::Introduce, false)));
    EXPECT_FALSE(footerShowsTopLine(2, endsWithALine(Section::Introduce, true)));
    EXPECT_TRUE(footerShowsBottomLine(2));
    for (Section section : {Section::Actions, Section::Chapters, Section::Comments})
        EXPECT_FALSE(endsWithALine(section, true)) << int(section);
}

TEST(ComicsDetailRows, CommentRowsAreTipThenCommentsThenTheTotal)
{
    EXPECT_EQ(rowAt(Section::Comments, 0, false, 0), Row::WriteComment);
    EXPECT_EQ(rowAt(Section::Comments, 1, false, 0), Row::NoCommentTip);
    EXPECT_EQ(rowAt(Section::Comments, 1, false, 1), Row::Comment);
    EXPECT_EQ(rowAt(Section::Comments, 2, false, 1), Row::AllComments);
    EXPECT_EQ(rowAt(Section::Comments, 2, false, 5), Row::Comment);
    EXPECT_EQ(rowAt(Section::Comments, 3, false, 5), Row::AllComments);
    EXPECT_EQ(rowAt(Section::Introduce, 2, true, 0), Row::Tags);
    EXPECT_EQ(rowAt(Section::Chapters, 2, false, 0), Row::ShowAllChapters);
    EXPECT_EQ(fixedHeight(Row::NoCommentTip), 150);
    EXPECT_EQ(fixedHeight(Row::Header), 156);
    EXPECT_EQ(fixedHeight(Row::Actions), 64);
    EXPECT_LT(fixedHeight(Row::ChapterGrid), 0);
}

TEST(ComicsChapterGrid, HeightsCollapseLongGridsAndShowShortOnesWhole)
{
    // Five columns on a 375-point phone, four on a 320-point one.
    EXPECT_EQ(ChapterGrid::columnsFor(375), 5);
    EXPECT_EQ(ChapterGrid::columnsFor(320), 4);
    EXPECT_DOUBLE_EQ(ChapterGrid::tileWidth(375, 5), 71);
    EXPECT_DOUBLE_EQ(ChapterGrid::defaultHeight(), 140);
    struct Case {
        qint64 chapters;
        int columns;
        bool showAllBefore;
        qreal height;
        bool showAllAfter;
    };
    const Case cases[] = {
        {0, 5, false, 160, false},  // an empty grid stays collapsed
        {3, 5, false, 60, true},    // one line fits: everything shows from now on
        {15, 5, false, 140, true},  // exactly three lines fit
        {16, 5, false, 160, false}, // a fourth line: three lines and the show-all row
        {24, 5, true, 220, true},   // tapped open: every line
        {0, 5, true, 80, true},     // open but empty: the fallback height
        {13, 4, false, 160, false},
    };
    for (const Case &c : cases) {
        bool showAll = c.showAllBefore;
        const qreal whole = ChapterGrid::contentHeight(c.chapters, c.columns) + 20;
        EXPECT_DOUBLE_EQ(chapterGridHeight(ChapterGrid::defaultHeight(), whole, showAll), c.height) << c.chapters;
        EXPECT_EQ(showAll, c.showAllAfter) << c.chapters;
    }
}

TEST(ComicsChapterGrid, TheGridShowsEveryLineItsRowHolds)
{
    // The grid row's height as the table hands it over: summed from row positions, it
    // can fall a hair short of whole lines (24 chapters at five a line: 219.99999999999994).
    struct Case {
        qreal rowHeight;
        qint64 chapters;
        int columns;
        int lines;
    };
    const Case cases[] = {
        {219.99999999999994, 24, 5, 5},
        {220, 24, 5, 5},
        {220.00000000000003, 24, 5, 5},
        {160, 24, 5, 3},
        {179.99999999999997, 13, 4, 4},
        {60, 3, 5, 1},
        {260, 21, 5, 5},
        {140, 0, 5, 0},
        {0, 24, 5, 0},
        {420, 100, 5, 10},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChapterGrid::shownLines(c.rowHeight, c.chapters, c.columns), c.lines)
            << c.rowHeight << " " << c.chapters << "/" << c.columns;
    // Every count that opens whole shows every chapter at the height the page gives it.
    for (qint64 chapters = 1; chapters <= 200; ++chapters) {
        for (const int columns : {4, 5}) {
            bool showAll = true;
            const qreal whole = ChapterGrid::contentHeight(chapters, columns) + 20;
            const qreal height = chapterGridHeight(ChapterGrid::defaultHeight(), whole, showAll);
            // The height as a table sums it after the rows above.
            const qreal top = 156 + 64 + 10 + 0.1 * qreal(chapters) / 3;
            const qreal summed = (top + height) - top;
            EXPECT_GE(ChapterGrid::shownLines(summed, chapters, columns) * columns, chapters)
                << chapters << "/" << columns << " at " << summed;
        }
    }
}

TEST(ComicsChapterTiles, TitlesAndStates)
{
    EXPECT_EQ(ComicsChapterTile::shownTitle(QStringLiteral("第1话 上车")), QStringLiteral("第1话 上"));
    EXPECT_EQ(ComicsChapterTile::shownTitle(QStringLiteral("第12话开")), QStringLiteral("第12话开"));
    EXPECT_EQ(ComicsChapterTile::shownTitle(QStringLiteral("第123话开始")), QStringLiteral("第123话"));
    using ComicsChapterTile::State;
    struct Case {
        bool marked;
        bool selected;
        State state;
    };
    for (const Case &c : {Case{false, false, State::Plain}, Case{true, false, State::Marked},
                          Case{false, true, State::Selected}, Case{true, true, State::Selected}})
        EXPECT_EQ(ComicsChapterTile::state(c.marked, c.selected), c.state) << c.marked << c.selected;
    EXPECT_EQ(ComicsChapterTile::titleColor(State::Plain), QColor(102, 102, 102));
    EXPECT_EQ(ComicsChapterTile::titleColor(State::Marked), QColor(Qt::white));
}

TEST(ComicsRating, SlidesGiveScoresZeroToTenWithTheirVerdicts)
{
    struct Case {
        double fraction;
        qint64 score;
        const char *verdict;
    };
    const Case cases[] = {
        {0.0, 0, "很差，完全是浪费时间"},  {0.05, 1, "很差，完全是浪费时间"}, {0.2, 2, "很差，完全是浪费时间"},
        {0.21, 3, "平庸之作，不看也罢"},   {0.5, 5, "平庸之作，不看也罢"},    {0.6, 6, "一般，不妨一看"},
        {0.7, 7, "一般，不妨一看"},        {0.71, 8, "很好，公认的佳作"},     {0.81, 9, "很完美，绝对不容错过"},
        {1.0, 10, "很完美，绝对不容错过"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ComicsDetailScore::scoreForFraction(c.fraction), c.score) << c.fraction;
        EXPECT_EQ(ComicsDetailScore::scoreDesc(ComicsDetailScore::scoreForFraction(c.fraction)), QString::fromUtf8(c.verdict))
            << c.fraction;
    }
    EXPECT_EQ(ComicsDetailScore::scoreDesc(11), QString());
    // The dialog opens on the comic's own score, or 6 when it has none of 1 to 10.
    EXPECT_EQ(ComicsDetailScore::openingScore(8), 8);
    EXPECT_EQ(ComicsDetailScore::openingScore(0), 6);
    EXPECT_EQ(ComicsDetailScore::openingScore(12), 6);
}

TEST(ComicsListPaging, PagesCountedFromTheListLength)
{
    struct Case {
        qint64 count;
        bool hasNext;
        qint64 page;
    };
    for (const Case &c : {Case{0, true, 0}, Case{20, true, 0}, Case{40, true, 1}, Case{45, false, 2}}) {
        EXPECT_EQ(ComicsListViewModel::checkHasNextPage(c.count, 20), c.hasNext) << c.count;
        EXPECT_EQ(ComicsListViewModel::getCurPageNo(c.count, 20), c.page) << c.count;
    }
    // With 40 loaded, row 30 is within half a page of the end, row 29 is not.
    EXPECT_TRUE(ComicsListViewModel::isNearEnd(30, 40));
    EXPECT_FALSE(ComicsListViewModel::isNearEnd(29, 40));
}
