#pragma once
// What the album and comic detail pages' row maps share, as plain rules: the comment
// section (the row to write one, the tip when there is none, at most two comments, the
// row to all of them), the heights of the rows both pages have, and the section edges
// of their six sections. Each page names its own rows in an enum of its own; the rules
// here take that enum, whose rows both pages have are named alike on both.

#include <QtGlobal>

#include <algorithm>

namespace DetailPageRows {

// At most this many comments show on the page.
constexpr qint64 kShownComments = 2;
constexpr qreal kDefaultRowHeight = 44;

// The row to write a comment, then the tip or the comments shown, then the row to all.
inline int commentRowCount(qint64 comments)
{
    return comments <= 0 ? 2 : int(std::min(comments, kShownComments)) + 2;
}

template <typename Row>
Row commentRowAt(int row, qint64 comments)
{
    if (row == 0)
        return Row::WriteComment;
    if (comments <= 0)
        return Row::NoCommentTip;
    return row <= std::min(comments, kShownComments) ? Row::Comment : Row::AllComments;
}

// The height of a row both pages have, a negative value for the measured ones; every
// other row is kDefaultRowHeight high unless the page says otherwise first.
template <typename Row>
qreal fixedHeight(Row row)
{
    switch (row) {
    case Row::NoCommentTip: return 150;
    case Row::AllComments: return 80;
    case Row::Introduce:
    case Row::Comment:
    case Row::Author:
    case Row::AuthorWorks: return -1;
    default: return kDefaultRowHeight;
    }
}

// No header above the first section, a hairline's worth above the others.
inline qreal headerHeight(int section)
{
    return section == 0 ? 0 : 0.1;
}

// Both footer hairlines show, but the bottom one of the fifth section and both of the
// sixth, counted by section index; and no top one under a section whose last row ends
// with a line of its own, which the two would draw as one line of twice the width.
inline bool footerShowsTopLine(int section, bool lastRowEndsWithALine)
{
    return section != 5 && !lastRowEndsWithALine;
}

inline bool footerShowsBottomLine(int section)
{
    return section != 4 && section != 5;
}

} // namespace DetailPageRows
