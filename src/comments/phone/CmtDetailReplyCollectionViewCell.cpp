#include "comments/phone/CmtDetailReplyCollectionViewCell.h"

#include "comments/phone/CommentAuthorViews.h"
#include "comments/phone/CommentCellText.h"
#include "comments/phone/CommentLook.h"
#include "comments/phone/CommentTextView.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

namespace {
constexpr qreal kMarkWidth = 40;
} // namespace

CmtDetailReplyCollectionViewCell::CmtDetailReplyCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : CommentRowCell(reuseIdentifier, CommentAuthorViews::kBottom + 12, parent),
      m_replayLabel(CommentLook::label(12, CommentLook::accent())),
      m_line(new platform::View)
{
    m_replayLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_line->setBackgroundColor(Palette::popupHint);
    for (platform::View *view : std::initializer_list<platform::View *>{m_replayLabel, m_line})
        contentView()->addSubview(view);
    reset();
}

void CmtDetailReplyCollectionViewCell::reset()
{
    CommentRowCell::reset();
    m_replayLabel->setText(QString());
}

void CmtDetailReplyCollectionViewCell::fillData(const QVariantMap &reply)
{
    if (reply.isEmpty())
        return;
    fillComment(reply);
    m_replayLabel->setText(localText("回复"));
    m_authorName = NSDictionaryExtension::stringForKey(reply, QStringLiteral("displayName"));
    setNeedsLayout();
}

void CmtDetailReplyCollectionViewCell::layoutRow(qreal w, qreal h)
{
    authorViews().layout(w, kMarkWidth + 10);
    m_replayLabel->setFrame(QRectF(w - kMarkWidth - 10, CommentAuthorViews::kTop, kMarkWidth, 18));
    contentLabel()->setFrame(QRectF(10, CommentAuthorViews::kBottom, CommentCellText::textWidth(w), textHeight(h)));
    const qreal hair = hairline();
    m_line->setFrame(QRectF(10, h - hair, w - 10, hair));
}
