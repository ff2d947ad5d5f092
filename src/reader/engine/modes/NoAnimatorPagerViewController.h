#pragma once
// The no-animation mode (page-turn type 3): a turn replaces the page at once. One page
// screen at a time under the fixed footer; no swipes. At the book's ends the tips show
// and auto reading ends, as in the curl modes.

#include "reader/engine/modes/HeldPageMode.h"

class NoAnimatorPagerViewController : public HeldPageMode {
    Q_OBJECT
public:
    static NoAnimatorPagerViewController *instanceWithViewModel(std::shared_ptr<ReaderViewModel> readerViewModel);
    explicit NoAnimatorPagerViewController(std::shared_ptr<ReaderViewModel> readerViewModel);

    void reload() override;
    void pagingNext() override;
    void pagingPrev() override;
    QList<SinglePagerViewController *> shownPages() const override;

    // Shows the page counted as shown in a new screen and reports it.
    void showCurrentPage();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void paintBackground() override;

private:
    void turn(bool forward);

    platform::View *m_pageContainerView = nullptr;
    SinglePagerViewController *m_currentPageViewController = nullptr;
};
