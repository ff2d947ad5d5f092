#pragma once
// The comment text of the comment page's cells: 13 points, grey 102, line spacing 5,
// wrapped at the cell's width less 20 points.

#include "platform/AttributedString.h"

#include <QString>

#include <algorithm>

namespace CommentCellText {

// A missing text shows as empty.
platform::AttributedString detailText(const QString &content, qint64 extType);
inline qreal textWidth(qreal cellWidth)
{
    return std::max<qreal>(cellWidth - 20, 10);
}

} // namespace CommentCellText
