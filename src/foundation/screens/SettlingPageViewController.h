#pragma once
// A page controller whose animated page changes settle: after the slide the same pages
// are set once more without animation on the next turn of the run loop, and only then
// is the caller's completion run; an unfinished slide completes with false. The store
// front's pagers derive from it.

#include "platform/PageViewController.h"

class SettlingPageViewController : public platform::PageViewController {
    Q_OBJECT
public:
    using platform::PageViewController::PageViewController;

    void setViewControllers(const QList<platform::ViewController *> &controllers, NavigationDirection direction,
                            bool animated, Completion completion = {}) override;
    // Shows the pages at once, without animation, with an empty completion.
    void setInitViewController(const QList<platform::ViewController *> &controllers);
};
