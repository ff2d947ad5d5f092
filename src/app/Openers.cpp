#include "app/Openers.h"

#include "app/MediaCommentOpeners.h"
#include "app/NovelOpener.h"
#include "app/TabletCommentOpeners.h"

#include "BookShelf/screens/BookShelfViewController.h"
#include "BookShelf/screens/HistoryViewController.h"
#include "BookShelf/screens/ReadRecordHistoryViewController.h"
#include "BookShelf/screens/TransferViewController.h"
#include "account/MyAccountViewModel.h"
#include "account/screens/LoginViewController.h"
#include "account/screens/MineMainViewController.h"
#include "account/screens/MinePanels.h"
#include "account/screens/MineViewController.h"
#include "account/screens/MyAccountViewController.h"
#include "account/screens/PasswordViewController.h"
#include "account/screens/PhoneLoginViewController.h"
#include "account/screens/RegisterViewController.h"
#include "account/screens/SettingViewController.h"
#include "audio/AudioPlayerService.h"
#include "audio/screens/AlbumListViewController.h"
#include "audio/screens/AudioEnterView.h"
#include "audio/screens/MediaDetailViewController.h"
#include "author/phone/CreateMyNovelViewController.h"
#include "author/phone/ManagerNovelViewModel.h"
#include "author/phone/MyNovelReviewViewController.h"
#include "author/phone/MyNovelViewController.h"
#include "author/tablet/MineNovelDetailViewController.h"
#include "author/tablet/MineNovelEditChapter.h"
#include "author/tablet/MineNovelEditComment.h"
#include "author/tablet/MineNovelView.h"
#include "comics/detail/screens/ComicsDetailViewController.h"
#include "comics/detail/screens/ComicsListViewController.h"
#include "comics/download/ComicCategoryListViewController.h"
#include "comics/download/ComicDownloadViewController.h"
#include "comics/menus/ComicDirectoryViewController.h"
#include "comics/menus/ComicReaderMenuViewController.h"
#include "comics/reader/screens/reader/ComicsReaderViewController.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comments/model/CmtDetailViewModel.h"
#include "comments/model/LongCmtFormViewModel.h"
#include "comments/model/NovelCmtViewModel.h"
#include "comments/phone/NovelLongCmtFormViewController.h"
#include "comments/screens/CmtDetailViewController.h"
#include "comments/screens/CommentViewController.h"
#include "comments/screens/NovelCmtViewController.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "detail/tablet/NovelDetailViewController.h"
#include "detail/web/BookDetailController.h"
#include "download/screens/DownloadCategoryListViewController.h"
#include "download/screens/DownloadHDViewController.h"
#include "download/screens/DownloadViewController.h"
#include "download/screens/MediaDetailSubPages.h"
#include "download/screens/MineOfflineCacheView.h"
#include "library/phone/LibraryMetaViewController.h"
#include "library/phone/LibraryTypeViewController.h"
#include "library/phone/LibraryViewController.h"
#include "library/phone/StoreFrontNavigation.h"
#include "library/search/SearchPhoneViewController.h"
#include "library/search/SearchViewController.h"
#include "library/tablet/LibViewController.h"
#include "platform/Device.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/data/Book.h"
#include "reader/menus/CategoryMainViewController.h"
#include "reader/menus/ReaderMenuScreens.h"
#include "shell/AppService.h"
#include "shell/EmptyTabViewController.h"
#include "shell/HubOpeners.h"
#include "shell/HubScreenNames.h"
#include "shell/web/AboutViewController.h"
#include "shell/web/CommonWebViewViewController.h"
#include "shell/web/HelperViewModel.h"
#include "shell/web/SuggestionViewController.h"
#include "shell/web/WebScreens.h"
#include "social/MessageViewController.h"
#include "social/MineMessageDetailViewController.h"
#include "social/MineMessageView.h"
#include "wallet/AutoBuyManageViewController.h"
#include "wallet/BuyViewController.h"
#include "wallet/MineConsumerView.h"
#include "wallet/MinePayView.h"
#include "wallet/StoreService.h"
#include "wallet/TicketController.h"
#include "wallet/VipRecordViewModel.h"

#include "foundation/screens/BasePagerContainerViewController.h"

#include <QPointer>

namespace app {

namespace {

// The web pages and the feedback form, reached by name from the pages that open them.
void installWebPages(HubOpeners &openers)
{
    openers.screens.insert(HubScreenNames::webPage, [](const QVariantMap &arguments) -> platform::ViewController * {
        const QString address = arguments.value(QStringLiteral("url")).toString();
        return address.isEmpty() ? nullptr : CommonWebViewViewController::initWithUrl(address);
    });
    openers.screens.insert(HubScreenNames::about, [](const QVariantMap &) { return AboutViewController::instance(); });
    openers.screens.insert(HubScreenNames::helpAndFeedback, [](const QVariantMap &arguments) {
        const QString address = arguments.value(QStringLiteral("url")).toString();
        return HelperViewModel::viewRecordViewControllerWith(address.isEmpty() ? HelperViewModel::defaultHelpUrl() : address);
    });
    openers.screens.insert(HubScreenNames::feedback, [](const QVariantMap &) { return SuggestionViewController::instance(); });
}

void installAccountOpeners(HubOpeners &openers)
{
    openers.screens.insert(HubScreenNames::phoneLogin,
                           [](const QVariantMap &) { return PhoneLoginViewController::instance(); });
    // The tablet form; its callers present it in a navigation controller of its own.
    openers.screens.insert(HubScreenNames::tabletLogin, [](const QVariantMap &) { return LoginViewController::instance(); });
    // "title": the navigation bar's title when the form goes under one ("hideOwnBar" true).
    openers.screens.insert(HubScreenNames::registerForm, [](const QVariantMap &arguments) {
        RegisterViewController *form = RegisterViewController::instance();
        if (arguments.value(QStringLiteral("hideOwnBar")).toBool())
            form->setNavHeadViewHide(true, arguments.value(QStringLiteral("title")).toString());
        return form;
    });
    openers.screens.insert(HubScreenNames::myAccount, [](const QVariantMap &) {
        return new MyAccountViewController(std::make_shared<MyAccountViewModel>());
    });
    openers.screens.insert(HubScreenNames::password, [](const QVariantMap &) { return PasswordViewController::instance(); });
    openers.screens.insert(HubScreenNames::settings, [](const QVariantMap &) { return new SettingViewController; });
}

// The private messages: the phone list by name, the tablet panel and the conversation
// the Mine page lays over itself.
void installMessageScreens(HubOpeners &openers)
{
    openers.screens.insert(HubScreenNames::messages, [](const QVariantMap &) { return MessageViewController::instance(); });
    MinePanels::registerPanel(QStringLiteral("MineMessageView"), [] { return new MineMessageView; });
    MinePanels::registerMessageDetail([](const QVariantMap &row, MinePanelHost *host) {
        MineMessageDetailViewController *detail = MineMessageDetailViewController::initWithParam(row);
        detail->setCloseHandler([host] { host->closeMessageDetailViewController(); });
        return detail;
    });
}

// The shelf tab, and the shelf's own screens that its menu, its local pocket and the
// settings page open.
void installShelfOpeners(HubOpeners &openers)
{
    openers.tabRoots[AppService::kShelfTab].make = [] { return new BookShelfViewController; };
    openers.screens.insert(HubScreenNames::transfer,
                           [](const QVariantMap &) { return TransferViewController::sharedInstance(); });
    openers.screens.insert(HubScreenNames::history, [](const QVariantMap &arguments) {
        HistoryViewController *history = HistoryViewController::instance();
        history->setType(arguments.value(QStringLiteral("type")).toLongLong());
        return history;
    });
    // The tablet store front's history panel; its close button has the store front
    // take it away.
    openers.screens.insert(HubScreenNames::readRecordPanel, [](const QVariantMap &) {
        auto *panel = new ReadRecordHistoryViewController;
        QPointer<ReadRecordHistoryViewController> guard(panel);
        panel->setCloseHandler([guard](int) {
            if (auto *store = guard ? qobject_cast<LibViewController *>(guard->parentViewController()) : nullptr)
                store->ReadRecordHistoryViewControllerDelegateClosePress();
        });
        return panel;
    });
}

// The phone's novel detail page for the hub's rule.
void installPhoneNovelDetailRule(HubOpeners &openers)
{
    openers.novelDetail = [](qint64 novelId, qint64, const QString &) {
        return forNovel(novelId, [&] { return NovelDetailPhoneViewController::novelDetailWithlId(novelId); });
    };
}

// The phone's novel detail page by name, with the dialogs it opens by name. The web
// pages open this form on both devices.
void installNovelDetail(HubOpeners &openers)
{
    openers.screens.insert(HubScreenNames::novelDetail, [](const QVariantMap &arguments) -> platform::ViewController * {
        const qint64 novelId = arguments.value(QStringLiteral("novelId")).toLongLong();
        return forNovel(novelId, [&] { return NovelDetailPhoneViewController::novelDetailWithlId(novelId); });
    });
    // The service's web form of the page, by name with "novelId".
    openers.screens.insert(HubScreenNames::webNovelDetail, [](const QVariantMap &arguments) -> platform::ViewController * {
        const qint64 novelId = arguments.value(QStringLiteral("novelId")).toLongLong();
        return forNovel(novelId, [&] {
            auto *page = new BookDetailController;
            page->setBookUrl(BookDetailController::detailUrl(page->html5Base(), novelId));
            return page;
        });
    });
    // The page's action dialogs, made over the page's view model ("viewModel").
    for (const qint64 type :
         {NovelDetailAction::Favourite, NovelDetailAction::Bounty, NovelDetailAction::Ticket, NovelDetailAction::Score}) {
        openers.screens.insert(NovelDetailPhoneViewController::actionDialogName(type), [type](const QVariantMap &arguments) {
            return NovelDetailPhoneViewController::makeActionDialog(
                type, arguments.value(QStringLiteral("viewModel")).value<std::shared_ptr<NovelDetailViewModel>>());
        });
    }
}

// The phone's comment screens: a novel's comments, one comment with its replies, and the
// review form the detail page shows over itself. The web pages open them on both devices.
void installNovelComments(HubOpeners &openers)
{
    openers.screens.insert(HubScreenNames::novelComments, [](const QVariantMap &arguments) -> platform::ViewController * {
        const qint64 novelId = arguments.value(QStringLiteral("novelId")).toLongLong();
        return forNovel(novelId, [&] {
            return NovelCmtViewController::instanceWithViewModel(
                NovelCmtViewModel::instanceWithNovelId(novelId, arguments.value(QStringLiteral("name")).toString(),
                                                       arguments.value(QStringLiteral("cmtType")).toLongLong() == 0 ? 0 : 1));
        });
    });
    openers.screens.insert(HubScreenNames::commentDetail, [](const QVariantMap &arguments) -> platform::ViewController * {
        const qint64 novelId = arguments.value(QStringLiteral("novelId")).toLongLong();
        const qint64 cmtId = arguments.value(QStringLiteral("cmtId")).toLongLong();
        if (cmtId <= 0)
            return nullptr;
        return CmtDetailViewController::instanceWithViewModel(
            arguments.value(QStringLiteral("cmtType")).toLongLong() == 0
                ? CmtDetailViewModel::shortCmtinstanceOfNovel(novelId, cmtId)
                : CmtDetailViewModel::longCmtinstanceOfNovel(novelId, cmtId));
    });
    openers.screens.insert(HubScreenNames::longCommentForm, [](const QVariantMap &arguments) -> platform::ViewController * {
        const qint64 novelId = arguments.value(QStringLiteral("novelId")).toLongLong();
        return forNovel(novelId, [&] {
            return NovelLongCmtFormViewController::instanceWithViewModel(std::make_shared<LongCmtFormViewModel>(novelId));
        });
    });
}

// The tablet's novel detail page, for the hub's rule (the tablet store front, search and
// every other area open novels through it), and the catalogue panel its directory and
// download buttons lay over it: "novelDetail", "showInRight", "selectIndex", "book"
// and the "host" page that takes the panel away again.
void installTabletNovelDetail(HubOpeners &openers)
{
    openers.novelDetail = [](qint64 novelId, qint64 typeId, const QString &authorName) -> platform::ViewController * {
        return forNovel(novelId, [&] { return new NovelDetailViewController(novelId, typeId, authorName); });
    };
    openers.screens.insert(HubScreenNames::tabletDirectoryPanel, [](const QVariantMap &arguments) {
        auto *host = arguments.value(QStringLiteral("host")).value<QObject *>();
        auto *panel = new CategoryMainViewController(arguments.value(QStringLiteral("novelDetail")).toMap(),
                                                     arguments.value(QStringLiteral("showInRight"), true).toBool(),
                                                     arguments.value(QStringLiteral("selectIndex")).toInt());
        panel->setBook(arguments.value(QStringLiteral("book")).value<std::shared_ptr<Book>>());
        panel->setFromVC(qobject_cast<platform::ViewController *>(host));
        panel->setHost(host);
        return static_cast<platform::ViewController *>(panel);
    });
}

// The store front's channel pages, category page and search pages, by name.
void installStoreFrontOpeners(HubOpeners &openers)
{
    // "metaType" 0 to 2, or "typeName" with "typeId" for one category's lists.
    openers.screens.insert(HubScreenNames::channelPage, [](const QVariantMap &arguments) {
        const QString typeName = arguments.value(QStringLiteral("typeName")).toString();
        if (arguments.contains(QStringLiteral("typeId")))
            return LibraryMetaViewController::instanceWithMetaTypeTypeName(
                typeName, arguments.value(QStringLiteral("typeId")).toLongLong());
        return LibraryMetaViewController::instanceWithMetaType(arguments.value(QStringLiteral("metaType")).toULongLong());
    });
    openers.screens.insert(HubScreenNames::categoryPage,
                           [](const QVariantMap &) { return LibraryTypeViewController::instance(); });
    openers.screens.insert(HubScreenNames::searchPage, [](const QVariantMap &) { return new SearchPhoneViewController; });
    openers.screens.insert(HubScreenNames::novelSearchPage, [](const QVariantMap &) { return new SearchViewController; });
}

// The phone's author pages: my novels (from the account page), the form that creates a
// novel, and the review page of a novel not yet approved (also right after creation).
void installAuthorOpeners(HubOpeners &openers)
{
    openers.screens.insert(HubScreenNames::myNovels, [](const QVariantMap &) { return MyNovelViewController::instance(); });
    openers.screens.insert(HubScreenNames::managePager, [](const QVariantMap &arguments) -> platform::ViewController * {
        const qint64 novelId = arguments.value(QStringLiteral("novelId")).toLongLong();
        return forNovel(novelId, [&] {
            return ManagerNovelViewModel::viewRecordViewControllerWithNovelId(
                novelId, arguments.value(QStringLiteral("novelName")).toString());
        });
    });
    openers.screens.insert(HubScreenNames::createNovel,
                           [](const QVariantMap &) { return CreateMyNovelViewController::instance(); });
    openers.novelReview = [](qint64 novelId, const QString &novelName, qint64 applyStatus) -> platform::ViewController * {
        return forNovel(novelId,
                        [&] { return MyNovelReviewViewController::instanceWithNovelId(novelId, novelName, applyStatus); });
    };
    openers.screens.insert(HubScreenNames::novelReview, [](const QVariantMap &arguments) -> platform::ViewController * {
        const qint64 novelId = arguments.value(QStringLiteral("novelId")).toLongLong();
        return forNovel(novelId, [&] {
            return MyNovelReviewViewController::instanceWithNovelId(
                novelId, arguments.value(QStringLiteral("novelName")).toString(),
                arguments.value(QStringLiteral("applyStatus")).toLongLong());
        });
    });
}

// The tablet novel page's tabs: volumes and chapters, and the readers' comments. Both take
// "novelId" and the "host" page their popups go over (without one, over the tab itself).
void installTabletAuthorOpeners(HubOpeners &openers)
{
    openers.screens.insert(HubScreenNames::tabletChapterTab, [](const QVariantMap &arguments) -> platform::ViewController * {
        QVariantMap novel = arguments.value(QStringLiteral("novel")).toMap();
        const qint64 novelId = arguments.contains(QStringLiteral("novelId"))
                                   ? arguments.value(QStringLiteral("novelId")).toLongLong()
                                   : novel.value(QStringLiteral("novelId")).toLongLong();
        return forNovel(novelId, [&] {
            novel.insert(QStringLiteral("novelId"), novelId);
            auto *tab = new MineNovelEditChapter;
            tab->setFromVC(
                qobject_cast<platform::ViewController *>(arguments.value(QStringLiteral("host")).value<QObject *>()));
            tab->initWithParam(novel);
            return tab;
        });
    });
    openers.screens.insert(HubScreenNames::tabletCommentTab, [](const QVariantMap &arguments) -> platform::ViewController * {
        const qint64 novelId = arguments.value(QStringLiteral("novelId")).toLongLong();
        auto *host = qobject_cast<platform::ViewController *>(arguments.value(QStringLiteral("host")).value<QObject *>());
        return forNovel(novelId, [&] { return MineNovelEditComment::initWithParam(novelId, host); });
    });
}

// The tablet's author pages: the list panel of the Mine page and the novel page it lays
// over itself for a row.
void installTabletAuthorScreens()
{
    MinePanels::registerPanel(QStringLiteral("MineNovelView"), [] { return new MineNovelView; });
    MinePanels::registerNovelDetail([](const QVariantMap &novel, MinePanelHost *host) {
        MineNovelDetailViewController *page = MineNovelDetailViewController::initWithParam(novel);
        page->setCloseHandler([host] { host->closeMineNovelDetailViewController(); });
        return page;
    });
}

// The album page, for the hub's rule, and the store front's album list by name.
void installAlbumPages(HubOpeners &openers)
{
    openers.album = [](qint64 novelId, qint64 albumId, const QString &authorName) -> platform::ViewController * {
        return albumId > 0 ? MediaDetailViewController::initWithParam(novelId, albumId, authorName) : nullptr;
    };
    openers.screens.insert(HubScreenNames::albumList, [](const QVariantMap &) { return AlbumListViewController::instance(); });
    // The album page's directory and download sub-pages, and the chapter management page
    // the shelf's downloads and the download sub-page open.
    openers.screens.insert(HubScreenNames::albumDirectory, [](const QVariantMap &arguments) {
        return static_cast<platform::ViewController *>(MediaDetailDirectoryViewController::instanceWithArguments(arguments));
    });
    openers.screens.insert(HubScreenNames::albumDownload, [](const QVariantMap &arguments) {
        return static_cast<platform::ViewController *>(MediaDetailDownloadViewController::instanceWithArguments(arguments));
    });
    openers.screens.insert(HubScreenNames::downloadCategoryList, [](const QVariantMap &arguments) {
        return static_cast<platform::ViewController *>(DownloadCategoryListViewController::instanceWithArguments(arguments));
    });
    // The novel download pages: the phone's pushed page and the tablet directory panel's
    // download tab; and the tablet Mine page's downloaded novels.
    openers.screens.insert(HubScreenNames::novelDownload, [](const QVariantMap &arguments) {
        return static_cast<platform::ViewController *>(DownloadViewController::instanceWithArguments(arguments));
    });
    openers.screens.insert(HubScreenNames::tabletNovelDownload, [](const QVariantMap &arguments) {
        return static_cast<platform::ViewController *>(DownloadHDViewController::instanceWithArguments(arguments));
    });
    MinePanels::registerPanel(MineOfflineCacheView::viewClassName, [] { return new MineOfflineCacheView; });
}

// The phone's comic pages: a comic's page for the hub's rule (the tablet has none) and
// the comic list the store front's comic section opens by name.
void installComicPages(HubOpeners &openers)
{
    openers.comicDetail = [](qint64 comicId) -> platform::ViewController * {
        return comicId > 0 ? ComicsDetailViewController::instanceWithComicId(comicId) : nullptr;
    };
    openers.screens.insert(HubScreenNames::comicList, [](const QVariantMap &) { return new ComicsListViewController; });
}

// The novel reader for every book the hub is asked to open.
void installNovelReader(HubOpeners &openers)
{
    openers.novelReader = [](const std::shared_ptr<Book> &book) -> platform::ViewController * {
        return book ? ReaderViewController::instanceWithBook(*book) : nullptr;
    };
    ReaderMenuScreens::installMenus(openers);
    // The reader opens a Book; a novel becomes one here.
    openers.bookWithNovel = [](const std::shared_ptr<Novel> &novel) {
        return std::make_shared<Book>(Book::bookWithNovel(novel));
    };
    // A comic opens at the chapter given, or at its stored position without one.
    openers.comicReader = [](const std::shared_ptr<ComicsDetailModel> &comic,
                             const std::shared_ptr<ComicsChaps> &chapter) -> platform::ViewController * {
        return comic ? ComicsReaderViewController::instanceWithComics(comic, chapter) : nullptr;
    };
    openers.screens.insert(HubScreenNames::comicReaderMenu, [](const QVariantMap &arguments) -> platform::ViewController * {
        auto reader = arguments.value(QStringLiteral("viewModel")).value<std::shared_ptr<ComicsReaderViewModel>>();
        return reader ? ComicReaderMenuViewController::instanceWithViewModel(reader) : nullptr;
    });
    openers.screens.insert(HubScreenNames::comicDirectory, [](const QVariantMap &arguments) {
        return static_cast<platform::ViewController *>(ComicDirectoryViewController::instanceWithArguments(arguments));
    });
    openers.screens.insert(HubScreenNames::comicDownload, [](const QVariantMap &arguments) {
        return static_cast<platform::ViewController *>(ComicDownloadViewController::instanceWithArguments(arguments));
    });
    openers.screens.insert(HubScreenNames::comicCategoryList, [](const QVariantMap &arguments) {
        return static_cast<platform::ViewController *>(ComicCategoryListViewController::instanceWithArguments(arguments));
    });
}

// The wallet's pages by the names the Mine pages, the settings, the detail pages, the
// reader's VIP panel and the web pages call, and its tablet panels.
void installWalletOpeners(HubOpeners &openers)
{
    openers.screens.insert(HubScreenNames::recharge, [](const QVariantMap &) { return BuyViewController::instance(); });
    openers.screens.insert(HubScreenNames::autoBuyManage,
                           [](const QVariantMap &) { return AutoBuyManageViewController::instance(); });
    openers.screens.insert(HubScreenNames::ticket, [](const QVariantMap &) { return new TicketController; });
    openers.screens.insert(HubScreenNames::vipRecord,
                           [](const QVariantMap &) { return VipRecordViewModel::viewRecordViewController(); });
    MinePanels::registerPanel(QStringLiteral("MinePayView"), [] { return new MinePayView(StoreService::sharedInstance()); });
    MinePanels::registerPanel(QStringLiteral("MineConsumerView"), [] { return new MineConsumerView; });
}

} // namespace

HubOpeners applicationOpeners()
{
    HubOpeners openers;
    for (int tab = 0; tab < 4; ++tab)
        openers.tabRoots[tab].make = [tab] { return new EmptyTabViewController(tab); };
    if (platform::Device::isTablet())
        openers.tabRoots[AppService::kStoreFrontTab].make = [] { return new LibViewController; };
    else
        openers.tabRoots[AppService::kStoreFrontTab].make = [] { return new LibraryViewController; };
    // One class serves both forms; every selection makes a new one, which starts from the
    // stored list.
    openers.tabRoots[AppService::kCommentsTab].make = [] { return new CommentViewController; };
    // The phone's mine page is one page for the life of the process.
    openers.tabRoots[AppService::kMineTab].shared = !platform::Device::isTablet();
    installWebPages(openers);
    if (platform::Device::isTablet())
        openers.tabRoots[AppService::kMineTab].make = [] { return MineMainViewController::shareInstance(); };
    else
        openers.tabRoots[AppService::kMineTab].make = [] { return MineViewController::sharedInstance(); };
    installAccountOpeners(openers);
    installShelfOpeners(openers);
    installMessageScreens(openers);
    installNovelDetail(openers);
    installNovelComments(openers);
    if (!platform::Device::isTablet()) {
        installPhoneNovelDetailRule(openers);
        installAuthorOpeners(openers);
        installComicPages(openers);
    } else {
        installTabletNovelDetail(openers);
        installTabletComments(openers);
        installTabletAuthorOpeners(openers);
        installTabletAuthorScreens();
    }
    installNovelReader(openers);
    installStoreFrontOpeners(openers);
    installAlbumPages(openers);
    installMediaComments(openers);
    installWalletOpeners(openers);
    return openers;
}

void installOpeners()
{
    AppService::setOpeners(applicationOpeners());
    // The reader's night mode dims the window through the overlay the readers share.
    Configurationer::sharedInstance().setBrightnessHandler(
        [](double darkness) { AppService::sharedInstance().setBrightness(darkness); });
}

void installNowPlayingButton()
{
    NowPlayingButton::install(AudioPlayerService::sharedInstance());
    AppService::setAudioEnterViewHider([] {
        if (NowPlayingButton *button = NowPlayingButton::shared())
            button->remove();
    });
}

void removeNowPlayingButton()
{
    NowPlayingButton::uninstall();
}

} // namespace app
