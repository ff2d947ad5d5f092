#include "comments/screens/NovelCmtPagerViewController.h"

#include "comments/model/NovelCmtViewModel.h"
#include "comments/screens/NovelCmtLongListViewController.h"
#include "comments/screens/NovelCmtShortListViewController.h"

#include <QPointer>

NovelCmtPagerViewController *NovelCmtPagerViewController::instanceWithViewModel(
    std::shared_ptr<NovelCmtViewModel> viewModel)
{
    return new NovelCmtPagerViewController(std::move(viewModel));
}

NovelCmtPagerViewController::NovelCmtPagerViewController(std::shared_ptr<NovelCmtViewModel> viewModel)
    : m_viewModel(std::move(viewModel))
{
    Q_ASSERT(m_viewModel);
}

platform::ViewController *NovelCmtPagerViewController::makeShortPage()
{
    return NovelCmtShortListViewController::instanceWithViewModel(m_viewModel, !std::exchange(m_shortMade, true));
}

platform::ViewController *NovelCmtPagerViewController::makeLongPage()
{
    return NovelCmtLongListViewController::instanceWithViewModel(m_viewModel, !std::exchange(m_longMade, true));
}

qint64 NovelCmtPagerViewController::shownType() const
{
    platform::ViewController *page = viewControllers().value(0);
    if (qobject_cast<NovelCmtShortListViewController *>(page))
        return 0;
    if (qobject_cast<NovelCmtLongListViewController *>(page))
        return 1;
    return -1;
}

void NovelCmtPagerViewController::viewDidLoad()
{
    platform::PageViewController::viewDidLoad();
    setDataSource(this);
    setDelegate(this);
    setInitViewController({makeShortPage()});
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

void NovelCmtPagerViewController::follow(qint64 type)
{
    const qint64 shown = shownType();
    if (shown == 0 && type != 0)
        setViewControllers({makeLongPage()}, NavigationDirection::Forward, true);
    else if (shown == 1 && type != 1)
        setViewControllers({makeShortPage()}, NavigationDirection::Reverse, true);
}

void NovelCmtPagerViewController::animationCommplate()
{
    m_viewModel->changeCmtType(shownType() == 0 ? 0 : 1);
}

platform::ViewController *NovelCmtPagerViewController::viewControllerBefore(platform::PageViewController *,
                                                                            platform::ViewController *page)
{
    return qobject_cast<NovelCmtLongListViewController *>(page) ? makeShortPage() : nullptr;
}

platform::ViewController *NovelCmtPagerViewController::viewControllerAfter(platform::PageViewController *,
                                                                           platform::ViewController *page)
{
    return qobject_cast<NovelCmtShortListViewController *>(page) ? makeLongPage() : nullptr;
}

void NovelCmtPagerViewController::didFinishAnimating(platform::PageViewController *, bool,
                                                     const QList<platform::ViewController *> &, bool completed)
{
    if (completed)
        animationCommplate();
}
