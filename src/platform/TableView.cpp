/*
 * Lays out sections of rows as running sums of heights and keeps cells only for the rows that meet
 * the visible rectangle. A new data source or delegate marks the table for a reload at the next
 * turn of the run loop. reloadData gives the old cells back, lets computeLayout fill m_sections
 * and then lets placeVisible fetch and frame the cells. contentAreaChanged repeats only that last
 * step, so changed counts or heights show only after another reloadData. The selection is held as
 * a path, not in a cell, which lets a selected row leave the screen and come back selected.
 */
#include "platform/TableView.h"

#include "platform/Dispatch.h"
#include "platform/Screen.h"

#include <algorithm>
#include <functional>

namespace platform {

int TableViewDataSource::numberOfSectionsInTableView(TableView *)
{
    return 1;
}

qreal TableViewDelegate::heightForRowAtIndexPath(TableView *tableView, const IndexPath &)
{
    // May be negative (automaticDimension); computeLayout then puts the estimated height in its
    // place.
    return tableView->rowHeight();
}
qreal TableViewDelegate::heightForHeaderInSection(TableView *tableView, int)
{
    return tableView->sectionHeaderHeight();
}
qreal TableViewDelegate::heightForFooterInSection(TableView *tableView, int)
{
    return tableView->sectionFooterHeight();
}
View *TableViewDelegate::viewForHeaderInSection(TableView *, int)
{
    return nullptr;
}
View *TableViewDelegate::viewForFooterInSection(TableView *, int)
{
    return nullptr;
}
void TableViewDelegate::didSelectRowAtIndexPath(TableView *, const IndexPath &)
{
}

TableView::TableView(const QRectF &frame, Style style, QWidget *parent) : ScrollView(frame, parent), m_style(style)
{
    setBackgroundColor(style == Style::Plain ? QColor(Qt::white) : QColor(239, 239, 244));
}

TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    // Setting the data source and the delegate in one turn queues two calls, but the first reload
    // clears the flag and the second does nothing. Until then the flag also keeps
    // contentAreaChanged from placing rows by a layout that belongs to the former source.
    m_needsReload = true;
    // Read at the next turn of the run loop, once the owner has finished setting up.
    Dispatch::mainAsync(this, [this] {
        if (m_needsReload)
            reloadData();
    });
}

void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_delegate = delegate;
    setScrollDelegate(delegate);
    m_needsReload = true;
    Dispatch::mainAsync(this, [this] {
        if (m_needsReload)
            reloadData();
    });
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it)
        styleSeparator(it.value(), it.key());
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it)
        styleSeparator(it.value(), it.key());
}

void TableView::setSeparatorInset(const QMarginsF &inset)
{
    m_separatorInset = inset;
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it)
        styleSeparator(it.value(), it.key());
}

// Decides from the path, the layout and the selection which edges of a cell carry a line. The path
// must belong to the present layout, since m_sections is indexed without a check.
void TableView::styleSeparator(TableViewCell *cell, const IndexPath &path) const
{
    const SectionLayout &section = m_sections[size_t(path.section)];
    const bool lines = m_separatorStyle == SeparatorStyle::SingleLine;
    const bool last = path.row == numberOfRowsInSection(path.section) - 1;
    // A grouped table's section is a band edged above and below across the whole width. A
    // section that starts where the one above ends, with nothing between, shares that
    // one's foot line as its top edge.
    const bool edged = lines && m_style == Style::Grouped;
    // Measures from the end of the rows above to the first row here, so a footer there or a header
    // here counts as a gap. At a scale of 2 a gap under 0.5 points is less than a pixel and the
    // sections join. A section above without rows has no foot line to share.
    const bool joinsSectionAbove = path.section > 0 && numberOfRowsInSection(path.section - 1) > 0
                                   && section.rowTops.front() - m_sections[size_t(path.section) - 1].rowTops.back()
                                          < 1.0 / Screen::scale();
    // A plain table leaves the last row of a section with a footer without its line: the
    // footer's edge ends the rows there.
    const bool lastAboveFooter = m_style == Style::Plain && last && section.footerHeight > 0;
    // A selected row's look reaches its edges: neither its lines nor the one above it show.
    // A row that shows nothing of its selection keeps its lines.
    const TableViewCell *selected = m_selected ? m_visible.value(*m_selected) : nullptr;
    // A selected row that is off screen has no cell, and then no line is held back for it.
    const bool showsSelection = selected && selected->showsSelection() && m_selected->section == path.section;
    const bool isSelected = showsSelection && m_selected->row == path.row;
    const bool aboveSelected = showsSelection && m_selected->row == path.row + 1;
    TableViewCell::TableLines drawn;
    // With row 1 of three selected and showing it, rows 0 and 1 lose their foot line and row 2
    // keeps its own, unless it is the last above a plain table's footer.
    drawn.foot = lines && !lastAboveFooter && !isSelected && !aboveSelected;
    drawn.footAcross = edged && last;
    drawn.top = edged && path.row == 0 && !joinsSectionAbove && !isSelected;
    cell->takeTableSeparator(m_separatorColor, m_separatorInset, drawn);
}

void TableView::styleSeparatorsAround(const IndexPath &selected)
{
    // These are the only two rows whose lines depend on this selection. For row 0 the second path
    // has row -1, which finds no cell.
    for (const IndexPath &path : {selected, IndexPath{selected.section, selected.row - 1}}) {
        if (TableViewCell *cell = m_visible.value(path))
            styleSeparator(cell, path);
    }
}

void TableView::setTableHeaderView(View *view)
{
    // Going on with the same view would delete it and then use it. Since this returns without a
    // reload, a view whose height was changed in place takes effect only through reloadData.
    if (m_tableHeaderView == view)
        return;
    delete m_tableHeaderView;
    m_tableHeaderView = view;
    if (view)
        addContentSubview(view);
    reloadData();
}

void TableView::setTableFooterView(View *view)
{
    if (m_tableFooterView == view)
        return;
    delete m_tableFooterView;
    m_tableFooterView = view;
    if (view)
        addContentSubview(view);
    reloadData();
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier)
{
    return m_cells.dequeue(identifier);
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier, const IndexPath &indexPath)
{
    Q_UNUSED(indexPath)
    TableViewCell *cell = m_cells.dequeue(identifier);
    Q_ASSERT_X(cell, "TableView", "dequeue of a kind never registered");
    return cell;
}

TableViewHeaderFooterView *TableView::dequeueReusableHeaderFooterView(const QString &identifier)
{
    return m_headerFooters.dequeue(identifier);
}

void TableView::reloadData()
{
    Q_ASSERT(Dispatch::isMainThread());
    m_needsReload = false;
    // Spares are taken last-in first and rows are filled from the top, so the rows go back
    // from the bottom: a row still in view after the redraw gets the cell it had.
    QList<IndexPath> shown = m_visible.keys();
    std::sort(shown.begin(), shown.end(), std::greater<>());
    for (const IndexPath &path : std::as_const(shown))
        recycle(m_visible.value(path));
    // recycle leaves m_visible alone, so it is emptied here; otherwise placeVisible would take
    // pooled cells for ones still showing their rows.
    m_visible.clear();
    for (View *view : std::as_const(m_headers))
        dispose(view);
    m_headers.clear();
    for (View *view : std::as_const(m_footers))
        dispose(view);
    m_footers.clear();
    // No cell needs deselecting here: placeVisible sets the selected state of every cell it
    // fetches, and with no selection that is false.
    m_selected.reset();
    computeLayout();
    placeVisible();
}

void TableView::computeLayout()
{
    const qreal fallback = m_rowHeight >= 0 ? m_rowHeight : m_estimatedRowHeight;
    auto rowHeightAt = [&](const IndexPath &path) {
        const qreal h = m_delegate ? m_delegate->heightForRowAtIndexPath(this, path) : fallback;
        // Catches a negative answer from the delegate as well as a negative fallback, so row tops
        // never run backwards.
        return h >= 0 ? h : m_estimatedRowHeight;
    };
    qreal y = m_tableHeaderView ? m_tableHeaderView->frame().height() : 0;
    // Without a data source there are no sections, so the loop below never reaches the null
    // pointer.
    const int sections = m_dataSource ? qMax(0, m_dataSource->numberOfSectionsInTableView(this)) : 0;
    m_sections.assign(size_t(sections), SectionLayout());
    for (int s = 0; s < sections; ++s) {
        SectionLayout &layout = m_sections[size_t(s)];
        layout.top = y;
        layout.headerHeight = m_delegate ? m_delegate->heightForHeaderInSection(this, s) : m_sectionHeaderHeight;
        y += layout.headerHeight;
        const int rows = qMax(0, m_dataSource->numberOfRowsInSection(this, s));
        layout.rowTops.reserve(size_t(rows) + 1);
        for (int r = 0; r < rows; ++r) {
            layout.rowTops.push_back(y);
            y += rowHeightAt({s, r});
        }
        // The end of the rows is stored even for an empty section, so front() and back() are valid
        // for each section. From y = 0 with a header of 20, two rows of 44 and a footer of 10, the
        // tops are 20, 64 and 108, and the next section starts at 118.
        layout.rowTops.push_back(y);
        layout.footerHeight = m_delegate ? m_delegate->heightForFooterInSection(this, s) : m_sectionFooterHeight;
        y += layout.footerHeight;
    }
    const qreal width = frame().width();
    if (m_tableHeaderView)
        m_tableHeaderView->setFrame(QRectF(0, 0, width, m_tableHeaderView->frame().height()));
    if (m_tableFooterView) {
        m_tableFooterView->setFrame(QRectF(0, y, width, m_tableFooterView->frame().height()));
        y += m_tableFooterView->frame().height();
    }
    // y now includes the table's header and footer views, so both can be scrolled to.
    setContentSize(QSizeF(width, y));
}

int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return int(m_sections[size_t(section)].rowTops.size()) - 1;
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath &indexPath) const
{
    // An unknown section counts as having 0 rows, so this test turns away a bad section as well as
    // a bad row.
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section))
        return QRectF();
    const auto &tops = m_sections[size_t(indexPath.section)].rowTops;
    const qreal top = tops[size_t(indexPath.row)];
    return QRectF(0, top, frame().width(), tops[size_t(indexPath.row) + 1] - top);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF &contentPoint) const
{
    const qreal y = contentPoint.y();
    for (int s = 0; s < numberOfSections(); ++s) {
        const auto &tops = m_sections[size_t(s)].rowTops;
        // The range covers the rows alone, so a point on a section's header or footer belongs to
        // no row.
        if (tops.size() < 2 || y < tops.front() || y >= tops.back())
            continue;
        // Finds the first top beyond y; the row is the one before it. With tops 20, 64 and 108, y
        // = 64 gives index 2 and so row 1. Where tops are equal the last one wins, which passes
        // over rows of no height.
        const auto it = std::upper_bound(tops.begin(), tops.end(), y);
        return IndexPath{s, int(it - tops.begin()) - 1};
    }
    return std::nullopt;
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath) const
{
    return m_visible.value(indexPath);
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell *cell) const
{
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return std::nullopt;
}

QList<TableViewCell *> TableView::visibleCells() const
{
    QList<TableViewCell *> cells;
    for (const IndexPath &path : indexPathsForVisibleRows())
        cells << m_visible.value(path);
    return cells;
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    // The hash has no order of its own; callers get the rows from top to bottom.
    QList<IndexPath> paths = m_visible.keys();
    std::sort(paths.begin(), paths.end());
    return paths;
}

void TableView::selectRowAtIndexPath(const IndexPath &indexPath)
{
    // Goes first, while m_selected still names the old row, so that the old row and the one above
    // it get their lines back.
    if (m_selected)
        deselectRowAtIndexPath(*m_selected, false);
    // A row off screen is only remembered; placeVisible selects its cell once it comes into view.
    m_selected = indexPath;
    if (TableViewCell *cell = m_visible.value(indexPath))
        cell->setSelected(true);
    styleSeparatorsAround(indexPath);
}

void TableView::deselectRowAtIndexPath(const IndexPath &indexPath, bool animated)
{
    // Another row's selection stays as it is, though the cell at the given path is still told to
    // deselect.
    if (m_selected == indexPath)
        m_selected.reset();
    if (TableViewCell *cell = m_visible.value(indexPath))
        cell->setSelected(false, animated);
    styleSeparatorsAround(indexPath);
}

void TableView::contentAreaChanged()
{
    if (m_needsReload)
        return;
    placeVisible();
}

void TableView::tapAt(const QPointF &contentPoint)
{
    const std::optional<IndexPath> path = indexPathForRowAtPoint(contentPoint);
    if (!path)
        return;
    selectRowAtIndexPath(*path);
    if (m_delegate)
        m_delegate->didSelectRowAtIndexPath(this, *path);
}

void TableView::recycle(TableViewCell *cell)
{
    cell->hide();
    // A cell the pool does not accept leaves the content instead of waiting there hidden.
    if (!m_cells.enqueue(cell))
        dispose(cell);
}

void TableView::dispose(View *view)
{
    // Cells refused by their own pool come here too; they fail this cast and go straight to the
    // removal below.
    if (auto *reusable = qobject_cast<TableViewHeaderFooterView *>(view)) {
        view->hide();
        if (m_headerFooters.enqueue(reusable))
            return;
    }
    view->removeFromSuperview();
}

void TableView::placeVisible()
{
    // A data source that reloads from inside cellForRow must not re-enter the placing.
    if (m_placing || !m_dataSource)
        return;
    m_placing = true;
    const QRectF visible = visibleContentRect();
    const qreal width = frame().width();
    QHash<IndexPath, TableViewCell *> kept;
    QList<IndexPath> wanted;
    for (int s = 0; s < numberOfSections(); ++s) {
        const auto &tops = m_sections[size_t(s)].rowTops;
        if (tops.size() < 2 || tops.back() <= visible.top() || tops.front() >= visible.bottom())
            continue;
        // Finds the first row that starts below the visible top, then steps back to the one that
        // reaches into view: with tops 0, 44, 88 and 132 and a visible top of 50 it finds 88 and
        // steps back to 44, row 1. The end entry is left out of the search as it starts no row.
        auto first = std::upper_bound(tops.begin(), tops.end() - 1, visible.top());
        if (first != tops.begin())
            --first;
        for (auto it = first; it + 1 != tops.end() && *it < visible.bottom(); ++it) {
            // A row of no height gets no cell, so the data source is not asked for it.
            if (*(it + 1) > *it)
                wanted << IndexPath{s, int(it - tops.begin())};
        }
    }
    for (const IndexPath &path : std::as_const(wanted)) {
        if (TableViewCell *cell = m_visible.take(path))
            kept.insert(path, cell);
    }
    // Rows still wanted were taken out above, so what remains has left the view. These cells go
    // back before new ones are asked for, so the rows coming in can use them at once.
    for (TableViewCell *cell : std::as_const(m_visible))
        recycle(cell);
    m_visible = kept;
    for (const IndexPath &path : std::as_const(wanted)) {
        TableViewCell *cell = m_visible.value(path);
        if (!cell) {
            cell = m_dataSource->cellForRowAtIndexPath(this, path);
            // The row stays blank and is not entered in m_visible, so the data source is asked
            // again at the next placing.
            if (!cell)
                continue;
            addContentSubview(cell);
            // A reused cell may still carry the look of its former row, so the state is set both
            // ways.
            cell->setSelected(m_selected == path);
            m_visible.insert(path, cell);
        }
        const auto &tops = m_sections[size_t(path.section)].rowTops;
        // Cells that stayed are framed again as well, since the table's width may have changed.
        cell->setFrame(QRectF(0, tops[size_t(path.row)], width, tops[size_t(path.row) + 1] - tops[size_t(path.row)]));
        styleSeparator(cell, path);
        cell->show();
    }
    placeSupplementary(m_headers, true, visible);
    placeSupplementary(m_footers, false, visible);
    m_placing = false;
}

void TableView::placeSupplementary(QHash<int, View *> &shown, bool header, const QRectF &visible)
{
    const qreal width = frame().width();
    QHash<int, View *> kept;
    for (int s = 0; s < numberOfSections(); ++s) {
        const SectionLayout &layout = m_sections[size_t(s)];
        // A header sits at its section's top and a footer at the end of its rows, and both scroll
        // with the content. A height of 0 is passed over below, so the delegate is not asked for a
        // view there.
        const QRectF rect = header ? QRectF(0, layout.top, width, layout.headerHeight)
                                   : QRectF(0, layout.rowTops.back(), width, layout.footerHeight);
        if (rect.height() <= 0 || rect.bottom() <= visible.top() || rect.top() >= visible.bottom())
            continue;
        // Taking each view that is still needed leaves in `shown` those that went out of view, or
        // whose section is gone, for the disposal at the end.
        View *view = shown.take(s);
        if (!view && m_delegate) {
            view = header ? m_delegate->viewForHeaderInSection(this, s) : m_delegate->viewForFooterInSection(this, s);
            if (view)
                addContentSubview(view);
        }
        // Nothing is kept for a section without a view, so the delegate is asked again at each
        // placing while that place is in view.
        if (!view)
            continue;
        view->setFrame(rect);
        view->show();
        kept.insert(s, view);
    }
    for (View *view : std::as_const(shown))
        dispose(view);
    shown = kept;
}

} // namespace platform
