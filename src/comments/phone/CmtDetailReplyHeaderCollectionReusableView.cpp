#include "comments/phone/CmtDetailReplyHeaderCollectionReusableView.h"

#include "comments/phone/CommentLook.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

CmtDetailReplyHeaderCollectionReusableView::CmtDetailReplyHeaderCollectionReusableView(const QString &reuseIdentifier,
                                                                                       QWidget *parent)
    : platform::CollectionReusableView(reuseIdentifier, parent),
      m_titleLabel(CommentLook::label(14, CommentLook::grey(51))),
      m_line(new platform::View)
{
    setBackgroundColor(Qt::white);
    m_line->setBackgroundColor(CommentLook::grey(220));
    addSubview(m_titleLabel);
    addSubview(m_line);
    m_titleLabel->setText(localText("评论 0"));
}

void CmtDetailReplyHeaderCollectionReusableView::prepareForReuse()
{
    platform::CollectionReusableView::prepareForReuse();
    m_titleLabel->setText(localText("评论 0"));
}

void CmtDetailReplyHeaderCollectionReusableView::fillCount(qint64 count)
{
    m_titleLabel->setText(localText("评论 %1").arg(count));
}

void CmtDetailReplyHeaderCollectionReusableView::layoutSubviews()
{
    platform::CollectionReusableView::layoutSubviews();
    m_titleLabel->setFrame(QRectF(10, 0, frame().width() - 20, frame().height()));
    const qreal hair = CommentLook::hairline();
    m_line->setFrame(QRectF(0, frame().height() - hair, frame().width(), hair));
}
