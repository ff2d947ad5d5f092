#include "reader/engine/modes/BookCurlViewController.h"

#include "platform/View.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/modes/TwoColumnPagerViewController.h"
#include "reader/engine/pages/SinglePagerViewController.h"
#include "shell/Log.h"

namespace {
constexpr qint64 kBlankId = -1;
}

BookCurlViewController *BookCurlViewController::instanceWithViewModel(std::shared_ptr<ReaderViewModel> readerViewModel)
{
    return new BookCurlViewController(std::move(readerViewModel));
}

BookCurlViewController::BookCurlViewController(std::shared_ptr<ReaderViewModel> readerViewModel)
    : PageCurlViewController(std::move(readerViewModel))
{
    // The two pages of a spread are each other's backs.
    setDoubleSided(false);
    setSpineInMiddle(true);
}

std::unique_ptr<SinglePagerVieModel> BookCurlViewController::blankPage()
{
    auto page = std::make_unique<SinglePagerVieModel>();
    page->content = platform::AttributedString(QStringLiteral(" "));
    page->contentType = SinglePagerVieModel::LoadingPage;
    page->novelId = kBlankId;
    page->articleId = kBlankId;
    return page;
}

bool BookCurlViewController::isBlankPage(const SinglePagerVieModel &page)
{
    return page.novelId == kBlankId && page.articleId == kBlankId && page.contentType == SinglePagerVieModel::LoadingPage;
}

QSizeF BookCurlViewController::pageTextSize() const
{
    // The spine takes a wider margin than the single page's.
    return spreadPageTextSize(kTextWidthInset);
}

TwoColumnPagerViewController *BookCurlViewController::shownSpread() const
{
    return qobject_cast<TwoColumnPagerViewController *>(viewControllers().value(0));
}

QList<SinglePagerViewController *> BookCurlViewController::shownPages() const
{
    QList<SinglePagerViewController *> pages;
    if (TwoColumnPagerViewController *spread = shownSpread())
        for (SinglePagerViewController *page : {spread->leftPage(), spread->rightPage()})
            if (page && !isBlankPage(page->singlePagerVieModel()))
                pages << page;
    return pages;
}

void BookCurlViewController::mark(SinglePagerVieModel &page, bool left, bool forward) const
{
    page.layoutType = left ? SinglePagerVieModel::LeftPage : SinglePagerVieModel::RightPage;
    page.animateDirection = forward ? SinglePagerVieModel::FromLeft : SinglePagerVieModel::FromRight;
    if (left)
        page.novelName = readerViewModel().model().novelName;
}

TwoColumnPagerViewController *BookCurlViewController::makeSpread(Spread pages) const
{
    return TwoColumnPagerViewController::instanceWithLeftPagerVieModel(
        std::move(pages.first), std::move(pages.second),
        [this](SinglePagerViewController *page) { return preparePage(page); });
}

void BookCurlViewController::reload()
{
    ContentViewModel &pages = readerViewModel().contentViewModel();
    std::unique_ptr<SinglePagerVieModel> left = pages.currentPageViewModelForSize(pageTextSize());
    std::unique_ptr<SinglePagerVieModel> right = pages.nextPageViewModelOf(*left);
    if (!right)
        right = blankPage();
    mark(*left, true, true);
    mark(*right, false, true);
    setInitViewController({makeSpread({std::move(left), std::move(right)})});
}

std::optional<BookCurlViewController::Spread> BookCurlViewController::spreadBeside(
    const TwoColumnPagerViewController &spread, bool forward)
{
    ContentViewModel &pages = readerViewModel().contentViewModel();
    const SinglePagerVieModel *edge = forward ? spread.rightPageVM() : spread.leftPageVM();
    if (!edge || isBlankPage(*edge)) {
        // A blank page closes the book on that side.
        if (forward)
            showEndTips();
        else
            showStartTips();
        return std::nullopt;
    }
    std::unique_ptr<SinglePagerVieModel> first = neighbourOrTips(*edge, forward);
    if (!first)
        return std::nullopt;
    std::unique_ptr<SinglePagerVieModel> second =
        forward ? pages.nextPageViewModelOf(*first) : pages.preventPageViewModelOf(*first);
    // The book's first page may fall on the right of a spread: a blank page on its left
    // keeps it within reach of a backward turn.
    if (!second)
        second = blankPage();
    mark(*first, forward, forward);
    mark(*second, !forward, forward);
    if (forward)
        return Spread{std::move(first), std::move(second)};
    return Spread{std::move(second), std::move(first)};
}

void BookCurlViewController::pagingNext()
{
    turn(true);
}

void BookCurlViewController::pagingPrev()
{
    turn(false);
}

void BookCurlViewController::turn(bool forward)
{
    TwoColumnPagerViewController *shown = shownSpread();
    if (m_pageIsAnimating || !shown)
        return;
    if (!forward)
        Log::info(QStringLiteral("-----------prev  vc count = %1").arg(viewControllers().size()));
    std::optional<Spread> next = spreadBeside(*shown, forward);
    if (!next)
        return;
    m_pageIsAnimating = true;
    const QPointer<BookCurlViewController> self(this);
    setViewControllers({makeSpread(std::move(*next))}, forward ? NavigationDirection::Forward : NavigationDirection::Reverse,
                       true, [self, forward](bool finished) {
                           Log::info(forward ? QStringLiteral("-------- setViewControllers pagingNext ")
                                             : QStringLiteral("-------- setViewControllers pagingPrev "));
                           if (!self || !finished)
                               return;
                           self->m_pageIsAnimating = false;
                           self->animationCommplate();
                       });
}

platform::ViewController *BookCurlViewController::viewControllerBefore(platform::PageViewController *,
                                                                       platform::ViewController *page)
{
    auto *spread = qobject_cast<TwoColumnPagerViewController *>(page);
    if (m_pageIsAnimating || !spread)
        return nullptr;
    std::optional<Spread> before = spreadBeside(*spread, false);
    return before ? makeSpread(std::move(*before)) : nullptr;
}

platform::ViewController *BookCurlViewController::viewControllerAfter(platform::PageViewController *,
                                                                      platform::ViewController *page)
{
    auto *spread = qobject_cast<TwoColumnPagerViewController *>(page);
    if (m_pageIsAnimating || !spread)
        return nullptr;
    std::optional<Spread> after = spreadBeside(*spread, true);
    if (after)
        ++m_pageIndex;
    return after ? makeSpread(std::move(*after)) : nullptr;
}
