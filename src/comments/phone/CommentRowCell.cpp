#include "comments/phone/CommentRowCell.h"

#include "comments/phone/CommentAuthorViews.h"
#include "comments/phone/CommentCellText.h"
#include "comments/phone/CommentLook.h"
#include "comments/phone/CommentTextView.h"
#include "foundation/values/NSDictionaryExtension.h"

#include <algorithm>
#include <cmath>

CommentRowCell::CommentRowCell(const QString &reuseIdentifier, qreal fixedHeight, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_author(std::make_unique<CommentAuthorViews>(contentView())),
      m_contentLabel(new CommentTextView),
      m_fixedHeight(fixedHeight)
{
    setBackgroundColor(Qt::white);
    contentView()->addSubview(m_contentLabel);
}

CommentRowCell::~CommentRowCell() = default;

void CommentRowCell::reset()
{
    m_author->reset();
    m_contentLabel->setAttributedText(platform::AttributedString());
}

void CommentRowCell::prepareForReuse()
{
    platform::CollectionViewCell::prepareForReuse();
    reset();
}

void CommentRowCell::fillComment(const QVariantMap &comment)
{
    using NSDictionaryExtension::intForKey;
    using NSDictionaryExtension::stringForKey;
    m_commentId = intForKey(comment, QStringLiteral("commentId"));
    m_author->fill(comment);
    m_author->setTime(CommentLook::detailTime(stringForKey(comment, QStringLiteral("createTime"))));
    m_contentLabel->setAttributedText(CommentCellText::detailText(stringForKey(comment, QStringLiteral("content")),
                                                                  intForKey(comment, QStringLiteral("extType"))));
}

qreal CommentRowCell::fittingHeight(qreal width) const
{
    return std::ceil(m_fixedHeight + m_contentLabel->heightForWidth(CommentCellText::textWidth(width)));
}

qreal CommentRowCell::textHeight(qreal rowHeight) const
{
    return std::max<qreal>(rowHeight - m_fixedHeight, 0);
}

void CommentRowCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    layoutRow(frame().width(), frame().height());
}
