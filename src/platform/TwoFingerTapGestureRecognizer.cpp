#include "platform/TwoFingerTapGestureRecognizer.h"

#include "platform/View.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>

namespace platform {

namespace {
// How far a finger may move and still tap.
constexpr qreal kSlop = 20;
} // namespace

TwoFingerTapGestureRecognizer::TwoFingerTapGestureRecognizer(View *view, std::function<void()> action)
    : QObject(view), m_view(view), m_action(std::move(action))
{
    // The right button reaches the view itself (or what it holds, and from there the view);
    // touches go to the window whatever view they land on.
    view->installEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
}

TwoFingerTapGestureRecognizer::~TwoFingerTapGestureRecognizer()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void TwoFingerTapGestureRecognizer::recognize()
{
    if (m_action)
        m_action();
}

bool TwoFingerTapGestureRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        if (watched != m_view)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            m_rightPressed = true;
            return true;
        }
        const bool tapped = m_rightPressed
                            && m_view->rect().contains(m_view->mapFromGlobal(mouse->globalPosition()).toPoint());
        m_rightPressed = false;
        if (tapped)
            recognize();
        return true;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // Each sequence reaches the window first, then the widgets: the window's copy counts.
        if (watched->isWindowType())
            followTouch(event);
        return false;
    default: return false;
    }
}

bool TwoFingerTapGestureRecognizer::followTouch(QEvent *event)
{
    auto *touch = static_cast<QTouchEvent *>(event);
    if (event->type() == QEvent::TouchCancel || !m_view) {
        m_tracking = false;
        return false;
    }
    if (event->type() == QEvent::TouchBegin) {
        m_tracking = false;
        if (touch->points().isEmpty() || !m_view->isVisible())
            return false;
        QWidget *landed = QApplication::widgetAt(touch->points().first().globalPosition().toPoint());
        if (!landed || (landed != m_view && !m_view->isAncestorOf(landed)))
            return false;
        m_tracking = true;
        m_moved = false;
        m_mostPoints = 0;
        m_startPoints.clear();
    }
    if (!m_tracking)
        return false;
    int down = 0;
    for (const QEventPoint &point : touch->points()) {
        // A finger that stays put may come without its position.
        if (point.state() != QEventPoint::Stationary) {
            const QPointF start = m_startPoints.value(point.id(), point.globalPosition());
            m_startPoints.insert(point.id(), start);
            if ((point.globalPosition() - start).manhattanLength() > kSlop)
                m_moved = true;
        }
        if (point.state() != QEventPoint::Released)
            ++down;
    }
    m_mostPoints = qMax(m_mostPoints, down);
    if (event->type() != QEvent::TouchEnd)
        return false;
    m_tracking = false;
    if (m_mostPoints != 2 || m_moved)
        return false;
    // The first finger also arrives as a mouse press, which is no tap of its own.
    QEvent cancel(View::touchCancelEventType());
    QCoreApplication::sendEvent(m_view, &cancel);
    recognize();
    return true;
}

} // namespace platform
