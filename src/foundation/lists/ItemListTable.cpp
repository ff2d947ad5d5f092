#include "foundation/lists/ItemListTable.h"

void ItemListTable::endSubscriptions()
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
}

QKTableView *ItemListTable::makeBareTable(const QRectF &frame, const QColor &background)
{
    auto *table = new QKTableView(frame);
    table->setBackgroundColor(background);
    table->setSeparatorColor(Qt::transparent);
    table->setEnableRefresh(true);
    table->setEnableLoadMore(false);
    return table;
}

void ItemListTable::attach(QKTableView *table)
{
    table->setDataSource(this);
    table->setDelegate(this);
}

int ItemListTable::numberOfRowsInSection(platform::TableView *, int)
{
    return int(items().size());
}

platform::TableViewCell *ItemListTable::cellForRowAtIndexPath(platform::TableView *tableView,
                                                              const platform::IndexPath &indexPath)
{
    platform::TableViewCell *cell = tableView->dequeueReusableCell(m_rows.reuseId, indexPath);
    bindRow(cell, indexPath.row, items());
    return cell;
}

qreal ItemListTable::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return m_rows.height;
}

void ItemListTable::didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, m_rows.animatedDeselect);
    openRow(indexPath.row, items());
}
