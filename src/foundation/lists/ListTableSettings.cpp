#include "foundation/lists/ListTableSettings.h"

#include "foundation/values/Palette.h"
#include "platform/TableView.h"

namespace ListTableSettings {

void applyCommonSettings(platform::TableView *tableView)
{
    tableView->setTableFooterView(new platform::View(QRectF()));
    tableView->setSeparatorColor(Palette::tableSeparator);
    tableView->setEstimatedRowHeight(44);
    tableView->setRowHeight(platform::TableView::automaticDimension);
}

} // namespace ListTableSettings
