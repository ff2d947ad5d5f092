#include "comments/phone/QKGrilCollectionViewCell.h"

#include "comments/model/CommentService.h"
#include "platform/ImageView.h"

QKGrilCollectionViewCell::QKGrilCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent), m_iconImageView(new platform::ImageView)
{
    contentView()->addSubview(m_iconImageView);
    // A cell shown at the size it was made with is never resized, so it would not lay
    // out its picture otherwise.
    setNeedsLayout();
}

void QKGrilCollectionViewCell::fillIcon(qint64 number)
{
    m_iconNumber = number;
    m_iconImageView->setImage(CommentService::imageOfVIDiviWithNumber(number));
}

void QKGrilCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    m_iconImageView->setFrame(bounds());
}
