// The navigation half of the application service: the one navigation stack and the
// rules every area opens screens by.

#include "shell/AppService.h"

#include "platform/Device.h"
#include "platform/Log.h"
#include "shell/HubScreen.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"
#include "shell/TabView.h"
#include "shell/TabViewController.h"

#include <QPointer>

#include <optional>

namespace {

// Opens screens through the installed openers, which build the pages, while the functions here
// decide where each page goes on the one navigation stack. A request typically looks for a page of
// the right kind already on the stack, pops back to it or removes it, and otherwise pushes a new
// one. Screens are recognised through the HubScreen interface, not by their concrete classes. Tabs
// take another path: their roots replace the content of the root container instead of being
// pushed. An opener that is not installed is logged and leaves the stack as it was.
HubOpeners installedOpeners;
// Weak pointers: a shared page destroyed elsewhere reads as null here, and tabRootFor() then makes
// a new one.
std::array<QPointer<TabViewController>, 4> sharedTabRoots;

const char *const kTabNames[] = {"shelf", "store front", "comments", "mine"};

// A null controller, or one that is no HubScreen, fails the cast and answers false. Without an
// itemId any screen of the kind matches; with 7, only the one whose hubItemId() is 7.
bool isKind(platform::ViewController *controller, HubScreenKind kind, std::optional<qint64> itemId = std::nullopt)
{
    const auto *screen = dynamic_cast<const HubScreen *>(controller);
    return screen && screen->hubScreenKind() == kind && (!itemId || screen->hubItemId() == *itemId);
}

void missing(const char *destination)
{
    Log::info(QStringLiteral("no screen for the %1 in this application yet").arg(QLatin1String(destination)));
}

} // namespace

void AppService::setOpeners(const HubOpeners &openers)
{
    installedOpeners = openers;
    // Pages made by the previous openers are forgotten, so the next request for a shared tab goes
    // to the new opener. They are not deleted here.
    sharedTabRoots = {};
}

HubOpeners &AppService::openers()
{
    return installedOpeners;
}

QKNavigationController *AppService::rootController()
{
    AppService &service = sharedInstance();
    // The pointer is weak, so a destroyed controller is fetched again and gets its delegate again;
    // without the delegate willShowViewController() would not be called.
    if (!service.m_navViewController) {
        service.m_navViewController = QKNavigationController::rootViewController();
        service.m_navViewController->setDelegate(&service);
    }
    return service.m_navViewController;
}

bool AppService::pushScreenNamed(const QString &name, platform::ViewController *from, const QVariantMap &arguments)
{
    platform::ViewController *screen = screenNamed(name, arguments);
    if (!screen)
        return false;
    // The screen is made before the stack is chosen, so a name without a screen returns false with
    // no navigation touched.
    platform::NavigationController *nav = from ? from->navigationController() : nullptr;
    if (!nav)
        nav = rootController();
    nav->pushViewController(screen, true);
    return true;
}

// Pushes a page on every call, even when the same novel is already open; the album and comic
// functions below search the stack first.
void AppService::toOpenNovelDetailWithNovelId(qint64 novelId, qint64 typeId, const QString &authorName)
{
    if (!installedOpeners.novelDetail)
        return missing("novel detail page");
    if (platform::ViewController *page = installedOpeners.novelDetail(novelId, typeId, authorName))
        rootController()->pushViewController(page, true);
}

void AppService::toOpenAlbumWithNovelId(qint64 novelId, qint64 albumId, const QString &authorName)
{
    QKNavigationController *nav = rootController();
    if (isKind(nav->topViewController(), HubScreenKind::AlbumDetail, albumId))
        return;
    platform::ViewController *found = nullptr;
    // The loop runs on after a match. With album 7 at positions 1 and 3 of the stack, found ends
    // as the one at 3, and only the screens above that are popped.
    for (platform::ViewController *controller : nav->viewControllers()) {
        if (isKind(controller, HubScreenKind::AlbumDetail, albumId))
            found = controller; // the topmost match wins
    }
    if (found) {
        nav->popToViewController(found, true);
        return;
    }
    if (!installedOpeners.album)
        return missing("album page");
    if (platform::ViewController *page = installedOpeners.album(novelId, albumId, authorName))
        nav->pushViewController(page, true);
}

void AppService::toOpenComicDetailWithComicId(qint64 comicId)
{
    if (platform::Device::isTablet())
        return;
    QKNavigationController *nav = rootController();
    // The top of the stack gets no special treatment: with the comic at positions 1 and 3, the
    // stack returns to 1 even while 3 is showing.
    for (platform::ViewController *controller : nav->viewControllers()) {
        if (isKind(controller, HubScreenKind::ComicDetail, comicId)) {
            nav->popToViewController(controller, true); // the lowest match wins
            return;
        }
    }
    if (!installedOpeners.comicDetail)
        return missing("comic detail page");
    if (platform::ViewController *page = installedOpeners.comicDetail(comicId))
        nav->pushViewController(page, true);
}

void AppService::toAddArticleFrom(platform::ViewController *from, qint64 novelId, const QString &novelName)
{
    if (!installedOpeners.novelReview)
        return missing("novel review page");
    // Takes the top screen off the stack that holds `from`, whichever screen that is, so `from` is
    // expected to be on top. The opener was checked before this, so without a review page nothing
    // is popped.
    if (from && from->navigationController())
        from->navigationController()->popViewController(false);
    if (platform::ViewController *page = installedOpeners.novelReview(novelId, novelName, 0))
        rootController()->pushViewController(page, true);
}

void AppService::openReader(HubScreenKind kind, platform::ViewController *from,
                            const std::function<platform::ViewController *()> &make, const char *name)
{
    // Checked before the stack is touched, so a missing reader does not close the one already
    // open.
    if (!make)
        return missing(name);
    QKNavigationController *nav = rootController();
    // A null `from` means the application's stack is searched. A `from` outside any stack gives
    // null, and then no old reader is looked for.
    platform::NavigationController *fromStack = from ? from->navigationController() : nav;
    platform::ViewController *reader = nullptr;
    if (fromStack) {
        for (platform::ViewController *controller : fromStack->viewControllers()) {
            if (isKind(controller, kind)) {
                reader = controller;
                break;
            }
        }
    }
    // Only a reader on the stack the new one goes onto can be taken off it.
    if (reader && nav->viewControllers().contains(reader)) {
        // Two steps: the first removes the screens above the old reader, the second the reader
        // itself. Home, detail, reader, settings becomes home, detail, reader and then home,
        // detail. Neither is animated, which leaves the push below as the only animated change.
        nav->popToViewController(reader, false);
        nav->popViewController(false);
    }
    if (platform::ViewController *screen = make())
        nav->pushViewController(screen, true);
}

void AppService::toReadBook(const std::shared_ptr<Book> &book, platform::ViewController *from)
{
    const auto &opener = installedOpeners.novelReader;
    // The lambda may capture by reference because openReader() calls it before returning. Without
    // an opener, nullptr becomes an empty function, which openReader() reports as missing.
    openReader(HubScreenKind::NovelReader, from,
               opener ? std::function<platform::ViewController *()>([&] { return opener(book); }) : nullptr, "novel reader");
}

void AppService::toReadNovel(const std::shared_ptr<Novel> &novel, platform::ViewController *from)
{
    if (!installedOpeners.bookWithNovel)
        return missing("novel reader");
    toReadBook(installedOpeners.bookWithNovel(novel), from);
}

void AppService::toReadComic(const std::shared_ptr<ComicsDetailModel> &comic, const std::shared_ptr<ComicsChaps> &chapter,
                             platform::ViewController *from)
{
    const auto &opener = installedOpeners.comicReader;
    openReader(HubScreenKind::ComicReader, from,
               opener ? std::function<platform::ViewController *()>([&] { return opener(comic, chapter); }) : nullptr,
               "comic reader");
}

platform::ViewController *AppService::screenNamed(const QString &name, const QVariantMap &arguments)
{
    // A name registered with an empty function counts as not installed, the same as an unknown
    // name.
    const auto opener = installedOpeners.screens.constFind(name);
    if (opener == installedOpeners.screens.constEnd() || !*opener) {
        Log::info(QStringLiteral("no screen named %1 in this application yet").arg(name));
        return nullptr;
    }
    platform::ViewController *screen = (*opener)(arguments);
    if (!screen)
        Log::info(QStringLiteral("the screen named %1 declined its arguments").arg(name));
    return screen;
}

TabViewController *AppService::tabRootFor(qint64 index)
{
    // The range matches the four entries of kTabNames and sharedTabRoots, which are indexed below
    // without a further check.
    if (index < 0 || index > 3)
        return nullptr;
    const HubOpeners::TabRoot &root = installedOpeners.tabRoots[index];
    if (!root.make) {
        Log::info(QStringLiteral("no root for the %1 tab in this application yet").arg(QLatin1String(kTabNames[index])));
        return nullptr;
    }
    if (!root.shared)
        return root.make();
    QPointer<TabViewController> &page = sharedTabRoots[index];
    // Runs on the first request and again if the page was destroyed. The page is marked as shared
    // only when it is made; a failed make leaves the slot null, so the next request tries again.
    if (!page) {
        page = root.make();
        if (page)
            page->setSharedPage(true);
    }
    return page;
}

void AppService::changeRootViewControllerTo(qint64 index)
{
    // Everything that can fail is settled here, so the container and the bar's selection either
    // both change or both stay.
    TabViewController *screen = tabRootFor(index);
    if (!screen)
        return;
    RootViewController::sharedInstance().changeTo(screen);
    screen->tabView()->setSelect(index);
}

void AppService::tabViewSelected(TabView *, qint64 selected)
{
    changeRootViewControllerTo(selected);
}

void AppService::willShowViewController(platform::NavigationController *navigationController,
                                        platform::ViewController *controller, bool)
{
    // Acts when the stack still reports the tablet login as its top while a web novel page is
    // about to show; that page then reloads its detail. isKind() has already shown the controller
    // to be a HubScreen, so the cast below cannot give null.
    if (isKind(navigationController->topViewController(), HubScreenKind::TabletLogin)
        && isKind(controller, HubScreenKind::WebNovelDetail))
        dynamic_cast<HubScreen *>(controller)->reloadDetail();
}
