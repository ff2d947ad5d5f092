#include "platform/TableRowDeletion.h"

#include "platform/Button.h"
#include "platform/TableView.h"

#include <QMouseEvent>

namespace platform {

namespace {
constexpr qreal kDecideAfter = 4;  // points, as a scroll decides
}

TableRowDeletion::TableRowDeletion(TableView *tableView, TableRowDeletionDelegate *delegate)
    : QObject(tableView), m_table(tableView), m_delegate(delegate)
{
    m_table->installEventFilter(this);
    connect(m_table, &ScrollView::willBeginDragging, this, [this] { hideDeleteConfirmation(); });
    connect(m_table, &ScrollView::contentOffsetChanged, this, [this] {
        if (m_editing)
            place();
    });
}

TableRowDeletion::~TableRowDeletion() = default;

bool TableRowDeletion::canEdit(const IndexPath &indexPath) const
{
    return m_delegate && indexPath.section >= 0 && indexPath.section < m_table->numberOfSections()
        && indexPath.row >= 0 && indexPath.row < m_table->numberOfRowsInSection(indexPath.section)
        && m_delegate->canEditRowAtIndexPath(m_table, indexPath);
}

void TableRowDeletion::setEditing(bool editing)
{
    m_editing = editing;
    m_swiped.reset();
    place();
}

void TableRowDeletion::showDeleteConfirmation(const IndexPath &indexPath)
{
    if (!canEdit(indexPath))
        return;
    m_swiped = indexPath;
    place();
}

void TableRowDeletion::hideDeleteConfirmation()
{
    if (!m_swiped)
        return;
    m_swiped.reset();
    place();
}

void TableRowDeletion::rowsChanged()
{
    m_swiped.reset();
    place();
}

void TableRowDeletion::place()
{
    QList<IndexPath> wanted;
    if (m_editing) {
        for (const IndexPath &path : m_table->indexPathsForVisibleRows()) {
            if (canEdit(path))
                wanted << path;
        }
    } else if (m_swiped && canEdit(*m_swiped)) {
        wanted << *m_swiped;
    }
    for (auto it = m_buttons.begin(); it != m_buttons.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->hide();
        it.value()->deleteLater();
        it = m_buttons.erase(it);
    }
    for (const IndexPath &path : std::as_const(wanted)) {
        Button *button = m_buttons.value(path);
        if (!button) {
            button = new Button;
            button->setBackgroundColor(QColor(255, 59, 48));
            button->setTitle(QStringLiteral("删除"));
            button->setTitleColor(Qt::white);
            m_table->addContentSubview(button);
            connect(button, &Button::touchUpInside, this, [this, path] {
                m_swiped.reset();
                place();
                if (m_delegate)
                    m_delegate->commitDeleteRowAtIndexPath(m_table, path);
            });
            m_buttons.insert(path, button);
        }
        const QRectF row = m_table->rectForRowAtIndexPath(path);
        button->setFrame(QRectF(row.right() - deleteButtonWidth, row.top(), deleteButtonWidth, row.height()));
        button->show();
        button->raise();
    }
}

bool TableRowDeletion::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_table)
        return false;
    const QEvent::Type type = event->type();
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
            m_drag = !m_editing && qAbs(moved.x()) > qAbs(moved.y()) && row && canEdit(*row) ? Drag::Sideways
                                                                                              : Drag::None;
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
    const auto row = m_table->indexPathForRowAtPoint(m_pressAt + m_table->contentOffset());
    if (at.x() - m_pressAt.x() <= -swipeDistance && row)
        showDeleteConfirmation(*row);
    return true;
}

} // namespace platform
