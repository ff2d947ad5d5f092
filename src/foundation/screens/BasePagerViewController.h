#pragma once
// The page controller of a tab pager, driven by its model: it shows the page of the
// model's index (jumping there without a slide) and, after a swipe has come to rest,
// writes the shown page's index back to the model.

#include "platform/PageViewController.h"

#include <QPointer>

class BasePagerViewModel;

class BasePagerViewController : public platform::PageViewController,
                                public platform::PageViewControllerDataSource,
                                public platform::PageViewControllerDelegate {
    Q_OBJECT
public:
    explicit BasePagerViewController(BasePagerViewModel *viewModel, QObject *parent = nullptr);
    static BasePagerViewController *instanceWithViewModel(BasePagerViewModel *viewModel);

    BasePagerViewModel *viewModel() const;

    // Shows the model's page unless it is shown already.
    void fillVC();
    void setInitViewController(const QList<platform::ViewController *> &controllers);
    // Animated, the slide is followed one turn later by a plain setting of the same pages.
    void setViewControllers(const QList<platform::ViewController *> &controllers, NavigationDirection direction,
                            bool animated, Completion completion = {}) override;
    void animationCommplate();

    platform::ViewController *viewControllerBefore(platform::PageViewController *pager,
                                                   platform::ViewController *page) override;
    platform::ViewController *viewControllerAfter(platform::PageViewController *pager, platform::ViewController *page) override;
    void didFinishAnimating(platform::PageViewController *pager, bool finished,
                            const QList<platform::ViewController *> &previous, bool completed) override;

protected:
    void viewDidLoad() override;

private:
    QPointer<BasePagerViewModel> m_viewModel;
};
