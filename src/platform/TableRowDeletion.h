#pragma once
// Deleting rows of a table as the platform offers it: a drag that starts sideways over a
// row that may be deleted is a swipe, not a scroll. The row's content follows the finger
// to the left and uncovers the row's red delete button at its right end; let go far
// enough and it settles open by the button's width, else it slides back. A tap
// elsewhere, a scroll or the next swipe slides it back. In the editing mode every such
// row shows its button, its content moved aside. The button tells the delegate, which
// changes the rows itself; the row stays open until then (a delegate that asks first
// puts the button away when the answer is no). One per table, living as its child.
//
// The content moved is the cell's content view: the table places its cells again as it
// scrolls, and the content must stay aside while it does.

#include "platform/IndexPath.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <optional>

namespace platform {

class Button;
class TableView;
class TableViewCell;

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
    static constexpr double slideSeconds = 0.25;

    // The delegate is not owned.
    TableRowDeletion(TableView *tableView, TableRowDeletionDelegate *delegate);
    ~TableRowDeletion() override;

    bool isEditing() const { return m_editing; }
    // Every deletable row shows its button while editing; animated, the rows' content
    // slides aside (and back) over slideSeconds, else at once.
    void setEditing(bool editing, bool animated = false);
    void showDeleteConfirmation(const IndexPath &indexPath);
    void hideDeleteConfirmation();
    // Places the buttons again after the table's rows changed (call after reloadData);
    // a swiped row's button goes, since the row may now be another.
    void rowsChanged();
    // The delete button the row offers now; none while it offers none (a row still
    // being swiped, or sliding back).
    Button *deleteButtonForRowAtIndexPath(const IndexPath &indexPath) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Drag { None, Undecided, Sideways, Other };
    bool canEdit(const IndexPath &indexPath) const;
    bool offers(const IndexPath &indexPath) const;
    // Moves the slid row's content to show `reveal` points of its button, over slideSeconds;
    // at 0 the row is no longer slid.
    void slide(qreal reveal);
    // Moves `value` to `target` over slideSeconds, placing the rows at each step; a later
    // glide on the same `runs` overtakes it, and `settled` runs only for the latest.
    void glide(qreal &value, quint64 &runs, qreal target, const std::function<void()> &settled);
    // Stops a slide under way and puts every row's content back at once.
    void unslide();
    void place();

    TableView *m_table;
    TableRowDeletionDelegate *m_delegate;
    bool m_editing = false;
    std::optional<IndexPath> m_swiped;
    // The row whose content is moved outside the editing mode (swiped, being swiped or
    // sliding back), and by how much.
    std::optional<IndexPath> m_slid;
    qreal m_reveal = 0;
    // Numbers the slides; a step of one that a newer one overtook does nothing.
    quint64 m_slideRun = 0;
    // How far the editing mode has every deletable row's content moved, and the number of
    // its latest slide.
    qreal m_editReveal = 0;
    quint64 m_editRun = 0;
    QHash<IndexPath, Button *> m_buttons;
    QList<QPointer<TableViewCell>> m_movedCells;
    Drag m_drag = Drag::None;
    QPointF m_pressAt;
};

} // namespace platform
