/*
 * Keeps the two list pages and the view model's list type in step, in both directions. A change of
 * cmtType runs through follow, which slides to the other page; a completed swipe runs through
 * didFinishAnimating and animationCommplate, which write the shown type back. Both paths ask
 * shownType, which reads the page really on screen instead of a stored index, so the echo of a
 * write finds the right page already up and the round ends. The pages are made in viewDidLoad, and
 * until one is shown follow does nothing.
 */
#include "comments/screens/NovelCmtPagerViewController.h"

#include "comments/model/NovelCmtViewModel.h"
#include "comments/screens/NovelCmtLongListViewController.h"
#include "comments/screens/NovelCmtShortListViewController.h"

#include <QMetaObject>
#include <QPointer>

NovelCmtPagerViewController *NovelCmtPagerViewController::instanceWithViewModel(std::shared_ptr<NovelCmtViewModel> viewModel)
{
    return new NovelCmtPagerViewController(std::move(viewModel));
}

NovelCmtPagerViewController::NovelCmtPagerViewController(std::shared_ptr<NovelCmtViewModel> viewModel)
    : m_viewModel(std::move(viewModel))
{
    Q_ASSERT(m_viewModel);
}

qint64 NovelCmtPagerViewController::shownType() const
{
    // value(0) gives null for an empty list. The null test matters before viewDidLoad, when both
    // page members are null too and a bare comparison would report type 0.
    platform::ViewController *page = viewControllers().value(0);
    if (page && page == m_shortPage)
        return 0;
    if (page && page == m_longPage)
        return 1;
    return -1;
}

void NovelCmtPagerViewController::viewDidLoad()
{
    platform::PageViewController::viewDidLoad();
    setDataSource(this);
    setDelegate(this);
    // The page controller keeps the page not shown instead of deleting it.
    setProperty("keepsPages", true);
    m_longPage = NovelCmtLongListViewController::instanceWithViewModel(m_viewModel);
    m_longPage->setParent(this);
    m_shortPage = NovelCmtShortListViewController::instanceWithViewModel(m_viewModel);
    m_shortPage->setParent(this);
    // The first page goes up before the subscription, because follow ignores a type while
    // shownType is -1.
    setInitViewController({m_shortPage});
    QPointer<NovelCmtPagerViewController> self(this);
    m_viewModel->cmtType()
        .signal()
        .subscribe([self](qint64 type) {
            if (self)
                self->follow(type);
        })
        .disposedWith(this);
}

void NovelCmtPagerViewController::setInitViewController(const QList<platform::ViewController *> &controllers)
{
    setViewControllers(controllers, NavigationDirection::Forward, false);
}

void NovelCmtPagerViewController::setViewControllers(const QList<platform::ViewController *> &controllers,
                                                     NavigationDirection direction, bool animated, Completion completion)
{
    if (!animated) {
        platform::PageViewController::setViewControllers(controllers, direction, false, std::move(completion));
        return;
    }
    // The slide may end after this call has returned, so the callback carries its own copies and
    // watches the pager through a QPointer. If the pager is gone when a slide finishes, neither
    // the second change nor completion runs.
    QPointer<NovelCmtPagerViewController> self(this);
    platform::PageViewController::setViewControllers(
        controllers, direction, true, [self, controllers, direction, completion](bool finished) {
            if (!finished) {
                if (completion)
                    completion(false);
                return;
            }
            if (!self)
                return;
            QMetaObject::invokeMethod(
                self.data(),
                [self, controllers, direction, completion] {
                    // A later change has already shown another page: setting this one
                    // again would bring back the page of the earlier tap under the tab
                    // of the later one.
                    if (self->viewControllers().value(0) != controllers.value(0)) {
                        if (completion)
                            completion(true);
                        return;
                    }
                    // The qualified call goes straight to the base class, past this override.
                    self->platform::PageViewController::setViewControllers(controllers, direction, false, completion);
                },
                Qt::QueuedConnection);
        });
}

void NovelCmtPagerViewController::follow(qint64 type)
{
    // A type that matches the page shown passes both tests without effect: after a swipe to the
    // reviews shownType is 1, and a 1 coming from the model starts no slide.
    const qint64 shown = shownType();
    if (shown == 0 && type != 0)
        setViewControllers({m_longPage}, NavigationDirection::Forward, true);
    else if (shown == 1 && type != 1)
        setViewControllers({m_shortPage}, NavigationDirection::Reverse, true);
}

void NovelCmtPagerViewController::animationCommplate()
{
    m_viewModel->changeCmtType(shownType() == 0 ? 0 : 1);
}

platform::ViewController *NovelCmtPagerViewController::viewControllerBefore(platform::PageViewController *,
                                                                            platform::ViewController *page)
{
    // The short page comes first and the review page last; null marks the end where there is no
    // neighbour to swipe to.
    return page == m_longPage ? m_shortPage : nullptr;
}

platform::ViewController *NovelCmtPagerViewController::viewControllerAfter(platform::PageViewController *,
                                                                           platform::ViewController *page)
{
    return page == m_shortPage ? m_longPage : nullptr;
}

void NovelCmtPagerViewController::didFinishAnimating(platform::PageViewController *, bool,
                                                     const QList<platform::ViewController *> &, bool completed)
{
    // A swipe that falls back to its old page arrives with completed false, and the model then
    // keeps its type.
    if (completed)
        animationCommplate();
}
