#include "comments/phone/QKGrilCollectionViewCell.h"

#include "comments/model/CommentService.h"
#include "platform/ImageView.h"

QKGrilCollectionViewCell::QKGrilCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent), m_iconImageView(new platform::ImageView)
{
    contentView()->addSubview(m_iconImageView);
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
