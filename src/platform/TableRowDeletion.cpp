/*
 * Slides the content of table rows to the left to uncover a delete button, for one swiped row or
 * for every deletable visible row while editing. Mouse events pass through eventFilter before the
 * table gets them; there and in the animations a distance changes and place() then rebuilds
 * buttons and content frames from the present state. m_editReveal serves the editing mode,
 * m_reveal the single row m_slid. m_swiped names the row opened by a finished swipe or by a call
 * and is emptied as soon as it starts to close, whereas m_slid lasts until the closing slide has
 * ended.
 */
#include "platform/TableRowDeletion.h"

#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QMouseEvent>

namespace platform {

namespace {
constexpr qreal kDecideAfter = 4; // points, as a scroll decides
}

TableRowDeletion::TableRowDeletion(TableView *tableView, TableRowDeletionDelegate *delegate)
    : QObject(tableView), m_table(tableView), m_delegate(delegate)
{
    m_table->installEventFilter(this);
    connect(m_table, &ScrollView::willBeginDragging, this, [this] { hideDeleteConfirmation(); });
    // The table has placed its cells again by then: moved content goes back aside.
    connect(m_table, &ScrollView::contentOffsetChanged, this, [this] {
        if (m_editing || m_editReveal > 0 || m_slid)
            place();
    });
}

TableRowDeletion::~TableRowDeletion() = default;

bool TableRowDeletion::canEdit(const IndexPath &indexPath) const
{
    // The bounds come before the delegate's answer, because a path kept since before a reload may
    // name a row that no longer exists.
    return m_delegate && indexPath.section >= 0 && indexPath.section < m_table->numberOfSections() && indexPath.row >= 0
           && indexPath.row < m_table->numberOfRowsInSection(indexPath.section)
           && m_delegate->canEditRowAtIndexPath(m_table, indexPath);
}

bool TableRowDeletion::offers(const IndexPath &indexPath) const
{
    // While a row slides back m_swiped is already empty, so its button, though still visible, is
    // not offered and a press on it commits nothing.
    return (m_editing || m_swiped == indexPath) && canEdit(indexPath);
}

Button *TableRowDeletion::deleteButtonForRowAtIndexPath(const IndexPath &indexPath) const
{
    return offers(indexPath) ? m_buttons.value(indexPath) : nullptr;
}

void TableRowDeletion::setEditing(bool editing, bool animated)
{
    m_editing = editing;
    m_swiped.reset();
    const qreal target = editing ? deleteButtonWidth : 0;
    if (!animated) {
        ++m_editRun; // a slide still running stops
        m_editReveal = target;
        // Ends in place(), which applies the m_editReveal set just before, so the order matters.
        unslide();
        return;
    }
    unslide();
    // On the way out m_editing is already false; m_editReveal above 0 keeps place() treating all
    // rows alike until the end, and the last place() at 0 removes the buttons.
    glide(m_editReveal, m_editRun, target, [this, target] {
        m_editReveal = target;
        place();
    });
}

void TableRowDeletion::showDeleteConfirmation(const IndexPath &indexPath)
{
    if (!canEdit(indexPath))
        return;
    m_swiped = indexPath;
    // One m_reveal serves one row, so another row's content is put back at once; the same row goes
    // on from where the finger left it.
    if (m_slid != indexPath) {
        unslide();
        m_slid = indexPath;
    }
    slide(deleteButtonWidth);
}

void TableRowDeletion::hideDeleteConfirmation()
{
    if (!m_swiped)
        return;
    m_swiped.reset();
    slide(0);
}

void TableRowDeletion::rowsChanged()
{
    // In the editing mode the place() inside unslide also gives new visible rows their buttons and
    // removes those of rows that are gone.
    m_swiped.reset();
    unslide();
}

void TableRowDeletion::slide(qreal reveal)
{
    glide(m_reveal, m_slideRun, reveal, [this, reveal] {
        if (reveal > 0)
            return;
        m_slid.reset();
        m_reveal = 0;
        place();
    });
}

void TableRowDeletion::glide(qreal &value, quint64 &runs, qreal target, const std::function<void()> &settled)
{
    // Raising the number makes the steps and the end of an earlier glide do nothing. Both
    // references are used after this call returns, so they must be to members, never to locals.
    const quint64 run = ++runs;
    const qreal from = value;
    Animation(slideSeconds, AnimationCurve::EaseOut)
        .custom(this,
                [this, &value, &runs, run, from, target](qreal p) {
                    if (run != runs)
                        return;
                    // Starts from the present value, so a slide can take over midway: from 30 to
                    // 74, p = 0.5 gives 52.
                    value = from + (target - from) * p;
                    place();
                })
        .start([&runs, run, settled] {
            if (run == runs)
                settled();
        });
}

void TableRowDeletion::unslide()
{
    ++m_slideRun;
    m_slid.reset();
    m_reveal = 0;
    place();
}

void TableRowDeletion::place()
{
    // How far each row that shows its button has its content moved.
    QHash<IndexPath, qreal> reveals;
    if (m_editing || m_editReveal > 0) {
        for (const IndexPath &path : m_table->indexPathsForVisibleRows()) {
            if (canEdit(path))
                reveals.insert(path, m_editReveal);
        }
    } else if (m_slid && m_reveal > 0 && canEdit(*m_slid)) {
        reveals.insert(*m_slid, m_reveal);
    }
    for (auto it = m_buttons.begin(); it != m_buttons.end();) {
        if (reveals.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->hide();
        // The delegate may close the row from within this button's own press signal, so the button
        // must outlive the call.
        it.value()->deleteLater();
        it = m_buttons.erase(it);
    }
    QHash<TableViewCell *, qreal> moved;
    for (auto it = reveals.cbegin(); it != reveals.cend(); ++it) {
        const IndexPath path = it.key();
        Button *button = m_buttons.value(path);
        if (!button) {
            button = new Button;
            button->setBackgroundColor(QColor(255, 59, 48));
            button->setTitle(QStringLiteral("删除"));
            button->setTitleColor(Qt::white);
            m_table->addContentSubview(button);
            // The row stays open: the delegate deletes it, or asks first and puts the
            // button away (hideDeleteConfirmation, rowsChanged) once it has the answer.
            connect(button, &Button::touchUpInside, this, [this, path] {
                if (offers(path) && m_delegate)
                    m_delegate->commitDeleteRowAtIndexPath(m_table, path);
            });
            m_buttons.insert(path, button);
        }
        // The button keeps to the content's right end as the content moves.
        const QRectF row = m_table->rectForRowAtIndexPath(path);
        // In a row 320 wide with 30 uncovered, the button runs from 290 to 364, its last 44 points
        // past the row's end.
        button->setFrame(QRectF(row.right() - it.value(), row.top(), deleteButtonWidth, row.height()));
        button->show();
        button->raise();
        if (TableViewCell *cell = m_table->cellForRowAtIndexPath(path))
            moved.insert(cell, it.value());
    }
    // A cell handed to another row since it was moved comes back with the others.
    for (const QPointer<TableViewCell> &cell : std::as_const(m_movedCells)) {
        if (cell && !moved.contains(cell))
            cell->contentView()->setFrame(cell->bounds());
    }
    m_movedCells.clear();
    for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
        // Shifted from the cell's bounds, not from the content's present frame, so repeated calls
        // do not add up.
        it.key()->contentView()->setFrame(it.key()->bounds().translated(-it.value(), 0));
        m_movedCells << it.key();
    }
}

bool TableRowDeletion::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_table)
        return false;
    const QEvent::Type type = event->type();
    // Something above took the touch over (a pager): a swipe under way slides back.
    if (type == View::touchCancelEventType()) {
        if (m_drag == Drag::Sideways)
            slide(0);
        m_drag = Drag::None;
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPointF at = mouse->position();
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressAt = at;
        // A press while a swiped row shows its button only puts the button away.
        if (m_swiped && !m_editing) {
            hideDeleteConfirmation();
            // The moves and the release of this press are then swallowed too, and the table never
            // sees half a touch.
            m_drag = Drag::Other;
            return true;
        }
        m_drag = Drag::Undecided;
        return false;
    }
    if (type == QEvent::MouseMove) {
        if (m_drag == Drag::Undecided) {
            const QPointF moved = at - m_pressAt;
            if (moved.manhattanLength() < kDecideAfter)
                return false;
            const auto row = m_table->indexPathForRowAtPoint(m_pressAt + m_table->contentOffset());
            // A drag that starts to the right counts as sideways as well, but the clamp below
            // holds its reveal at 0.
            m_drag = !m_editing && qAbs(moved.x()) > qAbs(moved.y()) && row && canEdit(*row) ? Drag::Sideways : Drag::None;
            if (m_drag == Drag::Sideways && m_slid != row) {
                unslide();
                m_slid = row;
            }
        }
        if (m_drag == Drag::Sideways) {
            // The content follows the finger, no further than the button is wide.
            ++m_slideRun;
            // Pressed at 200 and dragged to 150 the content moves 50; at 100 it stops at 74.
            m_reveal = qBound(0.0, m_pressAt.x() - at.x(), deleteButtonWidth);
            place();
        }
        return m_drag == Drag::Sideways || m_drag == Drag::Other;
    }
    // Release.
    const Drag drag = m_drag;
    m_drag = Drag::None;
    if (drag == Drag::Other)
        return true;
    if (drag != Drag::Sideways)
        return false;
    // Released at 170 after a press at 200 gives -30, which just opens the row. m_slid may have
    // been emptied during the drag by rowsChanged.
    if (at.x() - m_pressAt.x() <= -swipeDistance && m_slid)
        showDeleteConfirmation(*m_slid);
    else
        slide(0);
    return true;
}

} // namespace platform
