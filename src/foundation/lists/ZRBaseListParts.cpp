/*
 * Hands construction on to the platform views and keeps together steps that belong together:
 * emptying the rows with a reload, and setting a cell's text with a layout.
 */
#include "foundation/lists/ZRBaseListParts.h"

#include "platform/Label.h"

ZRBaseTableView::ZRBaseTableView(const QRectF &frame, QWidget *parent) : TableView(frame, Style::Plain, parent)
{
}

void ZRBaseTableView::reset()
{
    // Clearing comes first, so a data source that reads these items finds none during the reload.
    m_items.clear();
    reloadData();
}

ZRBaseCollectionView::ZRBaseCollectionView(const QRectF &frame, std::unique_ptr<platform::CollectionViewLayout> layout,
                                           QWidget *parent)
    : CollectionView(frame, std::move(layout), parent)
{
}

ZRBaseCell::ZRBaseCell(const QString &reuseIdentifier, QWidget *parent) : TableViewCell(reuseIdentifier, parent)
{
    setLayoutMargins(QMarginsF());
}

void ZRBaseCell::configureWithInfo(const QVariant &info, const QString &textKey)
{
    // Anything but a dictionary has no value for the key and shows an empty row.
    textLabel()->setText(info.toMap().value(textKey).toString());
    layoutSubviews();
}
