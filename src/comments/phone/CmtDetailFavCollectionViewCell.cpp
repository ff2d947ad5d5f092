#include "comments/phone/CmtDetailFavCollectionViewCell.h"

#include "comments/phone/CommentLook.h"
#include "foundation/values/Palette.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

CmtDetailFavCollectionViewCell::CmtDetailFavCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_tipsLabel(CommentLook::label(12, Palette::textGrey)),
      m_avatarImageView(new platform::ImageView)
{
    m_tipsLabel->setTextAlignment(Qt::AlignCenter);
    contentView()->addSubview(m_tipsLabel);
    contentView()->addSubview(m_avatarImageView);
    reset();
}

void CmtDetailFavCollectionViewCell::reset()
{
    m_tipsLabel->setText(localText("%1人赞").arg(0));
    CommentLook::showAvatarPlaceholder(m_avatarImageView);
}

void CmtDetailFavCollectionViewCell::prepareForReuse()
{
    platform::CollectionViewCell::prepareForReuse();
    reset();
}

void CmtDetailFavCollectionViewCell::favCount(qint64 count)
{
    m_tipsLabel->setText(localText("%1人赞").arg(count));
    m_tipsLabel->setHidden(false);
    m_avatarImageView->setHidden(true);
}

void CmtDetailFavCollectionViewCell::avatarImage(const QString &address)
{
    m_tipsLabel->setHidden(true);
    m_avatarImageView->setHidden(false);
    CommentLook::loadAvatar(m_avatarImageView, address);
}

void CmtDetailFavCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    m_tipsLabel->setFrame(bounds());
    const qreal side = std::min(frame().width(), frame().height());
    m_avatarImageView->setFrame(QRectF((frame().width() - side) / 2, (frame().height() - side) / 2, side, side));
}
