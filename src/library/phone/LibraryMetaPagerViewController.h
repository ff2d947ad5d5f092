#pragma once
// The channel pages of one meta type side by side: a swipe makes the neighbouring
// channel's page and, once finished, moves the selected channel; a change of the
// selected channel (a tab tap) shows a new page for it at once. Pages are never kept:
// every page shown is new and loads from its list's kept copy.

#include "foundation/screens/SettlingPageViewController.h"
#include "platform/reactive/Disposable.h"

#include <memory>

class LibraryMetaViewModel;

class LibraryMetaPagerViewController : public SettlingPageViewController,
                                       public platform::PageViewControllerDataSource,
                                       public platform::PageViewControllerDelegate {
    Q_OBJECT
public:
    static LibraryMetaPagerViewController *instanceWithViewModel(const std::shared_ptr<LibraryMetaViewModel> &viewModel);
    ~LibraryMetaPagerViewController() override;

    LibraryMetaViewModel *libraryMetaViewModel() const { return m_libraryMetaViewModel.get(); }
    // Shows a page for the selected channel unless the shown page stands for it.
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
    explicit LibraryMetaPagerViewController(std::shared_ptr<LibraryMetaViewModel> viewModel);

    std::shared_ptr<LibraryMetaViewModel> m_libraryMetaViewModel;
    platform::reactive::Disposable m_subscription;
};
