#pragma once
// A grid of equal items in pages one collection-view width apart, filled row by row.
// The spare room of a page is spread evenly between its rows and its columns, so the
// outer margin stays the page inset. Everything is computed again at every prepare.

#include "platform/CollectionViewLayout.h"

#include <QSizeF>

class QKGrilCollectionViewPagerLayout : public platform::CollectionViewLayout {
public:
    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF &size);
    qreal minimumLineSpacing() const { return m_minimumLineSpacing; }
    void setMinimumLineSpacing(qreal spacing);
    qreal minimumInteritemSpacing() const { return m_minimumInteritemSpacing; }
    void setMinimumInteritemSpacing(qreal spacing);
    void setPagerInsetSpacing(qreal spacing);

    void prepareLayout() override;
    QSizeF collectionViewContentSize() const override;
    QList<platform::CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const QRectF &rect) const override;
    std::optional<platform::CollectionViewLayoutAttributes>
    layoutAttributesForItemAtIndexPath(const platform::IndexPath &path) const override;
    bool shouldInvalidateLayoutForBoundsChange(const QRectF &newBounds) const override;

    // The page arithmetic of the last prepare. A size that holds no whole row or column
    // counts as one row or column, so nothing divides by zero.
    int rowsPerPage() const { return m_rows; }
    int columnsPerPage() const { return m_columns; }
    int pageCount() const;

    // For a layout used without a collection view (and in tests): the item count and
    // bounds size a prepare would take.
    void prepare(int itemCount, const QSizeF &boundsSize);

private:
    QRectF frameOfItem(int item) const;

    QSizeF m_itemSize;
    qreal m_minimumLineSpacing = 0;
    qreal m_minimumInteritemSpacing = 0;
    qreal m_pagerInsetSpacing = 0;
    int m_itemCount = 0;
    QSizeF m_boundsSize;
    int m_rows = 1;
    int m_columns = 1;
    qreal m_lineSpacing = 0;
    qreal m_interitemSpacing = 0;
};
