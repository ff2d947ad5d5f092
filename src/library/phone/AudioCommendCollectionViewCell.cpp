#include "library/phone/AudioCommendCollectionViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/StoreFrontStyle.h"
#include "library/phone/StoreFrontAnswers.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <algorithm>

AudioCommendCollectionViewCell::AudioCommendCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_cover(new platform::ImageView(StoreFrontStyle::defaultCover())),
      m_name(new platform::Label)
{
    // Covers come in any proportions; the wide tile shows the middle of one rather than
    // squeezing it.
    m_cover->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    m_cover->layer()->setCornerRadius(kCoverRadius);
    m_cover->layer()->setMasksToBounds(true);
    m_name->setFont(AppFont::hyQiHei(13));
    m_name->setNumberOfLines(2);
    m_name->setTextColor(Palette::textGrey);
    m_name->setTextAlignment(Qt::AlignCenter);
    contentView()->addSubview(m_cover);
    contentView()->addSubview(m_name);
}

void AudioCommendCollectionViewCell::layoutSubviews()
{
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    const qreal coverHeight = w * 186 / 350;
    m_cover->setFrame(QRectF(0, 0, w, coverHeight));
    // Two lines of the name fit in what the grid leaves under the cover.
    m_name->setFrame(QRectF(0, coverHeight + 2, w, std::max<qreal>(frame().height() - coverHeight - 2, 0)));
}

void AudioCommendCollectionViewCell::bindAlbum(const QVariantMap &album)
{
    m_albumId = NSDictionaryExtension::intForKey(album, QStringLiteral("albumId"));
    m_name->setText(localText(StoreFrontAnswers::textOf(album, QStringLiteral("name"))));
    CoverImageLoader::load(m_cover, StoreFrontAnswers::textOf(album, QStringLiteral("coverBig")),
                           StoreFrontStyle::defaultCover());
}

void AudioCommendCollectionViewCell::prepareForReuse()
{
    CoverImageLoader::cancel(m_cover);
    m_cover->setImage(StoreFrontStyle::defaultCover());
    m_name->setText({});
    m_albumId = 0;
}
