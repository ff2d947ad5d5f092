/*
 * Runs the web view of a screen and carries out what the page's script asks for. makeWebView
 * creates the view and ties it to the bridge, setUrlString starts the load, and
 * bindJavascriptBridge registers handlers that read ids and texts through BridgeData and refuse
 * data of the wrong kind. A request then opens a screen through openNamed, show or present, or
 * first passes through lookUpNovel, which takes the novel from the device or has H5Helper fetch
 * it. The screen's pointer is checked before it is used to push, present or show a HUD.
 */
#include "shell/web/WebPageCore.h"

#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

#include "account/AccountService.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/Reachability.h"
#include "platform/ViewController.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelService.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"
#include "shell/web/BridgeData.h"
#include "shell/web/CommonWebPagerViewController.h"
#include "shell/web/CommonWebViewViewController.h"
#include "shell/web/H5Helper.h"
#include "shell/web/JsBridge.h"
#include "shell/web/WebPageTrust.h"
#include "shell/web/WebScreens.h"
#include "shell/web/WebView.h"

#include <QDesktopServices>
#include <QPointer>

namespace {

// Logs the handler's name but not the data. It returns void, so a handler can refuse and leave in
// one return statement.
void refuse(const char *handler)
{
    Log::error(QStringLiteral("bridge message \"%1\" refused: its data has the wrong kind").arg(QLatin1String(handler)));
}

} // namespace

// The core is a QObject child of the screen and is deleted with it.
WebPageCore::WebPageCore(platform::ViewController *screen, Form form)
    : QObject(screen), m_screen(screen), m_form(form), m_bridge(std::make_unique<JsBridge>())
{
}

WebPageCore::~WebPageCore()
{
    // The bridge belongs to the core but the web view to its parent widget, so the view may live
    // on and must not keep a pointer to a destroyed bridge.
    if (m_webView)
        m_webView->setBridge(nullptr);
}

WebView *WebPageCore::webView() const
{
    return m_webView;
}

// Call this before setUrlString: without a web view the address is only remembered, and
// startLoadRequest has to be called again later.
WebView *WebPageCore::makeWebView(QWidget *parent, std::function<void(const QString &)> onTitle)
{
    m_webView = new WebView(parent);
    m_webView->setBridge(m_bridge.get());
    connect(m_webView, &WebView::loadStarted, this, [this] {
        if (m_screen)
            UIViewZRProgressHUB::showHUD(m_screen->view());
    });
    connect(m_webView, &WebView::loadFinished, this, [this, onTitle = std::move(onTitle)](bool ok) {
        // A page that goes away answers the scripts still on their way with nothing, from
        // inside its destructor, while the screen that shows the title may be going too.
        if (ok && onTitle)
            m_webView->evaluateJavaScript(QStringLiteral("document.title"),
                                          [self = QPointer<WebPageCore>(this), onTitle](const QVariant &title) {
                                              if (self && title.isValid())
                                                  onTitle(title.toString());
                                          });
        // Hidden after a failed load as well, so each HUD shown at a start is taken down at the
        // end.
        if (m_screen)
            UIViewZRProgressHUB::hideHUD(m_screen->view());
    });
    return m_webView;
}

void WebPageCore::setUrlString(const QString &address)
{
    m_urlString = address;
    // An empty address is stored but leaves the page now shown alone.
    if (!address.isEmpty())
        startLoadRequest();
}

void WebPageCore::startLoadRequest()
{
    if (!m_webView)
        return;
    m_webView->loadUrl(QUrl(m_urlString));
}

void WebPageCore::reloadIfNeeded()
{
    if (!m_needReloading)
        return;
    // Cleared before the reload, so one visit to the login causes one reload however often the
    // screen calls this.
    m_needReloading = false;
    if (m_webView)
        m_webView->reload();
}

bool WebPageCore::networkKnownDown()
{
    // Any status other than NotReachable gives false, so a caller must not read false as proof of
    // a connection.
    return platform::Reachability::shared().status() == platform::Reachability::NotReachable;
}

// The handlers capture this without a guard, which holds because the core owns the bridge that
// stores them. Named handlers do not answer the page's callback, except the three placeholders of
// a detail page. Binding again replaces handlers name by name and does not remove names bound
// earlier.
void WebPageCore::bindJavascriptBridge(Handlers handlers)
{
    JsBridge &bridge = *m_bridge;
    const JsBridge::Handler answerEmpty = [](const QVariantMap &, const JsBridge::Respond &respond) { respond(QString()); };
    bridge.setDefaultHandler(answerEmpty);
    bridge.registerHandler(QStringLiteral("showSimpleCmt"),
                           [this](const QVariantMap &data, auto) { openComments(data, 0, "showSimpleCmt"); });
    bridge.registerHandler(QStringLiteral("showLongCmt"),
                           [this](const QVariantMap &data, auto) { openComments(data, 1, "showLongCmt"); });
    // Opens the same list as showLongCmt, type 1; only the name written to the log on a refusal
    // differs.
    bridge.registerHandler(QStringLiteral("createLongCmt"),
                           [this](const QVariantMap &data, auto) { openComments(data, 1, "createLongCmt"); });
    bridge.registerHandler(QStringLiteral("openBookCategory"), [this](const QVariantMap &data, auto) {
        const auto id = BridgeData::idForKey(data, QStringLiteral("bookId"));
        if (!id)
            return refuse("openBookCategory");
        // The directory needs a whole Book, not just an id, so the novel has to be found or
        // fetched first. readBook below does the same, while showBookDetail2 can pass its id
        // straight on.
        lookUpNovel(*id, [this](const std::shared_ptr<Book> &book) { toBookCategory(book); });
    });
    bridge.registerHandler(QStringLiteral("readBook"), [this](const QVariantMap &data, auto) {
        const auto id = BridgeData::idForKey(data, QStringLiteral("bookId"));
        if (!id)
            return refuse("readBook");
        lookUpNovel(*id, [this](const std::shared_ptr<Book> &book) { toReadBook(book); });
    });
    bridge.registerHandler(QStringLiteral("showBookDetail"), [this](const QVariantMap &data, auto) { showBookDetail(data); });
    bridge.registerHandler(QStringLiteral("showBookDetail2"), [this](const QVariantMap &data, auto) {
        const auto id = BridgeData::idForKey(data, QStringLiteral("novelId"));
        if (!id)
            return refuse("showBookDetail2");
        openNamed(HubScreenNames::novelDetail, {{QStringLiteral("novelId"), *id}});
    });
    bridge.registerHandler(QStringLiteral("showAlbumDetail"), [](const QVariantMap &data, auto) {
        const auto id = BridgeData::idForKey(data, QStringLiteral("albumId"));
        if (!id)
            return refuse("showAlbumDetail");
        AppService::toOpenAlbumWithNovelId(0, *id, QString());
    });
    bridge.registerHandler(QStringLiteral("gotoLogin"), [this](const QVariantMap &, auto) {
        // Set before the login opens, so that the next reloadIfNeeded loads the page again.
        m_needReloading = true;
        toLogin();
    });
    bridge.registerHandler(QStringLiteral("showSimpleCmtDetail"),
                           [this](const QVariantMap &data, auto) { openCommentDetail(data, 0, "showSimpleCmtDetail"); });
    bridge.registerHandler(QStringLiteral("showLongCmtDetail"),
                           [this](const QVariantMap &data, auto) { openCommentDetail(data, 1, "showLongCmtDetail"); });
    bridge.registerHandler(QStringLiteral("gotoPay"), [this](const QVariantMap &, auto) { toPay(); });
    bridge.registerHandler(QStringLiteral("showComicDetail"), [](const QVariantMap &data, auto) {
        const auto id = BridgeData::idForKey(data, QStringLiteral("comicId"));
        if (!id)
            return refuse("showComicDetail");
        AppService::toOpenComicDetailWithComicId(*id);
    });
    // In other forms the name stays unregistered: dispatch logs such a message and returns false.
    if (m_form == Form::FullScreen) {
        bridge.registerHandler(QStringLiteral("signinNovel"), [this](const QVariantMap &data, auto) {
            const auto id = BridgeData::idForKey(data, QStringLiteral("novelId"));
            if (!id)
                return refuse("signinNovel");
            openSingInViewController(*id);
        });
    }
    if (handlers == Handlers::DetailPage) {
        // These names are registered with an empty answer, so the page's callback is still called
        // although nothing happens. The return below keeps the working versions from replacing
        // them.
        for (const char *name : {"doShare", "showCustomWeb", "goBack"})
            bridge.registerHandler(QString::fromLatin1(name), answerEmpty);
        return;
    }
    bridge.registerHandler(QStringLiteral("doShare"), [this](const QVariantMap &data, auto) {
        const auto title = BridgeData::textForKey(data, QStringLiteral("title"));
        const auto content = BridgeData::textForKey(data, QStringLiteral("content"));
        const auto image = BridgeData::textForKey(data, QStringLiteral("imageUrl"));
        const auto url = BridgeData::textForKey(data, QStringLiteral("url"));
        // All four texts must be there; one missing refuses the whole share.
        if (!title || !content || !image || !url)
            return refuse("doShare");
        AppService::shareIn(m_screen, *title, *content, *image, *url);
    });
    bridge.registerHandler(QStringLiteral("showCustomWeb"), [this](const QVariantMap &data, auto) { showCustomWeb(data); });
    bridge.registerHandler(QStringLiteral("goBack"), [this](const QVariantMap &, auto) {
        // The screen may be gone or may stand outside a navigation stack; then there is nothing to
        // pop.
        if (m_screen && m_screen->navigationController())
            m_screen->navigationController()->popViewController(true);
    });
}

void WebPageCore::openComments(const QVariantMap &data, qint64 cmtType, const char *handler)
{
    const auto id = BridgeData::idForKey(data, QStringLiteral("bookId"));
    const auto title = BridgeData::textForKey(data, QStringLiteral("bookTitle"));
    if (!id || !title)
        return refuse(handler);
    openNamed(HubScreenNames::novelComments,
              {{QStringLiteral("novelId"), *id}, {QStringLiteral("name"), *title}, {QStringLiteral("cmtType"), cmtType}});
}

void WebPageCore::openCommentDetail(const QVariantMap &data, qint64 cmtType, const char *handler)
{
    const auto novelId = BridgeData::idForKey(data, QStringLiteral("bookId"));
    const auto cmtId = BridgeData::idForKey(data, QStringLiteral("cmtId"));
    if (!novelId || !cmtId)
        return refuse(handler);
    openNamed(HubScreenNames::commentDetail,
              {{QStringLiteral("novelId"), *novelId}, {QStringLiteral("cmtId"), *cmtId}, {QStringLiteral("cmtType"), cmtType}});
}

void WebPageCore::showCustomWeb(const QVariantMap &data)
{
    const auto address = BridgeData::textForKey(data, QStringLiteral("url"));
    const auto browser = BridgeData::idForKey(data, QStringLiteral("browser"));
    if (!address || !browser)
        return refuse("showCustomWeb");
    const QUrl url(*address);
    // Checked before either branch, so neither the app's own web screen nor the system browser is
    // given an address of another kind.
    if (!WebPageTrust::isWebAddress(url)) {
        Log::info(QStringLiteral("showCustomWeb: not a web address, nothing opened"));
        return;
    }
    // 0 opens the page inside the app and 1 in the system browser; any other number, such as 2,
    // opens nothing.
    if (*browser == 0)
        onOpenUrlViewController(*address);
    else if (*browser == 1)
        QDesktopServices::openUrl(url);
}

void WebPageCore::showBookDetail(const QVariantMap &data)
{
    const auto path = BridgeData::textForKey(data, QStringLiteral("bookUrl"));
    if (!path)
        return refuse("showBookDetail");
    const auto id = BridgeData::novelIdFromBookUrl(*path);
    // A missing bookUrl is logged as refused, but a text without a novel id in it is passed over
    // silently.
    if (!id)
        return;
    openNamed(HubScreenNames::novelDetail, {{QStringLiteral("novelId"), *id}});
}

void WebPageCore::show(platform::ViewController *screen)
{
    if (!screen)
        return;
    platform::NavigationController *navigation = m_screen ? m_screen->navigationController() : nullptr;
    // Without a screen or a navigation stack around it, the new screen goes onto the application's
    // root stack.
    if (!navigation)
        navigation = AppService::rootController();
    navigation->pushViewController(screen, true);
}

// Takes over the screen it is given. Unlike show it has no root stack to fall back on, so when the
// presenting screen is gone it deletes the new one to avoid a leak.
void WebPageCore::present(platform::ViewController *screen)
{
    if (!screen)
        return;
    if (!m_screen) {
        delete screen;
        return;
    }
    // The sheet gets a navigation stack of its own, so the presented screen can push further pages
    // inside it.
    auto *sheet = new platform::NavigationController(screen);
    sheet->setModalPresentationStyle(platform::ViewController::ModalPresentationStyle::FormSheet);
    m_screen->presentViewController(sheet, true);
}

void WebPageCore::openNamed(const QString &name, const QVariantMap &arguments)
{
    // show ignores null, so a name that yields no screen opens nothing.
    show(AppService::screenNamed(name, arguments));
}

void WebPageCore::onOpenUrlViewController(const QString &address)
{
    show(CommonWebViewViewController::initWithUrl(address));
}

void WebPageCore::openSingInViewController(qint64 novelId)
{
    // The sign-in page is the same in both scripts: it does not follow the language.
    const QString address = WebPageTrust::serviceWebOrigin().toString(QUrl::StripTrailingSlash)
                            + QString::fromLatin1(signInPathFormat).arg(novelId);
    show(CommonWebPagerViewController::initWithUrl(address, signInBackground()));
}

void WebPageCore::toPay()
{
    // Buying needs an account, so without one the login opens instead. The purchase does not go on
    // by itself afterwards; the page has to ask again.
    if (AccountService::currentAccount())
        openBuyViewController();
    else
        toLogin();
}

void WebPageCore::toLogin()
{
    // A tablet shows the login as a sheet over the page, a phone pushes it onto the stack.
    // openBuyViewController makes the same choice.
    if (platform::Device::isTablet())
        present(AppService::screenNamed(HubScreenNames::tabletLogin));
    else
        show(AppService::screenNamed(HubScreenNames::phoneLogin));
}

void WebPageCore::openBuyViewController()
{
    platform::ViewController *buy = AppService::screenNamed(HubScreenNames::recharge);
    if (platform::Device::isTablet())
        present(buy);
    else
        show(buy);
}

void WebPageCore::toReadBook(const std::shared_ptr<Book> &book)
{
    AppService::toReadBook(book, m_screen);
}

void WebPageCore::toBookCategory(const std::shared_ptr<Book> &book)
{
    openNamed(HubScreenNames::chapterDirectory, {{QStringLiteral("book"), QVariant::fromValue(book)}});
}

void WebPageCore::found(const std::shared_ptr<Novel> &novel, const std::function<void(const std::shared_ptr<Book> &)> &action)
{
    // The listener runs before the action and gets a Book object of its own, so what it changes in
    // that object does not show in the one the action opens.
    if (m_novelFound)
        m_novelFound(std::make_shared<Book>(Book::bookWithNovel(novel)));
    action(std::make_shared<Book>(Book::bookWithNovel(novel)));
}

void WebPageCore::lookUpNovel(qint64 novelId, std::function<void(const std::shared_ptr<Book> &)> action)
{
    // For a novel kept on the device the action runs before this method returns; otherwise it runs
    // later, from the helper's completion. Callers must cope with both.
    if (const std::shared_ptr<Novel> novel = NovelService::loadNovel(novelId)) {
        found(novel, action);
        return;
    }
    // One helper serves all look-ups and keeps one completion, so a second request made before the
    // first is answered drops the first one's action.
    if (!m_h5Helper)
        m_h5Helper = std::make_unique<H5Helper>();
    if (m_screen)
        UIViewControllerHudTips::hud_show(m_screen);
    QPointer<WebPageCore> self(this);
    m_h5Helper->loadNovel(novelId, [self, action = std::move(action)](const std::shared_ptr<Novel> &novel) {
        // The page may have been closed while the request was running; then the answer is dropped
        // and no screen opens.
        if (!self || !self->m_screen)
            return;
        // Hidden before the action runs, since the action may put another screen on top.
        UIViewControllerHudTips::hud_hide(self->m_screen);
        if (novel)
            self->found(novel, action);
        else
            UIViewControllerHudTips::hud_showNormalTips(self->m_screen, localText(QStringLiteral("请求出错，稍候再试")));
    });
}
