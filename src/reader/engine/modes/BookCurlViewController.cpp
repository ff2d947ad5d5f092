/*
 * Builds spreads of two neighbouring pages and hands them to the page curl one at a time. The
 * first spread comes from the reading position; later ones are worked out from the spread on
 * screen, whether a turn is requested through pagingNext() and pagingPrev() or asked for by the
 * pager's before and after callbacks. Both ways meet in spreadBeside(), which fills an empty side
 * with a blank page and marks each page's side and direction. m_pageIsAnimating keeps a requested
 * turn from starting over a running one.
 */
#include "reader/engine/modes/BookCurlViewController.h"

#include "platform/Log.h"
#include "platform/View.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/modes/TwoColumnPagerViewController.h"
#include "reader/engine/pages/SinglePagerViewController.h"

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

// isBlankPage() recognises the page by the type and the two ids set here, so the two functions
// have to change together.
std::unique_ptr<SinglePagerVieModel> BookCurlViewController::blankPage()
{
    auto page = std::make_unique<SinglePagerVieModel>();
    page->content = platform::AttributedString(QStringLiteral(" "));
    page->contentType = SinglePagerVieModel::LoadingPage;
    page->novelId = kBlankId;
    page->articleId = kBlankId;
    return page;
}

// The type alone would not do, because a real chapter waiting for its text can be a loading page
// too; the ids tell them apart.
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
    return spreadAmong(viewControllers());
}

QList<SinglePagerViewController *> BookCurlViewController::shownPages() const
{
    return pagesOf(shownSpread(), &BookCurlViewController::isBlankPage);
}

// Only the left page is given the book's name here, so a spread does not show it twice.
void BookCurlViewController::mark(SinglePagerVieModel &page, bool left, bool forward) const
{
    page.layoutType = left ? SinglePagerVieModel::LeftPage : SinglePagerVieModel::RightPage;
    page.animateDirection = forward ? SinglePagerVieModel::FromLeft : SinglePagerVieModel::FromRight;
    if (left)
        page.novelName = readerViewModel().model().novelName;
}

void BookCurlViewController::reload()
{
    ContentViewModel &pages = readerViewModel().contentViewModel();
    std::unique_ptr<SinglePagerVieModel> left = pages.currentPageViewModelForSize(pageTextSize());
    // The right page is found from the left one, so this has to come before `left` is moved into
    // the spread.
    std::unique_ptr<SinglePagerVieModel> right = pages.nextPageViewModelOf(*left);
    if (!right)
        right = blankPage();
    mark(*left, true, true);
    mark(*right, false, true);
    setInitViewController({makeSpread({std::move(left), std::move(right)})});
}

void BookCurlViewController::initialPagesSet()
{
    Log::info(QStringLiteral("-----------------   xxxx x xx x set init vc finish"));
}

// `first` is the page nearest the shown spread and `second` the one beyond it. Going forward from
// pages 4 and 5, they are 6 (left) and 7 (right); going back they are 3 (right) and 2 (left). That
// is why `first` is marked left exactly when `forward` is true, and `second` the other way round.
std::optional<BookCurlViewController::Spread> BookCurlViewController::spreadBeside(const TwoColumnPagerViewController &spread,
                                                                                   bool forward)
{
    // A blank page closes the book on that side.
    std::optional<Spread> pages = pagesBeyond(spread, forward, &BookCurlViewController::isBlankPage);
    if (!pages)
        return std::nullopt;
    // The book's first page may fall on the right of a spread: a blank page on its left
    // keeps it within reach of a backward turn.
    if (!pages->second)
        pages->second = blankPage();
    mark(*pages->first, forward, forward);
    mark(*pages->second, !forward, forward);
    // The pair is still ordered by distance from the shown spread, so laidOut() needs the
    // direction as well.
    return laidOut(std::move(*pages), forward);
}

void BookCurlViewController::pagingNext()
{
    turn(true);
}

void BookCurlViewController::pagingPrev()
{
    turn(false);
}

// Does nothing while a turn is running or before a spread is shown.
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
    // Raised only once there is a spread to show: at the book's end no animation starts, so
    // nothing would lower the flag again.
    m_pageIsAnimating = true;
    // The completion runs after the animation, when this controller may already be deleted.
    const QPointer<BookCurlViewController> self(this);
    setViewControllers({makeSpread(std::move(*next))}, forward ? NavigationDirection::Forward : NavigationDirection::Reverse,
                       true, [self, forward](bool finished) {
                           Log::info(forward ? QStringLiteral("-------- setViewControllers pagingNext ")
                                             : QStringLiteral("-------- setViewControllers pagingPrev "));
                           if (!self || !finished)
                               return;
                           // Lowered before the report, so that a turn requested from within
                           // animationCommplate() is not refused by turn().
                           self->m_pageIsAnimating = false;
                           self->animationCommplate();
                       });
}

// Uses the same spreadBeside() as turn(), so a dragged turn and a requested one lead to the same
// pages.
platform::ViewController *BookCurlViewController::viewControllerBefore(platform::PageViewController *,
                                                                       platform::ViewController *page)
{
    return spreadBesidePage(page, false, [this](const TwoColumnPagerViewController &spread, bool forward) {
        return spreadBeside(spread, forward);
    });
}

platform::ViewController *BookCurlViewController::viewControllerAfter(platform::PageViewController *,
                                                                      platform::ViewController *page)
{
    return spreadBesidePage(page, true, [this](const TwoColumnPagerViewController &spread, bool forward) {
        // m_pageIndex goes up when a following spread is handed out, not when its turn completes;
        // at the book's end it stays.
        std::optional<Spread> after = spreadBeside(spread, forward);
        if (after)
            ++m_pageIndex;
        return after;
    });
}
