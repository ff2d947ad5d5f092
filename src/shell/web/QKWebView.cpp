/*
 * Puts a web view inside a refreshable scroll view and joins both to one loading state. A load
 * starts from loadURL or from a pull, and either way ends in loadFinished, which clears the HUD,
 * the refresh header and the reloading flag together.
 */
#include "shell/web/QKWebView.h"

#include "foundation/screens/HudTips.h"
#include "platform/Log.h"
#include "platform/ScrollView.h"
#include "shell/web/JsBridge.h"
#include "shell/web/WebView.h"

#include <QJsonDocument>

QKWebView::QKWebView(const QRectF &frame, QWidget *parent)
    : platform::View(frame, parent), m_bridge(std::make_unique<JsBridge>()), m_refreshDate(QDateTime::currentDateTime())
{
    m_scrollView = new platform::ScrollView(bounds(), this);
    m_scrollView->setContentSize(bounds().size());
    m_webView = new WebView;
    m_webView->setFrame(bounds());
    m_scrollView->addContentSubview(m_webView);
    m_webView->setBridge(m_bridge.get());
    m_bridge->setDefaultHandler([](const QVariantMap &data, const JsBridge::Respond &respond) {
        Log::info(QStringLiteral("Received message from javascript: %1")
                      .arg(QString::fromUtf8(QJsonDocument::fromVariant(data).toJson(QJsonDocument::Compact))));
        respond(QString());
    });
    connect(m_webView, &WebView::loadStarted, this, [this] { m_reloading = true; });
    connect(m_webView, &WebView::loadFinished, this, [this](bool ok) { loadFinished(ok); });
    // The cast has to be made here: the delegate base is private, so make_unique could not convert
    // the pointer itself.
    m_tableController = std::make_unique<OPHTableController>(m_scrollView, static_cast<OPHTableControllerDelegate *>(this));
}

QKWebView::~QKWebView()
{
    // The bridge is a member and is destroyed before the base class deletes its child widgets, so
    // the web view must let go of it first.
    if (m_webView)
        m_webView->setBridge(nullptr);
}

void QKWebView::layoutSubviews()
{
    m_scrollView->setFrame(bounds());
    m_scrollView->setContentSize(bounds().size());
    m_webView->setFrame(bounds());
}

void QKWebView::loadURL(const QString &address)
{
    m_webView->stopLoading();
    // Shown after the stop, so that an end reported while stopping cannot hide the HUD of the new
    // load.
    UIViewHudTips::hud_show(this);
    // An address no web view opens ends at once, as a failed load does.
    if (!m_webView->loadUrl(QUrl(address)))
        loadFinished(false);
}

void QKWebView::registerHandler(const QString &name, std::function<void(const QVariantMap &)> handler)
{
    Log::info(QStringLiteral("register handler %1").arg(name));
    // The wrapper drops the respond callback: a page that waits for an answer from these handlers
    // gets none.
    m_bridge->registerHandler(
        name, [handler = std::move(handler)](const QVariantMap &data, const JsBridge::Respond &) { handler(data); });
}

void QKWebView::send(const QVariant &data)
{
    m_webView->sendToPage(data);
}

void QKWebView::loadFinished(bool ok)
{
    UIViewHudTips::hud_hide(this);
    m_reloading = false;
    m_tableController->pullToRefreshFinishLoading();
    if (!ok) {
        Log::info(QStringLiteral("web page failed to load: %1").arg(m_webView->url().toDisplayString()));
        return;
    }
    // Only a successful load moves the date and reaches the callback; a failed one leaves the
    // previous date standing.
    m_refreshDate = QDateTime::currentDateTime();
    if (m_whenLoadFinish)
        m_whenLoadFinish(m_webView);
}

bool QKWebView::pullToRefreshShouldStartLoading(platform::PullToRefreshView *)
{
    return true;
}

void QKWebView::pullToRefreshDidStartLoading(platform::PullToRefreshView *)
{
    // The header stays open until loadFinished closes it.
    m_webView->reload();
}

bool QKWebView::loadMoreShouldStartLoading(OPHLoadMore *)
{
    return false;
}

void QKWebView::loadMoreDidStartLoading(OPHLoadMore *, LoadMoreCompletion completion)
{
    if (completion)
        completion(true);
}
