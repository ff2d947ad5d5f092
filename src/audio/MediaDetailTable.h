#pragma once
// The row map of an album page as plain rules: five sections, or six when the album has
// a text version (a novel id above 0), the rows of each, the fixed row heights and the
// footer hairlines; and the compacted text its introductions show.

#include "foundation/values/DetailPageRows.h"

#include <QString>
#include <QtGlobal>

namespace MediaDetailTable {

enum class Section { Action, ToText, Introduce, Comments, Recommend, Author };
enum class Row {
    Action,
    ToText,
    IntroduceTitle,
    Introduce,
    WriteComment,
    NoCommentTip,
    Comment,
    AllComments,
    RecommendTitle,
    Recommend,
    Author,
    AuthorWorks,
};

using DetailPageRows::kDefaultRowHeight;
using DetailPageRows::kShownComments;

int sectionCount(bool hasTextVersion);
Section sectionAt(int index, bool hasTextVersion);
int rowCount(Section section, qint64 comments);
Row rowAt(Section section, int row, qint64 comments);
// The height of a row that is not measured; a negative value for measured rows.
qreal fixedHeight(Row row);
// Both footer hairlines show, but the recommendation section's bottom one and both of
// the section after it, counted by section index.
using DetailPageRows::footerShowsBottomLine;
using DetailPageRows::footerShowsTopLine;
// Whether the section's last row draws a line along its foot: the recommendations do
// (the introduction's line runs along its top).
bool endsWithALine(Section section);
using DetailPageRows::headerHeight;

// Lines trimmed, empty ones dropped, the rest one line feed apart.
QString compactedText(const QString &text);

} // namespace MediaDetailTable
