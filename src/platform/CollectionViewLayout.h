#pragma once
// How a collection view places its items and section supplements. A layout computes
// every element's frame in prepareLayout and answers which elements meet a rectangle;
// the collection view asks it again after a reload or an invalidation. The flow layout
// fills each line with as many items as fit with the minimum spacing between them and
// spreads a full line over the width between the section's insets (a line of one item
// centred). A section's last line with room for one more item like its last stands
// from the left with the gap of the spread lines above it, so its items line up with
// their columns (the minimum spacing when no line above was spread). Lines are the minimum line spacing apart, items at the
// top of their line; a header and a footer of reference height lie above and below each
// section's items.

#include "platform/IndexPath.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace platform {

class CollectionView;

namespace CollectionElementKind {
inline const QString sectionHeader = QStringLiteral("SectionHeader");
inline const QString sectionFooter = QStringLiteral("SectionFooter");
} // namespace CollectionElementKind

struct CollectionViewLayoutAttributes {
    IndexPath indexPath;
    QRectF frame;
    // Empty for an item's cell, else the kind of supplementary view.
    QString elementKind;
};

class CollectionViewLayout {
public:
    CollectionViewLayout() = default;
    virtual ~CollectionViewLayout() = default;
    CollectionViewLayout(const CollectionViewLayout &) = delete;
    CollectionViewLayout &operator=(const CollectionViewLayout &) = delete;

    CollectionView *collectionView() const { return m_collectionView; }

    virtual void prepareLayout() {}
    virtual QList<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const QRectF &rect) const = 0;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const IndexPath &path) const = 0;
    virtual QSizeF collectionViewContentSize() const = 0;
    // Whether a new size of the collection view calls for a new layout.
    virtual bool shouldInvalidateLayoutForBoundsChange(const QRectF &newBounds) const;

    // Asks the collection view to lay out again before it next places its views.
    void invalidateLayout();

private:
    friend class CollectionView;
    CollectionView *m_collectionView = nullptr;
};

class CollectionViewFlowLayout;

// What the collection view's delegate may answer for a flow layout; unanswered sizes
// are the layout's own.
class CollectionViewDelegateFlowLayout;

class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    CollectionViewFlowLayout() = default;

    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF &size) { m_itemSize = size; }
    qreal minimumInteritemSpacing() const { return m_interitem; }
    void setMinimumInteritemSpacing(qreal spacing) { m_interitem = spacing; }
    qreal minimumLineSpacing() const { return m_line; }
    void setMinimumLineSpacing(qreal spacing) { m_line = spacing; }
    EdgeInsets sectionInset() const { return m_sectionInset; }
    void setSectionInset(const EdgeInsets &inset) { m_sectionInset = inset; }
    QSizeF headerReferenceSize() const { return m_headerSize; }
    QSizeF footerReferenceSize() const { return m_footerSize; }

    // The item's size as the collection view's delegate gives it, else itemSize.
    QSizeF sizeForItem(const IndexPath &path) const;

    void prepareLayout() override;
    QList<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const QRectF &rect) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const IndexPath &path) const override;
    QSizeF collectionViewContentSize() const override { return m_contentSize; }
    bool shouldInvalidateLayoutForBoundsChange(const QRectF &newBounds) const override;

private:
    QSizeF m_itemSize{50, 50};
    qreal m_interitem = 10;
    qreal m_line = 10;
    EdgeInsets m_sectionInset;
    QSizeF m_headerSize;
    QSizeF m_footerSize;

    // Every element in layout order, whose tops never decrease.
    std::vector<CollectionViewLayoutAttributes> m_elements;
    std::vector<std::vector<size_t>> m_itemIndex; // per section, item -> element
    qreal m_tallest = 0;
    QSizeF m_contentSize;
    qreal m_laidOutWidth = -1;
};

} // namespace platform
