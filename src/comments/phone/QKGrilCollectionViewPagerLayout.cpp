#include "comments/phone/QKGrilCollectionViewPagerLayout.h"

#include "platform/CollectionView.h"

#include <cmath>

namespace {

// How many of `item` fit in `room` with at least `gap` between them; never below one.
int fitting(qreal room, qreal item, qreal gap)
{
    const qreal step = item + gap;
    if (!(step > 0))
        return 1;
    const float quotient = float((room + gap) / step);
    const int count = std::isfinite(quotient) ? int(std::floor(quotient)) : 1;
    return std::max(count, 1);
}

qreal spread(qreal room, int count, qreal item, qreal minimum)
{
    if (count <= 1)
        return minimum;
    return std::max((room - count * item) / (count - 1), minimum);
}

} // namespace

void QKGrilCollectionViewPagerLayout::setItemSize(const QSizeF &size)
{
    m_itemSize = size;
    invalidateLayout();
}

void QKGrilCollectionViewPagerLayout::setMinimumLineSpacing(qreal spacing)
{
    m_minimumLineSpacing = spacing;
    invalidateLayout();
}

void QKGrilCollectionViewPagerLayout::setMinimumInteritemSpacing(qreal spacing)
{
    m_minimumInteritemSpacing = spacing;
    invalidateLayout();
}

void QKGrilCollectionViewPagerLayout::setPagerInsetSpacing(qreal spacing)
{
    m_pagerInsetSpacing = spacing;
    invalidateLayout();
}

void QKGrilCollectionViewPagerLayout::prepareLayout()
{
    platform::CollectionView *view = collectionView();
    if (!view)
        return;
    prepare(view->numberOfSections() > 0 ? view->numberOfItemsInSection(0) : 0, view->bounds().size());
}

void QKGrilCollectionViewPagerLayout::prepare(int itemCount, const QSizeF &boundsSize)
{
    m_itemCount = itemCount;
    m_boundsSize = boundsSize;
    const qreal inset = 2 * m_pagerInsetSpacing;
    m_rows = fitting(boundsSize.height() - inset, m_itemSize.height(), m_minimumLineSpacing);
    m_columns = fitting(boundsSize.width() - inset, m_itemSize.width(), m_minimumInteritemSpacing);
    m_lineSpacing = spread(boundsSize.height() - inset, m_rows, m_itemSize.height(), m_minimumLineSpacing);
    m_interitemSpacing = spread(boundsSize.width() - inset, m_columns, m_itemSize.width(), m_minimumInteritemSpacing);
}

int QKGrilCollectionViewPagerLayout::pageCount() const
{
    const int perPage = m_rows * m_columns;
    return (m_itemCount + perPage - 1) / perPage;
}

QSizeF QKGrilCollectionViewPagerLayout::collectionViewContentSize() const
{
    return QSizeF(m_boundsSize.width() * pageCount(), m_boundsSize.height());
}

QRectF QKGrilCollectionViewPagerLayout::frameOfItem(int item) const
{
    const int perPage = m_rows * m_columns;
    const int page = item / perPage;
    const int column = item % m_columns;
    const int row = (item / m_columns) % m_rows;
    const qreal pageWidth = collectionView() ? collectionView()->bounds().width() : m_boundsSize.width();
    return QRectF(page * pageWidth + m_pagerInsetSpacing + column * (m_itemSize.width() + m_interitemSpacing),
                  m_pagerInsetSpacing + row * (m_itemSize.height() + m_lineSpacing), m_itemSize.width(), m_itemSize.height());
}

QList<platform::CollectionViewLayoutAttributes>
QKGrilCollectionViewPagerLayout::layoutAttributesForElementsInRect(const QRectF &) const
{
    // One small fixed set: every item, whatever the rectangle.
    QList<platform::CollectionViewLayoutAttributes> all;
    all.reserve(m_itemCount);
    for (int item = 0; item < m_itemCount; ++item)
        all.append({platform::IndexPath::forItem(item, 0), frameOfItem(item), QString()});
    return all;
}

std::optional<platform::CollectionViewLayoutAttributes>
QKGrilCollectionViewPagerLayout::layoutAttributesForItemAtIndexPath(const platform::IndexPath &path) const
{
    if (path.section != 0 || path.row < 0 || path.row >= m_itemCount)
        return std::nullopt;
    return platform::CollectionViewLayoutAttributes{path, frameOfItem(path.row), QString()};
}

bool QKGrilCollectionViewPagerLayout::shouldInvalidateLayoutForBoundsChange(const QRectF &) const
{
    return true;
}
