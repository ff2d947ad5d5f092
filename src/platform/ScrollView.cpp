/*
 * Scrolls by moving one container view under a fixed frame, and turns mouse, wheel and code into
 * offset changes. Mouse events pass through the same beginDragging(), dragTo() and endDragging()
 * that code can call; a release may then start a settling animation. Each change of offset ends in
 * applyOffset(), which places the container, lets subclasses lay out and tells the observers.
 * Animated moves remember the value of m_settle they started with and stop having effect once it
 * changes, so a new drag, wheel step or offset set from code takes over from a running one.
 */
#include "platform/ScrollView.h"

#include "platform/Animation.h"
#include "platform/ScrollIndicator.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace platform {

namespace {

// A press must move this far before it counts as a drag rather than a tap.
constexpr qreal dragThreshold = 4;
// How far past the release point a flick carries the content, as seconds of its speed.
constexpr qreal flickCarry = 0.25;

qreal mix(qreal a, qreal b, qreal p)
{
    return a + (b - a) * p;
}

} // namespace

ScrollView::ScrollView(const QRectF &frame, QWidget *parent)
    : View(frame, parent),
      m_container(new View(this)),
      m_verticalIndicator(new ScrollIndicator(this)),
      m_horizontalIndicator(new ScrollIndicator(this, Qt::Horizontal))
{
    m_container->setKeptWhenRemoved(true);
    m_container->lower();
    // An ignored mouse event stops here instead of going up to the parent, which may be another
    // ScrollView.
    setAttribute(Qt::WA_NoMousePropagation);
    placeContainer();
}

ScrollView::~ScrollView() = default;

void ScrollView::setContentSize(const QSizeF &size)
{
    if (m_contentSize == size)
        return;
    m_contentSize = size;
    placeContainer();
    contentAreaChanged();
}

// The offset is taken as given, not clamped, so code can place the content outside the resting
// range. The animated form keeps the number that stopDeceleration() has just advanced; any later
// stop advances it again and leaves the content where the animation had brought it.
void ScrollView::setContentOffset(const QPointF &offset, bool animated)
{
    stopDeceleration();
    if (!animated) {
        applyOffset(offset, false);
        return;
    }
    const QPointF from = m_offset;
    const quint64 run = m_settle;
    Animation(0.3)
        .custom(this,
                [this, run, from, offset](qreal p) {
                    if (run == m_settle)
                        applyOffset(QPointF(mix(from.x(), offset.x(), p), mix(from.y(), offset.y(), p)), true);
                })
        .start();
}

void ScrollView::setContentInset(const EdgeInsets &inset)
{
    if (m_inset == inset)
        return;
    m_inset = inset;
    placeContainer();
    Q_EMIT contentInsetChanged();
}

QPointF ScrollView::minimumContentOffset() const
{
    return QPointF(-m_inset.left, -m_inset.top);
}

// Content 1000 high with a bottom inset of 50 in a view 400 high gives 650. Content of 300 without
// insets would give −100 and is raised to the minimum, 0, so short content rests at its start and
// clamped() gets a range whose ends are in order.
QPointF ScrollView::maximumContentOffset() const
{
    const QSizeF size = frame().size();
    const QPointF least = minimumContentOffset();
    return QPointF(qMax(least.x(), m_contentSize.width() + m_inset.right - size.width()),
                   qMax(least.y(), m_contentSize.height() + m_inset.bottom - size.height()));
}

QPointF ScrollView::clamped(const QPointF &offset) const
{
    const QPointF least = minimumContentOffset();
    const QPointF most = maximumContentOffset();
    return QPointF(qBound(least.x(), offset.x(), most.x()), qBound(least.y(), offset.y(), most.y()));
}

void ScrollView::addContentSubview(QWidget *view)
{
    m_container->addSubview(view);
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows)
{
    m_showsVerticalIndicator = shows;
    if (!shows)
        m_verticalIndicator->hideNow();
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows)
{
    m_showsHorizontalIndicator = shows;
    if (!shows)
        m_horizontalIndicator->hideNow();
}

void ScrollView::setScrollEnabled(bool enabled)
{
    if (m_scrollEnabled == enabled)
        return;
    m_scrollEnabled = enabled;
    if (enabled)
        return;
    // The finger's drag in progress ends here, and its release is no tap.
    if (m_pointerDrag)
        m_pressed = false;
    m_pointerDrag = false;
    // Works although scrolling is already off, because endDragging() asks only whether a drag is
    // running. Content held past an edge still settles back.
    endDragging();
}

// The one place that writes m_offset. The container and the subclass's layout are brought up to
// date before the signal and the delegate call, so listeners find the view already moved. An
// unchanged offset returns early and neither notifies anyone nor brings the indicators back.
void ScrollView::applyOffset(const QPointF &offset, bool moving)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    placeContainer();
    contentAreaChanged();
    if (moving)
        showIndicators();
    Q_EMIT contentOffsetChanged(m_offset);
    if (m_scrollDelegate)
        m_scrollDelegate->scrollViewDidScroll(this);
}

void ScrollView::showIndicators()
{
    // Measured over the whole scrollable range, the insets' room included.
    const QSizeF size = frame().size();
    // Taking off the least offset makes the range start at zero: with a top inset of 64, the
    // resting offset −64 is passed on as 0.
    const QPointF least = minimumContentOffset();
    if (m_showsVerticalIndicator)
        m_verticalIndicator->scrolled(m_offset.y() - least.y(), size.height(),
                                      m_contentSize.height() + m_inset.top + m_inset.bottom);
    if (m_showsHorizontalIndicator)
        m_horizontalIndicator->scrolled(m_offset.x() - least.x(), size.width(),
                                        m_contentSize.width() + m_inset.left + m_inset.right);
}

void ScrollView::placeContainer()
{
    // Tall enough that whatever sits just past the end (a footer in the bottom inset)
    // can be scrolled into view.
    const QSizeF size = frame().size();
    // The negated offset is what scrolls the content: at offset 120, a subview at content y 150
    // appears at y 30 of the view.
    m_container->setFrame(QRectF(-m_offset.x(), -m_offset.y(), qMax(m_contentSize.width(), size.width()),
                                 m_contentSize.height() + qMax(0.0, m_inset.bottom) + size.height()));
}

void ScrollView::layoutSubviews()
{
    placeContainer();
    m_verticalIndicator->setFrame(bounds());
    m_horizontalIndicator->setFrame(bounds());
    contentAreaChanged();
}

void ScrollView::stopDeceleration()
{
    // A running move sees the number change and leaves the offset alone from then on.
    ++m_settle;
    if (m_decelerating) {
        // Cleared before the signal, so a slot that asks, or stops the view again, finds the move
        // already over.
        m_decelerating = false;
        Q_EMIT didEndDecelerating();
    }
}

void ScrollView::beginDragging()
{
    if (!m_scrollEnabled)
        return;
    // Catches content that is still moving, and makes didEndDecelerating come before
    // willBeginDragging.
    stopDeceleration();
    m_dragging = true;
    m_decelerating = false;
    Q_EMIT willBeginDragging();
    if (m_scrollDelegate)
        m_scrollDelegate->scrollViewWillBeginDragging(this);
}

void ScrollView::dragTo(const QPointF &offset)
{
    if (!m_scrollEnabled)
        return;
    applyOffset(offset, true);
}

// Ends a drag and, if needed, starts the settling move. Released at offset 100 with 800 points per
// second, the content aims for 100 + 800 × 0.25 = 300, or the nearest offset within the range.
void ScrollView::endDragging(const QPointF &velocity)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    const QPointF start = m_offset;
    const QPointF aim = start + velocity * flickCarry;
    // False when the content rests inside the range without speed, or sits exactly at an edge and
    // is flicked outwards: there is nowhere to go, so no animation starts.
    const bool decelerate = clamped(aim) != start;
    m_decelerating = decelerate;
    Q_EMIT didEndDragging(decelerate);
    if (!decelerate)
        return;
    // The range is read again at every step: a list that grows its inset while the
    // content settles (a header or footer starting to load) settles inside the new range.
    const quint64 run = ++m_settle;
    Animation(settleSeconds, AnimationCurve::EaseOut)
        .custom(this,
                [this, run, start, aim](qreal p) {
                    if (run != m_settle)
                        return;
                    const QPointF target = clamped(aim);
                    applyOffset(QPointF(mix(start.x(), target.x(), p), mix(start.y(), target.y(), p)), true);
                })
        .start([this, run] {
            // For an overtaken run, stopDeceleration() has already reported the end; a second
            // report would be wrong.
            if (run != m_settle || !m_decelerating)
                return;
            m_decelerating = false;
            Q_EMIT didEndDecelerating();
        });
}

ScrollView *ScrollView::scrollingAncestor() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *scroll = qobject_cast<ScrollView *>(w))
            return scroll;
    }
    return nullptr;
}

void ScrollView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_pointerDrag = false;
    m_pressPoint = m_lastPoint = event->position();
    m_velocity = QPointF();
    m_moveTimer.start();
    event->accept();
}

void ScrollView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPointF point = event->position();
    if (!m_pointerDrag) {
        // Both axes add up: 3 points across and 2 down make 5, which passes the threshold of 4.
        if (!m_scrollEnabled || (point - m_pressPoint).manhattanLength() < dragThreshold)
            return;
        m_pointerDrag = true;
        beginDragging();
        if (ScrollView *outer = shouldRecognizeSimultaneously() ? scrollingAncestor() : nullptr)
            outer->beginDragging();
    }
    // Last point minus new one, so a pointer moving up raises the offset. On the first dragged
    // move m_lastPoint is still the press point, so the travel spent reaching the threshold is not
    // lost.
    const QPointF delta = m_lastPoint - point;
    // At least one millisecond, or two events within the same one would divide by zero.
    const double seconds = qMax<qint64>(1, m_moveTimer.restart()) / 1000.0;
    m_velocity = delta / seconds;
    m_lastPoint = point;
    // Run for this view and perhaps an outer one, each judged by its own edges and width. Sideways
    // movement needs content wider than the view; vertical has no such test, so even short content
    // can be pulled and springs back.
    auto move = [delta](ScrollView *view) {
        const QPointF inside = view->clamped(view->m_offset);
        // Past an edge the content follows the pointer at half its pace.
        const qreal dy = inside.y() != view->m_offset.y() ? delta.y() / 2 : delta.y();
        const qreal dx = inside.x() != view->m_offset.x() ? delta.x() / 2 : delta.x();
        const bool wide = view->m_contentSize.width() > view->frame().width();
        view->dragTo(view->m_offset + QPointF(wide ? dx : 0, dy));
    };
    move(this);
    if (ScrollView *outer = shouldRecognizeSimultaneously() ? scrollingAncestor() : nullptr)
        move(outer);
}

void ScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (!m_pointerDrag) {
        // Adding the offset turns the point in the view into one in the content.
        tapAt(event->position() + m_offset);
        return;
    }
    m_pointerDrag = false;
    // A pause before letting go leaves no speed.
    const QPointF velocity = m_moveTimer.elapsed() > 100 ? QPointF() : m_velocity;
    endDragging(velocity);
    if (ScrollView *outer = shouldRecognizeSimultaneously() ? scrollingAncestor() : nullptr)
        outer->endDragging(velocity);
}

void ScrollView::touchesCancelled()
{
    View::touchesCancelled();
    if (!m_pressed)
        return;
    // Forgotten first, so a release that still arrives is not taken for a tap.
    m_pressed = false;
    if (m_pointerDrag) {
        m_pointerDrag = false;
        endDragging();
    }
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    const QPoint steps = event->angleDelta();
    if (steps.isNull() || !m_scrollEnabled) {
        event->ignore();
        return;
    }
    // Without this, a settling move would overwrite the wheel's offset at its next step. The new
    // offset is clamped, so unlike a drag the wheel needs no settling afterwards.
    stopDeceleration();
    // One notch of a wheel moves three 13-point lines, as desktop lists do.
    applyOffset(clamped(m_offset - QPointF(steps) / 120.0 * 40.0), true);
    event->accept();
}

} // namespace platform
