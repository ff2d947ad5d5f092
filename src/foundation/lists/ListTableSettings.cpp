#include "foundation/lists/ListTableSettings.h"

#include "platform/TableView.h"

namespace ListTableSettings {

void applyCommonSettings(platform::TableView *tableView)
{
    tableView->setTableFooterView(new platform::View(QRectF()));
    tableView->setSeparatorColor(QColor(225, 225, 225));
    tableView->setEstimatedRowHeight(44);
    tableView->setRowHeight(platform::TableView::automaticDimension);
}

} // namespace ListTableSettings
