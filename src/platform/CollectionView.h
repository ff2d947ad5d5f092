#pragma once
// A scrolling grid of items in sections, placed by a layout it owns. The data source
// tells how many items there are and makes each item's cell and each supplementary
// view (section headers and footers); the delegate (optional) hears of selections and
// scrolling and, for a flow layout, may size items and supplements. Neither is owned.
//
// Only the elements on screen have views; one that scrolls out goes to the spare pool
// of its reuse identifier and is handed out again by the dequeue operations.
// A collection view reads its data source on the main thread only.

#include "platform/CollectionViewLayout.h"
#include "platform/ReusePool.h"
#include "platform/ScrollView.h"

#include <QHash>

#include <memory>

namespace platform {

class CollectionView;

// A view shown for a collection element; reused under its identifier.
class CollectionReusableView : public View {
    Q_OBJECT
public:
    explicit CollectionReusableView(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    virtual void prepareForReuse() {}

private:
    QString m_reuseIdentifier;
};

class CollectionViewCell : public CollectionReusableView {
    Q_OBJECT
public:
    explicit CollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    View *contentView() const { return m_contentView; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

private:
    View *m_contentView;
    bool m_selected = false;
};

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView *collectionView);
    virtual int numberOfItemsInSection(CollectionView *collectionView, int section) = 0;
    virtual CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) = 0;
    virtual CollectionReusableView *viewForSupplementaryElementOfKind(CollectionView *collectionView, const QString &kind,
                                                                      const IndexPath &indexPath);
};

class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath);
};

class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    virtual QSizeF sizeForItemAtIndexPath(CollectionView *collectionView, CollectionViewLayout *layout,
                                          const IndexPath &indexPath);
    virtual QSizeF referenceSizeForHeaderInSection(CollectionView *collectionView, CollectionViewLayout *layout, int section);
    virtual QSizeF referenceSizeForFooterInSection(CollectionView *collectionView, CollectionViewLayout *layout, int section);
    // The section's insets; the layout's own unless answered.
    virtual EdgeInsets insetForSectionAtIndex(CollectionView *collectionView, CollectionViewLayout *layout, int section);
};

class CollectionView : public ScrollView {
    Q_OBJECT
public:
    // Takes the layout; without one a flow layout.
    explicit CollectionView(const QRectF &frame = QRectF(), std::unique_ptr<CollectionViewLayout> layout = nullptr,
                            QWidget *parent = nullptr);
    ~CollectionView() override;

    CollectionViewLayout *collectionViewLayout() const { return m_layout.get(); }
    void setCollectionViewLayout(std::unique_ptr<CollectionViewLayout> layout);

    CollectionViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(CollectionViewDataSource *dataSource);
    CollectionViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(CollectionViewDelegate *delegate);

    template <class Cell>
    void registerClass(const QString &identifier)
    {
        m_cells.registerFactory(identifier, [](const QString &id) { return new Cell(id); });
    }
    template <class Supplement>
    void registerSupplementaryClass(const QString &kind, const QString &identifier)
    {
        Q_UNUSED(kind)
        m_supplements.registerFactory(identifier, [](const QString &id) { return new Supplement(id); });
    }
    // The cell comes framed as the layout places the item, so what it is filled with is
    // measured (and its pictures decoded) for the size it shows at.
    CollectionViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &indexPath);
    CollectionReusableView *dequeueReusableSupplementaryView(const QString &kind, const QString &identifier,
                                                             const IndexPath &indexPath);

    void reloadData();
    // Asks again for the given sections' items, cells, headers and footers; the other
    // sections keep the views they show. A section out of range is ignored.
    void reloadSections(const QList<int> &sections);
    int numberOfSections() const { return int(m_itemCounts.size()); }
    int numberOfItemsInSection(int section) const;

    CollectionViewCell *cellForItemAtIndexPath(const IndexPath &indexPath) const { return m_cellsShown.value(indexPath); }
    QList<CollectionViewCell *> visibleCells() const { return m_cellsShown.values(); }
    QList<IndexPath> indexPathsForVisibleItems() const;
    CollectionReusableView *supplementaryViewForElementKind(const QString &kind, const IndexPath &indexPath) const;

    int createdCellCount() const { return m_cells.createdCount(); }
    int liveCellCount() const { return int(m_cellsShown.size()) + m_cells.spareCount(); }

protected:
    void contentAreaChanged() override;
    void tapAt(const QPointF &contentPoint) override;

private:
    void prepare();
    void placeVisible();
    void recycle(CollectionViewCell *cell);
    void recycle(CollectionReusableView *supplement);

    std::unique_ptr<CollectionViewLayout> m_layout;
    CollectionViewDataSource *m_dataSource = nullptr;
    CollectionViewDelegate *m_delegate = nullptr;
    std::vector<int> m_itemCounts;
    bool m_needsReload = true;
    bool m_needsLayout = true;
    bool m_placing = false;
    QSizeF m_laidOutSize;
    ReusePool<CollectionViewCell> m_cells;
    ReusePool<CollectionReusableView> m_supplements;
    QHash<IndexPath, CollectionViewCell *> m_cellsShown;
    QHash<QString, CollectionReusableView *> m_supplementsShown; // "kind/section/item"

    friend class CollectionViewLayout;
};

} // namespace platform
