#pragma once
// The store front's two channels side by side: a swipe turns to the neighbour the
// channel state names, and a finished swipe moves the channel state; a change of the
// channel state (a tap on the segment) shows a new page for it at once. Pages are made
// afresh every time and start loading at once.

#include "foundation/screens/SettlingPageViewController.h"
#include "platform/reactive/Disposable.h"

#include <memory>

class LibrarySinglePagerViewController;
class LibraryViewModel;

class LibraryPagerViewController : public SettlingPageViewController,
                                   public platform::PageViewControllerDataSource,
                                   public platform::PageViewControllerDelegate {
    Q_OBJECT
public:
    static LibraryPagerViewController *instanceWithViewModel(const std::shared_ptr<LibraryViewModel> &viewModel);
    ~LibraryPagerViewController() override;

    // A new page for the pair: 0 recommend, 1 selection, any other an empty page.
    static LibrarySinglePagerViewController *vcForChannelIndex(quint64 channelIndex, quint64 subChannelIndex);
    // Shows a page for the channel state unless the shown page stands for it already.
    void fillVC();
    void animationCommplate();

    platform::ViewController *viewControllerBefore(platform::PageViewController *pager,
                                                   platform::ViewController *page) override;
    platform::ViewController *viewControllerAfter(platform::PageViewController *pager, platform::ViewController *page) override;
    void didFinishAnimating(platform::PageViewController *pager, bool finished,
                            const QList<platform::ViewController *> &previous, bool completed) override;

    // Pages made so far (tests watch that a swipe makes no page twice).
    static int pagesMade();

protected:
    void viewDidLoad() override;

private:
    explicit LibraryPagerViewController(std::shared_ptr<LibraryViewModel> viewModel);
    LibrarySinglePagerViewController *shownPage() const;
    platform::ViewController *pageFor(const QVariantMap &pair) const;

    std::shared_ptr<LibraryViewModel> m_libraryViewModel;
    platform::reactive::Disposable m_subscription;
};
