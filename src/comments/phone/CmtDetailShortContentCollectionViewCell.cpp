#include "comments/phone/CmtDetailShortContentCollectionViewCell.h"

#include "comments/phone/CommentAuthorViews.h"
#include "comments/phone/CommentLook.h"
#include "comments/phone/CommentTextView.h"
#include "comments/phone/CommentCellText.h"
#include "foundation/values/NSDictionaryExtension.h"

using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::stringForKey;

CmtDetailShortContentCollectionViewCell::CmtDetailShortContentCollectionViewCell(const QString &reuseIdentifier,
                                                                                 QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_author(std::make_unique<CommentAuthorViews>(contentView())),
      m_contentLabel(new CommentTextView)
{
    setBackgroundColor(Qt::white);
    contentView()->addSubview(m_contentLabel);
    reset();
}

CmtDetailShortContentCollectionViewCell::~CmtDetailShortContentCollectionViewCell() = default;

void CmtDetailShortContentCollectionViewCell::reset()
{
    m_author->reset();
    m_contentLabel->setAttributedText(platform::AttributedString());
    m_commentId = 0;
}

void CmtDetailShortContentCollectionViewCell::prepareForReuse()
{
    platform::CollectionViewCell::prepareForReuse();
    reset();
}

void CmtDetailShortContentCollectionViewCell::fillData(const QVariantMap &comment)
{
    if (comment.isEmpty())
        return;
    m_commentId = intForKey(comment, QStringLiteral("commentId"));
    m_author->fill(comment);
    m_author->setTime(CommentLook::detailTime(stringForKey(comment, QStringLiteral("createTime"))));
    m_contentLabel->setAttributedText(CommentCellText::detailText(stringForKey(comment, QStringLiteral("content")),
                                                                  intForKey(comment, QStringLiteral("extType"))));
    setNeedsLayout();
}

qreal CmtDetailShortContentCollectionViewCell::fittingHeight(qreal width) const
{
    return std::ceil(CommentAuthorViews::kBottom + m_contentLabel->heightForWidth(CommentCellText::textWidth(width)) + 14);
}

void CmtDetailShortContentCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    const qreal w = frame().width();
    m_author->layout(w);
    m_contentLabel->setFrame(QRectF(10, CommentAuthorViews::kBottom, CommentCellText::textWidth(w),
                                    std::max<qreal>(frame().height() - CommentAuthorViews::kBottom - 14, 0)));
}
