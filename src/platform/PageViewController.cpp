/*
 * Shows one child page filling the view and replaces it either on a call, which can slide the new
 * page in, or by a horizontal mouse drag. The drag is read from an application event filter: a
 * press is remembered, the first clear movement picks a direction, dragTo moves the shown page
 * together with a pending neighbour, and endDrag animates towards completeTurn or springBack.
 * m_current is the shown page, m_pending the neighbour a drag has brought in and m_slide the
 * running animation. Appearance changes begin when a page comes in and end when the movement
 * rests, so a new path that begins them must also end them.
 */
#include "platform/PageViewController.h"

#include "platform/Animation.h"
#include "platform/View.h"

#include <QApplication>
#include <QMouseEvent>

namespace platform {

namespace {
const char *const kKeepsPages = "keepsPages";
}

PageViewController::PageViewController(QObject *parent) : ViewController(parent)
{
}

PageViewController::~PageViewController()
{
    // qApp is null once the application object is gone, and a page controller may outlive it.
    if (qApp)
        qApp->removeEventFilter(this);
}

void PageViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // Mouse events go to the innermost widget of a page, not to this view, so the filter sits on
    // the application and eventFilter picks out what concerns this view.
    qApp->installEventFilter(this);
}

QList<ViewController *> PageViewController::viewControllers() const
{
    if (m_current)
        return {m_current.data()};
    return {};
}

QList<ViewController *> PageViewController::appearanceChildren() const
{
    // A pending page is left out: pend and dropPending drive its appearance themselves.
    return viewControllers();
}

bool PageViewController::onScreen() const
{
    return appearance() == Appearance::Appeared;
}

bool PageViewController::isTransitioning() const
{
    // A press that has not chosen a direction, or went vertical, does not count as a transition.
    return (m_slide && Animation::isRunning(m_slide)) || m_drag == Drag::Horizontal;
}

void PageViewController::adopt(ViewController *page)
{
    addChildViewController(page);
    view()->addSubview(page->view());
    page->view()->setFrame(view()->bounds());
}

void PageViewController::retire(ViewController *page)
{
    // The shown page is refused because a callback may have made the page to be retired the shown
    // one again.
    if (!page || page == m_current)
        return;
    if (page->isViewLoaded())
        page->view()->removeFromSuperview();
    page->removeFromParentViewController();
    // An owner that makes each page once sets the property "keepsPages": its pages leave
    // the screen but stay, as they were (their scroll position too), children of this
    // page controller until shown again or gone with it.
    if (property(kKeepsPages).toBool())
        page->setParent(this);
    else
        page->deleteLater();
}

void PageViewController::finishSlide()
{
    if (m_slide)
        Animation::finishNow(m_slide);
    m_slide = 0;
}

void PageViewController::settleDrag()
{
    finishSlide();
    if (m_drag == Drag::Horizontal) {
        // The drag is abandoned without a spring back: the neighbour leaves at once and the
        // delegate is not told. The later release then finds no horizontal drag and is let
        // through.
        dropPending();
        m_drag = Drag::None;
    }
}

void PageViewController::keepCurrent(const Completion &completion)
{
    if (m_current->isViewLoaded())
        m_current->view()->setFrame(view()->bounds());
    if (completion)
        completion(true);
}

// The change comes in two halves. This one makes the page current at once, so viewControllers()
// already answers the new page during a slide; the returned function ends the appearances and
// retires the old page. It holds guarded pointers because any of the three objects may be deleted
// while the slide runs.
std::function<void()> PageViewController::switchTo(ViewController *page, bool animated, Completion completion)
{
    QPointer<ViewController> old(m_current);
    adopt(page);
    m_current = page;
    // While this page controller is itself appearing, its container ends the new page's
    // appearance together with its own.
    const bool shown = onScreen();
    const bool showing = shown || appearance() == Appearance::Appearing;
    if (showing) {
        if (old)
            old->beginAppearanceTransition(false, animated);
        page->beginAppearanceTransition(true, animated);
    }
    QPointer<ViewController> next(page);
    QPointer<PageViewController> self(this);
    return [self, old, next, shown, completion = std::move(completion)] {
        if (self)
            self->clearTurn();
        if (old)
            old->endAppearanceTransition();
        if (next && shown)
            next->endAppearanceTransition();
        if (self) {
            self->m_slide = 0;
            self->retire(old);
        }
        // Runs last, with m_slide cleared and the old page retired, so the owner may start another
        // change from here. It is called even if the page controller is gone.
        if (completion)
            completion(true);
    };
}

void PageViewController::setViewControllers(const QList<ViewController *> &controllers, NavigationDirection direction,
                                            bool animated, Completion completion)
{
    ViewController *page = controllers.value(0);
    // An empty list gives null here; the completion is then not called and a running slide or drag
    // goes on.
    if (!page)
        return;
    // Must come before the comparison and switchTo, so that a half-done drag has given back its
    // pending page and the appearance of the current one.
    settleDrag();
    if (page == m_current) {
        keepCurrent(completion);
        return;
    }

    QPointer<ViewController> old(m_current);
    auto finish = switchTo(page, animated, std::move(completion));
    const QRectF box = view()->bounds();
    // Without an old page nothing could slide out, so the first page is placed directly even when
    // animation was asked for.
    if (!animated || !old) {
        page->view()->setFrame(box);
        finish();
        return;
    }
    const qreal width = box.width();
    // The new page starts on this side and the old one leaves on the other. With a width of 300,
    // forward starts the new page at x 300 and sends the old one to -300; reverse swaps the signs.
    const qreal side = direction == NavigationDirection::Forward ? 1 : -1;
    page->view()->setFrame(box.translated(side * width, 0));
    Animation slide(transitionSeconds);
    slide.frame(page->view(), box).frame(old->view(), box.translated(-side * width, 0));
    m_slide = slide.start(std::move(finish));
}

void PageViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    // A resize ends a running slide at once; a pass that changes no size leaves it be.
    if (!m_current || !m_current->isViewLoaded() || m_current->view()->frame().size() != view()->bounds().size())
        finishSlide();
    if (m_current && m_current->isViewLoaded())
        m_current->view()->setFrame(view()->bounds());
}

// Returning true keeps the event from the widget. That happens for moves and the release of a
// horizontal drag; presses, vertical drags and plain clicks pass through to the pages.
bool PageViewController::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !isViewLoaded() || !(widget == view() || view()->isAncestorOf(widget)))
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPointF delta = mouse->globalPosition() - m_pressAt;

    switch (type) {
    case QEvent::MouseButtonPress:
        // The same press reaches each parent in turn while nobody accepts it.
        if (mouse->button() != Qt::LeftButton || (m_drag == Drag::Pressed && mouse->globalPosition() == m_pressAt))
            return false;
        m_drag = Drag::None;
        if (!m_current || isTransitioning() || !view()->isVisible())
            return false;
        m_drag = Drag::Pressed;
        m_pressAt = mouse->globalPosition();
        // The innermost widget gets the press first, and the test above ignores the repeats at its
        // parents, so this stays the start of the chain cancelChildTouch walks.
        m_pressReceiver = widget;
        return false;
    case QEvent::MouseMove:
        if (m_drag == Drag::Pressed) {
            if (qAbs(delta.x()) < dragSlop && qAbs(delta.y()) < dragSlop)
                return false;
            // A tie goes to the page's own scrolling: a movement of (9, 9) is vertical, (9, 3)
            // horizontal, and (5, 7) is still within the slop and decides nothing.
            if (qAbs(delta.x()) <= qAbs(delta.y())) {
                m_drag = Drag::Vertical;
                return false;
            }
            m_drag = Drag::Horizontal;
            cancelChildTouch();
        }
        if (m_drag != Drag::Horizontal)
            return false;
        dragTo(delta.x());
        return true;
    default:
        if (m_drag != Drag::Horizontal) {
            m_drag = Drag::None;
            return false;
        }
        // Cleared before endDrag, so from here on it is the settling animation that makes
        // isTransitioning true.
        m_drag = Drag::None;
        endDrag(delta.x());
        return true;
    }
}

void PageViewController::cancelChildTouch()
{
    // Whichever view under the press took it must not act on it once the pages have the drag.
    QPointer<QWidget> receiver = m_pressReceiver;
    m_pressReceiver = nullptr;
    // Goes from the pressed widget up through its parents, stopping short of this controller's own
    // view, since a parent may have taken the press its child ignored.
    for (QWidget *w = receiver; w && w != view(); w = w->parentWidget()) {
        QEvent cancel(View::touchCancelEventType());
        QCoreApplication::sendEvent(w, &cancel);
    }
}

void PageViewController::dragTo(qreal dx)
{
    const int side = dx < 0 ? -1 : dx > 0 ? 1 : 0;
    // Crossing the starting point swaps the neighbour, while dx 0 keeps the present one. If the
    // data source has no page, m_pendingSide stays 0 and the next move asks again.
    if (side != 0 && side != m_pendingSide) {
        dropPending();
        ViewController *page = nullptr;
        if (m_dataSource)
            page = side < 0 ? m_dataSource->viewControllerAfter(this, m_current)
                            : m_dataSource->viewControllerBefore(this, m_current);
        if (page)
            pend(page, side, {page});
    }
    const QRectF box = view()->bounds();
    const qreal width = box.width();
    // With nothing on that side the page gives only a little, as at the end of a list.
    const qreal offset = m_pending ? qBound(-width, dx, width) : qBound(-width / 3, dx / 3, width / 3);
    m_current->view()->setFrame(box.translated(offset, 0));
    // The neighbour stays one width away from the shown page. Dragged by -120 at width 300, the
    // page after (side -1) lies at -120 + 300 = 180.
    if (m_pending)
        m_pending->view()->setFrame(box.translated(offset - m_pendingSide * width, 0));
}

void PageViewController::pend(ViewController *page, int side, const QList<ViewController *> &pending)
{
    adopt(page);
    m_pending = page;
    m_pendingSide = side;
    if (m_delegate)
        m_delegate->willTransitionTo(this, pending);
    // These two transitions stay open during the drag. completeTurn ends them as begun;
    // dropPending turns them round first.
    if (onScreen()) {
        m_current->beginAppearanceTransition(false, true);
        page->beginAppearanceTransition(true, true);
    }
}

void PageViewController::dropPending()
{
    clearTurn();
    if (!m_pending) {
        m_pendingSide = 0;
        return;
    }
    ViewController *page = m_pending;
    // The members are cleared before the appearance calls, so code run by those calls no longer
    // sees a pending page.
    m_pending = nullptr;
    m_pendingSide = 0;
    if (onScreen()) {
        page->beginAppearanceTransition(false, true);
        page->endAppearanceTransition();
        if (m_current) {
            m_current->beginAppearanceTransition(true, true);
            m_current->endAppearanceTransition();
        }
    }
    retire(page);
}

void PageViewController::endDrag(qreal dx)
{
    const QRectF box = view()->bounds();
    const qreal width = box.width();
    const int side = m_pendingSide;
    // Exactly half the width springs back: at width 300 a drag of 150 returns and one of 151
    // turns.
    const bool turn = m_pending && qAbs(dx) > width / 2;
    QPointer<PageViewController> self(this);
    Animation settle(transitionSeconds);
    if (turn) {
        QPointer<ViewController> old(m_current), next(m_pending);
        settle.frame(m_current->view(), box.translated(side * width, 0)).frame(m_pending->view(), box);
        m_slide = settle.start([self, old, next] {
            if (!self)
                return;
            self->m_slide = 0;
            self->completeTurn(old, next);
        });
        return;
    }
    // Remembered now because the pending page may be deleted before the animation ends, and the
    // delegate is still owed its answer.
    const bool hadPending = m_pending;
    settle.frame(m_current->view(), box);
    if (m_pending)
        settle.frame(m_pending->view(), box.translated(-side * width, 0));
    m_slide = settle.start([self, hadPending] {
        if (!self)
            return;
        self->m_slide = 0;
        self->springBack(hadPending);
    });
}

void PageViewController::completeTurn(const QPointer<ViewController> &old, const QPointer<ViewController> &next)
{
    clearTurn();
    m_current = next;
    m_pending = nullptr;
    m_pendingSide = 0;
    if (onScreen()) {
        if (old)
            old->endAppearanceTransition();
        if (next)
            next->endAppearanceTransition();
    }
    const QList<ViewController *> previous = old ? QList<ViewController *>{old.data()} : QList<ViewController *>{};
    // The delegate may delete this page controller, so retire must not be reached through a
    // dangling this.
    QPointer<PageViewController> self(this);
    if (m_delegate)
        m_delegate->didFinishAnimating(this, true, previous, true);
    if (self)
        retire(old);
}

void PageViewController::springBack(bool hadPending)
{
    // Leaves before the delegate is told, so the delegate finds the shown page alone.
    dropPending();
    if (hadPending && m_delegate && m_current)
        m_delegate->didFinishAnimating(this, true, {m_current.data()}, false);
}

} // namespace platform
