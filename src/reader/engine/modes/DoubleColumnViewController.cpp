/*
 * Shows two neighbouring pages as one sliding screen, built from the reading position by reload()
 * and from the spread on screen for every later swipe. The pager's before and after callbacks both
 * end in spreadBeside(), which returns nothing when there are no pages on that side. An empty side
 * stays empty here: no blank page is put in, so code that reads a spread has to cope with a
 * missing page.
 */
#include "reader/engine/modes/DoubleColumnViewController.h"

#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/modes/TwoColumnPagerViewController.h"
#include "reader/engine/pages/SinglePagerViewController.h"

DoubleColumnViewController *DoubleColumnViewController::instanceWithViewModel(std::shared_ptr<ReaderViewModel> readerViewModel)
{
    return new DoubleColumnViewController(std::move(readerViewModel));
}

DoubleColumnViewController::DoubleColumnViewController(std::shared_ptr<ReaderViewModel> readerViewModel)
    : LeftRightPagerViewController(std::move(readerViewModel))
{
}

QSizeF DoubleColumnViewController::pageTextSize() const
{
    return spreadPageTextSize(PageTurnMode::kTextWidthInset);
}

TwoColumnPagerViewController *DoubleColumnViewController::shownSpread() const
{
    return spreadAmong(viewControllers());
}

QList<SinglePagerViewController *> DoubleColumnViewController::shownPages() const
{
    return pagesOf(shownSpread());
}

// shownPages() is empty both for a spread without pages and for no spread, so the spread itself is
// tested too; only the first case is kept from the base class.
void DoubleColumnViewController::animationCommplate()
{
    // A spread without pages reports nothing; no spread at all reports none.
    if (shownSpread() && shownPages().isEmpty())
        return;
    LeftRightPagerViewController::animationCommplate();
}

void DoubleColumnViewController::reload()
{
    ContentViewModel &pages = readerViewModel().contentViewModel();
    std::unique_ptr<SinglePagerVieModel> left = pages.currentPageViewModelForSize(pageTextSize());
    // Null when the left page is the book's last; the spread then has only its left side. The
    // lookup reads `left`, so it has to precede the move below.
    std::unique_ptr<SinglePagerVieModel> right = pages.nextPageViewModelOf(*left);
    setInitViewController({makeSpread({std::move(left), std::move(right)})});
}

// pagesBeyond() gives the nearest page first, which is the right-hand one on the way back, so
// laidOut() is told the direction.
std::optional<DoubleColumnViewController::Spread>
DoubleColumnViewController::spreadBeside(const TwoColumnPagerViewController &spread, bool forward)
{
    std::optional<Spread> pages = pagesBeyond(spread, forward);
    if (!pages)
        return std::nullopt;
    return laidOut(std::move(*pages), forward);
}

platform::ViewController *DoubleColumnViewController::viewControllerBefore(platform::PageViewController *,
                                                                           platform::ViewController *page)
{
    return spreadBesidePage(page, false, [this](const TwoColumnPagerViewController &spread, bool forward) {
        return spreadBeside(spread, forward);
    });
}

platform::ViewController *DoubleColumnViewController::viewControllerAfter(platform::PageViewController *,
                                                                          platform::ViewController *page)
{
    return spreadBesidePage(page, true, [this](const TwoColumnPagerViewController &spread, bool forward) {
        return spreadBeside(spread, forward);
    });
}
