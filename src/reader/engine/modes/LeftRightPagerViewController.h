#pragma once
// Left-right paging (page-turn type 1): pages slide sideways one at a time under one
// fixed decorator, so title, clock, battery and progress stay still while a page moves
// and show the new page's once it rests. Swipes slide the pages; taps reach the reader's
// tap zones.

#include "platform/PageViewController.h"
#include "platform/reactive/Disposable.h"
#include "reader/engine/modes/PageTurnMode.h"

class PagerDecoratorPagerViewController;

class LeftRightPagerViewController : public platform::PageViewController,
                                     public PageTurnMode,
                                     public platform::PageViewControllerDataSource,
                                     public platform::PageViewControllerDelegate {
    Q_OBJECT
public:
    static LeftRightPagerViewController *instanceWithViewModel(std::shared_ptr<ReaderViewModel> readerViewModel);
    explicit LeftRightPagerViewController(std::shared_ptr<ReaderViewModel> readerViewModel);
    ~LeftRightPagerViewController() override;

    // The loading poll's, not QObject's timers.
    using PageTurnMode::startTimer;
    using PageTurnMode::stopTimer;

    void reload() override;
    void pagingNext() override;
    void pagingPrev() override;
    void setInitViewController(const QList<platform::ViewController *> &pages);
    QList<SinglePagerViewController *> shownPages() const override;
    void fillDecorator(const SinglePagerVieModel &page) override;
    void loadMainDecorator();
    PagerDecoratorPagerViewController *pagerDecoratorPagerViewController() const { return m_decorator; }

    // An animated set is followed, once the slide rests, by the same set without
    // animation on the next turn of the run loop, which then completes the caller's.
    void setViewControllers(const QList<platform::ViewController *> &controllers, NavigationDirection direction,
                            bool animated, Completion completion = {}) override;

    platform::ViewController *viewControllerBefore(platform::PageViewController *pager,
                                                   platform::ViewController *page) override;
    platform::ViewController *viewControllerAfter(platform::PageViewController *pager, platform::ViewController *page) override;
    void willTransitionTo(platform::PageViewController *pager, const QList<platform::ViewController *> &pending) override;
    void didFinishAnimating(platform::PageViewController *pager, bool finished,
                            const QList<platform::ViewController *> &previous, bool completed) override;

protected:
    // Whether the fixed decorator is laid over the pages (the two-column mode's pages
    // carry their own).
    virtual bool showsDecorator() const { return true; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    QList<platform::ViewController *> appearanceChildren() const override;
    QWidget *tipsHost() override;

private:
    void turn(bool forward);
    platform::ViewController *neighbourOf(platform::ViewController *page, bool forward);
    void paintBackground();

    PagerDecoratorPagerViewController *m_decorator = nullptr;
    platform::reactive::Disposable m_colorBinding;
};
