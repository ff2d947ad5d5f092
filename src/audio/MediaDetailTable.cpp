#include "audio/MediaDetailTable.h"

#include <QRegularExpression>
#include <QStringList>

namespace MediaDetailTable {

int sectionCount(bool hasTextVersion)
{
    return hasTextVersion ? 6 : 5;
}

bool endsWithALine(Section section)
{
    return section == Section::Recommend;
}

Section sectionAt(int index, bool hasTextVersion)
{
    if (!hasTextVersion && index >= 1)
        ++index;
    switch (index) {
    case 0: return Section::Action;
    case 1: return Section::ToText;
    case 2: return Section::Introduce;
    case 3: return Section::Comments;
    case 4: return Section::Recommend;
    default: return Section::Author;
    }
}

int rowCount(Section section, qint64 comments)
{
    switch (section) {
    case Section::Action:
    case Section::ToText: return 1;
    case Section::Comments: return DetailPageRows::commentRowCount(comments);
    default: return 2;
    }
}

Row rowAt(Section section, int row, qint64 comments)
{
    switch (section) {
    case Section::Action: return Row::Action;
    case Section::ToText: return Row::ToText;
    case Section::Introduce: return row == 0 ? Row::IntroduceTitle : Row::Introduce;
    case Section::Recommend: return row == 0 ? Row::RecommendTitle : Row::Recommend;
    case Section::Author: return row == 0 ? Row::Author : Row::AuthorWorks;
    case Section::Comments: return DetailPageRows::commentRowAt<Row>(row, comments);
    }
    return Row::Action;
}

qreal fixedHeight(Row row)
{
    if (row == Row::Action)
        return 68;
    return row == Row::Recommend ? -1 : DetailPageRows::fixedHeight(row);
}

QString compactedText(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n|\u2028|\u2029"));
    QStringList kept;
    for (const QString &line : text.split(lineBreak)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            kept << trimmed;
    }
    return kept.join(QLatin1Char('\n'));
}

} // namespace MediaDetailTable
