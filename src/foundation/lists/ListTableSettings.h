#pragma once
// What every table of the list bases shares: plain rows, no separators below the last
// row (an empty footer view), grey 225 separators, rows estimated at 44 points and
// sized by the screen's own height answers.

namespace platform {
class TableView;
}

namespace ListTableSettings {
void applyCommonSettings(platform::TableView *tableView);
}
