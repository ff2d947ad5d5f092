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
// time comes from MainClock, so a ManualClock steps through it in tests. The data
// source and delegate are the page controller's.

#include "platform/PageViewController.h"

#include <QImage>

namespace platform {

class CurlPageViewController : public PageViewController {
    Q_OBJECT
public:
    static constexpr double transitionSeconds = 0.45;

    explicit CurlPageViewController(QObject *parent = nullptr);
    ~CurlPageViewController() override;

    void setDoubleSided(bool doubleSided) { m_doubleSided = doubleSided; }
    // With the spine in the middle each screen is an open book of two pages: the right
    // leaf curls over to the left (forward) or back from it (reverse), its back showing
    // the page it uncovers on the left, while the left page stays until the turn rests.
    void setSpineInMiddle(bool middle) { m_spineInMiddle = middle; }

    // Shows the first of `controllers`; the second, when double-sided, is the back its
    // curl shows (the controller takes and deletes it). Animated, a forward turn curls
    // the shown page away and a reverse one curls the new page back over it, and
    // `completion` runs when the turn rests; otherwise it runs before this returns. An
    // empty list changes nothing.
    void setViewControllers(const QList<ViewController *> &controllers, NavigationDirection direction, bool animated,
                            Completion completion = {}) override;

    // How far the page being drawn has turned (0..1); -1 while nothing is drawn.
    qreal turnProgress() const;

protected:
    void viewDidLayoutSubviews() override;
    void dragTo(qreal dx) override;
    void endDrag(qreal dx) override;
    void clearTurn() override;

private:
    class CurlView;

    QImage pictureOf(ViewController *page);
    // Starts drawing the curl of `turning` over `under` with `back` on its flap.
    void beginCurl(const QImage &turning, const QImage &under, const QImage &back, bool forward);
    void setProgress(qreal progress);
    // Animates the drawn curl to `target` (0 or 1) from where it stands.
    void animateTo(qreal target, std::function<void()> done);

    bool m_doubleSided = false;
    bool m_spineInMiddle = false;
    QPointer<CurlView> m_curl;
    // Progress as drawn: of the turning page away (forward) or of the returning page
    // (reverse, where 1 is still away).
    qreal m_progress = 0;
    bool m_forward = true;
    std::function<void()> m_turnDone;
};

} // namespace platform
