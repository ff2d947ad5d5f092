#pragma once
// The row map of a comic's page as plain rules: six sections (header, actions,
// introduction with tags, chapters, comments, author), the rows of each, the fixed
// heights, the chapter grid's height and the footer hairlines.

#include "foundation/values/DetailPageRows.h"

#include <QtGlobal>

namespace ComicsDetailTable {

enum class Section { Header, Actions, Introduce, Chapters, Comments, Author };
enum class Row {
    Header,
    Actions,
    IntroduceTitle,
    Introduce,
    Tags,
    ChapterHeader,
    ChapterGrid,
    ShowAllChapters,
    WriteComment,
    NoCommentTip,
    Comment,
    AllComments,
    Author,
    AuthorWorks,
};

constexpr int kSectionCount = 6;
using DetailPageRows::kDefaultRowHeight;
using DetailPageRows::kShownComments;
// A grid row of no height of its own (nothing laid out yet) shows this high.
constexpr qreal kEmptyGridHeight = 80;

Section sectionAt(int index);
int rowCount(Section section, bool hasTags, bool showAllChapters, qint64 comments);
Row rowAt(Section section, int row, bool hasTags, qint64 comments);
// The height of a row that is not measured; a negative value for measured rows.
qreal fixedHeight(Row row);
qreal footerHeight(int section);
// Both footer hairlines show, but the comment section's bottom one and both of the
// author section's.
using DetailPageRows::footerShowsBottomLine;
using DetailPageRows::footerShowsTopLine;
// Whether the section's last row draws a line along its foot: the tags under the
// introduction do (the introduction's line runs along its top).
bool endsWithALine(Section section, bool hasTags);
using DetailPageRows::headerHeight;

// The chapter grid: `lines` lines of `lineHeight` tiles hold `count` chapters at
// `columns` a line. Its content height is that plus 20, collapsed at most three lines.
struct ChapterGrid {
    static constexpr qreal kLineHeight = 40;
    static constexpr int kCollapsedLines = 3;
    // 4 columns, 5 on screens wider than 320 points.
    static int columnsFor(qreal screenWidth);
    static qreal tileWidth(qreal screenWidth, int columns);
    // The tiles' own height: whole lines of tiles.
    static qreal contentHeight(qint64 count, int columns);
    // getDefaultHeight: three lines + 20.
    static qreal defaultHeight();
    // The whole lines of tiles a grid row `rowHeight` high shows (its 20 aside), never
    // more than `count` chapters fill. A height summed from row positions may fall a
    // hair short of a whole line, and still holds it.
    static int shownLines(qreal rowHeight, qint64 count, int columns);
};

// The height of the grid row from the collapsed height D and the whole height C (both
// with their 20), and whether everything shows. While collapsed, a grid that fits in
// three lines shows whole from then on (showAll turns true); an empty one (C = 20) stays
// collapsed. Heights of 20 or less are shown as kEmptyGridHeight.
qreal chapterGridHeight(qreal collapsed, qreal whole, bool &showAll);

} // namespace ComicsDetailTable
