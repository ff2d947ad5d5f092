#include "shell/views/LibCommendCollectionViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <algorithm>

LibCommendCollectionViewCell::LibCommendCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_coverImageView(new platform::ImageView),
      m_nameLabel(new platform::Label)
{
    m_nameLabel->setFont(AppFont::hyQiHei(14));
    m_nameLabel->setTextColor(Palette::textDark);
    m_nameLabel->setTextAlignment(Qt::AlignCenter);
    contentView()->addSubview(m_coverImageView);
    contentView()->addSubview(m_nameLabel);
}

void LibCommendCollectionViewCell::setContent(const QString &name, const QString &urlString)
{
    // No placeholder: the cover's place stays empty until its picture comes.
    CoverImageLoader::load(m_coverImageView, urlString, QImage());
    m_nameLabel->setText(localText(name));
    layoutSubviews();
}

void LibCommendCollectionViewCell::prepareForReuse()
{
    CoverImageLoader::cancel(m_coverImageView);
    m_coverImageView->setImage(QImage());
    m_nameLabel->setText(QLatin1String(""));
}

void LibCommendCollectionViewCell::layoutSubviews()
{
    const QRectF b = bounds();
    contentView()->setFrame(b);
    m_coverImageView->setFrame(QRectF(0, 0, b.width(), std::max<qreal>(0, b.height() - kNameHeight)));
    m_nameLabel->setFrame(QRectF(0, b.height() - kNameHeight, b.width(), kNameHeight));
}

LibCommentPushCollectionReusableView::LibCommentPushCollectionReusableView(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionReusableView(reuseIdentifier, parent), m_titleLabel(new platform::Label)
{
    m_titleLabel->setFont(AppFont::hyQiHei(14));
    m_titleLabel->setTextColor(Palette::textDark);
    addSubview(m_titleLabel);
}

void LibCommentPushCollectionReusableView::layoutSubviews()
{
    m_titleLabel->setFrame(QRectF(10, 0, std::max<qreal>(0, bounds().width() - 20), bounds().height()));
}
