/*
 * Runs a screen that wraps one web page in a native bar and a pull-to-refresh scroll view.
 * viewDidLoad builds the views, sets the navigation filter and the load callbacks, and only then
 * hands the stored address to webViewLoad. Loads are bracketed by beginLoad, which hides the page
 * under the HUD, and loadEnded, which brings it back. m_currentBook is the state that page and bar
 * share: webViewLoad, the core's callback and shareBook can each set it, and doShareBook reads it.
 */
#include "detail/web/BookDetailController.h"

#include "BookShelf/HistoryService.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelService.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"
#include "shell/SiteLinks.h"
#include "shell/web/H5Helper.h"
#include "shell/web/WebPageCore.h"
#include "shell/web/WebView.h"

#include <QPointer>
#include <QUrlQuery>

using namespace UIViewControllerHudTips;

namespace {

// Resolves "." and ".." segments before any comparison, so two spellings of one path come out
// equal.
QUrl normalised(const QUrl &url)
{
    return url.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveUserInfo);
}

} // namespace

QUrl BookDetailController::detailUrl(const QString &html5Base, qint64 novelId)
{
    return QUrl(QStringLiteral("%1/Detail.html?nid=%2").arg(html5Base).arg(novelId));
}

bool BookDetailController::isDetailPage(const QUrl &url, const QString &html5Base)
{
    // An empty or unparsable base matches nothing, so every address is refused until a usable base
    // is known.
    const QUrl base(html5Base);
    if (!url.isValid() || !base.isValid() || url.scheme().isEmpty() || base.host().isEmpty())
        return false;
    // A page address carries no user info: one that does names another host in disguise.
    if (!url.userInfo().isEmpty() || url.toString().endsWith(QLatin1Char('#')))
        return false;
    const QUrl page = normalised(url);
    // A port left out counts as the scheme's default, so an https address with ":443" equals one
    // without a port. Host and scheme ignore case.
    if (page.scheme().compare(base.scheme(), Qt::CaseInsensitive) != 0
        || page.host().compare(base.host(), Qt::CaseInsensitive) != 0
        || page.port(page.scheme() == QLatin1String("https") ? 443 : 80)
               != base.port(base.scheme() == QLatin1String("https") ? 443 : 80))
        return false;
    // Paths are compared whole and percent-decoded. With the root "/h5/ios",
    // "/h5/ios/x/../Detail.html" has become "/h5/ios/Detail.html" and matches, while
    // "/h5/ios/Detail.html.evil" does not. The base should have no trailing slash, because
    // "/Detail.html" is appended to its path. The query plays no part here.
    const QString root = normalised(base).path(QUrl::FullyDecoded);
    const QString path = page.path(QUrl::FullyDecoded);
    return path == root + QStringLiteral("/Detail.html") || path == root + QStringLiteral("/detail.html");
}

std::optional<qint64> BookDetailController::novelIdOf(const QUrl &url)
{
    bool ok = false;
    // A missing "nid" reads as an empty string, which fails to convert just as "12a" does. Zero
    // and negative numbers do convert, so webViewLoad tests for them itself.
    const qint64 id = QUrlQuery(url).queryItemValue(QStringLiteral("nid")).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

BookDetailController::BookDetailController(QObject *parent)
    : platform::ViewController(parent), m_core(new WebPageCore(this, WebPageCore::Form::FullScreen))
{
    setHidesBottomBarWhenPushed(true);
}

// Defined here rather than in the header because H5Helper is only declared there, and the
// unique_ptr needs the full type to delete it.
BookDetailController::~BookDetailController() = default;

QString BookDetailController::html5Base() const
{
    // Worked out on every call, so the navigation filter follows a base that changes after the
    // view has loaded.
    return m_html5Base.isEmpty() ? LocaleService::sharedInstance().html5Url() : m_html5Base;
}

WebView *BookDetailController::webView() const
{
    return m_core->webView();
}

void BookDetailController::viewDidLoad()
{
    platform::View *root = view();
    root->setBackgroundColor(Palette::screenGrey);
    m_bar = new platform::View;
    m_bar->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("menu_bg.png"))));
    m_backButton = new platform::Button;
    m_backButton->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")), platform::Button::State::Normal);
    m_backButton->setImage(platform::imageNamed(QStringLiteral("left_arrow_down.png")), platform::Button::State::Highlighted);
    connect(m_backButton, &platform::Button::touchUpInside, this, [this] { onReturnBtnTap(); });
    m_shareLabel = new platform::Label;
    m_shareLabel->setText(localText(QStringLiteral("分享")));
    m_shareLabel->setFont(AppFont::hyQiHei(17));
    m_shareLabel->setTextColor(Qt::white);
    m_shareLabel->setTextAlignment(Qt::AlignCenter);
    // A label lets taps through unless told otherwise; this one is the bar's share button.
    m_shareLabel->setUserInteractionEnabled(true);
    m_shareLabel->addGestureRecognizer(
        new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { shareBook(); }, this));
    m_bar->addSubview(m_backButton);
    m_bar->addSubview(m_shareLabel);
    root->addSubview(m_bar);

    m_refreshDate = QDateTime::currentDateTime();
    // A provisional frame; viewDidLayoutSubviews, called further down, sets the real one.
    m_scrollView = new platform::ScrollView(QRectF(0, kBarHeight, root->bounds().width(), root->bounds().height()), root);
    WebView *web = m_core->makeWebView(root);
    m_scrollView->addContentSubview(web);
    // The controller is its own delegate, so the pull-to-refresh and load-more overrides below
    // answer for this scroll view.
    m_tableController = std::make_unique<OPHTableController>(m_scrollView, static_cast<OPHTableControllerDelegate *>(this));
    web->setPageBackgroundColor(Palette::screenGrey);
    web->setNavigationFilter([this](const QUrl &url) {
        Log::info(QStringLiteral("=====webview load:%1").arg(url.toString()));
        return isDetailPage(url, html5Base());
    });
    // webViewLoad and the pull call beginLoad themselves, before the web view reports a start.
    // This handler covers loads begun elsewhere, such as reloadDetail, so beginLoad can run twice
    // for one load and must stay harmless when repeated.
    connect(web, &WebView::loadStarted, this, [this] {
        m_reloading = true;
        beginLoad();
    });
    connect(web, &WebView::loadFinished, this, [this](bool ok) { loadEnded(ok); });
    // The bridge and the book callback are in place before the first load, so the first page can
    // already use them.
    m_core->bindJavascriptBridge(WebPageCore::Handlers::DetailPage);
    m_core->setNovelFound([this](const std::shared_ptr<Book> &book) { m_currentBook = book; });
    // Called by hand so that the web view has its frame before the page starts loading.
    viewDidLayoutSubviews();
    Log::info(QStringLiteral("------  book url = %1").arg(m_bookUrl.toString()));
    // The address is read once, here, so setBookUrl has to be called before the view loads. An
    // address that isDetailPage refuses leaves the page empty and shows no HUD.
    webViewLoad(m_bookUrl);
}

void BookDetailController::viewDidLayoutSubviews()
{
    // A layout pass may come before viewDidLoad has made the subviews; the bar stands for all of
    // them.
    if (!m_bar)
        return;
    const QRectF bounds = view()->bounds();
    m_bar->setFrame(QRectF(0, 0, bounds.width(), kBarHeight));
    m_backButton->setFrame(QRectF(0, 22.5, 44, 38));
    m_shareLabel->setFrame(QRectF(bounds.width() - 10 - 35, 34, 35, 21.5));
    // Bounds of 375 by 667 leave a page of 375 by 603 below the bar. A view shorter than the bar
    // gives a height of 0 instead of a negative one.
    const QSizeF page(bounds.width(), std::max<qreal>(0, bounds.height() - kBarHeight));
    m_scrollView->setFrame(QRectF(QPointF(0, kBarHeight), page));
    // The content is exactly as large as the frame, so a long page scrolls inside the web view and
    // this scroll view serves the pull.
    m_scrollView->setContentSize(page);
    if (WebView *web = webView())
        web->setFrame(QRectF(QPointF(0, 0), page));
}

// Each call needs a later loadEnded, or the page stays transparent under the HUD.
void BookDetailController::beginLoad()
{
    hud_show(this);
    if (WebView *web = webView())
        web->setAlpha(0);
}

void BookDetailController::loadEnded(bool ok)
{
    // Runs for success and failure alike, and ends the pull indicator even when the load did not
    // come from a pull.
    m_reloading = false;
    if (m_tableController)
        m_tableController->pullToRefreshFinishLoading();
    hud_hide(this);
    // A failed page fades in too (empty), so the pull that loads it again can be seen.
    if (WebView *web = webView())
        platform::Animation(kFadeInSeconds).alpha(web, 1).start();
    if (!ok)
        m_refreshDate = QDateTime::currentDateTime();
    // A load replaces the document and whatever was run in it, so the script is evaluated again at
    // the end of each one.
    if (webView())
        webView()->evaluateJavaScript(AppService::sharedInstance().loadBookDetailBg());
}

bool BookDetailController::pullToRefreshShouldStartLoading(platform::PullToRefreshView *)
{
    return true;
}

void BookDetailController::pullToRefreshDidStartLoading(platform::PullToRefreshView *)
{
    if (!webView())
        return;
    beginLoad();
    webView()->reload();
}

bool BookDetailController::loadMoreShouldStartLoading(OPHLoadMore *)
{
    return false;
}

void BookDetailController::loadMoreDidStartLoading(OPHLoadMore *, LoadMoreCompletion completion)
{
    // loadMoreShouldStartLoading refuses every start; if this is called all the same, it reports
    // back at once and loads nothing.
    if (completion)
        completion(true);
}

void BookDetailController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    m_core->reloadIfNeeded();
}

void BookDetailController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    UIDeviceOrientation::turnPhoneBackToPortrait(view());
}

void BookDetailController::webViewLoad(const QUrl &url)
{
    WebView *web = webView();
    if (!web || !isDetailPage(url, html5Base()))
        return;
    beginLoad();
    web->loadUrl(url);
    // A page without a positive id is still shown, but it enters no history, preloads no chapters
    // and leaves m_bookId and m_currentBook as they were.
    const std::optional<qint64> id = novelIdOf(url);
    if (!id || *id <= 0)
        return;
    m_bookId = *id;
    HistoryService::sharedInstance().addNovelId(m_bookId);
    const std::shared_ptr<Novel> stored = NovelService::loadNovel(m_bookId);
    // Set to null when the novel is not stored, so a book from an earlier page cannot be shared
    // for this one.
    m_currentBook = stored ? std::make_shared<Book>(Book::bookWithNovel(stored)) : nullptr;
    ContentsService::sharedInstance().preloadBookChapters(m_bookId);
}

void BookDetailController::reloadDetail()
{
    if (WebView *web = webView())
        web->reload();
}

// The page's own history comes first: after one link followed inside the page, the first tap
// returns to the earlier page and the second leaves the screen.
void BookDetailController::onReturnBtnTap()
{
    WebView *web = webView();
    if (web && web->canGoBack()) {
        web->goBack();
        return;
    }
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}

// Tries the cheapest source first: the book already held, then the stored novel, then a fetch.
// Whatever is found is kept in m_currentBook, so the next share is immediate.
void BookDetailController::shareBook()
{
    if (m_currentBook)
        return doShareBook();
    if (const std::shared_ptr<Novel> novel = NovelService::loadNovel(m_bookId)) {
        m_currentBook = std::make_shared<Book>(Book::bookWithNovel(novel));
        return doShareBook();
    }
    // A novel the device does not keep is fetched first, as the page's read and
    // directory messages do.
    if (!m_h5Helper)
        m_h5Helper = std::make_unique<H5Helper>();
    // The fetch may answer after the screen has been closed; the QPointer is null by then and the
    // callback does nothing.
    QPointer<BookDetailController> self(this);
    m_h5Helper->loadNovel(m_bookId, [self](const std::shared_ptr<Novel> &novel) {
        if (!self)
            return;
        hud_hide(self);
        // A failed fetch leaves m_currentBook null, so another tap on the share label tries again.
        if (!novel)
            return hud_showNormalTips(self, localText(QStringLiteral("请求出错，稍候再试")));
        self->m_currentBook = std::make_shared<Book>(Book::bookWithNovel(novel));
        self->doShareBook();
    });
}

void BookDetailController::doShareBook()
{
    if (!m_currentBook)
        return;
    const Book &book = *m_currentBook;
    const QString link = SiteLinks::novelPage(book._id);
    AppService::shareIn(this, book.novelName, SiteLinks::novelShareText(book.novelName, link), book.novelCover, link);
}
