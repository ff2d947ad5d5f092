#include "detail/tablet/NovelDetailTabletCells.h"

#include "detail/kit/DetailLook.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "library/records/BookLibNovel.h"
#include "platform/AttributedString.h"
#include "platform/CollectionViewLayout.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"
#include "shell/views/LibCommendCollectionViewCell.h"

#include <algorithm>

namespace {

constexpr qreal kTabletCellsAvatar = 60;
constexpr qreal kTabletCellsSide = 12;

platform::Label *whiteLabel(qreal size, int lines = 1)
{
    return DetailLook::label(size, Qt::white, lines);
}

} // namespace

// --- Figures and author ---------------------------------------------------------------------

NovelDetailLeftCell2TableViewCell::NovelDetailLeftCell2TableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_chaterCountLabel(whiteLabel(13)),
      m_updateTimeLabel(whiteLabel(13)),
      m_authorAvtarImageView(new platform::ImageView),
      m_authorNameLabel(whiteLabel(15)),
      m_authorIntroLabel(whiteLabel(kIntroFontSize, 0)),
      m_authorWorksLabel(whiteLabel(14))
{
    setBackgroundColor(Qt::transparent);
    setSeparatorColor(Qt::transparent);
    m_authorNameLabel->setTextAlignment(Qt::AlignCenter);
    DetailLook::roundAvatar(m_authorAvtarImageView, kTabletCellsAvatar / 2);
    m_authorWorksLabel->setText(localText(QStringLiteral("作品集:")));
    for (platform::View *part :
         std::initializer_list<platform::View *>{m_chaterCountLabel, m_updateTimeLabel, m_authorAvtarImageView,
                                                 m_authorNameLabel, m_authorIntroLabel, m_authorWorksLabel})
        contentView()->addSubview(part);
}

void NovelDetailLeftCell2TableViewCell::configCellData(const QString &count, const QString &updatTime,
                                                       const QString &authorAvtarUrl, const QString &authorName,
                                                       const QString &authorIntro)
{
    m_chaterCountLabel->setText(localText(count));
    m_updateTimeLabel->setText(localText(updatTime));
    CoverImageLoader::load(m_authorAvtarImageView, authorAvtarUrl, platform::imageNamed(QStringLiteral("acc_deflogo.png")));
    m_authorNameLabel->setText(localText(authorName));
    platform::TextAttributes attributes;
    attributes.font = AppFont::hyQiHei(kIntroFontSize);
    attributes.foregroundColor = QColor(Qt::white);
    attributes.lineSpacing = kIntroLineSpacing;
    m_authorIntroLabel->setAttributedText(
        platform::AttributedString(authorIntro.isNull() ? QString() : localText(authorIntro), attributes));
    setNeedsLayout();
}

void NovelDetailLeftCell2TableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = bounds().width();
    const qreal h = bounds().height();
    m_chaterCountLabel->setFrame(QRectF(kTabletCellsSide, 8, w - 2 * kTabletCellsSide, 20));
    m_updateTimeLabel->setFrame(QRectF(kTabletCellsSide, 30, w - 2 * kTabletCellsSide, 20));
    m_authorAvtarImageView->setFrame(QRectF((w - kTabletCellsAvatar) / 2, 62, kTabletCellsAvatar, kTabletCellsAvatar));
    m_authorNameLabel->setFrame(QRectF(kTabletCellsSide, 128, w - 2 * kTabletCellsSide, 22));
    m_authorIntroLabel->setFrame(QRectF(kTabletCellsSide, 156, w - 2 * kTabletCellsSide, std::max<qreal>(0, h - 156 - 36)));
    m_authorWorksLabel->setFrame(QRectF(kTabletCellsSide, h - 30, w - 2 * kTabletCellsSide, 22));
}

// --- Recommended works --------------------------------------------------------------------------

NovelDetailRightCommendTableViewCell::NovelDetailRightCommendTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_authorOtherLiterature(DetailLook::label(16, Palette::textDark)),
      m_collectionView(new platform::CollectionView)
{
    setBackgroundColor(Qt::transparent);
    setSeparatorColor(Qt::transparent);
    m_authorOtherLiterature->setText(localText(QStringLiteral("推荐作品")));
    auto layout = std::make_unique<platform::CollectionViewFlowLayout>();
    layout->setSectionInset({0, 0, 0, 0});
    layout->setMinimumLineSpacing(15);
    layout->setMinimumInteritemSpacing(15);
    m_collectionView->setCollectionViewLayout(std::move(layout));
    m_collectionView->setBackgroundColor(Qt::transparent);
    m_collectionView->registerClass<LibCommendCollectionViewCell>(itemReuseId);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    contentView()->addSubview(m_authorOtherLiterature);
    contentView()->addSubview(m_collectionView);
}

void NovelDetailRightCommendTableViewCell::configCellData(const QVariantList &novels)
{
    m_dataArray = novels;
    m_collectionView->reloadData();
}

int NovelDetailRightCommendTableViewCell::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_dataArray.size());
}

platform::CollectionViewCell *
NovelDetailRightCommendTableViewCell::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                             const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<LibCommendCollectionViewCell *>(collectionView->dequeueReusableCell(itemReuseId, indexPath));
    const BookLibNovel novel(m_dataArray.value(indexPath.item()));
    cell->nameLabel()->setFont(AppFont::hyQiHei(14));
    cell->setContent(novel.novelName(), novel.novelCover());
    return cell;
}

QSizeF NovelDetailRightCommendTableViewCell::sizeForItemAtIndexPath(platform::CollectionView *,
                                                                    platform::CollectionViewLayout *,
                                                                    const platform::IndexPath &)
{
    return kItemSize;
}

void NovelDetailRightCommendTableViewCell::didSelectItemAtIndexPath(platform::CollectionView *,
                                                                    const platform::IndexPath &indexPath)
{
    if (!m_delegate || indexPath.item() < 0 || indexPath.item() >= m_dataArray.size())
        return;
    const BookLibNovel novel(m_dataArray.at(indexPath.item()));
    m_delegate->novelDetailRightCommendTableViewCellSelect(novel.novelId(), novel.typeId(), novel.authorName());
}

void NovelDetailRightCommendTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = bounds().width();
    m_authorOtherLiterature->setFrame(QRectF(kTabletCellsSide, 4, w - 2 * kTabletCellsSide, 24));
    m_collectionView->setFrame(QRectF(kTabletCellsSide, 32, w - 2 * kTabletCellsSide, bounds().height() - 32));
}
