#include "comments/phone/CmtDetailReplyHeaderCollectionReusableView.h"

#include "comments/phone/CommentLook.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

CmtDetailReplyHeaderCollectionReusableView::CmtDetailReplyHeaderCollectionReusableView(const QString &reuseIdentifier,
                                                                                       QWidget *parent)
    : platform::CollectionReusableView(reuseIdentifier, parent),
      m_titleLabel(CommentLook::label(14, Palette::textDark)),
      m_line(new platform::View)
{
    setBackgroundColor(Qt::white);
    m_line->setBackgroundColor(Palette::popupHint);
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
    const qreal hair = hairline();
    m_line->setFrame(QRectF(0, frame().height() - hair, frame().width(), hair));
}
