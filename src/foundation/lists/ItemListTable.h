#pragma once
// A screen's one-section table over a model's list of items: a refreshable table without
// separators or load-more, rows of one class and one height, a tap that deselects the
// row and opens its item. The screen binds the rows (asking the model for the next page
// there) and opens the items; it owns the subscriptions the table's model reports on.

#include "foundation/lists/QKTableView.h"
#include "platform/TableView.h"
#include "platform/reactive/Disposable.h"

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QVariantList>

class ItemListTable : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    struct Rows {
        QString reuseId;
        qreal height = 44;
        bool animatedDeselect = false;
    };
    explicit ItemListTable(Rows rows) : m_rows(std::move(rows)) {}

    // The table, with rows of `Cell` under the reuse id.
    template <class Cell>
    QKTableView *makeTable(const QRectF &frame, const QColor &background)
    {
        QKTableView *table = makeBareTable(frame, background);
        table->registerClass<Cell>(m_rows.reuseId);
        attach(table);
        return table;
    }

    // The screen's destructor calls it first, while the models the subscriptions follow live.
    void endSubscriptions();

    virtual QVariantList items() const = 0;
    virtual void bindRow(platform::TableViewCell *cell, int row, const QVariantList &items) = 0;
    virtual void openRow(int row, const QVariantList &items) = 0;

    QPointer<QKTableView> m_tableView;
    QList<platform::reactive::Disposable> m_subscriptions;

private:
    QKTableView *makeBareTable(const QRectF &frame, const QColor &background);
    void attach(QKTableView *table);

    Rows m_rows;
};
