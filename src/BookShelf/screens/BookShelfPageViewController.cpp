#include "BookShelf/screens/BookShelfPageViewController.h"

#include "BookShelf/BookShelfViewModel.h"
#include "BookShelf/screens/BookShelfListViewController.h"
#include "foundation/values/NSDictionaryExtension.h"

#include <QPointer>

BookShelfPageViewController::BookShelfPageViewController(std::shared_ptr<BookShelfViewModel> viewModel)
    : m_bookShelfViewModel(viewModel)
{
}

BookShelfPageViewController::~BookShelfPageViewController()
{
    m_subscription.dispose();
}

BookShelfPageViewController *
BookShelfPageViewController::instanceWithViewModel(const std::shared_ptr<BookShelfViewModel> &viewModel)
{
    return new BookShelfPageViewController(viewModel);
}

BookShelfSinglePageViewController *BookShelfPageViewController::vcForChannelIndex(uint channelIndex, uint) const
{
    BookShelfSinglePageViewController *page = nullptr;
    if (channelIndex == BookShelfViewModel::Favourites || channelIndex == BookShelfViewModel::Downloads)
        page = BookShelfListViewController::instanceWithListViewModel(m_bookShelfViewModel.lock(), channelIndex);
    else
        page = new BookShelfSinglePageViewController;
    page->setChannelIndex(channelIndex);
    return page;
}

void BookShelfPageViewController::viewDidLoad()
{
    SettlingPageViewController::viewDidLoad();
    setDelegate(this);
    setDataSource(this);
    fillVC();
    if (const std::shared_ptr<BookShelfViewModel> model = m_bookShelfViewModel.lock()) {
        QPointer<BookShelfPageViewController> self(this);
        m_subscription = model->updateChannelIndexSignal()
                             .subscribe([self](const QVariant &) {
                                 if (self)
                                     self->fillVC();
                             })
                             .disposedWith(this);
    }
}

BookShelfSinglePageViewController *BookShelfPageViewController::shownPage() const
{
    const QList<platform::ViewController *> shown = viewControllers();
    return shown.isEmpty() ? nullptr : qobject_cast<BookShelfSinglePageViewController *>(shown.first());
}

void BookShelfPageViewController::fillVC()
{
    const std::shared_ptr<BookShelfViewModel> model = m_bookShelfViewModel.lock();
    if (!model)
        return;
    const BookShelfSinglePageViewController *shown = shownPage();
    if (shown && shown->channelIndex() == model->channelIndex())
        return;
    setInitViewController({vcForChannelIndex(model->channelIndex(), model->subChannelIndex())});
}

platform::ViewController *BookShelfPageViewController::pageFor(const QVariantMap &pair) const
{
    if (pair.isEmpty())
        return nullptr;
    return vcForChannelIndex(uint(NSDictionaryExtension::intForKey(pair, QStringLiteral("channelIndex"))),
                             uint(NSDictionaryExtension::intForKey(pair, QStringLiteral("subChannelIndex"))));
}

platform::ViewController *BookShelfPageViewController::viewControllerBefore(platform::PageViewController *,
                                                                            platform::ViewController *page)
{
    const auto *shown = qobject_cast<BookShelfSinglePageViewController *>(page);
    const std::shared_ptr<BookShelfViewModel> model = m_bookShelfViewModel.lock();
    if (!shown || !model)
        return nullptr;
    return pageFor(model->preventChannelIndex(shown->channelIndex(), 0));
}

platform::ViewController *BookShelfPageViewController::viewControllerAfter(platform::PageViewController *,
                                                                           platform::ViewController *page)
{
    const auto *shown = qobject_cast<BookShelfSinglePageViewController *>(page);
    const std::shared_ptr<BookShelfViewModel> model = m_bookShelfViewModel.lock();
    if (!shown || !model)
        return nullptr;
    return pageFor(model->nextChannelIndex(shown->channelIndex(), 0));
}

void BookShelfPageViewController::didFinishAnimating(platform::PageViewController *, bool,
                                                     const QList<platform::ViewController *> &, bool completed)
{
    if (completed)
        animationCommplate();
}

void BookShelfPageViewController::animationCommplate()
{
    const std::shared_ptr<BookShelfViewModel> model = m_bookShelfViewModel.lock();
    const BookShelfSinglePageViewController *shown = shownPage();
    if (!model || !shown)
        return;
    if (model->operationMode() == BookShelfViewModel::Edit)
        model->changeOperationMode(BookShelfViewModel::Normal);
    model->changeChannelIndex(shown->channelIndex(), 0);
}
