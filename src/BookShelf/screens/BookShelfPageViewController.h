#pragma once
// The shelf's two pages side by side: a swipe turns to the neighbour the shelf model
// names and, once finished, leaves edit mode and moves the model's page; a change of
// the model's page (a tap on the segment) shows a new page for it at once. Pages are
// made afresh each time one is needed.

#include "foundation/screens/SettlingPageViewController.h"
#include "platform/reactive/Disposable.h"

#include <memory>

class BookShelfSinglePageViewController;
class BookShelfViewModel;

class BookShelfPageViewController : public SettlingPageViewController,
                                    public platform::PageViewControllerDataSource,
                                    public platform::PageViewControllerDelegate {
    Q_OBJECT
public:
    static BookShelfPageViewController *instanceWithViewModel(const std::shared_ptr<BookShelfViewModel> &viewModel);
    ~BookShelfPageViewController() override;

    // A new page: 0 the favourites grid, 1 the downloads grid, any other an empty page.
    BookShelfSinglePageViewController *vcForChannelIndex(uint channelIndex, uint subChannelIndex) const;
    BookShelfSinglePageViewController *shownPage() const;
    void fillVC();
    void animationCommplate();

    platform::ViewController *viewControllerBefore(platform::PageViewController *pager,
                                                   platform::ViewController *page) override;
    platform::ViewController *viewControllerAfter(platform::PageViewController *pager, platform::ViewController *page) override;
    void didFinishAnimating(platform::PageViewController *pager, bool finished,
                            const QList<platform::ViewController *> &previous, bool completed) override;

protected:
    void viewDidLoad() override;

private:
    explicit BookShelfPageViewController(std::shared_ptr<BookShelfViewModel> viewModel);
    platform::ViewController *pageFor(const QVariantMap &pair) const;

    std::weak_ptr<BookShelfViewModel> m_bookShelfViewModel;
    platform::reactive::Disposable m_subscription;
};
