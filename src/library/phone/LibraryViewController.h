#pragma once
// The phone store-front tab: a 64-point top bar with the two-channel segment ("推荐",
// "精选") and the search button, over the swiping pages of the two channels. The segment
// and the pages keep in step through the one channel state.

#include "foundation/bars/ZRSegmentView.h"
#include "platform/reactive/Disposable.h"
#include "shell/TabViewController.h"

#include <memory>

class LibraryPagerViewController;
class LibraryViewModel;
namespace platform {
class Button;
}

class LibraryViewController : public TabViewController, public ZRSegmentViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kTopBarHeight = 64;

    explicit LibraryViewController(QObject *parent = nullptr);
    ~LibraryViewController() override;

    LibraryViewModel *libraryViewModel() const { return m_libraryViewModel.get(); }
    platform::Button *searchButton() const { return m_searchButton; }
    ZRSegmentView *topMenuView() const { return m_topMenuView; }
    platform::View *containerView() const { return m_containerView; }
    LibraryPagerViewController *libVC() const { return m_libVC; }

    void updateChannelIndex();
    void updateContainerViewRect(bool fullScreen);
    void openSearch();
    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // The shown channel page appears and disappears with the tab.
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    std::shared_ptr<LibraryViewModel> m_libraryViewModel;
    platform::View *m_topBar = nullptr;
    platform::Button *m_searchButton = nullptr;
    ZRSegmentView *m_topMenuView = nullptr;
    platform::View *m_containerView = nullptr;
    LibraryPagerViewController *m_libVC = nullptr;
    platform::reactive::Disposable m_subscription;
};
