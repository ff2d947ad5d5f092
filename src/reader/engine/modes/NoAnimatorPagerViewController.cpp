#include "reader/engine/modes/NoAnimatorPagerViewController.h"

#include "platform/Log.h"
#include "platform/View.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/pages/SinglePagerViewController.h"

NoAnimatorPagerViewController *
NoAnimatorPagerViewController::instanceWithViewModel(std::shared_ptr<ReaderViewModel> readerViewModel)
{
    return new NoAnimatorPagerViewController(std::move(readerViewModel));
}

NoAnimatorPagerViewController::NoAnimatorPagerViewController(std::shared_ptr<ReaderViewModel> readerViewModel)
    : HeldPageMode(std::move(readerViewModel))
{
}

void NoAnimatorPagerViewController::viewDidLoad()
{
    m_pageContainerView = new platform::View(view());
    m_pageContainerView->setFrame(view()->bounds());
    HeldPageMode::viewDidLoad();
    reload();
}

void NoAnimatorPagerViewController::paintBackground()
{
    HeldPageMode::paintBackground();
    if (m_pageContainerView)
        m_pageContainerView->setBackgroundColor(view()->backgroundColor().color());
}

void NoAnimatorPagerViewController::viewDidLayoutSubviews()
{
    HeldPageMode::viewDidLayoutSubviews();
    if (!m_pageContainerView)
        return;
    m_pageContainerView->setFrame(view()->bounds());
    if (m_currentPageViewController)
        m_currentPageViewController->view()->setFrame(m_pageContainerView->bounds());
}

QList<SinglePagerViewController *> NoAnimatorPagerViewController::shownPages() const
{
    if (!m_currentPageViewController)
        return {};
    return {m_currentPageViewController};
}

void NoAnimatorPagerViewController::showCurrentPage()
{
    if (!m_currentPageViewModel)
        return;
    fillContent();
    SinglePagerViewController *old = m_currentPageViewController;
    m_currentPageViewController = nullptr;
    dropPage(old);
    SinglePagerViewController *page = makePageScreen(*m_currentPageViewModel);
    page->view()->setFrame(m_pageContainerView->bounds());
    m_currentPageViewController = page;
    adoptPage(page, m_pageContainerView);
    readerViewModel().readerPagerAnimationCommplate(m_currentPageViewModel.get());
}

void NoAnimatorPagerViewController::reload()
{
    if (!isViewLoaded())
        return;
    if (!holdsUsablePage()) {
        setCurrentPage(readerViewModel().contentViewModel().currentPageViewModelForSize(pageTextSize()));
        showCurrentPage();
        return;
    }
    fillContent();
}

void NoAnimatorPagerViewController::pagingNext()
{
    turn(true);
}

void NoAnimatorPagerViewController::pagingPrev()
{
    turn(false);
}

void NoAnimatorPagerViewController::turn(bool forward)
{
    Log::info(forward ? QStringLiteral("===> next") : QStringLiteral("===> preve"));
    if (!m_currentPageViewModel)
        return;
    std::unique_ptr<SinglePagerVieModel> neighbour = neighbourOrTips(*m_currentPageViewModel, forward);
    if (!neighbour)
        return;
    setCurrentPage(std::move(neighbour));
    showCurrentPage();
}
