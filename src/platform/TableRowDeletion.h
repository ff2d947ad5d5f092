#pragma once
// Deleting rows of a table as the platform offers it: a drag that starts sideways over a
// row that may be deleted is a swipe, not a scroll, and a swipe to the left shows the
// row's red delete button at its right end (a tap elsewhere, a scroll or the next swipe
// puts it away); in the editing mode every such row shows its button. The button tells
// the delegate, which changes the rows itself. One per table, living as its child.

#include "platform/IndexPath.h"

#include <QHash>
#include <QObject>
#include <QPointF>

#include <optional>

namespace platform {

class Button;
class TableView;

class TableRowDeletionDelegate {
public:
    virtual ~TableRowDeletionDelegate() = default;
    virtual bool canEditRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) = 0;
    // The row's delete button was pressed.
    virtual void commitDeleteRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) = 0;
};

class TableRowDeletion : public QObject {
    Q_OBJECT
public:
    static constexpr qreal deleteButtonWidth = 74;
    static constexpr qreal swipeDistance = 30;

    // The delegate is not owned.
    TableRowDeletion(TableView *tableView, TableRowDeletionDelegate *delegate);
    ~TableRowDeletion() override;

    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);
    void showDeleteConfirmation(const IndexPath &indexPath);
    void hideDeleteConfirmation();
    // Places the buttons again after the table's rows changed (call after reloadData);
    // a swiped row's button goes, since the row may now be another.
    void rowsChanged();
    // The delete button the row shows now; none when it shows none.
    Button *deleteButtonForRowAtIndexPath(const IndexPath &indexPath) const { return m_buttons.value(indexPath); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Drag { None, Undecided, Sideways, Other };
    bool canEdit(const IndexPath &indexPath) const;
    void place();

    TableView *m_table;
    TableRowDeletionDelegate *m_delegate;
    bool m_editing = false;
    std::optional<IndexPath> m_swiped;
    QHash<IndexPath, Button *> m_buttons;
    Drag m_drag = Drag::None;
    QPointF m_pressAt;
};

} // namespace platform
