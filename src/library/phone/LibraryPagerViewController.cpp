#include "library/phone/LibraryPagerViewController.h"

#include "library/phone/LibraryCommendPagerViewController.h"
#include "library/phone/LibrarySelectionCommendPagerViewController.h"
#include "library/phone/LibraryViewModel.h"

#include <QPointer>

namespace {
int pagesMadeCount = 0;
}

LibraryPagerViewController::LibraryPagerViewController(std::shared_ptr<LibraryViewModel> viewModel)
    : m_libraryViewModel(std::move(viewModel))
{
}

LibraryPagerViewController::~LibraryPagerViewController()
{
    m_subscription.dispose();
}

LibraryPagerViewController *LibraryPagerViewController::instanceWithViewModel(const std::shared_ptr<LibraryViewModel> &viewModel)
{
    return new LibraryPagerViewController(viewModel);
}

int LibraryPagerViewController::pagesMade()
{
    return pagesMadeCount;
}

LibrarySinglePagerViewController *LibraryPagerViewController::vcForChannelIndex(quint64 channelIndex, quint64 subChannelIndex)
{
    LibrarySinglePagerViewController *page = nullptr;
    if (channelIndex == 0)
        page = LibraryCommendPagerViewController::instance();
    else if (channelIndex == 1)
        page = LibrarySelectionCommendPagerViewController::instance();
    else
        page = new LibrarySinglePagerViewController;
    page->setChannelIndex(channelIndex);
    page->setSubChannelIndex(subChannelIndex);
    ++pagesMadeCount;
    return page;
}

void LibraryPagerViewController::viewDidLoad()
{
    SettlingPageViewController::viewDidLoad();
    setDelegate(this);
    setDataSource(this);
    fillVC();
    QPointer<LibraryPagerViewController> self(this);
    m_subscription = m_libraryViewModel->updateChannelIndexSignal()
                         .subscribe([self](bool) {
                             if (self)
                                 self->fillVC();
                         })
                         .disposedWith(this);
}

LibrarySinglePagerViewController *LibraryPagerViewController::shownPage() const
{
    const QList<platform::ViewController *> shown = viewControllers();
    return shown.isEmpty() ? nullptr : qobject_cast<LibrarySinglePagerViewController *>(shown.first());
}

void LibraryPagerViewController::fillVC()
{
    const LibrarySinglePagerViewController *shown = shownPage();
    if (shown && shown->channelIndex() == m_libraryViewModel->channelIndex()
        && qint64(shown->subChannelIndex()) == m_libraryViewModel->subChannelIndex())
        return;
    setInitViewController(
        {vcForChannelIndex(m_libraryViewModel->channelIndex(), quint64(m_libraryViewModel->subChannelIndex()))});
}

platform::ViewController *LibraryPagerViewController::pageFor(const QVariantMap &pair) const
{
    if (pair.isEmpty())
        return nullptr;
    return vcForChannelIndex(pair.value(QStringLiteral("channelIndex")).toULongLong(),
                             pair.value(QStringLiteral("subChannelIndex")).toULongLong());
}

platform::ViewController *LibraryPagerViewController::viewControllerBefore(platform::PageViewController *,
                                                                           platform::ViewController *page)
{
    const auto *shown = qobject_cast<LibrarySinglePagerViewController *>(page);
    if (!shown)
        return nullptr;
    return pageFor(m_libraryViewModel->preventChannelIndex(shown->channelIndex(), qint64(shown->subChannelIndex())));
}

platform::ViewController *LibraryPagerViewController::viewControllerAfter(platform::PageViewController *,
                                                                          platform::ViewController *page)
{
    const auto *shown = qobject_cast<LibrarySinglePagerViewController *>(page);
    if (!shown)
        return nullptr;
    return pageFor(m_libraryViewModel->nextChannelIndex(shown->channelIndex(), qint64(shown->subChannelIndex())));
}

void LibraryPagerViewController::didFinishAnimating(platform::PageViewController *, bool,
                                                    const QList<platform::ViewController *> &, bool completed)
{
    if (completed)
        animationCommplate();
}

void LibraryPagerViewController::animationCommplate()
{
    if (const LibrarySinglePagerViewController *shown = shownPage())
        m_libraryViewModel->changeChannelIndex(shown->channelIndex(), qint64(shown->subChannelIndex()));
}
