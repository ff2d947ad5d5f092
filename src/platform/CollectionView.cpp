/*
 * Keeps views only for the elements that meet the visible part of a scrolling content area. A
 * reload or a change of layout, delegate or size marks what is out of date and leads to
 * placeVisible(), which lays out again if needed, keeps the views still wanted, recycles the rest
 * and asks the data source for those missing. The source can answer from the views just recycled,
 * through the dequeue operations. Item counts are cached by a reload, and the flow layout reads
 * that cache.
 */
#include "platform/CollectionView.h"

#include "platform/Dispatch.h"

#include <algorithm>

namespace platform {

namespace {
// Joins kind, section and row into one hash key: the header of section 2 becomes
// "SectionHeader/2/0".
QString supplementKey(const QString &kind, const IndexPath &path)
{
    return kind + QLatin1Char('/') + QString::number(path.section) + QLatin1Char('/') + QString::number(path.row);
}
} // namespace

CollectionReusableView::CollectionReusableView(const QString &reuseIdentifier, QWidget *parent)
    : View(QRectF(0, 0, 50, 50), parent), m_reuseIdentifier(reuseIdentifier)
{
}

CollectionViewCell::CollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionReusableView(reuseIdentifier, parent), m_contentView(new View(this))
{
    m_contentView->setFrame(bounds());
    m_contentView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
}

int CollectionViewDataSource::numberOfSectionsInCollectionView(CollectionView *)
{
    return 1;
}
CollectionReusableView *CollectionViewDataSource::viewForSupplementaryElementOfKind(CollectionView *, const QString &,
                                                                                    const IndexPath &)
{
    return nullptr;
}

void CollectionViewDelegate::didSelectItemAtIndexPath(CollectionView *, const IndexPath &)
{
}

// This and the three answers below return the flow layout's own values, because that layout asks a
// delegate of this type instead of reading its settings. Another kind of layout gets an empty
// answer.
QSizeF CollectionViewDelegateFlowLayout::sizeForItemAtIndexPath(CollectionView *, CollectionViewLayout *layout,
                                                                const IndexPath &)
{
    auto *flow = dynamic_cast<CollectionViewFlowLayout *>(layout);
    return flow ? flow->itemSize() : QSizeF();
}

QSizeF CollectionViewDelegateFlowLayout::referenceSizeForHeaderInSection(CollectionView *, CollectionViewLayout *layout, int)
{
    auto *flow = dynamic_cast<CollectionViewFlowLayout *>(layout);
    return flow ? flow->headerReferenceSize() : QSizeF();
}

QSizeF CollectionViewDelegateFlowLayout::referenceSizeForFooterInSection(CollectionView *, CollectionViewLayout *layout, int)
{
    auto *flow = dynamic_cast<CollectionViewFlowLayout *>(layout);
    return flow ? flow->footerReferenceSize() : QSizeF();
}

EdgeInsets CollectionViewDelegateFlowLayout::insetForSectionAtIndex(CollectionView *, CollectionViewLayout *layout, int)
{
    auto *flow = dynamic_cast<CollectionViewFlowLayout *>(layout);
    return flow ? flow->sectionInset() : EdgeInsets();
}

CollectionView::CollectionView(const QRectF &frame, std::unique_ptr<CollectionViewLayout> layout, QWidget *parent)
    : ScrollView(frame, parent)
{
    setBackgroundColor(Qt::black);
    setCollectionViewLayout(layout ? std::move(layout) : std::make_unique<CollectionViewFlowLayout>());
}

CollectionView::~CollectionView()
{
    // The layout is a member and outlives this body, so its pointer back to the view is cleared
    // first.
    if (m_layout)
        m_layout->m_collectionView = nullptr;
}

void CollectionView::setCollectionViewLayout(std::unique_ptr<CollectionViewLayout> layout)
{
    Q_ASSERT(layout);
    if (m_layout)
        m_layout->m_collectionView = nullptr;
    m_layout = std::move(layout);
    m_layout->m_collectionView = this;
    m_needsLayout = true;
    contentAreaChanged();
}

void CollectionView::setDataSource(CollectionViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    // Until the reload, contentAreaChanged() places nothing, so the old counts are not used with
    // the new source. A reloadData() called before the next turn clears the flag, and the block
    // below then does nothing.
    m_needsReload = true;
    // Read at the next turn of the run loop, once the owner has finished setting up.
    Dispatch::mainAsync(this, [this] {
        if (m_needsReload)
            reloadData();
    });
}

void CollectionView::setDelegate(CollectionViewDelegate *delegate)
{
    m_delegate = delegate;
    setScrollDelegate(delegate);
    // A flow layout takes sizes and insets from the delegate, so frames computed with the former
    // one no longer hold.
    m_needsLayout = true;
    contentAreaChanged();
}

CollectionViewCell *CollectionView::dequeueReusableCell(const QString &identifier, const IndexPath &indexPath)
{
    CollectionViewCell *cell = m_cells.dequeue(identifier);
    Q_ASSERT_X(cell, "CollectionView", "dequeue of a kind never registered");
    if (cell) {
        if (const auto placed = m_layout->layoutAttributesForItemAtIndexPath(indexPath))
            cell->setFrame(placed->frame);
    }
    return cell;
}

CollectionReusableView *CollectionView::dequeueReusableSupplementaryView(const QString &kind, const QString &identifier,
                                                                         const IndexPath &indexPath)
{
    Q_UNUSED(kind)
    Q_UNUSED(indexPath)
    return m_supplements.dequeue(identifier);
}

int CollectionView::numberOfItemsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return m_itemCounts[size_t(section)];
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems() const
{
    QList<IndexPath> paths = m_cellsShown.keys();
    std::sort(paths.begin(), paths.end());
    return paths;
}

CollectionReusableView *CollectionView::supplementaryViewForElementKind(const QString &kind, const IndexPath &indexPath) const
{
    return m_supplementsShown.value(supplementKey(kind, indexPath));
}

void CollectionView::reloadData()
{
    Q_ASSERT(Dispatch::isMainThread());
    m_needsReload = false;
    for (CollectionViewCell *cell : std::as_const(m_cellsShown))
        recycle(cell);
    m_cellsShown.clear();
    for (CollectionReusableView *view : std::as_const(m_supplementsShown))
        recycle(view);
    m_supplementsShown.clear();
    m_itemCounts.clear();
    // Negative counts are taken as 0; without a data source no section is left.
    const int sections = m_dataSource ? qMax(0, m_dataSource->numberOfSectionsInCollectionView(this)) : 0;
    for (int s = 0; s < sections; ++s)
        m_itemCounts.push_back(qMax(0, m_dataSource->numberOfItemsInSection(this, s)));
    m_needsLayout = true;
    placeVisible();
}

void CollectionView::reloadSections(const QList<int> &sections)
{
    Q_ASSERT(Dispatch::isMainThread());
    if (m_needsReload || !m_dataSource) {
        reloadData();
        return;
    }
    bool changed = false;
    for (const int section : sections) {
        if (section < 0 || section >= numberOfSections())
            continue;
        changed = true;
        for (auto it = m_cellsShown.begin(); it != m_cellsShown.end();) {
            if (it.key().section == section) {
                recycle(it.value());
                it = m_cellsShown.erase(it);
            } else {
                ++it;
            }
        }
        // The section is the second field from the right, so a kind with a slash of its own still
        // works: "a/b/3/0" gives 3.
        for (auto it = m_supplementsShown.begin(); it != m_supplementsShown.end();) {
            // Keys are "kind/section/item".
            if (it.key().section(QLatin1Char('/'), -2, -2) == QString::number(section)) {
                recycle(it.value());
                it = m_supplementsShown.erase(it);
            } else {
                ++it;
            }
        }
        // Only this section's item count is read again; the number of sections stays as the last
        // full reload found it.
        m_itemCounts[size_t(section)] = qMax(0, m_dataSource->numberOfItemsInSection(this, section));
    }
    if (!changed)
        return;
    m_needsLayout = true;
    placeVisible();
}

void CollectionView::prepare()
{
    // Both marks are set before the layout runs, so a contentAreaChanged() during this work finds
    // no change of size, and m_placing keeps it from placing.
    m_needsLayout = false;
    m_laidOutSize = frame().size();
    m_layout->prepareLayout();
    setContentSize(m_layout->collectionViewContentSize());
}

void CollectionView::contentAreaChanged()
{
    if (m_needsReload || !m_layout)
        return;
    // With a flow layout only the width counts: going from 320x480 to 320x568 keeps the frames and
    // just shows more rows. A layout that declines is asked again while the size differs, since
    // m_laidOutSize changes only in prepare().
    if (frame().size() != m_laidOutSize && m_layout->shouldInvalidateLayoutForBoundsChange(QRectF(QPointF(), frame().size())))
        m_needsLayout = true;
    placeVisible();
}

void CollectionView::tapAt(const QPointF &contentPoint)
{
    if (!m_delegate)
        return;
    // The point and the frames are both in content coordinates. Only cells are tried, so a tap on
    // a header, a footer or a gap selects nothing.
    for (auto it = m_cellsShown.cbegin(); it != m_cellsShown.cend(); ++it) {
        if (it.value()->frame().contains(contentPoint)) {
            m_delegate->didSelectItemAtIndexPath(this, it.key());
            return;
        }
    }
}

void CollectionView::recycle(CollectionViewCell *cell)
{
    // A view the pool takes stays a hidden child of the content container, ready to be shown
    // again; one it refuses is detached.
    cell->hide();
    if (!m_cells.enqueue(cell))
        cell->removeFromSuperview();
}

void CollectionView::recycle(CollectionReusableView *supplement)
{
    supplement->hide();
    if (!m_supplements.enqueue(supplement))
        supplement->removeFromSuperview();
}

void CollectionView::placeVisible()
{
    // The data source is called from within this method, and a call that leads back here must not
    // touch the hashes while they are being rebuilt.
    if (m_placing || !m_dataSource)
        return;
    m_placing = true;
    if (m_needsLayout)
        prepare();
    QHash<IndexPath, CollectionViewCell *> cells;
    QHash<QString, CollectionReusableView *> supplements;
    const auto wanted = m_layout->layoutAttributesForElementsInRect(visibleContentRect());
    // Takes the views still wanted out of the shown hashes, so what remains there is no longer
    // visible. Scrolling from items 0-5 to 2-7 keeps 2-5 and leaves 0 and 1.
    for (const auto &element : wanted) {
        if (element.elementKind.isEmpty()) {
            if (CollectionViewCell *cell = m_cellsShown.take(element.indexPath))
                cells.insert(element.indexPath, cell);
        } else {
            const QString key = supplementKey(element.elementKind, element.indexPath);
            if (CollectionReusableView *view = m_supplementsShown.take(key))
                supplements.insert(key, view);
        }
    }
    // Recycled before new cells are asked for: in that example the cells of 0 and 1 can serve 6
    // and 7 if the identifiers match.
    for (CollectionViewCell *cell : std::as_const(m_cellsShown))
        recycle(cell);
    for (CollectionReusableView *view : std::as_const(m_supplementsShown))
        recycle(view);
    m_cellsShown = cells;
    m_supplementsShown = supplements;
    for (const auto &element : wanted) {
        CollectionReusableView *view = nullptr;
        if (element.elementKind.isEmpty()) {
            CollectionViewCell *cell = m_cellsShown.value(element.indexPath);
            if (!cell) {
                cell = m_dataSource->cellForItemAtIndexPath(this, element.indexPath);
                // A null cell is not recorded, so the source is asked for it again at the next
                // placing.
                if (cell)
                    m_cellsShown.insert(element.indexPath, cell);
            }
            view = cell;
        } else {
            const QString key = supplementKey(element.elementKind, element.indexPath);
            view = m_supplementsShown.value(key);
            if (!view) {
                view = m_dataSource->viewForSupplementaryElementOfKind(this, element.elementKind, element.indexPath);
                if (view)
                    m_supplementsShown.insert(key, view);
            }
        }
        if (!view)
            continue;
        if (view->parentWidget() != contentContainer())
            addContentSubview(view);
        // Set for kept views as well, since a new layout may have moved them.
        view->setFrame(element.frame);
        view->show();
    }
    m_placing = false;
}

} // namespace platform
