#include "reader/engine/modes/DoubleColumnViewController.h"

#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/modes/TwoColumnPagerViewController.h"
#include "reader/engine/pages/SinglePagerViewController.h"

DoubleColumnViewController *DoubleColumnViewController::instanceWithViewModel(
    std::shared_ptr<ReaderViewModel> readerViewModel)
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
    return qobject_cast<TwoColumnPagerViewController *>(viewControllers().value(0));
}

QList<SinglePagerViewController *> DoubleColumnViewController::shownPages() const
{
    QList<SinglePagerViewController *> pages;
    if (TwoColumnPagerViewController *spread = shownSpread())
        for (SinglePagerViewController *page : {spread->leftPage(), spread->rightPage()})
            if (page)
                pages << page;
    return pages;
}

void DoubleColumnViewController::animationCommplate()
{
    // A spread without pages reports nothing; no spread at all reports none.
    if (shownSpread() && shownPages().isEmpty())
        return;
    LeftRightPagerViewController::animationCommplate();
}

TwoColumnPagerViewController *DoubleColumnViewController::makeSpread(Spread pages) const
{
    return TwoColumnPagerViewController::instanceWithLeftPagerVieModel(std::move(pages.first), std::move(pages.second),
                                                                       [this](SinglePagerViewController *page) {
                                                                           return preparePage(page);
                                                                       });
}

void DoubleColumnViewController::reload()
{
    ContentViewModel &pages = readerViewModel().contentViewModel();
    std::unique_ptr<SinglePagerVieModel> left = pages.currentPageViewModelForSize(pageTextSize());
    std::unique_ptr<SinglePagerVieModel> right = pages.nextPageViewModelOf(*left);
    setInitViewController({makeSpread({std::move(left), std::move(right)})});
}

std::optional<DoubleColumnViewController::Spread> DoubleColumnViewController::spreadBeside(
    const TwoColumnPagerViewController &spread, bool forward)
{
    const SinglePagerVieModel *edge = forward ? spread.rightPageVM() : spread.leftPageVM();
    if (!edge) {
        if (forward)
            showEndTips();
        else
            showStartTips();
        return std::nullopt;
    }
    std::unique_ptr<SinglePagerVieModel> first = neighbourOrTips(*edge, forward);
    if (!first)
        return std::nullopt;
    ContentViewModel &pages = readerViewModel().contentViewModel();
    std::unique_ptr<SinglePagerVieModel> second =
        forward ? pages.nextPageViewModelOf(*first) : pages.preventPageViewModelOf(*first);
    if (forward)
        return Spread{std::move(first), std::move(second)};
    return Spread{std::move(second), std::move(first)};
}

platform::ViewController *DoubleColumnViewController::viewControllerBefore(platform::PageViewController *,
                                                                           platform::ViewController *page)
{
    auto *spread = qobject_cast<TwoColumnPagerViewController *>(page);
    if (m_pageIsAnimating || !spread)
        return nullptr;
    std::optional<Spread> before = spreadBeside(*spread, false);
    return before ? makeSpread(std::move(*before)) : nullptr;
}

platform::ViewController *DoubleColumnViewController::viewControllerAfter(platform::PageViewController *,
                                                                          platform::ViewController *page)
{
    auto *spread = qobject_cast<TwoColumnPagerViewController *>(page);
    if (m_pageIsAnimating || !spread)
        return nullptr;
    std::optional<Spread> after = spreadBeside(*spread, true);
    return after ? makeSpread(std::move(*after)) : nullptr;
}
