#include "platform/CollectionViewLayout.h"

#include "platform/CollectionView.h"

#include <algorithm>

namespace platform {

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const QRectF &) const { return false; }

void CollectionViewLayout::invalidateLayout()
{
    if (m_collectionView) {
        m_collectionView->m_needsLayout = true;
        m_collectionView->contentAreaChanged();
    }
}

QSizeF CollectionViewFlowLayout::sizeForItem(const IndexPath &path) const
{
    CollectionView *view = collectionView();
    if (auto *flow = view ? dynamic_cast<CollectionViewDelegateFlowLayout *>(view->delegate()) : nullptr)
        return flow->sizeForItemAtIndexPath(view, const_cast<CollectionViewFlowLayout *>(this), path);
    return m_itemSize;
}

void CollectionViewFlowLayout::prepareLayout()
{
    m_elements.clear();
    m_itemIndex.clear();
    m_tallest = 0;
    CollectionView *view = collectionView();
    if (!view) {
        m_contentSize = QSizeF();
        return;
    }
    auto *flow = dynamic_cast<CollectionViewDelegateFlowLayout *>(view->delegate());
    const qreal width = view->frame().width();
    m_laidOutWidth = width;
    qreal y = 0;
    for (int s = 0; s < view->numberOfSections(); ++s) {
        const QSizeF header = flow ? flow->referenceSizeForHeaderInSection(view, this, s) : m_headerSize;
        if (header.height() > 0) {
            m_elements.push_back({{s, 0}, QRectF(0, y, width, header.height()), CollectionElementKind::sectionHeader});
            m_tallest = qMax(m_tallest, header.height());
            y += header.height();
        }
        const EdgeInsets inset = flow ? flow->insetForSectionAtIndex(view, this, s) : m_sectionInset;
        y += inset.top;
        const int items = view->numberOfItemsInSection(s);
        m_itemIndex.emplace_back();
        qreal x = inset.left;
        qreal rowHeight = 0;
        bool rowEmpty = true;
        for (int i = 0; i < items; ++i) {
            const QSizeF size = sizeForItem({s, i});
            if (!rowEmpty && x + size.width() > width - inset.right) {
                y += rowHeight + m_line;
                x = inset.left;
                rowHeight = 0;
            }
            m_itemIndex.back().push_back(m_elements.size());
            m_elements.push_back({{s, i}, QRectF(QPointF(x, y), size), QString()});
            m_tallest = qMax(m_tallest, size.height());
            x += size.width() + m_interitem;
            rowHeight = qMax(rowHeight, size.height());
            rowEmpty = false;
        }
        y += rowHeight + inset.bottom;
        const QSizeF footer = flow ? flow->referenceSizeForFooterInSection(view, this, s) : m_footerSize;
        if (footer.height() > 0) {
            m_elements.push_back({{s, 0}, QRectF(0, y, width, footer.height()), CollectionElementKind::sectionFooter});
            m_tallest = qMax(m_tallest, footer.height());
            y += footer.height();
        }
    }
    m_contentSize = QSizeF(width, y);
}

QList<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElementsInRect(const QRectF &rect) const
{
    // Tops never decrease along the elements, so the search may start at the first one
    // that could still reach down into the rectangle.
    auto first = std::lower_bound(m_elements.begin(), m_elements.end(), rect.top() - m_tallest,
                                  [](const CollectionViewLayoutAttributes &a, qreal top) { return a.frame.top() < top; });
    QList<CollectionViewLayoutAttributes> found;
    for (auto it = first; it != m_elements.end() && it->frame.top() < rect.bottom(); ++it) {
        if (it->frame.intersects(rect))
            found << *it;
    }
    return found;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath &path) const
{
    if (path.section < 0 || size_t(path.section) >= m_itemIndex.size())
        return std::nullopt;
    const auto &items = m_itemIndex[size_t(path.section)];
    if (path.item() < 0 || size_t(path.item()) >= items.size())
        return std::nullopt;
    return m_elements[items[size_t(path.item())]];
}

bool CollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(const QRectF &newBounds) const
{
    return newBounds.width() != m_laidOutWidth;
}

} // namespace platform
