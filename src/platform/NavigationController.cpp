/*
 * Keeps a stack of screens and swaps the visible one by sliding views, with an optional bar over
 * them. Push and pop first end a running slide, then change `m_stack`, then hand both screens to
 * transition(), which places the views, sends the appearance calls and leaves the rest to a
 * `finish` block, run at once or after the animation. While the view isn't loaded only the stack
 * changes, and viewDidLoad() later shows whatever is on top. The stack holds QPointers, so lookups
 * go through viewControllers(), which leaves out screens that have been deleted.
 */
#include "platform/NavigationController.h"

#include "platform/Animation.h"
#include "platform/Font.h"
#include "platform/StatusBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {
constexpr double transitionSeconds = 0.35;
// How far the screen underneath moves while the top one slides, as a share of the width.
constexpr qreal parallax = 0.3;
constexpr qreal edgeWidth = 20;

// The views a screen puts on the bar (its buttons) stand in the middle of the part under
// the status bar, as the title does, whatever height the bar has.
void layOutBarItems(NavigationBar *bar)
{
    const qreal height = bar->bounds().height();
    // In a bar 64 high with 44 of it below the status bar, an item 30 high gets its top at 64 - 44
    // + 7 = 27. A bar lower than that part is used whole.
    const qreal below = qMin(height, StatusBar::barHeightBelow);
    for (View *item : bar->subviews()) {
        QRectF frame = item->frame();
        frame.moveTop(height - below + (below - frame.height()) / 2);
        item->setFrame(frame);
    }
}
} // namespace

NavigationBar::NavigationBar(QWidget *parent) : View(parent), m_titleFont(Font::boldSystemFont(17))
{
}

void NavigationBar::setTitleTextAttributes(const QFont &font, const QColor &color)
{
    m_titleFont = font;
    m_titleColor = color;
    update();
}

void NavigationBar::drawContent(QPainter &painter)
{
    const QRectF box = bounds();
    if (!m_background.isNull())
        painter.drawImage(box, m_background);
    else
        painter.fillRect(box, m_translucent ? QColor(m_barTint.red(), m_barTint.green(), m_barTint.blue(), 235) : m_barTint);
    if (!m_shadowImage)
        painter.fillRect(QRectF(0, box.height() - 0.5, box.width(), 0.5), QColor(0, 0, 0, 77));
    else if (!m_shadowImage->isNull())
        painter.drawImage(QRectF(0, box.height(), box.width(), m_shadowImage->height()), *m_shadowImage);
    if (!m_title.isEmpty()) {
        painter.setFont(m_titleFont);
        painter.setPen(m_titleColor);
        // Under the status bar the bar reaches up behind it; the title keeps to the part below.
        const qreal below = qMin(box.height(), StatusBar::barHeightBelow);
        painter.drawText(QRectF(0, box.height() - below, box.width(), below), Qt::AlignCenter, m_title);
    }
}

NavigationController::NavigationController(ViewController *root, QObject *parent) : ViewController(parent)
{
    if (root) {
        root->setParent(this);
        root->setParentViewController(this);
        m_stack << root;
    }
}

NavigationController::~NavigationController()
{
    if (m_popGesture && qApp)
        qApp->removeEventFilter(this);
}

QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> list;
    for (const auto &c : m_stack) {
        if (c)
            list << c.data();
    }
    return list;
}

ViewController *NavigationController::topViewController() const
{
    const auto list = viewControllers();
    return list.isEmpty() ? nullptr : list.last();
}

NavigationBar *NavigationController::navigationBar()
{
    // Made on first use, which also loads the controller's view, since the bar is its child. The
    // event filter lets eventFilter() lay out the items when one is added or the bar is resized.
    if (!m_bar) {
        m_bar = new NavigationBar(view());
        m_bar->setFrame(QRectF(0, 0, view()->bounds().width(), StatusBar::topBarHeight(this)));
        m_bar->setVisible(!m_barHidden);
        m_bar->installEventFilter(this);
    }
    return m_bar;
}

void NavigationController::setNavigationBarHidden(bool hidden)
{
    m_barHidden = hidden;
    // Creates the bar if there is none, so the view is loaded by the time the layout pass below
    // gives the screen its new frame.
    navigationBar()->setVisible(!hidden);
    viewDidLayoutSubviews();
}

QRectF NavigationController::contentFrame() const
{
    // Empty before the view is loaded. Moving the top keeps the bottom edge: a view 568 high under
    // a bar of 64 leaves 504.
    QRectF area = m_view ? m_view->bounds() : QRectF();
    if (!m_barHidden)
        area.setTop(StatusBar::topBarHeight(this));
    return area;
}

void NavigationController::viewDidLoad()
{
    ViewController::viewDidLoad();
    if (ViewController *top = topViewController()) {
        m_view->addSubview(top->view());
        top->view()->setFrame(contentFrame());
    }
}

void NavigationController::viewDidLayoutSubviews()
{
    if (m_bar) {
        m_bar->setFrame(QRectF(0, 0, m_view->bounds().width(), StatusBar::topBarHeight(this)));
        m_bar->raise();
    }
    // Only sizes are compared below, because a sliding screen has the content's size but not yet
    // its position.
    ViewController *top = topViewController();
    // A resize ends a running push or pop at once; a pass that changes no size leaves it be.
    if (isTransitioning() && top && top->isViewLoaded() && top->view()->frame().size() != contentFrame().size())
        finishTransition();
    if (top && top->isViewLoaded())
        top->view()->setFrame(contentFrame());
}

QList<ViewController *> NavigationController::appearanceChildren() const
{
    if (ViewController *top = topViewController())
        return {top};
    return {};
}

void NavigationController::titleChanged(ViewController *controller)
{
    // Titles of covered screens are passed over here; transition() reads them when they show.
    if (m_bar && controller == topViewController())
        m_bar->setTitle(controller->title());
}

bool NavigationController::isTransitioning() const
{
    // The number stays set after a slide has ended by itself, so it has to be checked against the
    // running animations.
    return m_transition && Animation::isRunning(m_transition);
}

void NavigationController::finishTransition()
{
    if (m_transition)
        Animation::finishNow(m_transition);
    m_transition = 0;
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    if (!controller || viewControllers().contains(controller) || controller == this)
        return;
    finishTransition();
    // Read before the append, after which the top would be the new screen.
    ViewController *from = topViewController();
    controller->setParent(this);
    controller->setParentViewController(this);
    m_stack << controller;
    if (!isViewLoaded())
        return;
    transition(from, controller, animated, true, {});
}

ViewController *NavigationController::popViewController(bool animated)
{
    if (viewControllers().size() < 2)
        return nullptr;
    finishTransition();
    // Taken off first, so that topViewController() answers the screen below. The popped one is
    // released by `after`, so the returned pointer is good only until the deferred delete runs.
    ViewController *from = m_stack.takeLast();
    ViewController *to = topViewController();
    QPointer<ViewController> gone(from);
    auto after = [gone] {
        if (gone) {
            gone->setParentViewController(nullptr);
            gone->deleteLater();
        }
    };
    if (!isViewLoaded()) {
        after();
        return from;
    }
    transition(from, to, animated, false, std::move(after));
    return from;
}

QList<ViewController *> NavigationController::popToViewController(ViewController *target, bool animated)
{
    const int index = viewControllers().indexOf(target);
    const int count = viewControllers().size();
    if (index < 0 || index == count - 1)
        return {};
    finishTransition();
    QList<ViewController *> popped;
    // With A, B, C, D and target B, this takes D and then C, giving the list C, D. D was the top
    // and slides out; C is released right away.
    while (viewControllers().size() > index + 1) {
        QPointer<ViewController> taken = m_stack.takeLast();
        if (taken)
            popped.prepend(taken);
    }
    ViewController *from = popped.last();
    // The screens between never show again: they leave at once.
    for (ViewController *between : popped) {
        if (between == from)
            continue;
        between->setParentViewController(nullptr);
        between->deleteLater();
    }
    QPointer<ViewController> gone(from);
    auto after = [gone] {
        if (gone) {
            gone->setParentViewController(nullptr);
            gone->deleteLater();
        }
    };
    if (!isViewLoaded())
        after();
    else
        transition(from, target, animated, false, std::move(after));
    return popped;
}

void NavigationController::transition(ViewController *from, ViewController *to, bool animated, bool push, Block after)
{
    if (m_delegate)
        m_delegate->willShowViewController(this, to, animated);
    const QRectF content = contentFrame();
    View *toView = to->view();
    View *fromView = from ? from->view() : nullptr;
    m_view->addSubview(toView);
    // A screen coming back was hidden when it was covered.
    toView->show();
    // On a pop the leaving screen has to slide away above the one it uncovers.
    if (fromView && !push)
        fromView->raise();
    if (m_bar) {
        m_bar->raise();
        m_bar->setTitle(to->title());
    }

    // Kept for `finish`, so that the begin calls get their end calls even if the appearance
    // changes during the slide.
    const bool onScreen = appearance() == Appearance::Appeared;
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    QPointer<ViewController> f(from), t(to);
    QPointer<View> fv(fromView);
    // Screens may be deleted during the slide, hence the guarded pointers. The old view is hidden
    // and put back to the resting frame, and `after` comes last, so a popped screen is released
    // only after its end call.
    auto finish = [f, t, fv, content, onScreen, after = std::move(after)] {
        if (fv) {
            fv->hide();
            fv->setFrame(content);
        }
        if (onScreen) {
            if (f)
                f->endAppearanceTransition();
            if (t)
                t->endAppearanceTransition();
        }
        if (after)
            after();
    };
    if (!animated) {
        toView->setFrame(content);
        finish();
        return;
    }
    const qreal width = content.width();
    // At a width of 320, a push brings the new screen from 320 to 0 while the old one goes from 0
    // to -96; a pop brings the lower screen from -96 to 0 while the top one leaves to 320.
    toView->setFrame(content.translated(push ? width : -width * parallax, 0));
    Animation animation(transitionSeconds);
    animation.frame(toView, content);
    if (fromView)
        animation.frame(fromView, content.translated(push ? -width * parallax : width, 0));
    m_transition = animation.start(std::move(finish));
}

void NavigationController::setInteractivePopGestureEnabled(bool enabled)
{
    // Keeps the filter on the application in step with the flag, which the destructor relies on to
    // know whether to remove it.
    if (enabled == m_popGesture)
        return;
    m_popGesture = enabled;
    if (enabled)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (watched == m_bar && (type == QEvent::ChildAdded || type == QEvent::Resize)) {
        // A button is added before its maker gives it its frame: the bar lays it out after.
        Dispatch::mainAsync(m_bar, [bar = m_bar] {
            if (bar)
                layOutBarItems(bar);
        });
        return false;
    }
    // With the gesture on, events from the whole application arrive here, so those of other types
    // or outside this view are let through early.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_view || !(widget == m_view || m_view->isAncestorOf(widget)))
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // Positions in the event are relative to the widget it went to, so both ends of the drag are
    // mapped to this view.
    const QPointF at = m_view->mapFromGlobal(mouse->globalPosition());
    if (type == QEvent::MouseButtonPress) {
        // A press away from the edge, or with one screen left, also clears an earlier start.
        m_dragStart.reset();
        if (at.x() <= edgeWidth && viewControllers().size() > 1)
            m_dragStart = at;
        return false;
    }
    // Checked on release only: in a view 320 wide, a drag from x = 10 pops when let go beyond
    // about 117. That release is not passed on to the widget under it.
    if (m_dragStart && at.x() - m_dragStart->x() > m_view->bounds().width() / 3) {
        m_dragStart.reset();
        popViewController(true);
        return true;
    }
    m_dragStart.reset();
    return false;
}

} // namespace platform
