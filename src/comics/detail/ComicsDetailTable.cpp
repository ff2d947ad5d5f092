/*
 * Translates section and row numbers into what the page shows and works out heights, keeping no
 * state of its own. A caller goes from sectionAt to rowCount and rowAt, then takes fixedHeight or,
 * on a negative value, measures the row. rowCount and rowAt must be given the same tags and
 * comments and be changed together, or the numbers of one no longer fit the rows of the other.
 */
#include "comics/detail/ComicsDetailTable.h"

#include <algorithm>
#include <cmath>

namespace ComicsDetailTable {

bool endsWithALine(Section section, bool hasTags)
{
    return section == Section::Introduce && hasTags;
}

Section sectionAt(int index)
{
    switch (index) {
    case 0: return Section::Header;
    case 1: return Section::Actions;
    case 2: return Section::Introduce;
    case 3: return Section::Chapters;
    case 4: return Section::Comments;
    // Index 5 and any index out of range land on the author section.
    default: return Section::Author;
    }
}

int rowCount(Section section, bool hasTags, bool showAllChapters, qint64 comments)
{
    switch (section) {
    case Section::Header:
    case Section::Actions: return 1;
    case Section::Introduce: return hasTags ? 3 : 2;
    // Once all chapters show, the ShowAllChapters row is dropped; it comes last, so the other rows
    // keep their numbers.
    case Section::Chapters: return showAllChapters ? 2 : 3;
    case Section::Comments: return DetailPageRows::commentRowCount(comments);
    case Section::Author: return 2;
    }
    return 0;
}

Row rowAt(Section section, int row, bool hasTags, qint64 comments)
{
    switch (section) {
    case Section::Header: return Row::Header;
    case Section::Actions: return Row::Actions;
    case Section::Introduce:
        if (row == 0)
            return Row::IntroduceTitle;
        return row == 1 || !hasTags ? Row::Introduce : Row::Tags;
    case Section::Chapters:
        if (row == 0)
            return Row::ChapterHeader;
        return row == 1 ? Row::ChapterGrid : Row::ShowAllChapters;
    case Section::Comments: return DetailPageRows::commentRowAt<Row>(row, comments);
    case Section::Author: return row == 0 ? Row::Author : Row::AuthorWorks;
    }
    return Row::Header;
}

qreal fixedHeight(Row row)
{
    switch (row) {
    case Row::Header: return 156;
    case Row::Actions: return 64;
    case Row::Tags:
    case Row::ChapterGrid: return -1;
    default: return DetailPageRows::fixedHeight(row);
    }
}

qreal footerHeight(int section)
{
    return section == 0 ? 0 : 10;
}

int ChapterGrid::columnsFor(qreal screenWidth)
{
    return screenWidth > 320 ? 5 : 4;
}

qreal ChapterGrid::tileWidth(qreal screenWidth, int columns)
{
    // The grid keeps 20 points aside: a width of 375 with 5 columns gives 355 / 5 = 71.
    return columns > 0 ? (screenWidth - 20) / columns : 0;
}

qreal ChapterGrid::contentHeight(qint64 count, int columns)
{
    if (count <= 0 || columns <= 0)
        return 0;
    // Rounds up to whole lines: 11 chapters at 5 a line give 15 / 5 = 3 lines, so 120.
    return qreal((count + columns - 1) / columns) * kLineHeight;
}

qreal ChapterGrid::defaultHeight()
{
    return kCollapsedLines * kLineHeight + 20;
}

int ChapterGrid::shownLines(qreal rowHeight, qint64 count, int columns)
{
    if (count <= 0 || columns <= 0)
        return 0;
    constexpr qreal kTolerance = 1e-3;
    // A row 139.99 high leaves 119.99 / 40 = 2.99975, which the tolerance lifts past 3 before
    // rounding down; 7 chapters at 5 a line then limit the result to 2.
    const qreal room = std::max<qreal>(rowHeight - 20, 0) / kLineHeight;
    const qint64 fitting = qint64(std::floor(room + kTolerance));
    return int(std::min(fitting, (count + columns - 1) / columns));
}

qreal chapterGridHeight(qreal collapsed, qreal whole, bool &showAll)
{
    qreal height = whole;
    if (!showAll) {
        // With collapsed at 140, a whole height of 220 gives 160 and stays collapsed, while a
        // whole height of 100 is returned as it is and sets showAll. A whole height of 20 means no
        // tiles, so showAll stays false for chapters that may arrive later.
        if (collapsed < whole || whole == 20)
            height = collapsed + 20;
        else
            showAll = true;
    }
    return height > 20 ? height : kEmptyGridHeight;
}

} // namespace ComicsDetailTable
