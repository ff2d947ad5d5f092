/*
 * Keeps one current page for modes that scroll it in a strip, together with the footer, the
 * background colour and the loading timer around it. A derived mode calls makePageStrip() for the
 * strip, makePageScreen() and adoptPage() to put a page in it, and dropPage() to take it out.
 * Drags and scrollStripTo() both finish in animationCommplate(), where the mode reports what is
 * shown. Reappearing and reload requests discard the held page first, so that reload() fetches a
 * new one.
 */
#include "reader/engine/modes/HeldPageMode.h"

#include "platform/Animation.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/modes/PagerDecoratorPagerViewController.h"
#include "reader/engine/pages/SinglePagerViewController.h"

#include <QPointer>

namespace {

class PageStripView : public platform::ScrollView {
public:
    using ScrollView::ScrollView;

protected:
    // The strip does not use taps itself; it passes them on to be recognised above it.
    void tapAt(const QPointF &contentPoint) override
    {
        Q_UNUSED(contentPoint)
        platform::recognizeTapAbove(this);
    }
};

} // namespace

HeldPageMode::HeldPageMode(std::shared_ptr<ReaderViewModel> readerViewModel) : PageTurnMode(std::move(readerViewModel))
{
}

// The colour subscription and the timer are ended before the members they work with are destroyed.
HeldPageMode::~HeldPageMode()
{
    m_colorBinding.dispose();
    stopTimer();
}

void HeldPageMode::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_footer = PagerDecoratorPagerViewController::instance();
    addChildViewController(m_footer);
    view()->addSubview(m_footer->view());
    m_footer->view()->setFrame(view()->bounds());
    subscribeToViewModel();
    paintBackground();
    const QPointer<HeldPageMode> self(this);
    m_colorBinding = readerViewModel().readerColor().signal().subscribe([self](const ReaderColor &) {
        if (self)
            self->paintBackground();
    });
}

void HeldPageMode::paintBackground()
{
    if (!isViewLoaded())
        return;
    const QColor background = readerViewModel().readerColor().value().backgroundColor();
    view()->setBackgroundColor(background.isValid() ? background : QColor(Qt::white));
    // There is no strip yet if the mode did not make one before viewDidLoad().
    if (m_strip)
        m_strip->setBackgroundColor(view()->backgroundColor().color());
}

QList<platform::ViewController *> HeldPageMode::appearanceChildren() const
{
    QList<platform::ViewController *> children;
    for (SinglePagerViewController *page : shownPages())
        children << page;
    if (m_footer)
        children << m_footer;
    return children;
}

void HeldPageMode::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    if (m_footer) {
        m_footer->view()->setFrame(view()->bounds());
        // Pages put in later would otherwise cover the footer.
        m_footer->view()->raise();
    }
}

void HeldPageMode::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    startTimer();
}

void HeldPageMode::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    if (m_footer)
        m_footer->updateTime();
    // Without the reset, a mode that keeps a usable page would show the old one again instead of
    // asking for the current position.
    m_currentPageViewModel.reset();
    reload();
}

void HeldPageMode::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    stopTimer();
}

QWidget *HeldPageMode::tipsHost()
{
    return view();
}

void HeldPageMode::reloadRequested()
{
    m_currentPageViewModel.reset();
    reload();
}

// A page still loading does not count, so the next reload() asks for it again and picks up text
// that has arrived.
bool HeldPageMode::holdsUsablePage() const
{
    return m_currentPageViewModel && !m_currentPageViewModel->isLoading;
}

void HeldPageMode::setCurrentPage(std::unique_ptr<SinglePagerVieModel> page)
{
    m_currentPageViewModel = std::move(page);
}

void HeldPageMode::fillContent()
{
    if (!m_currentPageViewModel || !m_footer)
        return;
    m_footer->fillContent(m_currentPageViewModel.get());
    m_footer->view()->raise();
}

// The screen gets its own copy, so the held page can be replaced while the screen still draws.
SinglePagerViewController *HeldPageMode::makePageScreen(const SinglePagerVieModel &page) const
{
    return preparePage(
        SinglePagerViewController::noDecoratorInstanceWithViewModel(std::make_unique<SinglePagerVieModel>(page)));
}

void HeldPageMode::adoptPage(SinglePagerViewController *page, QWidget *container)
{
    if (!page)
        return;
    addChildViewController(page);
    page->view()->setParent(container);
    // Qt hides a widget when its parent is set, so it has to be shown again.
    page->view()->show();
    // A page added while the mode is on screen missed the mode's own appearance, so it is sent
    // here; earlier pages get it through appearanceChildren().
    if (appearance() == Appearance::Appeared) {
        page->beginAppearanceTransition(true, false);
        page->endAppearanceTransition();
    }
    if (m_footer)
        m_footer->view()->raise();
}

void HeldPageMode::dropPage(SinglePagerViewController *page)
{
    if (!page)
        return;
    if (appearance() == Appearance::Appeared) {
        page->beginAppearanceTransition(false, false);
        page->endAppearanceTransition();
    }
    if (page->isViewLoaded())
        page->view()->removeFromSuperview();
    page->removeFromParentViewController();
    // Deletion waits for the event loop, so a page dropped from within its own signal still exists
    // when the call returns to it.
    page->deleteLater();
}

platform::ScrollView *HeldPageMode::makePageStrip()
{
    m_strip = new PageStripView(view()->bounds(), view());
    m_strip->setShowsVerticalScrollIndicator(false);
    const QPointer<HeldPageMode> self(this);
    // A drag released without momentum ends here; one with momentum ends when the strip stops.
    // Testing `willDecelerate` gives one report for each swipe.
    connect(m_strip, &platform::ScrollView::didEndDragging, this, [self](bool willDecelerate) {
        if (self && !willDecelerate)
            self->animationCommplate();
    });
    connect(m_strip, &platform::ScrollView::didEndDecelerating, this, [self] {
        if (self)
            self->animationCommplate();
    });
    return m_strip;
}

void HeldPageMode::scrollStripTo(platform::ScrollView *strip, qreal y)
{
    // Each scroll takes a new number. The steps and the completion of an earlier one no longer
    // match it, so they neither move the strip nor report.
    const quint64 run = ++m_scrollRun;
    m_scrollFrom = strip->contentOffset();
    m_scrollTo = QPointF(0, y);
    const QPointer<HeldPageMode> self(this);
    const QPointer<platform::ScrollView> alive(strip);
    platform::Animation(kScrollSeconds)
        .custom(strip,
                [self, alive, run](qreal p) {
                    // Both ends are read from the members at every step, not captured, so
                    // shiftRunningScroll() can move them midway. From 100 to 900, `p` = 0.25 gives
                    // 300.
                    if (self && alive && run == self->m_scrollRun)
                        alive->setContentOffset(self->m_scrollFrom + (self->m_scrollTo - self->m_scrollFrom) * p);
                })
        .start([self, run] {
            if (self && run == self->m_scrollRun)
                self->animationCommplate();
        });
}

// Moving both ends by the same amount keeps the distance and the progress: a scroll from 0 to 800
// shifted by 200 runs from 200 to 1000, and its halfway point moves from 400 to 600.
void HeldPageMode::shiftRunningScroll(qreal dy)
{
    m_scrollFrom.ry() += dy;
    m_scrollTo.ry() += dy;
}
