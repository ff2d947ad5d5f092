#include "social/composer/PublicDynamicImagesTableViewCell.h"

#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/CollectionViewLayout.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "social/composer/PublicDynamicImagesTableViewCellViewModel.h"

#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {
constexpr int kMaxTiles = 9;
constexpr int kTilesPerLine = 3;
constexpr qreal kDelSide = 22;

// A red disc with a white cross, drawn here rather than shipped.
QImage deleteImage()
{
    const qreal scale = platform::Screen::scale();
    QImage image(QSize(int(kDelSide * scale), int(kDelSide * scale)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::deleteRed);
    painter.drawEllipse(QRectF(1, 1, kDelSide - 2, kDelSide - 2));
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    const qreal a = kDelSide * 0.32;
    const qreal b = kDelSide - a;
    painter.drawLine(QPointF(a, a), QPointF(b, b));
    painter.drawLine(QPointF(a, b), QPointF(b, a));
    return image;
}
} // namespace

PublicDynamicImageCollectionViewCell::PublicDynamicImageCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_imageView(new platform::ImageView),
      m_delBtn(new platform::Button)
{
    // A square tile shows the middle of a photo of any shape, never a squashed one.
    m_imageView->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    m_imageView->layer()->setMasksToBounds(true);
    contentView()->addSubview(m_imageView);
    m_delBtn->setImage(deleteImage());
    contentView()->addSubview(m_delBtn);
    connect(m_delBtn, &platform::Button::touchUpInside, this, [this] {
        if (m_delegate)
            m_delegate->publicDynamicImageCollectionViewCellDeleteBtnPress(m_curRow);
    });
}

void PublicDynamicImageCollectionViewCell::configCellData(const QImage &image, bool enableDel)
{
    m_imageView->setImage(image);
    // The add tile, the one entry without a delete button, is the shelf's cover-shaped
    // dashed frame: shown whole, so that all four of its sides stand in the square, where
    // a photo shows its middle.
    m_imageView->setContentMode(enableDel ? platform::ImageView::ContentMode::ScaleAspectFill
                                          : platform::ImageView::ContentMode::ScaleAspectFit);
    m_delBtn->setHidden(!enableDel);
}

void PublicDynamicImageCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    m_imageView->setFrame(bounds());
    m_delBtn->setFrame(QRectF(bounds().width() - kDelSide - 2, 2, kDelSide, kDelSide));
}

PublicDynamicImagesTableViewCell::PublicDynamicImagesTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent)
{
    m_cellWH = (platform::Screen::mainBounds().width() - 40) / 3;
    m_height = m_cellWH + 20;
    auto layout = std::make_unique<platform::CollectionViewFlowLayout>();
    layout->setItemSize(QSizeF(m_cellWH, m_cellWH));
    layout->setSectionInset(platform::EdgeInsets{5, kSideInset, 10, kSideInset});
    layout->setMinimumLineSpacing(10);
    m_collectionView = new platform::CollectionView(QRectF(), std::move(layout));
    m_collectionView->registerClass<PublicDynamicImageCollectionViewCell>(
        PublicDynamicImageCollectionViewCell::kReuseIdentifier);
    m_collectionView->setBackgroundColor(Qt::white);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    contentView()->addSubview(m_collectionView);
}

PublicDynamicImagesTableViewCell::~PublicDynamicImagesTableViewCell()
{
    m_imageChange.dispose();
}

void PublicDynamicImagesTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    m_collectionView->setFrame(bounds());
}

void PublicDynamicImagesTableViewCell::configCellData(PublicDynamicImagesTableViewCellViewModel *viewModel)
{
    if (m_viewModel || !viewModel)
        return;
    m_viewModel = viewModel;
    QPointer<PublicDynamicImagesTableViewCell> self(this);
    m_imageChange = viewModel->imageChangeSignal().subscribe([self](const QVariant &) {
        if (!self)
            return;
        self->getCellHeight();
        self->m_collectionView->reloadData();
    });
    m_collectionView->reloadData();
}

qreal PublicDynamicImagesTableViewCell::getCellHeight()
{
    const int count = m_viewModel ? int(m_viewModel->dataArray().size()) : 0;
    const int lines = std::min(kMaxTiles / kTilesPerLine, (count + kTilesPerLine - 1) / kTilesPerLine);
    m_height = (m_cellWH + 10) * lines + 10;
    return m_height;
}

int PublicDynamicImagesTableViewCell::numberOfItemsInSection(platform::CollectionView *, int)
{
    return m_viewModel ? std::min(kMaxTiles, int(m_viewModel->dataArray().size())) : 0;
}

platform::CollectionViewCell *PublicDynamicImagesTableViewCell::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                                       const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<PublicDynamicImageCollectionViewCell *>(
        collectionView->dequeueReusableCell(PublicDynamicImageCollectionViewCell::kReuseIdentifier, indexPath));
    const QList<QImage> &images = m_viewModel->dataArray();
    if (indexPath.row < images.size()) {
        cell->configCellData(images.at(indexPath.row), indexPath.row != images.size() - 1);
        cell->setDelegate(this);
        cell->setCurRow(indexPath.row);
    }
    return cell;
}

void PublicDynamicImagesTableViewCell::didSelectItemAtIndexPath(platform::CollectionView *,
                                                                const platform::IndexPath &indexPath)
{
    if (!m_viewModel)
        return;
    const int count = int(m_viewModel->dataArray().size());
    if (indexPath.row == count - 1 && count <= kMaxTiles)
        m_viewModel->toSelectImage();
}

void PublicDynamicImagesTableViewCell::publicDynamicImageCollectionViewCellDeleteBtnPress(int index)
{
    if (m_viewModel)
        m_viewModel->delImage(index);
}
