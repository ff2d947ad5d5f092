#include "library/search/ComicListCollectionViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "library/phone/StoreFrontAnswers.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <algorithm>

ComicListCollectionViewCell::ComicListCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_topLineImageView(new platform::View),
      m_bottomLineImageView(new platform::View),
      m_comicsNameLabel(new platform::Label),
      m_starView(new QKStarRatingView(QRectF(0, 0, 120, 12))),
      m_comicsCoverImageView(new platform::ImageView),
      m_authorNameLabel(new platform::Label),
      m_introLabel(new platform::Label)
{
    setBackgroundColor(Qt::white);
    m_comicsNameLabel->setFont(AppFont::hyQiHei(15));
    m_comicsNameLabel->setTextColor(Palette::textDark);
    m_authorNameLabel->setFont(AppFont::hyQiHei(14));
    m_authorNameLabel->setTextColor(Palette::textGrey);
    m_introLabel->setFont(AppFont::hyQiHei(12));
    m_introLabel->setTextColor(Palette::textLight);
    m_introLabel->setNumberOfLines(2);
    m_starView->setFontSize(9);
    m_starView->setIsEnableChange(false);
    m_starView->setUserInteractionEnabled(false);
    m_starView->setForgegroundColor(Palette::starGold);
    m_topLineImageView->setBackgroundColor(Palette::tableSeparator);
    m_bottomLineImageView->setBackgroundColor(Palette::tableSeparator);
    m_bottomLineImageView->setHidden(true);
    for (QWidget *view : {static_cast<QWidget *>(m_comicsCoverImageView), static_cast<QWidget *>(m_comicsNameLabel),
                          static_cast<QWidget *>(m_authorNameLabel), static_cast<QWidget *>(m_starView),
                          static_cast<QWidget *>(m_introLabel), static_cast<QWidget *>(m_topLineImageView),
                          static_cast<QWidget *>(m_bottomLineImageView)})
        contentView()->addSubview(view);
    layoutSubviews();
}

void ComicListCollectionViewCell::configCellData(const QVariantMap &comic)
{
    using StoreFrontAnswers::textOf;
    m_comicId = NSDictionaryExtension::intForKey(comic, QStringLiteral("comicId"));
    m_comicsNameLabel->setText(localText(textOf(comic, QStringLiteral("comicName"))));
    m_authorNameLabel->setText(localText(QStringLiteral("%1 / %2").arg(textOf(comic, QStringLiteral("authorName")),
                                                                       textOf(comic, QStringLiteral("typeName")))));
    m_starView->changeStarForegroundViewWithScore(float(NSDictionaryExtension::intForKey(comic, QStringLiteral("point"))));
    CoverImageLoader::load(m_comicsCoverImageView, textOf(comic, QStringLiteral("comicCover")), QImage());
    m_introLabel->setText(localText(textOf(comic, QStringLiteral("intro"))));
}

void ComicListCollectionViewCell::prepareForReuse()
{
    CoverImageLoader::cancel(m_comicsCoverImageView);
    m_comicsCoverImageView->setImage(QImage());
    m_comicId = 0;
    m_comicsNameLabel->setText(QLatin1String(""));
    m_authorNameLabel->setText(QLatin1String(""));
    m_introLabel->setText(QLatin1String(""));
    m_starView->changeStarForegroundViewWithScore(0);
}

void ComicListCollectionViewCell::layoutSubviews()
{
    const qreal w = frame().width();
    const qreal h = frame().height();
    const qreal line = hairline();
    contentView()->setFrame(bounds());
    m_comicsCoverImageView->setFrame(QRectF(10, 12, 88, 110));
    const qreal textW = std::max<qreal>(0, w - 120);
    m_comicsNameLabel->setFrame(QRectF(110, 16, textW, 20));
    m_authorNameLabel->setFrame(QRectF(110, 42, textW, 18));
    m_starView->setFrame(QRectF(110, 68, 120, 12));
    m_introLabel->setFrame(QRectF(110, 88, textW, 34));
    m_topLineImageView->setFrame(QRectF(0, 0, w, line));
    m_bottomLineImageView->setFrame(QRectF(0, h - line, w, line));
}
