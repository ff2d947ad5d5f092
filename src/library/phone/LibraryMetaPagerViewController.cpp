#include "library/phone/LibraryMetaPagerViewController.h"

#include "library/phone/LibraryMetaViewModel.h"
#include "library/phone/LibrarySinglePagerViewController.h"

#include <QPointer>

namespace {

const LibrarySinglePagerViewController *asChannelPage(const platform::ViewController *page)
{
    return qobject_cast<const LibrarySinglePagerViewController *>(page);
}

} // namespace

LibraryMetaPagerViewController::LibraryMetaPagerViewController(std::shared_ptr<LibraryMetaViewModel> viewModel)
    : m_libraryMetaViewModel(std::move(viewModel))
{
}

LibraryMetaPagerViewController::~LibraryMetaPagerViewController()
{
    m_subscription.dispose();
}

LibraryMetaPagerViewController *
LibraryMetaPagerViewController::instanceWithViewModel(const std::shared_ptr<LibraryMetaViewModel> &viewModel)
{
    return new LibraryMetaPagerViewController(viewModel);
}

void LibraryMetaPagerViewController::viewDidLoad()
{
    SettlingPageViewController::viewDidLoad();
    setDataSource(this);
    setDelegate(this);
    QPointer<LibraryMetaPagerViewController> self(this);
    m_subscription = m_libraryMetaViewModel->channelIndexSignal()
                         .subscribe([self](qint64) {
                             if (self)
                                 self->fillVC();
                         })
                         .disposedWith(this);
}

void LibraryMetaPagerViewController::fillVC()
{
    const QList<platform::ViewController *> shown = viewControllers();
    const LibrarySinglePagerViewController *page = shown.isEmpty() ? nullptr : asChannelPage(shown.first());
    const qint64 channel = m_libraryMetaViewModel->channelIndex();
    if (page && qint64(page->channelIndex()) == channel)
        return;
    setInitViewController({m_libraryMetaViewModel->vcForIndex(channel)});
}

platform::ViewController *LibraryMetaPagerViewController::viewControllerBefore(platform::PageViewController *,
                                                                               platform::ViewController *page)
{
    const LibrarySinglePagerViewController *shown = asChannelPage(page);
    if (!shown || shown->channelIndex() == 0)
        return nullptr;
    return m_libraryMetaViewModel->vcForIndex(qint64(shown->channelIndex()) - 1);
}

platform::ViewController *LibraryMetaPagerViewController::viewControllerAfter(platform::PageViewController *,
                                                                              platform::ViewController *page)
{
    const LibrarySinglePagerViewController *shown = asChannelPage(page);
    if (!shown || qint64(shown->channelIndex()) + 1 >= m_libraryMetaViewModel->channelList().size())
        return nullptr;
    return m_libraryMetaViewModel->vcForIndex(qint64(shown->channelIndex()) + 1);
}

void LibraryMetaPagerViewController::didFinishAnimating(platform::PageViewController *, bool,
                                                        const QList<platform::ViewController *> &, bool completed)
{
    if (completed)
        animationCommplate();
}

void LibraryMetaPagerViewController::animationCommplate()
{
    const QList<platform::ViewController *> shown = viewControllers();
    if (const LibrarySinglePagerViewController *page = shown.isEmpty() ? nullptr : asChannelPage(shown.first()))
        m_libraryMetaViewModel->changeChannelIndex(qint64(page->channelIndex()));
}
