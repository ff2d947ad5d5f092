#include "library/tablet/LibNewestCollectionViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/ZRStarRatingView.h"
#include "library/phone/NovelCoverLoader.h"
#include "library/records/BookLibNovel.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <QFontMetricsF>

#include <algorithm>

LibNewestCollectionViewCell::LibNewestCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_coverImageView(new platform::ImageView(placeholder())),
      m_nameLabel(new platform::Label),
      m_starView(new ZRStarRatingView(QRectF(0, 0, 110, 18))),
      m_categoryLabel(new platform::Label),
      m_labelBGView(new platform::View),
      m_tagLabel(new platform::Label)
{
    setBackgroundColor(Qt::white);
    layer()->setCornerRadius(5);
    layer()->setMasksToBounds(true);
    m_nameLabel->setFont(AppFont::hyQiHei(16));
    m_nameLabel->setTextColor(Palette::textDark);
    m_categoryLabel->setFont(AppFont::hyQiHei(13));
    m_categoryLabel->setTextColor(Palette::textGrey);
    m_tagLabel->setFont(AppFont::hyQiHei(12));
    m_tagLabel->setTextColor(Palette::brandRed);
    m_labelBGView->setBackgroundColor(QColor(248, 238, 236));
    m_labelBGView->layer()->setCornerRadius(3);
    m_starView->setIsEnableChange(false);
    m_starView->setUserInteractionEnabled(false);
    m_labelBGView->addSubview(m_tagLabel);
    for (QWidget *view :
         {static_cast<QWidget *>(m_coverImageView), static_cast<QWidget *>(m_nameLabel), static_cast<QWidget *>(m_starView),
          static_cast<QWidget *>(m_categoryLabel), static_cast<QWidget *>(m_labelBGView)})
        contentView()->addSubview(view);
    layoutSubviews();
}

QString LibNewestCollectionViewCell::tagsText(const QVariantList &tags)
{
    QString text = QLatin1String("");
    for (int i = 0; i < tags.size(); ++i)
        text += i == 0 ? tags.at(i).toString() : QStringLiteral(" / %1").arg(tags.at(i).toString());
    return text;
}

QImage LibNewestCollectionViewCell::placeholder()
{
    return platform::imageNamed(QStringLiteral("novel_cover_default_bg.png"));
}

void LibNewestCollectionViewCell::configCollectionCell(const QVariantMap &novel)
{
    m_item = novel;
    const BookLibNovelDetail record(novel);
    NovelCoverLoader::load(m_coverImageView, novel, placeholder());
    m_nameLabel->setText(localText(record.novelName()));
    m_starView->changeStarForegroundViewWithScore(record.point());
    const QString typeName = record.typeName();
    m_categoryLabel->setText(localText(QStringLiteral("分类:%1").arg(typeName.isNull() ? QString() : typeName)));
    m_tagLabel->setText(localText(tagsText(record.tags())));
    m_labelBGView->setVisible(!m_tagLabel->text().isEmpty());
    layoutSubviews();
}

void LibNewestCollectionViewCell::prepareForReuse()
{
    CoverImageLoader::cancel(m_coverImageView);
    m_coverImageView->setImage(placeholder());
    m_item.clear();
    for (platform::Label *label : {m_nameLabel, m_categoryLabel, m_tagLabel})
        label->setText(QLatin1String(""));
    m_starView->changeStarForegroundViewWithScore(0);
}

void LibNewestCollectionViewCell::layoutSubviews()
{
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_coverImageView->setFrame(QRectF(10, 10, 104, 135));
    const qreal textX = 128;
    const qreal textW = std::max<qreal>(0, w - textX - 12);
    m_nameLabel->setFrame(QRectF(textX, 16, textW, 22));
    m_starView->setFrame(QRectF(textX, 48, 110, 18));
    m_categoryLabel->setFrame(QRectF(textX, 76, textW, 18));
    const qreal tagsW = std::min(textW, QFontMetricsF(m_tagLabel->font()).horizontalAdvance(m_tagLabel->text()) + 16);
    m_labelBGView->setFrame(QRectF(textX, 106, std::max<qreal>(0, tagsW), 24));
    m_tagLabel->setFrame(QRectF(8, 3, std::max<qreal>(0, tagsW - 16), 18));
}
