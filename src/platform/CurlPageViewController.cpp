#include "platform/CurlPageViewController.h"

#include "platform/Animation.h"
#include "platform/PageCurl.h"
#include "platform/View.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

class CurlPageViewController::CurlView : public View {
public:
    explicit CurlView(QWidget *parent) : View(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    QImage turning;
    QImage under;
    QImage back;
    qreal progress = 0;

protected:
    void drawContent(QPainter &painter) override { PageCurl::paint(painter, bounds(), turning, under, back, progress); }
};

CurlPageViewController::CurlPageViewController(QObject *parent) : ViewController(parent) {}

CurlPageViewController::~CurlPageViewController()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void CurlPageViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    qApp->installEventFilter(this);
}

QList<ViewController *> CurlPageViewController::viewControllers() const
{
    if (m_current)
        return {m_current.data()};
    return {};
}

QList<ViewController *> CurlPageViewController::appearanceChildren() const
{
    return viewControllers();
}

bool CurlPageViewController::onScreen() const
{
    return appearance() == Appearance::Appeared;
}

qreal CurlPageViewController::turnProgress() const
{
    return m_curl ? m_progress : -1;
}

bool CurlPageViewController::isTransitioning() const
{
    return (m_turn && Animation::isRunning(m_turn)) || m_drag == Drag::Horizontal;
}

void CurlPageViewController::adopt(ViewController *page)
{
    addChildViewController(page);
    view()->addSubview(page->view());
    page->view()->setFrame(view()->bounds());
}

void CurlPageViewController::retire(ViewController *page)
{
    if (!page || page == m_current)
        return;
    if (page->isViewLoaded())
        page->view()->removeFromSuperview();
    page->removeFromParentViewController();
    page->deleteLater();
}

QImage CurlPageViewController::pictureOf(ViewController *page)
{
    if (!page)
        return {};
    page->view()->setFrame(view()->bounds());
    return page->view()->snapshot();
}

void CurlPageViewController::beginCurl(const QImage &turning, const QImage &under, const QImage &back, bool forward)
{
    if (!m_curl)
        m_curl = new CurlView(view());
    m_curl->setFrame(view()->bounds());
    m_curl->turning = turning;
    m_curl->under = under;
    m_curl->back = back;
    m_forward = forward;
    m_curl->show();
    m_curl->raise();
    setProgress(forward ? 0 : 1);
}

void CurlPageViewController::setProgress(qreal progress)
{
    m_progress = qBound<qreal>(0, progress, 1);
    if (m_curl) {
        m_curl->progress = m_progress;
        m_curl->update();
    }
}

void CurlPageViewController::endCurl()
{
    if (m_curl)
        m_curl->deleteLater();
    m_curl = nullptr;
}

void CurlPageViewController::finishTurn()
{
    if (m_turn)
        Animation::finishNow(m_turn);
    m_turn = 0;
}

void CurlPageViewController::animateTo(qreal target, std::function<void()> done)
{
    const qreal from = m_progress;
    m_turnDone = std::move(done);
    QPointer<CurlPageViewController> self(this);
    Animation turn(transitionSeconds * qMax<qreal>(0.2, qAbs(target - from)));
    turn.custom(m_curl ? static_cast<QObject *>(m_curl.data()) : this, [self, from, target](qreal p) {
        if (self)
            self->setProgress(from + (target - from) * p);
    });
    m_turn = turn.start([self] {
        if (!self)
            return;
        self->m_turn = 0;
        std::function<void()> finished = std::move(self->m_turnDone);
        self->m_turnDone = nullptr;
        if (finished)
            finished();
    });
}

void CurlPageViewController::setViewControllers(const QList<ViewController *> &controllers,
                                                NavigationDirection direction, bool animated, Completion completion)
{
    ViewController *page = controllers.value(0);
    if (!page)
        return;
    ViewController *backSide = m_doubleSided ? controllers.value(1) : nullptr;
    finishTurn();
    if (m_drag == Drag::Horizontal) {
        dropPending();
        m_drag = Drag::None;
    }
    if (page == m_current) {
        retire(backSide);
        if (m_current->isViewLoaded())
            m_current->view()->setFrame(view()->bounds());
        if (completion)
            completion(true);
        return;
    }

    QPointer<ViewController> old(m_current);
    adopt(page);
    m_current = page;
    // While this controller is itself appearing, its container ends the new page's
    // appearance together with its own.
    const bool shown = onScreen();
    const bool showing = shown || appearance() == Appearance::Appearing;
    if (showing) {
        if (old)
            old->beginAppearanceTransition(false, animated);
        page->beginAppearanceTransition(true, animated);
    }
    QPointer<ViewController> next(page);
    QPointer<CurlPageViewController> self(this);
    auto finish = [self, old, next, shown, completion = std::move(completion)] {
        if (self)
            self->endCurl();
        if (old)
            old->endAppearanceTransition();
        if (next && shown)
            next->endAppearanceTransition();
        if (self)
            self->retire(old);
        if (completion)
            completion(true);
    };
    if (!animated || !old) {
        retire(backSide);
        finish();
        return;
    }
    const QImage back = backSide ? pictureOf(backSide) : QImage();
    retire(backSide);
    if (direction == NavigationDirection::Forward) {
        beginCurl(pictureOf(old), pictureOf(page), back, true);
        animateTo(1, std::move(finish));
    } else {
        beginCurl(pictureOf(page), pictureOf(old), back, false);
        animateTo(0, std::move(finish));
    }
}

void CurlPageViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    finishTurn();
    if (m_current && m_current->isViewLoaded())
        m_current->view()->setFrame(view()->bounds());
    if (m_curl)
        m_curl->setFrame(view()->bounds());
}

bool CurlPageViewController::eventFilter(QObject *watched, QEvent *event)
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
        m_pressReceiver = widget;
        return false;
    case QEvent::MouseMove:
        if (m_drag == Drag::Pressed) {
            if (qAbs(delta.x()) < dragSlop && qAbs(delta.y()) < dragSlop)
                return false;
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
        m_drag = Drag::None;
        endDrag(delta.x());
        return true;
    }
}

void CurlPageViewController::cancelChildTouch()
{
    // Whichever view under the press took it must not act on it once the page has the drag.
    QPointer<QWidget> receiver = m_pressReceiver;
    m_pressReceiver = nullptr;
    for (QWidget *w = receiver; w && w != view(); w = w->parentWidget()) {
        QEvent cancel(View::touchCancelEventType());
        QCoreApplication::sendEvent(w, &cancel);
    }
}

void CurlPageViewController::dragTo(qreal dx)
{
    const int side = dx < 0 ? -1 : dx > 0 ? 1 : 0;
    if (side != 0 && side != m_pendingSide) {
        dropPending();
        ViewController *page = nullptr;
        ViewController *backSide = nullptr;
        if (m_dataSource) {
            auto ask = [this, side](ViewController *from) {
                return side < 0 ? m_dataSource->viewControllerAfter(this, from)
                                : m_dataSource->viewControllerBefore(this, from);
            };
            page = ask(m_current);
            if (m_doubleSided && page) {
                backSide = page;
                page = ask(backSide);
            }
        }
        if (page) {
            adopt(page);
            m_pending = page;
            m_pendingSide = side;
            if (m_delegate)
                m_delegate->willTransitionTo(this, backSide ? QList<ViewController *>{page, backSide}
                                                            : QList<ViewController *>{page});
            if (onScreen()) {
                m_current->beginAppearanceTransition(false, true);
                page->beginAppearanceTransition(true, true);
            }
            const QImage back = backSide ? pictureOf(backSide) : QImage();
            if (side < 0)
                beginCurl(pictureOf(m_current), pictureOf(page), back, true);
            else
                beginCurl(pictureOf(page), pictureOf(m_current), back, false);
        }
        // A back side without a page after it is of no use.
        if (backSide)
            retire(backSide);
    }
    if (!m_pending)
        return;
    const qreal width = qMax<qreal>(1, view()->bounds().width());
    setProgress(m_pendingSide < 0 ? -dx / width : 1 - dx / width);
}

void CurlPageViewController::dropPending()
{
    endCurl();
    if (!m_pending) {
        m_pendingSide = 0;
        return;
    }
    ViewController *page = m_pending;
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

void CurlPageViewController::endDrag(qreal dx)
{
    if (!m_pending) {
        m_pendingSide = 0;
        return;
    }
    const qreal width = view()->bounds().width();
    const bool turn = qAbs(dx) > width / 2;
    const bool forward = m_pendingSide < 0;
    const qreal target = forward == turn ? 1 : 0;
    QPointer<CurlPageViewController> self(this);
    QPointer<ViewController> old(m_current), next(m_pending);
    animateTo(target, [self, old, next, turn] {
        if (!self)
            return;
        if (!turn) {
            self->dropPending();
            if (self->m_delegate && self->m_current)
                self->m_delegate->didFinishAnimating(self, true, {self->m_current.data()}, false);
            return;
        }
        self->endCurl();
        self->m_current = next;
        self->m_pending = nullptr;
        self->m_pendingSide = 0;
        if (self->onScreen()) {
            if (old)
                old->endAppearanceTransition();
            if (next)
                next->endAppearanceTransition();
        }
        const QList<ViewController *> previous = old ? QList<ViewController *>{old.data()} : QList<ViewController *>{};
        if (self->m_delegate)
            self->m_delegate->didFinishAnimating(self, true, previous, true);
        if (self)
            self->retire(old);
    });
}

} // namespace platform
