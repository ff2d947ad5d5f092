#pragma once
// Child screens shown one at a time side by side: a horizontal drag moves the shown
// page with its neighbour, which a data source gives on demand, and a release past half
// the width turns to the neighbour (else the page springs back). The owner sets the
// shown page directly as well, with or without a slide. Pages belong to the page
// controller; one it no longer shows is deleted.
//
// A drag that starts on a page's own vertical list stays with the list: the first
// clear direction of the movement decides who takes it.

#include "platform/ViewController.h"

#include <QList>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

class PageViewController;

class PageViewControllerDataSource {
public:
    virtual ~PageViewControllerDataSource() = default;
    // A new page for the place before (after) `page`, or none when there is none.
    virtual ViewController *viewControllerBefore(PageViewController *pager, ViewController *page) = 0;
    virtual ViewController *viewControllerAfter(PageViewController *pager, ViewController *page) = 0;
};

class PageViewControllerDelegate {
public:
    virtual ~PageViewControllerDelegate() = default;
    // A drag is about to show `pending`.
    virtual void willTransitionTo(PageViewController *pager, const QList<ViewController *> &pending)
    {
        Q_UNUSED(pager)
        Q_UNUSED(pending)
    }
    // A drag has ended: `completed` when it turned to the neighbour; `previous` were
    // shown before it.
    virtual void didFinishAnimating(PageViewController *pager, bool finished, const QList<ViewController *> &previous,
                                    bool completed)
    {
        Q_UNUSED(pager)
        Q_UNUSED(finished)
        Q_UNUSED(previous)
        Q_UNUSED(completed)
    }
};

class PageViewController : public ViewController {
    Q_OBJECT
public:
    enum class NavigationDirection { Forward, Reverse };
    using Completion = std::function<void(bool finished)>;

    static constexpr double transitionSeconds = 0.3;
    // Movement in points before a press becomes a drag in one direction.
    static constexpr qreal dragSlop = 8;

    explicit PageViewController(QObject *parent = nullptr);
    ~PageViewController() override;

    PageViewControllerDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(PageViewControllerDataSource *source) { m_dataSource = source; }
    PageViewControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(PageViewControllerDelegate *delegate) { m_delegate = delegate; }

    // The page shown (one, or none yet).
    QList<ViewController *> viewControllers() const;

    // Shows the first of `controllers`. Animated, it slides in from the right (forward)
    // or the left (reverse) and `completion` runs when it rests; otherwise it runs before
    // this returns. An empty list changes nothing.
    virtual void setViewControllers(const QList<ViewController *> &controllers, NavigationDirection direction, bool animated,
                                    Completion completion = {});

    // True while a slide or a drag moves the pages.
    bool isTransitioning() const;

protected:
    enum class Drag { None, Pressed, Horizontal, Vertical };

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    QList<ViewController *> appearanceChildren() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // How a page controller that turns its pages another way moves them by hand: the
    // press and the choice of direction are shared, these follow a horizontal drag.
    virtual void dragTo(qreal dx);
    virtual void endDrag(qreal dx);
    // Takes away what shows a turn beyond the pages themselves (nothing for a slide).
    virtual void clearTurn() {}

    // The steps every way of turning shares.
    // Ends a running slide and a horizontal drag.
    void settleDrag();
    // `page` is already shown: it is fitted to the bounds again and `completion` answered.
    void keepCurrent(const Completion &completion);
    // Makes `page` the shown page and begins the appearance changes; answers what ends
    // them and retires the page it replaced, to run once the change has been seen.
    std::function<void()> switchTo(ViewController *page, bool animated, Completion completion);
    // A drag to `side` brings `page` in; `pending` are the pages the delegate is told of.
    void pend(ViewController *page, int side, const QList<ViewController *> &pending);
    // A drag's page has turned in: `next` replaces `old`.
    void completeTurn(const QPointer<ViewController> &old, const QPointer<ViewController> &next);
    // A drag's page goes back: the pending page leaves and the delegate is told no turn came.
    void springBack(bool hadPending);
    void dropPending();

    bool onScreen() const;
    // A page joins as a child screen sized to the bounds; a retired one (never the
    // shown one) leaves and is deleted.
    void adopt(ViewController *page);
    void retire(ViewController *page);
    // Ends the running slide or turn at once.
    void finishSlide();

    PageViewControllerDataSource *m_dataSource = nullptr;
    PageViewControllerDelegate *m_delegate = nullptr;
    QPointer<ViewController> m_current;
    // The running slide or turn animation.
    quint64 m_slide = 0;

    Drag m_drag = Drag::None;
    QPointF m_pressAt;
    QPointer<QWidget> m_pressReceiver;
    QPointer<ViewController> m_pending;
    int m_pendingSide = 0; // -1: the page after (dragging left), +1: the page before

private:
    void cancelChildTouch();
};

} // namespace platform
