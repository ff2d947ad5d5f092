/*
 * Fills a cover tile from a novel, album or comic and lays the name out under the cover. Each fill
 * puts the item's id into `m_novelId`, whatever its kind, and `tap` passes on just that number, so
 * whoever sets the block must know which kind the tile shows.
 */
#include "detail/kit/NovelDetailRecommandView.h"

#include "audio/AlbumRecords.h"
#include "detail/kit/DetailLook.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/StoreFrontStyle.h"
#include "library/phone/NovelCoverLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <QPointer>

#include <algorithm>

using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::stringForKey;

NovelDetailRecommandView::NovelDetailRecommandView(QWidget *parent)
    : platform::View(QRectF(), parent),
      m_coverImageView(new platform::ImageView),
      m_nameLabel(DetailLook::label(12, Palette::greyF(0.3)))
{
    m_nameLabel->setTextAlignment(Qt::AlignCenter);
    m_nameLabel->setNumberOfLines(2);
    addSubview(m_coverImageView);
    addSubview(m_nameLabel);
}

void NovelDetailRecommandView::fillDate(const QVariantMap &novel)
{
    NovelCoverLoader::load(m_coverImageView, novel, StoreFrontStyle::defaultCover());
    // The name is kept as it came, while the label shows its localised form. The album and comic
    // fills leave this field alone.
    m_novelName = stringForKey(novel, QStringLiteral("novelName"));
    m_nameLabel->setText(localText(m_novelName));
    m_novelId = intForKey(novel, QStringLiteral("novelId"));
}

void NovelDetailRecommandView::fillAlbum(const Album &album)
{
    // Drops a load from an earlier fill of this tile, whose late cover could otherwise replace the
    // album's.
    CoverImageLoader::cancel(m_coverImageView);
    const QSize pixels = CoverImageLoader::pixelsFor(m_coverImageView);
    const QImage stored = album.coverMediumImage(pixels);
    if (!stored.isNull()) {
        m_coverImageView->setImage(stored);
    } else {
        // The answer may come after the tile is gone, hence the guarded pointer. A null image
        // leaves the current picture in place.
        QPointer<platform::ImageView> cover(m_coverImageView);
        album.getCoverMediumCompleted(
            [cover](const QImage &image, const QByteArray &, const QString &) {
                if (cover && !image.isNull())
                    cover->setImage(image);
            },
            pixels);
    }
    m_novelId = album.albumId;
    m_nameLabel->setText(localText(album.name));
}

void NovelDetailRecommandView::fillComics(const QVariantMap &comic)
{
    CoverImageLoader::load(m_coverImageView, stringForKey(comic, QStringLiteral("comicCover")),
                           StoreFrontStyle::defaultCover());
    m_novelId = intForKey(comic, QStringLiteral("comicId"));
    m_nameLabel->setText(localText(stringForKey(comic, QStringLiteral("comicName"))));
}

void NovelDetailRecommandView::tap()
{
    if (m_tapCellBlock)
        m_tapCellBlock(m_novelId);
}

void NovelDetailRecommandView::layoutSubviews()
{
    const qreal w = bounds().width();
    m_coverImageView->setFrame(QRectF(0, 0, w, coverHeight(w)));
    const qreal nameTop = coverHeight(w) + kNameGap;
    // A tile 92 wide has a cover 115 high and its name at 119. At 170 high, 51 remain and the band
    // is cut to 41; at 150 it gets 31. A tile shorter than 119 gets 0 rather than a negative
    // height.
    m_nameLabel->setFrame(QRectF(0, nameTop, w, std::clamp<qreal>(bounds().height() - nameTop, 0, kNameBandHeight)));
}
