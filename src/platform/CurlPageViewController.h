#pragma once
// Child screens shown one at a time, turned like the pages of a book: the shown page
// curls away from its bottom right corner and uncovers the next one, or the page before
// curls back over it. A horizontal drag turns by hand (a release past half the width
// completes the turn, else the page falls back); the owner turns with or without the
// curl as well. Pages belong to the controller; one it no longer shows is deleted.
//
// Double-sided, every page has a back side that the data source makes, and a turn asks
// for two screens: the back of the shown page, then the page after (or before) that
// back. The back is what the folded flap shows.
//
// While a turn is drawn, the curl is painted over the pages from pictures of them taken
// when the turn starts (PageCurl.h); the pages underneath stay as they are. The curl's
// time comes from MainClock, so a ManualClock steps through it in tests.

#include "platform/ViewController.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>

#include <functional>

class QWidget;

namespace platform {

class CurlPageViewController;
class View;

class CurlPageViewControllerDataSource {
public:
    virtual ~CurlPageViewControllerDataSource() = default;
    // A new screen for the place before (after) `page`, or none when there is none.
    virtual ViewController *viewControllerBefore(CurlPageViewController *pager, ViewController *page) = 0;
    virtual ViewController *viewControllerAfter(CurlPageViewController *pager, ViewController *page) = 0;
};

class CurlPageViewControllerDelegate {
public:
    virtual ~CurlPageViewControllerDelegate() = default;
    // A drag is about to turn to `pending` (the page, then its back when double-sided).
    virtual void willTransitionTo(CurlPageViewController *pager, const QList<ViewController *> &pending)
    {
        Q_UNUSED(pager) Q_UNUSED(pending)
    }
    // A drag's turn has ended: `completed` when the page turned; `previous` were shown before.
    virtual void didFinishAnimating(CurlPageViewController *pager, bool finished,
                                    const QList<ViewController *> &previous, bool completed)
    {
        Q_UNUSED(pager) Q_UNUSED(finished) Q_UNUSED(previous) Q_UNUSED(completed)
    }
};

class CurlPageViewController : public ViewController {
    Q_OBJECT
public:
    enum class NavigationDirection { Forward, Reverse };
    using Completion = std::function<void(bool finished)>;

    static constexpr double transitionSeconds = 0.45;
    // Movement in points before a press becomes a drag in one direction.
    static constexpr qreal dragSlop = 8;

    explicit CurlPageViewController(QObject *parent = nullptr);
    ~CurlPageViewController() override;

    CurlPageViewControllerDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(CurlPageViewControllerDataSource *source) { m_dataSource = source; }
    CurlPageViewControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(CurlPageViewControllerDelegate *delegate) { m_delegate = delegate; }
    bool isDoubleSided() const { return m_doubleSided; }
    void setDoubleSided(bool doubleSided) { m_doubleSided = doubleSided; }

    // The page shown (one, or none yet).
    QList<ViewController *> viewControllers() const;

    // Shows the first of `controllers`; the second, when double-sided, is the back its
    // curl shows (the controller takes and deletes it). Animated, a forward turn curls
    // the shown page away and a reverse one curls the new page back over it, and
    // `completion` runs when the turn rests; otherwise it runs before this returns. An
    // empty list changes nothing.
    virtual void setViewControllers(const QList<ViewController *> &controllers, NavigationDirection direction,
                                    bool animated, Completion completion = {});

    // True while a turn is drawn or a drag holds the page.
    bool isTransitioning() const;
    // How far the page being drawn has turned (0..1); -1 while nothing is drawn.
    qreal turnProgress() const;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    QList<ViewController *> appearanceChildren() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class CurlView;
    enum class Drag { None, Pressed, Horizontal, Vertical };

    bool onScreen() const;
    void adopt(ViewController *page);
    void retire(ViewController *page);
    QImage pictureOf(ViewController *page);
    // Starts drawing the curl of `turning` over `under` with `back` on its flap.
    void beginCurl(const QImage &turning, const QImage &under, const QImage &back, bool forward);
    void setProgress(qreal progress);
    void endCurl();
    void finishTurn();
    // Animates the drawn curl to `target` (0 or 1) from where it stands.
    void animateTo(qreal target, std::function<void()> done);
    void dragTo(qreal dx);
    void endDrag(qreal dx);
    void dropPending();
    void cancelChildTouch();

    CurlPageViewControllerDataSource *m_dataSource = nullptr;
    CurlPageViewControllerDelegate *m_delegate = nullptr;
    bool m_doubleSided = false;
    QPointer<ViewController> m_current;
    QPointer<CurlView> m_curl;
    // Progress as drawn: of the turning page away (forward) or of the returning page
    // (reverse, where 1 is still away).
    qreal m_progress = 0;
    bool m_forward = true;
    quint64 m_turn = 0;
    std::function<void()> m_turnDone;

    Drag m_drag = Drag::None;
    QPointF m_pressAt;
    QPointer<QWidget> m_pressReceiver;
    QPointer<ViewController> m_pending;
    int m_pendingSide = 0;  // -1: the page after (dragging left), +1: the page before
};

} // namespace platform
