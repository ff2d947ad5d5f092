#include "reader/engine/modes/PageCurlViewController.h"

#include "platform/View.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/modes/PagerBackgroundViewController.h"
#include "reader/engine/pages/SinglePagerViewController.h"

PageCurlViewController *PageCurlViewController::instanceWithViewModel(std::shared_ptr<ReaderViewModel> readerViewModel)
{
    return new PageCurlViewController(std::move(readerViewModel));
}

PageCurlViewController::PageCurlViewController(std::shared_ptr<ReaderViewModel> readerViewModel)
    : PageTurnMode(std::move(readerViewModel))
{
    setDoubleSided(true);
}

PageCurlViewController::~PageCurlViewController()
{
    stopTimer();
}

void PageCurlViewController::viewDidLoad()
{
    CurlPageViewController::viewDidLoad();
    setDataSource(this);
    setDelegate(this);
    m_pageIsAnimating = false;
    subscribeToViewModel();
}

void PageCurlViewController::viewWillAppear(bool animated)
{
    CurlPageViewController::viewWillAppear(animated);
    modeWillAppear();
}

void PageCurlViewController::viewDidDisappear(bool animated)
{
    CurlPageViewController::viewDidDisappear(animated);
    modeDidDisappear();
}

QWidget *PageCurlViewController::tipsHost()
{
    return view();
}

QList<SinglePagerViewController *> PageCurlViewController::shownPages() const
{
    return pagesAmong(viewControllers());
}

void PageCurlViewController::reload()
{
    std::unique_ptr<SinglePagerVieModel> page = readerViewModel().contentViewModel().currentPageViewModelForSize(
        pageTextSize());
    setInitViewController({preparePage(SinglePagerViewController::instanceWithViewModel(std::move(page)))});
}

void PageCurlViewController::setInitViewController(const QList<platform::ViewController *> &pages)
{
    const QPointer<PageCurlViewController> self(this);
    setViewControllers(pages, NavigationDirection::Forward, false, [self](bool finished) {
        if (!self || !finished)
            return;
        self->initialPagesSet();
        self->m_pageIsAnimating = false;
    });
    animationCommplate();
}

void PageCurlViewController::pagingNext()
{
    turn(true);
}

void PageCurlViewController::pagingPrev()
{
    turn(false);
}

void PageCurlViewController::turn(bool forward)
{
    const QList<SinglePagerViewController *> shown = shownPages();
    if (m_pageIsAnimating || shown.isEmpty())
        return;
    std::unique_ptr<SinglePagerVieModel> neighbour = neighbourOrTips(shown.first()->singlePagerVieModel(), forward);
    if (!neighbour)
        return;
    m_pageIsAnimating = true;
    auto *back = PagerBackgroundViewController::instanceWithViewModel(*neighbour);
    auto *front = preparePage(SinglePagerViewController::instanceWithViewModel(std::move(neighbour)));
    const QPointer<PageCurlViewController> self(this);
    setViewControllers({front, back}, forward ? NavigationDirection::Forward : NavigationDirection::Reverse, true,
                       [self](bool finished) {
                           if (!self || !finished)
                               return;
                           self->m_pageIsAnimating = false;
                           self->animationCommplate();
                       });
}

platform::ViewController *PageCurlViewController::neighbourOf(platform::ViewController *page, bool forward)
{
    if (m_pageIsAnimating)
        return nullptr;
    const SinglePagerVieModel *model = nullptr;
    auto *front = qobject_cast<SinglePagerViewController *>(page);
    auto *back = qobject_cast<PagerBackgroundViewController *>(page);
    if (front)
        model = &front->singlePagerVieModel();
    else if (back)
        model = &back->singlePagerVieModel();
    if (!model)
        return nullptr;
    std::unique_ptr<SinglePagerVieModel> neighbour = neighbourOrTips(*model, forward);
    if (!neighbour)
        return nullptr;
    // A swipe is answered in two steps: the back of the given page, then, asked from
    // that back, the page next to it.
    if (front)
        return PagerBackgroundViewController::instanceWithViewModel(*model);
    return preparePage(SinglePagerViewController::instanceWithViewModel(std::move(neighbour)));
}

platform::ViewController *PageCurlViewController::viewControllerBefore(platform::PageViewController *,
                                                                       platform::ViewController *page)
{
    return neighbourOf(page, false);
}

platform::ViewController *PageCurlViewController::viewControllerAfter(platform::PageViewController *,
                                                                      platform::ViewController *page)
{
    return neighbourOf(page, true);
}

void PageCurlViewController::willTransitionTo(platform::PageViewController *, const QList<platform::ViewController *> &)
{
    m_pageIsAnimating = true;
}

void PageCurlViewController::didFinishAnimating(platform::PageViewController *, bool finished,
                                                const QList<platform::ViewController *> &, bool completed)
{
    if (finished || completed)
        m_pageIsAnimating = false;
    if (completed)
        animationCommplate();
}
