#include "social/user/UserInfoCollectionViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

UserInfoCollectionViewCell::UserInfoCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_headImageView(new platform::ImageView(contentView())),
      m_nameLabel(new platform::Label(contentView()))
{
    m_headImageView->layer()->setCornerRadius(20);
    m_headImageView->layer()->setMasksToBounds(true);
    m_nameLabel->setFont(AppFont::hyQiHei(15));
    m_nameLabel->setTextColor(Palette::textDark);
}

void UserInfoCollectionViewCell::configCellData(const QString &avatarUrl, const QString &name)
{
    CoverImageLoader::load(m_headImageView, avatarUrl, platform::imageNamed(QStringLiteral("acc_deflogo.png")));
    m_nameLabel->setText(localText(name));
}

void UserInfoCollectionViewCell::prepareForReuse()
{
    platform::CollectionViewCell::prepareForReuse();
    CoverImageLoader::cancel(m_headImageView);
    m_nameLabel->setText(QString());
}

void UserInfoCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    m_headImageView->setFrame(QRectF(10, (height() - 40) / 2, 40, 40));
    m_nameLabel->setFrame(QRectF(60, 0, width() - 70, height()));
}
