#include "comments/phone/CmtDetailShortContentCollectionViewCell.h"

#include "comments/phone/CommentAuthorViews.h"
#include "comments/phone/CommentCellText.h"
#include "comments/phone/CommentTextView.h"

CmtDetailShortContentCollectionViewCell::CmtDetailShortContentCollectionViewCell(const QString &reuseIdentifier,
                                                                                 QWidget *parent)
    : CommentRowCell(reuseIdentifier, CommentAuthorViews::kBottom + 14, parent)
{
    reset();
}

void CmtDetailShortContentCollectionViewCell::reset()
{
    CommentRowCell::reset();
    setCommentId(0);
}

void CmtDetailShortContentCollectionViewCell::fillData(const QVariantMap &comment)
{
    if (comment.isEmpty())
        return;
    fillComment(comment);
    setNeedsLayout();
}

void CmtDetailShortContentCollectionViewCell::layoutRow(qreal w, qreal h)
{
    authorViews().layout(w);
    contentLabel()->setFrame(QRectF(10, CommentAuthorViews::kBottom, CommentCellText::textWidth(w), textHeight(h)));
}
