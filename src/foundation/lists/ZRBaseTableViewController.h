#pragma once
// Table screens on the base screen: a plain table over the whole root view with one
// 44-point row per item of `items`. The child form holds its table in a child table
// screen. Subclasses fill the cells.

#include "foundation/screens/ZRBaseViewController.h"

#include "platform/TableView.h"

#include <QVariantList>

namespace platform {
class TableViewController;
}

// The table answers both table screens give: one 44-point row per item, each a plain
// cell of the screen's identifier, a tapped row deselected at once.
class ZRPlainTableAnswers : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    explicit ZRPlainTableAnswers(const QString &cellIdentifier) : m_cellIdentifier(cellIdentifier) {}

    QVariantList &items() { return m_items; }

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    // Detaches the table so it cannot call back into a screen being destroyed.
    static void detach(platform::TableView *tableView);

private:
    QString m_cellIdentifier;
    QVariantList m_items;
};

class ZRBaseTableViewController : public ZRBaseViewController, public ZRPlainTableAnswers {
    Q_OBJECT
public:
    static inline const QString defaultCellIdentifier = QStringLiteral("ZRBaseDefaultCell");

    explicit ZRBaseTableViewController(QObject *parent = nullptr);
    ~ZRBaseTableViewController() override;

    platform::TableView *tableView() const { return m_tableView; }

    void setupTableView();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    platform::TableView *m_tableView = nullptr;
    qreal m_tableTop = 0;
    qreal m_tableBottom = 0;
};

class ZRBaseTableChildViewController : public ZRBaseViewController, public ZRPlainTableAnswers {
    Q_OBJECT
public:
    static inline const QString defaultCellIdentifier = QStringLiteral("ZRBaseChildDefaultCell");

    explicit ZRBaseTableChildViewController(QObject *parent = nullptr);
    ~ZRBaseTableChildViewController() override;

    platform::TableView *tableView() const { return m_tableView; }

    void setupChildTableViewController();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    platform::TableViewController *m_tableViewController = nullptr;
    platform::TableView *m_tableView = nullptr;
};
