#pragma once
// A screen whose root view is a plain table view; other screens embed it as a child.

#include "platform/ViewController.h"

namespace platform {

class TableView;

class TableViewController : public ViewController {
    Q_OBJECT
public:
    explicit TableViewController(QObject *parent = nullptr);

    TableView *tableView();

    // Makes `parent` this screen's container: it owns this one from now on and passes
    // its appearance on when it lists this one among its children.
    void didMoveToParentViewController(ViewController *parent);

protected:
    void loadView() override;
};

} // namespace platform
