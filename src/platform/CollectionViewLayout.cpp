#include "platform/CollectionViewLayout.h"

#include "platform/CollectionView.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {
// Far below a device pixel, far above the error of a sum of a few fractional sizes.
constexpr qreal kFitTolerance = 1e-6;
} // namespace

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const QRectF &) const
{
    return false;
}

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
        std::vector<QSizeF> sizes;
        sizes.reserve(size_t(items));
        for (int i = 0; i < items; ++i)
            sizes.push_back(sizeForItem({s, i}));
        const qreal left = inset.left;
        // Sizes given as fractions of the width ((W - 50) / 6 and the like) add up to the
        // width only within a rounding error: such a line still fits.
        const qreal available = width - inset.left - inset.right + kFitTolerance;
        qreal rowHeight = 0;
        // The gap of the section's last spread line of several items, which a short
        // last line keeps so that its items stand under the columns above.
        std::optional<qreal> spreadGap;
        for (size_t first = 0; first < sizes.size();) {
            // As many items as fit with the minimum spacing between them; at least one.
            size_t end = first + 1;
            qreal used = sizes[first].width();
            while (end < sizes.size() && used + m_interitem + sizes[end].width() <= available) {
                used += m_interitem + sizes[end].width();
                ++end;
            }
            const size_t count = end - first;
            // A full line spreads over the width, its ends at the insets, and a full line
            // of one item is centred. The section's last line is full when one more item
            // of its last one's width would not fit; short of that it stands from the left
            // with the gap of the spread lines above (the minimum without one), as long as
            // it still fits with that gap.
            const bool full = end < sizes.size() || used + m_interitem + sizes[end - 1].width() > available;
            qreal x = left;
            qreal gap = m_interitem;
            if (full) {
                if (count > 1) {
                    gap = m_interitem + qMax(0.0, available - kFitTolerance - used) / qreal(count - 1);
                    spreadGap = gap;
                } else {
                    x = left + qMax(0.0, (available - kFitTolerance - used) / 2);
                }
            } else if (spreadGap && used + (*spreadGap - m_interitem) * qreal(count - 1) <= available) {
                gap = *spreadGap;
            }
            if (first > 0)
                y += rowHeight + m_line;
            rowHeight = 0;
            for (size_t i = first; i < end; ++i) {
                m_itemIndex.back().push_back(m_elements.size());
                m_elements.push_back({{s, int(i)}, QRectF(QPointF(x, y), sizes[i]), QString()});
                m_tallest = qMax(m_tallest, sizes[i].height());
                x += sizes[i].width() + gap;
                rowHeight = qMax(rowHeight, sizes[i].height());
            }
            first = end;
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

std::optional<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(const IndexPath &path) const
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
