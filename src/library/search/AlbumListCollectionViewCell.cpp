#include "library/search/AlbumListCollectionViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/values/UIDeviceExtension.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "library/phone/StoreFrontAnswers.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <algorithm>

AlbumListCollectionViewCell::AlbumListCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_coverImageView(new platform::ImageView),
      m_albumLabel(new platform::Label),
      m_audioLabel(new platform::Label),
      m_introLabel(new platform::Label)
{
    setBackgroundColor(Qt::white);
    const QString model = UIDeviceExtension::platform();
    const bool large = model == QLatin1String("iPhone7,1") || model == QLatin1String("iPhone8,2");
    m_albumLabel->setFont(AppFont::hyQiHei(large ? 14 : 15));
    m_albumLabel->setTextColor(Palette::textDark);
    m_audioLabel->setFont(AppFont::hyQiHei(large ? 12 : 13));
    m_audioLabel->setTextColor(Palette::textGrey);
    m_introLabel->setFont(AppFont::hyQiHei(large ? 11 : 12));
    m_introLabel->setTextColor(Palette::textLight);
    m_introLabel->setNumberOfLines(3);
    for (QWidget *view : {static_cast<QWidget *>(m_coverImageView), static_cast<QWidget *>(m_albumLabel),
                          static_cast<QWidget *>(m_audioLabel), static_cast<QWidget *>(m_introLabel)})
        contentView()->addSubview(view);
    layoutSubviews();
}

qint64 AlbumListCollectionViewCell::albumId() const
{
    return NSDictionaryExtension::intForKey(m_album, QStringLiteral("albumId"));
}

void AlbumListCollectionViewCell::bindAlbum(const QVariantMap &album)
{
    using StoreFrontAnswers::textOf;
    m_album = album;
    CoverImageLoader::load(m_coverImageView, textOf(album, QStringLiteral("coverMedium")), QImage());
    m_albumLabel->setText(localText(textOf(album, QStringLiteral("name"))));
    m_audioLabel->setText(localText(textOf(album, QStringLiteral("latestchaptitle"))));
    m_introLabel->setText(localText(textOf(album, QStringLiteral("latestchapintro"))));
}

void AlbumListCollectionViewCell::prepareForReuse()
{
    CoverImageLoader::cancel(m_coverImageView);
    m_coverImageView->setImage(QImage());
    m_album.clear();
    m_albumLabel->setText(QLatin1String(""));
    m_audioLabel->setText(QLatin1String(""));
    m_introLabel->setText(QLatin1String(""));
}

void AlbumListCollectionViewCell::layoutSubviews()
{
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_coverImageView->setFrame(QRectF(10, 12, 88, 110));
    // The texts may be as wide as the screen less the cover's column.
    const qreal textW = std::max<qreal>(0, w - 110);
    m_albumLabel->setFrame(QRectF(105, 16, textW, 20));
    m_audioLabel->setFrame(QRectF(105, 44, textW, 18));
    m_introLabel->setFrame(QRectF(105, 70, textW, 52));
}
