#include "library/phone/LibraryNovelCollectionViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/values/UIDeviceExtension.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "foundation/widgets/StoreFrontStyle.h"
#include "library/phone/NovelCoverLoader.h"
#include "library/phone/StoreFrontAnswers.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <QTransform>

namespace {

// The large phones get larger texts and a larger score.
bool isLargePhone()
{
    const QString model = UIDeviceExtension::platform();
    return model == QLatin1String("iPhone7,1") || model == QLatin1String("iPhone8,2");
}

} // namespace

LibraryNovelCollectionViewCell::LibraryNovelCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_cover(new platform::ImageView(StoreFrontStyle::defaultCover())),
      m_name(new platform::Label),
      m_signLabel(new platform::Label),
      m_signImageView(new platform::ImageView),
      m_starView(new QKStarRatingView(QRectF(0, 0, 120, 12))),
      m_author(new platform::Label),
      m_tags(new platform::Label),
      m_line1(new platform::View),
      m_line2(new platform::View)
{
    setBackgroundColor(Qt::white);
    const bool large = isLargePhone();
    m_name->setFont(AppFont::hyQiHei(large ? 15 : 14));
    m_name->setTextColor(Palette::textDark);
    m_author->setFont(AppFont::hyQiHei(large ? 13 : 12));
    m_author->setTextColor(Palette::textGrey);
    m_tags->setFont(AppFont::hyQiHei(large ? 13 : 12));
    m_tags->setTextColor(Palette::textLight);
    m_signLabel->setText(localText("签约"));
    m_signLabel->setFont(AppFont::hyQiHei(10));
    m_signLabel->setTextColor(Qt::white);
    m_signLabel->setTextAlignment(Qt::AlignCenter);
    m_signLabel->setBackgroundColor(Qt::transparent);
    m_starView->setFontSize(large ? 10 : 9);
    if (large)
        m_starView->setFrame(QRectF(0, 0, 156, 13));
    for (QWidget *view :
         {static_cast<QWidget *>(m_cover), static_cast<QWidget *>(m_signImageView), static_cast<QWidget *>(m_signLabel),
          static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_author), static_cast<QWidget *>(m_starView),
          static_cast<QWidget *>(m_tags), static_cast<QWidget *>(m_line1), static_cast<QWidget *>(m_line2)})
        contentView()->addSubview(view);
    resetLook();
    layoutSubviews();
}

void LibraryNovelCollectionViewCell::resetLook()
{
    m_starView->setForgegroundColor(Palette::starGold);
    m_starView->setIsEnableChange(false);
    m_starView->setUserInteractionEnabled(false);
    m_line1->setBackgroundColor(Palette::tableSeparator);
    m_line2->setBackgroundColor(Palette::tableSeparator);
}

void LibraryNovelCollectionViewCell::layoutSubviews()
{
    const qreal w = frame().width();
    const qreal h = frame().height();
    const qreal line = hairline();
    contentView()->setFrame(bounds());
    m_cover->setFrame(QRectF(10, 12, 88, 110));
    m_signImageView->setFrame(QRectF(10, 12, 36, 36));
    m_signLabel->setFrame(QRectF(6, 18, 36, 14));
    const qreal textX = 110;
    const qreal textW = std::max<qreal>(0, w - textX - 10);
    m_name->setFrame(QRectF(textX, 16, textW, 20));
    m_author->setFrame(QRectF(textX, 44, textW, 18));
    const QSizeF star = m_starView->frame().size();
    m_starView->setFrame(QRectF(QPointF(textX, 70), star));
    m_tags->setFrame(QRectF(textX, 94, textW, 18));
    m_line1->setFrame(QRectF(0, 0, w, line));
    m_line2->setFrame(QRectF(0, h - line, w, line));
}

QString LibraryNovelCollectionViewCell::signImageNameFor(const QString &signStatus, bool traditionalChinese)
{
    if (signStatus.isNull() || signStatus == QStringLiteral("普通"))
        return {};
    if (signStatus == QLatin1String("VIP"))
        return QStringLiteral("signbg1.png");
    return traditionalChinese ? QStringLiteral("signbg2-tc.png") : QStringLiteral("signbg2.png");
}

QString LibraryNovelCollectionViewCell::tagsText(const QVariantList &tags)
{
    QString text = QLatin1String("");
    for (int i = 0; i < tags.size(); ++i)
        text += i == 0 ? tags.at(i).toString() : QStringLiteral("  /  %1").arg(tags.at(i).toString());
    return text;
}

void LibraryNovelCollectionViewCell::fillDate(const QVariantMap &novel)
{
    using StoreFrontAnswers::textOf;
    const QVariantMap expand = novel.value(QStringLiteral("expand")).toMap();
    NovelCoverLoader::load(m_cover, novel, StoreFrontStyle::defaultCover());
    m_name->setText(localText(textOf(novel, QStringLiteral("novelName"))));
    m_author->setText(localText(QStringLiteral("%1 / %2").arg(textOf(novel, QStringLiteral("authorName")),
                                                              textOf(expand, QStringLiteral("typeName")))));
    m_novelId = NSDictionaryExtension::intForKey(novel, QStringLiteral("novelId"));

    m_signLabel->setHidden(true);
    m_signImageName = signImageNameFor(textOf(novel, QStringLiteral("signStatus")), LocaleService::sharedInstance().isTC());
    m_signImageView->setHidden(m_signImageName.isEmpty());
    m_signImageView->setImage(m_signImageName.isEmpty() ? QImage() : platform::imageNamed(m_signImageName));

    m_tags->setText(localText(tagsText(expand.value(QStringLiteral("tags")).toList())));
    m_starView->changeStarForegroundViewWithScore(NSDictionaryExtension::floatForKey(novel, QStringLiteral("point")));
}

void LibraryNovelCollectionViewCell::prepareForReuse()
{
    CoverImageLoader::cancel(m_cover);
    m_cover->setImage(StoreFrontStyle::defaultCover());
    m_name->setText({});
    m_author->setText({});
    m_tags->setText({});
    m_signLabel->setHidden(false);
    m_signImageView->setHidden(true);
    m_signImageName.clear();
    resetLook();
}
