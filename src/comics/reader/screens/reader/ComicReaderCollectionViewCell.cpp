#include "comics/reader/screens/reader/ComicReaderCollectionViewCell.h"

#include "foundation/values/AppFont.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

const QString ComicReaderCollectionViewCell::kReuseIdentifier = QStringLiteral("ComicReaderCollectionViewCellIdentifier");

ComicReaderCollectionViewCell::ComicReaderCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent)
{
    setBackgroundColor(QColor(24, 24, 24));
    m_tipLabel = new platform::Label(contentView());
    m_tipLabel->setFont(AppFont::hyQiHei(30));
    m_tipLabel->setTextColor(QColor(120, 120, 120));
    m_tipLabel->setTextAlignment(Qt::AlignCenter);
    m_imageView = new platform::ImageView(contentView());
}

bool ComicReaderCollectionViewCell::hasImage() const
{
    return !m_imageView->image().isNull();
}

void ComicReaderCollectionViewCell::prepareForReuse()
{
    m_imageView->setImage(QImage());
    m_tipLabel->setText(QString());
    m_pictureKey.clear();
}

void ComicReaderCollectionViewCell::layoutSubviews()
{
    m_tipLabel->setFrame(bounds());
    m_imageView->setFrame(bounds());
}
