#include "foundation/screens/BasePagerViewController.h"

#include "foundation/screens/BasePagerViewModel.h"
#include "foundation/screens/BaseSinglePagerViewController.h"

#include "platform/Dispatch.h"

using platform::ViewController;

namespace {
BaseSinglePagerViewController *asPage(ViewController *controller)
{
    return qobject_cast<BaseSinglePagerViewController *>(controller);
}
} // namespace

BasePagerViewController::BasePagerViewController(BasePagerViewModel *viewModel, QObject *parent)
    : platform::PageViewController(parent), m_viewModel(viewModel)
{
}

BasePagerViewController *BasePagerViewController::instanceWithViewModel(BasePagerViewModel *viewModel)
{
    return new BasePagerViewController(viewModel);
}

void BasePagerViewController::viewDidLoad()
{
    platform::PageViewController::viewDidLoad();
    setDelegate(this);
    setDataSource(this);
    fillVC();
    if (m_viewModel)
        m_viewModel->indexSignal().subscribe([this](qint64) { fillVC(); }).disposedWith(this);
}

void BasePagerViewController::fillVC()
{
    if (!m_viewModel)
        return;
    const qint64 index = m_viewModel->index();
    const QList<ViewController *> shown = viewControllers();
    if (auto *page = asPage(shown.value(0)); page && page->index() == index)
        return;
    if (BaseSinglePagerViewController *page = m_viewModel->vcForIndex(index))
        setInitViewController({page});
}

void BasePagerViewController::setInitViewController(const QList<ViewController *> &controllers)
{
    setViewControllers(controllers, NavigationDirection::Forward, false, [](bool) {});
}

void BasePagerViewController::setViewControllers(const QList<ViewController *> &controllers, NavigationDirection direction,
                                                 bool animated, Completion completion)
{
    if (!animated) {
        platform::PageViewController::setViewControllers(controllers, direction, false, std::move(completion));
        return;
    }
    // Settling the pages once more without a slide leaves the neighbours the drag asks
    // for consistent with the page that ended up shown.
    QList<QPointer<ViewController>> pages;
    for (ViewController *c : controllers)
        pages << c;
    QPointer<BasePagerViewController> self(this);
    platform::PageViewController::setViewControllers(
        controllers, direction, true, [self, pages, direction, completion](bool finished) {
            if (!finished) {
                if (completion)
                    completion(false);
                return;
            }
            platform::Dispatch::mainAsync([self, pages, direction, completion] {
                if (!self)
                    return;
                QList<ViewController *> again;
                for (const auto &p : pages) {
                    if (p)
                        again << p.data();
                }
                self->platform::PageViewController::setViewControllers(again, direction, false, completion);
            });
        });
}

void BasePagerViewController::animationCommplate()
{
    if (!m_viewModel)
        return;
    if (auto *page = asPage(viewControllers().value(0)))
        m_viewModel->changeIndex(page->index());
}

ViewController *BasePagerViewController::viewControllerBefore(platform::PageViewController *, ViewController *page)
{
    auto *current = asPage(page);
    if (!current || !m_viewModel || current->index() <= 0)
        return nullptr;
    return m_viewModel->vcForIndex(current->index() - 1);
}

ViewController *BasePagerViewController::viewControllerAfter(platform::PageViewController *, ViewController *page)
{
    auto *current = asPage(page);
    if (!current || !m_viewModel || current->index() + 1 >= m_viewModel->subTitleList().size())
        return nullptr;
    return m_viewModel->vcForIndex(current->index() + 1);
}

void BasePagerViewController::didFinishAnimating(platform::PageViewController *, bool, const QList<ViewController *> &,
                                                 bool completed)
{
    if (completed)
        animationCommplate();
}

BasePagerViewModel *BasePagerViewController::viewModel() const
{
    return m_viewModel;
}
