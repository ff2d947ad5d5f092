#include "comments/tablet/TabletCommentRows.h"

#include "comments/model/BookLibCommentDetail.h"
#include "comments/model/CommentService.h"
#include "comments/phone/CommentTextView.h"
#include "detail/tablet/NovelDetailRightCmtsListlTableViewCell.h"
#include "detail/tablet/NovelDetailShortCmtTableViewCell.h"
#include "foundation/values/Palette.h"
#include "platform/AttributedString.h"

#include <algorithm>

namespace TabletCommentRows {

namespace {
// The panel shows through the rows; a tap opens a panel or a popup rather than marking
// the row, so a tapped row keeps its look.
void showOnPanel(platform::TableViewCell *cell)
{
    cell->setBackgroundColor(Qt::transparent);
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
}
} // namespace

void fillShort(NovelDetailShortCmtTableViewCell *cell, const BookLibCommentDetail &detail, qint64 type, const QString &content)
{
    cell->setType(type);
    cell->setCommentId(detail.commentId());
    cell->configCellData(detail.avatar(), detail.displayName(), detail.roleName(), std::max(0, detail.replyNum()),
                         detail.createTime(), content, kLineSpacing, std::max(0, detail.extType()),
                         std::max(0, detail.vipLevel()));
    showOnPanel(cell);
}

void fillLong(NovelDetailLongCmtTableViewCell *cell, const BookLibCommentDetail &detail, double lineSpacing)
{
    cell->configCellData(detail.avatar(), detail.title(), detail.displayName(), std::max(0, detail.replyNum()),
                         std::max(0, detail.favCount()), detail.point(), detail.createTime(), detail.content(), lineSpacing,
                         detail.roleName());
    cell->setCmtId(detail.commentId());
    showOnPanel(cell);
}

qreal commentTextHeight(const QString &content, qint64 extType, qreal width)
{
    CommentTextView measure;
    measure.setAttributedText(CommentService::comment(content.isNull() ? QStringLiteral("") : content,
                                                      NovelDetailShortCmtTableViewCell::kContentFontSize, Palette::textGrey,
                                                      std::max<qint64>(0, extType), kLineSpacing));
    return measure.heightForWidth(std::max<qreal>(1, width));
}

qreal reviewTextHeight(const QString &content, qreal width, qreal lineSpacing)
{
    return NovelDetailLongCmtTableViewCell::contentHeight(content, width, lineSpacing);
}

} // namespace TabletCommentRows
