#include "comments/tablet/TabletPanelKit.h"

#include "detail/tablet/NovelDetailRightCmtsListlTableViewCell.h"
#include "detail/tablet/NovelDetailShortCmtTableViewCell.h"
#include "foundation/lists/QKTableView.h"
#include "platform/Screen.h"

namespace TabletPanelKit {

QKTableView *commentTable(platform::TableViewDataSource *dataSource, platform::TableViewDelegate *delegate)
{
    auto *table = new QKTableView;
    table->setBackgroundColor(Qt::transparent);
    table->registerClass<NovelDetailShortCmtTableViewCell>(NovelDetailShortCmtTableViewCell::reuseId);
    table->registerClass<NovelDetailLongCmtTableViewCell>(NovelDetailLongCmtTableViewCell::reuseId);
    table->setEstimatedRowHeight(44);
    table->setEnableRefresh(true);
    table->setEnableLoadMore(false);
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    return table;
}

bool takeNewSize(platform::View *view, QSizeF &laidOut)
{
    const QSizeF size = view->bounds().size();
    if (size == laidOut)
        return false;
    laidOut = size;
    return true;
}

void placeTable(platform::TableView *table, const QRectF &frame)
{
    if (table->frame() == frame)
        return;
    table->setFrame(frame);
    table->reloadData();
}

void followKeyboard(platform::View *parent, bool shown)
{
    UIViewControllerZRPopupViewController::reSetFrameAndSubviews(platform::Screen::statusBarOrientation(), parent, shown);
}

} // namespace TabletPanelKit
