/*
 * Backs a screen with a table view created at the main screen's bounds.
 */
#include "platform/TableViewController.h"

#include "platform/Screen.h"
#include "platform/TableView.h"

namespace platform {

TableViewController::TableViewController(QObject *parent) : ViewController(parent)
{
}

TableView *TableViewController::tableView()
{
    // The cast is unchecked, so a subclass overriding loadView must still install a TableView.
    return static_cast<TableView *>(view());
}

void TableViewController::didMoveToParentViewController(ViewController *parent)
{
    setParent(parent);
    setParentViewController(parent);
}

void TableViewController::loadView()
{
    setView(new TableView(Screen::mainBounds()));
}

} // namespace platform
