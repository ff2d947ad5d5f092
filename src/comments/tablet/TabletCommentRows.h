#pragma once
// How the tablet comment panels fill and measure the tablet detail page's comment rows:
// one rule for the reader's panel, the short-and-long panel and the panels of one
// comment.

#include <QString>
#include <QVariant>

class BookLibCommentDetail;
class NovelDetailLongCmtTableViewCell;
class NovelDetailShortCmtTableViewCell;

namespace TabletCommentRows {

inline constexpr qreal kLineSpacing = 5;
// The list rows' text is this much narrower than their table.
inline constexpr qreal kListInsets = 25;

// Each row comes clear, over the panel, and shows no selection.
// `content` as the row shows it (the detail's own, or with early line breaks dropped).
void fillShort(NovelDetailShortCmtTableViewCell *cell, const BookLibCommentDetail &detail, qint64 type,
               const QString &content);
void fillLong(NovelDetailLongCmtTableViewCell *cell, const BookLibCommentDetail &detail, double lineSpacing);
// A comment's text with its emoticons and badge, as the short rows draw it, at `width`.
qreal commentTextHeight(const QString &content, qint64 extType, qreal width);
// A review's text with its emoticons, as the review rows draw it, at `width`.
qreal reviewTextHeight(const QString &content, qreal width, qreal lineSpacing);

} // namespace TabletCommentRows
