#pragma once
// The page curl (page-turn types 0 and 5 and any type not known): one page at a time,
// turned by a double-sided curl whose flap shows the paper's back. Taps never turn a
// page here: they reach the reader's tap zones, which send turn requests; a horizontal
// swipe curls the page by hand.

#include "platform/CurlPageViewController.h"
#include "reader/engine/modes/PageTurnMode.h"

class PageCurlViewController : public platform::CurlPageViewController,
                               public PageTurnMode,
                               public platform::PageViewControllerDataSource,
                               public platform::PageViewControllerDelegate {
    Q_OBJECT
public:
    static PageCurlViewController *instanceWithViewModel(std::shared_ptr<ReaderViewModel> readerViewModel);
    explicit PageCurlViewController(std::shared_ptr<ReaderViewModel> readerViewModel);
    ~PageCurlViewController() override;

    // The loading poll's, not QObject's timers.
    using PageTurnMode::startTimer;
    using PageTurnMode::stopTimer;

    void reload() override;
    void pagingNext() override;
    void pagingPrev() override;
    // Sets the pages without a turn, then reports the first.
    void setInitViewController(const QList<platform::ViewController *> &pages);
    QList<SinglePagerViewController *> shownPages() const override;

    platform::ViewController *viewControllerBefore(platform::PageViewController *pager,
                                                   platform::ViewController *page) override;
    platform::ViewController *viewControllerAfter(platform::PageViewController *pager, platform::ViewController *page) override;
    void willTransitionTo(platform::PageViewController *pager, const QList<platform::ViewController *> &pending) override;
    void didFinishAnimating(platform::PageViewController *pager, bool finished,
                            const QList<platform::ViewController *> &previous, bool completed) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    QWidget *tipsHost() override;
    // Runs once the pages set without a turn are in place.
    virtual void initialPagesSet() {}

private:
    void turn(bool forward);
    platform::ViewController *neighbourOf(platform::ViewController *page, bool forward);
};
