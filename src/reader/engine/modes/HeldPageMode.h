#pragma once
// What the two modes share that hold their page screens themselves instead of turning
// them with a pager (no animation, continuous scroll): the page counted as shown, which
// a rebuild keeps and the reader's reload drops; a fixed footer over the pages with the
// page's title, battery, clock and progress; the background in the reader's colour;
// the poll while shown, and a rebuild from the reading position on every appearance.

#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"
#include "reader/engine/modes/PageTurnMode.h"

#include <QPointF>
#include <QPointer>

#include <memory>

namespace platform {
class ScrollView;
}
class PagerDecoratorPagerViewController;

class HeldPageMode : public platform::ViewController, public PageTurnMode {
    Q_OBJECT
public:
    static constexpr double kScrollSeconds = 0.3;

    ~HeldPageMode() override;

    // The loading poll's, not QObject's timers.
    using PageTurnMode::startTimer;
    using PageTurnMode::stopTimer;

    // The page counted as shown; null until the first rebuild.
    const SinglePagerVieModel *currentPageViewModel() const { return m_currentPageViewModel.get(); }
    PagerDecoratorPagerViewController *footer() const { return m_footer; }
    // Fills the footer from the page counted as shown.
    void fillContent();
    void reloadRequested() override;

protected:
    explicit HeldPageMode(std::shared_ptr<ReaderViewModel> readerViewModel);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    QList<platform::ViewController *> appearanceChildren() const override;
    QWidget *tipsHost() override;

    // The held page is kept by a rebuild unless it waits for its text, in which case
    // the page at the reading position (now perhaps with its text) takes its place.
    bool holdsUsablePage() const;
    void setCurrentPage(std::unique_ptr<SinglePagerVieModel> page);
    // A screen without a decorator of its own for a copy of `page`.
    SinglePagerViewController *makePageScreen(const SinglePagerVieModel &page) const;
    virtual void paintBackground();
    // A page screen joins (leaves) as a child whose view sits in `container`, appearing
    // (disappearing) with this mode when it is on screen.
    void adoptPage(SinglePagerViewController *page, QWidget *container);
    void dropPage(SinglePagerViewController *page);
    // A vertical strip over this mode's view, in the page's background colour; a press on
    // it that becomes no drag is a tap on the reader's page area (the tap recognisers above
    // the strip hear it), and a scroll that comes to rest reports the page shown.
    platform::ScrollView *makePageStrip();
    // Scrolls `strip` to `y`, animated, then reports the page as after any turn; a newer
    // scroll takes over from one still running.
    void scrollStripTo(platform::ScrollView *strip, qreal y);
    // Pages put in above the running scroll moved what it scrolls to by `dy`.
    void shiftRunningScroll(qreal dy);

    std::unique_ptr<SinglePagerVieModel> m_currentPageViewModel;

private:
    PagerDecoratorPagerViewController *m_footer = nullptr;
    platform::reactive::Disposable m_colorBinding;
    QPointer<platform::ScrollView> m_strip;
    quint64 m_scrollRun = 0;
    QPointF m_scrollFrom;
    QPointF m_scrollTo;
};
