#pragma once
// A scrolling list of rows in sections, each section with an optional header and
// footer view. The data source tells how many rows there are and makes each row's
// cell; the delegate (optional) gives heights, header and footer views and hears of
// selections and scrolling. Neither is owned.
//
// Only the rows on screen have cells: a cell that scrolls out goes to the spare pool of
// its reuse identifier, and dequeueReusableCell hands it out again. Heights are asked
// for every row at each reload, positions come from their running sums.
//
// A tap selects its row (the cell's selection style decides whether that shows) before
// the delegate hears of it; a reload forgets the selection, as it forgets the cells.
//
// A table reads its data source on the main thread only.

#include "platform/IndexPath.h"
#include "platform/ReusePool.h"
#include "platform/ScrollView.h"
#include "platform/TableViewCell.h"

#include <QHash>

#include <vector>

namespace platform {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView *tableView);
    virtual int numberOfRowsInSection(TableView *tableView, int section) = 0;
    virtual TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // The table's rowHeight unless answered.
    virtual qreal heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath);
    // The table's section header (footer) height unless answered.
    virtual qreal heightForHeaderInSection(TableView *tableView, int section);
    virtual qreal heightForFooterInSection(TableView *tableView, int section);
    // None unless answered. A view that is a TableViewHeaderFooterView with a reuse
    // identifier goes back to its pool when it scrolls out; any other leaves its parent.
    virtual View *viewForHeaderInSection(TableView *tableView, int section);
    virtual View *viewForFooterInSection(TableView *tableView, int section);
    virtual void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath);
};

class TableView : public ScrollView {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    // The row height that asks the rows themselves; here the estimated height stands in.
    static constexpr qreal automaticDimension = -1;

    explicit TableView(const QRectF &frame = QRectF(), Style style = Style::Plain, QWidget *parent = nullptr);
    ~TableView() override;

    Style style() const { return m_style; }

    TableViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource *dataSource);
    TableViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(TableViewDelegate *delegate);

    qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal height) { m_rowHeight = height; }
    void setEstimatedRowHeight(qreal height) { m_estimatedRowHeight = height; }
    qreal sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(qreal height) { m_sectionHeaderHeight = height; }
    qreal sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(qreal height) { m_sectionFooterHeight = height; }
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);
    // SingleLine draws a hairline at the foot of every row but the selected row and the one
    // above it, and, in a plain table, the last row of a section that has a footer; in a
    // grouped table a section's edges are whole-width hairlines, over its first row's top
    // (but where it starts right at the section above's foot line) and its last row's foot.
    // None draws none, for rows that draw their own lines.
    enum class SeparatorStyle { None, SingleLine };
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    // How far in from the left and right sides the separators run (top and bottom
    // unused). Unset, each row's starts at its cell's left layout margin (15); a cell may
    // set its own.
    QMarginsF separatorInset() const { return m_separatorInset.value_or(QMarginsF(15, 0, 0, 0)); }
    void setSeparatorInset(const QMarginsF &inset);

    // Views above the first section and below the last; owned by the table.
    void setTableHeaderView(View *view);
    View *tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(View *view);

    template <class Cell>
    void registerClass(const QString &identifier)
    {
        m_cells.registerFactory(identifier, [](const QString &id) { return new Cell(id); });
    }
    template <class HeaderFooter>
    void registerHeaderFooterClass(const QString &identifier)
    {
        m_headerFooters.registerFactory(identifier, [](const QString &id) { return new HeaderFooter(id); });
    }
    // A spare cell of the kind or a new one; none for an unregistered kind with no spare.
    TableViewCell *dequeueReusableCell(const QString &identifier);
    TableViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &indexPath);
    TableViewHeaderFooterView *dequeueReusableHeaderFooterView(const QString &identifier);

    // Reads the data source again: counts, heights and the visible cells.
    void reloadData();

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    QRectF rectForRowAtIndexPath(const IndexPath &indexPath) const;
    std::optional<IndexPath> indexPathForRowAtPoint(const QPointF &contentPoint) const;
    // The cell showing the row, none when the row is off screen.
    TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell *cell) const;
    QList<TableViewCell *> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    View *headerViewForSection(int section) const { return m_headers.value(section); }
    View *footerViewForSection(int section) const { return m_footers.value(section); }

    void selectRowAtIndexPath(const IndexPath &indexPath);
    void deselectRowAtIndexPath(const IndexPath &indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }

    // Cells made by the registered kinds so far, and those alive now (shown and spare).
    int createdCellCount() const { return m_cells.createdCount(); }
    int liveCellCount() const { return int(m_visible.size()) + m_cells.spareCount(); }

protected:
    void contentAreaChanged() override;
    void tapAt(const QPointF &contentPoint) override;

private:
    struct SectionLayout {
        qreal top = 0;
        qreal headerHeight = 0;
        std::vector<qreal> rowTops; // one more than the rows: the last is the rows' end
        qreal footerHeight = 0;
        qreal bottom() const { return rowTops.back() + footerHeight; }
    };

    void computeLayout();
    void placeVisible();
    void placeSupplementary(QHash<int, View *> &shown, bool header, const QRectF &visible);
    void recycle(TableViewCell *cell);
    void styleSeparator(TableViewCell *cell, const IndexPath &path) const;
    // The selected row's and the one above it, which it hides.
    void styleSeparatorsAround(const IndexPath &selected);
    void dispose(View *view);

    Style m_style;
    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    qreal m_rowHeight = 44;
    qreal m_estimatedRowHeight = 44;
    qreal m_sectionHeaderHeight = 0;
    qreal m_sectionFooterHeight = 0;
    QColor m_separatorColor{200, 199, 204};
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    std::optional<QMarginsF> m_separatorInset;
    View *m_tableHeaderView = nullptr;
    View *m_tableFooterView = nullptr;

    std::vector<SectionLayout> m_sections;
    bool m_needsReload = true;
    bool m_placing = false;
    ReusePool<TableViewCell> m_cells;
    ReusePool<TableViewHeaderFooterView> m_headerFooters;
    QHash<IndexPath, TableViewCell *> m_visible;
    QHash<int, View *> m_headers;
    QHash<int, View *> m_footers;
    std::optional<IndexPath> m_selected;
};

} // namespace platform
