#include "comments/phone/CmtDetailReplyCollectionViewCell.h"

#include "comments/phone/CommentAuthorViews.h"
#include "comments/phone/CommentCellText.h"
#include "comments/phone/CommentLook.h"
#include "comments/phone/CommentTextView.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "platform/Label.h"

using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::stringForKey;

namespace {
constexpr qreal kMarkWidth = 40;
} // namespace

CmtDetailReplyCollectionViewCell::CmtDetailReplyCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_author(std::make_unique<CommentAuthorViews>(contentView())),
      m_replayLabel(CommentLook::label(12, CommentLook::accent())),
      m_contentLabel(new CommentTextView),
      m_line(new platform::View)
{
    setBackgroundColor(Qt::white);
    m_replayLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_line->setBackgroundColor(CommentLook::grey(220));
    for (platform::View *view : std::initializer_list<platform::View *>{m_replayLabel, m_contentLabel, m_line})
        contentView()->addSubview(view);
    reset();
}

CmtDetailReplyCollectionViewCell::~CmtDetailReplyCollectionViewCell() = default;

void CmtDetailReplyCollectionViewCell::reset()
{
    m_author->reset();
    m_replayLabel->setText(QString());
    m_contentLabel->setAttributedText(platform::AttributedString());
}

void CmtDetailReplyCollectionViewCell::prepareForReuse()
{
    platform::CollectionViewCell::prepareForReuse();
    reset();
}

void CmtDetailReplyCollectionViewCell::fillData(const QVariantMap &reply)
{
    if (reply.isEmpty())
        return;
    m_commentId = intForKey(reply, QStringLiteral("commentId"));
    m_author->fill(reply);
    m_author->setTime(CommentLook::detailTime(stringForKey(reply, QStringLiteral("createTime"))));
    m_replayLabel->setText(CommentLook::localString("回复"));
    m_authorName = stringForKey(reply, QStringLiteral("displayName"));
    m_contentLabel->setAttributedText(CommentCellText::detailText(stringForKey(reply, QStringLiteral("content")),
                                                                  intForKey(reply, QStringLiteral("extType"))));
    setNeedsLayout();
}

qreal CmtDetailReplyCollectionViewCell::fittingHeight(qreal width) const
{
    return std::ceil(CommentAuthorViews::kBottom + m_contentLabel->heightForWidth(CommentCellText::textWidth(width)) + 12);
}

void CmtDetailReplyCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    const qreal w = frame().width();
    const qreal h = frame().height();
    m_author->layout(w, kMarkWidth + 10);
    m_replayLabel->setFrame(QRectF(w - kMarkWidth - 10, CommentAuthorViews::kTop, kMarkWidth, 18));
    m_contentLabel->setFrame(QRectF(10, CommentAuthorViews::kBottom, CommentCellText::textWidth(w),
                                    std::max<qreal>(h - CommentAuthorViews::kBottom - 12, 0)));
    const qreal hair = CommentLook::hairline();
    m_line->setFrame(QRectF(10, h - hair, w - 10, hair));
}
