#pragma once
// The two-column mode: two pages side by side, each with its own decorator, as one
// screen that slides sideways spread by spread, like the left-right mode's pages. Only
// swipes turn spreads: the reader's turn requests (tap zones, volume keys, auto
// reading) and the loading poll do nothing here. No page-turn type selects it; a screen
// that wants it puts it in the reader's page layer itself.

#include "reader/engine/modes/LeftRightPagerViewController.h"

#include <optional>
#include <utility>

class TwoColumnPagerViewController;

class DoubleColumnViewController : public LeftRightPagerViewController {
    Q_OBJECT
public:
    static DoubleColumnViewController *instanceWithViewModel(std::shared_ptr<ReaderViewModel> readerViewModel);
    explicit DoubleColumnViewController(std::shared_ptr<ReaderViewModel> readerViewModel);

    void reload() override;
    void pagingNext() override {}
    void pagingPrev() override {}
    void checkLoading() override {}
    // The left page of the spread shown, else its right page; nothing for a spread
    // without pages.
    void animationCommplate() override;
    QList<SinglePagerViewController *> shownPages() const override;
    // Half the layout's width less the margins, the layout's height less the bars.
    QSizeF pageTextSize() const override;

    platform::ViewController *viewControllerBefore(platform::PageViewController *pager,
                                                   platform::ViewController *page) override;
    platform::ViewController *viewControllerAfter(platform::PageViewController *pager, platform::ViewController *page) override;

    TwoColumnPagerViewController *shownSpread() const;

protected:
    bool showsDecorator() const override { return false; }

private:
    std::optional<Spread> spreadBeside(const TwoColumnPagerViewController &spread, bool forward);
};
