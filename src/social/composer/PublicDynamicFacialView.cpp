#include "social/composer/PublicDynamicFacialView.h"

#include "comments/model/CommentService.h"
#include "comments/phone/QKGrilCollectionViewCell.h"
#include "comments/phone/QKGrilCollectionViewPagerLayout.h"
#include "foundation/values/Palette.h"
#include "social/composer/PublicDynamicViewModel.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kPageControlHeight = 24;
constexpr qreal kItemSide = 50;
constexpr qreal kSpacing = 10;
} // namespace

PublicDynamicFacialView::PublicDynamicFacialView(PublicDynamicViewModel *viewModel, QWidget *parent)
    : platform::View(parent), m_viewModel(viewModel)
{
    auto layout = std::make_unique<QKGrilCollectionViewPagerLayout>();
    layout->setItemSize(QSizeF(kItemSide, kItemSide));
    layout->setMinimumLineSpacing(kSpacing);
    layout->setMinimumInteritemSpacing(kSpacing);
    layout->setPagerInsetSpacing(kSpacing);
    m_iconCollectionView = new platform::CollectionView(QRectF(), std::move(layout));
    m_iconCollectionView->registerClass<QKGrilCollectionViewCell>(QKGrilCollectionViewCell::kReuseIdentifier);
    m_iconCollectionView->setDataSource(this);
    m_iconCollectionView->setDelegate(this);
    m_iconCollectionView->setBackgroundColor(Qt::white);
    setBackgroundColor(Qt::white);
    addSubview(m_iconCollectionView);
}

QKGrilCollectionViewPagerLayout *PublicDynamicFacialView::layout() const
{
    return static_cast<QKGrilCollectionViewPagerLayout *>(m_iconCollectionView->collectionViewLayout());
}

void PublicDynamicFacialView::layoutSubviews()
{
    m_iconCollectionView->setFrame(
        QRectF(0, 0, frame().width(), std::max<qreal>(frame().height() - kPageControlHeight, 0)));
    updatePageControl();
}

void PublicDynamicFacialView::updatePageControl()
{
    const qreal width = m_iconCollectionView->bounds().width();
    layout()->prepare(CommentService::kEmoticonCount, m_iconCollectionView->bounds().size());
    m_numberOfPages = width > 0 ? int(std::ceil(float(layout()->collectionViewContentSize().width() / width))) : 0;
    m_currentPage = width > 0 ? int(m_iconCollectionView->contentOffset().x() / width) : 0;
    update();
}

void PublicDynamicFacialView::drawContent(QPainter &painter)
{
    if (m_numberOfPages < 2)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal dot = 7;
    const qreal gap = 9;
    const qreal total = m_numberOfPages * dot + (m_numberOfPages - 1) * gap;
    qreal x = (frame().width() - total) / 2;
    const qreal y = frame().height() - kPageControlHeight / 2 - dot / 2;
    for (int page = 0; page < m_numberOfPages; ++page, x += dot + gap) {
        painter.setBrush(page == m_currentPage ? Palette::textGrey : QColor(210, 210, 210));
        painter.drawEllipse(QRectF(x, y, dot, dot));
    }
}

int PublicDynamicFacialView::numberOfItemsInSection(platform::CollectionView *, int)
{
    return CommentService::kEmoticonCount;
}

platform::CollectionViewCell *PublicDynamicFacialView::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                              const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<QKGrilCollectionViewCell *>(
        collectionView->dequeueReusableCell(QKGrilCollectionViewCell::kReuseIdentifier, indexPath));
    cell->fillIcon(indexPath.row + 1);
    return cell;
}

void PublicDynamicFacialView::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                       const platform::IndexPath &indexPath)
{
    auto *cell = qobject_cast<QKGrilCollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath));
    if (cell && m_viewModel)
        m_viewModel->appendContentString(CommentService::bbCodeOfVIDiviWithNumber(cell->iconNumber()));
}

void PublicDynamicFacialView::scrollViewDidScroll(platform::ScrollView *)
{
    updatePageControl();
}
