/*
 * Puts the page engine of a separately loaded module inside a view and answers its questions.
 * Calls go down from the view to the engine; the engine's questions, messages and load events come
 * back through Private, which applies the trust rules and the view's filter, hands messages to the
 * bridge and turns load events into signals. Without an engine the calls that need it do nothing
 * or return empty values, so the pointer is tested before use.
 */
#include "shell/web/WebView.h"

#include "platform/LoadableModule.h"
#include "platform/Log.h"
#include "platform/Sandbox.h"
#include "shell/web/JsBridge.h"
#include "shell/web/WebPageTrust.h"
#include "shell/web/WebViewEngine.h"

#include <QDir>
#include <QJsonDocument>
#include <QPointer>
#include <QResizeEvent>

// The view's answers to its engine half; the engine goes before it.
class WebView::Private : public WebViewEngine::Client {
public:
    explicit Private(WebView *view) : m_view(view) {}

    std::unique_ptr<WebViewEngine> engine;
    JsBridge *bridge = nullptr;

    bool mayShow(const QUrl &url) override
    {
        // Both tests must pass: the filter can narrow the general rule but never widen it, and an
        // unset filter refuses nothing.
        if (!WebPageTrust::mayOpen(url) || (m_view->m_filter && !m_view->m_filter(url))) {
            Log::info(QStringLiteral("web view refused to open %1").arg(url.toDisplayString()));
            return false;
        }
        return true;
    }
    bool mayShowInFrame(const QUrl &url) override
    {
        return WebPageTrust::mayOpen(url) || url.scheme() == QLatin1String("data") || url.scheme() == QLatin1String("blob");
    }
    bool allowsBridge(const QUrl &url) override { return WebPageTrust::allowsBridge(url); }
    // A view narrowed to some pages hears only those pages, whatever else may have the bridge.
    bool takesMessagesFrom(const QUrl &url) override
    {
        return WebPageTrust::allowsBridge(url) && (!m_view->m_filter || m_view->m_filter(url));
    }
    void dispatch(const QString &name, const QVariant &data, std::function<void(const QVariant &)> reply) override
    {
        // With no bridge set the message is dropped and the page's callback gets no answer.
        if (bridge)
            bridge->dispatch(name, data, std::move(reply));
    }
    void loadStarted() override
    {
        // Set before the signal, so a slot that asks isLoading() sees the new state.
        m_view->m_loading = true;
        Q_EMIT m_view->loadStarted();
    }
    void loadFinished(bool ok) override
    {
        m_view->m_loading = false;
        Q_EMIT m_view->loadFinished(ok);
    }
    void logError(const QString &message) override { Log::error(message); }
    QString storagePath() override { return QDir(platform::Sandbox::libraryPath()).filePath(QStringLiteral("WebEngine")); }
    QString cachePath() override { return QDir(platform::Sandbox::cachesPath()).filePath(QStringLiteral("WebEngine")); }

private:
    WebView *m_view;
};

WebView::WebView(QWidget *parent) : platform::View(parent), d(std::make_unique<Private>(this))
{
    const auto create = reinterpret_cast<WebViewEngine::Create>(
        platform::LoadableModule::resolve(QString::fromLatin1(WebViewEngine::kModule), WebViewEngine::kCreateFunction));
    if (!create) {
        Log::error(QStringLiteral("the web engine cannot be loaded; web views stay empty"));
        return;
    }
    d->engine.reset(create(this, d.get()));
    d->engine->setGeometry(rect());
}

WebView::~WebView()
{
    // The engine must go while its client is whole: m_filter is declared after d and so is
    // destroyed before it, and a late question from the engine would read a dead filter.
    d->engine.reset();
}

void WebView::clearHttpCache()
{
    const QString module = QString::fromLatin1(WebViewEngine::kModule);
    if (!platform::LoadableModule::isLoaded(module))
        return;
    const auto clear = reinterpret_cast<WebViewEngine::ClearHttpCache>(
        platform::LoadableModule::resolve(module, WebViewEngine::kClearHttpCacheFunction));
    if (clear)
        clear();
}

void WebView::setNavigationFilter(std::function<bool(const QUrl &)> allowed)
{
    m_filter = std::move(allowed);
}

bool WebView::loadUrl(const QUrl &url)
{
    if (!d->mayShow(url) || !d->engine)
        return false;
    d->engine->load(url);
    return true;
}

void WebView::reload()
{
    if (d->engine)
        d->engine->reload();
}

void WebView::stopLoading()
{
    if (d->engine)
        d->engine->stop();
}

bool WebView::canGoBack() const
{
    return d->engine && d->engine->canGoBack();
}

void WebView::goBack()
{
    if (d->engine)
        d->engine->goBack();
}

QUrl WebView::url() const
{
    return d->engine ? d->engine->url() : QUrl();
}

void WebView::evaluateJavaScript(const QString &script, std::function<void(const QVariant &)> result)
{
    if (!d->engine)
        return;
    // An empty function is not wrapped in the lambda below, which would call it and throw.
    if (!result) {
        d->engine->runJavaScript(script, {});
        return;
    }
    // The view may be gone when the value arrives; then the caller's function is not run.
    d->engine->runJavaScript(script, [guard = QPointer<WebView>(this), result = std::move(result)](const QVariant &value) {
        if (guard)
            result(value);
    });
}

void WebView::setBridge(JsBridge *bridge)
{
    d->bridge = bridge;
}

void WebView::sendToPage(const QVariant &data)
{
    // This is also false without an engine, so the pointer needs no test of its own below.
    if (!isBridgeExposed())
        return;
    // The message travels inside a one-element array, where any JSON value is a valid
    // literal; the page hears it only while it is still the page the check above saw.
    const QByteArray message = QJsonDocument::fromVariant(QVariantList{data}).toJson(QJsonDocument::Compact);
    // The fragment is cut on both sides of the comparison, so a page at /a#x that has moved to
    // /a#y still gets the message, while one at /b does not.
    const QByteArray page = QJsonDocument::fromVariant(
                                QVariantList{url().adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded)})
                                .toJson(QJsonDocument::Compact);
    // The two-argument arg() fills both places in one pass, so a "%2" inside the message is left
    // as text.
    d->engine->runJavaScript(
        QStringLiteral("(function (m, p) { var b = window.LintroveBridge;"
                       " if (location.href.split('#')[0] === p[0] && b && typeof b.onMessage === 'function')"
                       " b.onMessage(m[0]); })(%1, %2)")
            .arg(QString::fromUtf8(message), QString::fromUtf8(page)),
        {});
}

bool WebView::isBridgeExposed() const
{
    return d->engine && d->engine->bridgeExposed();
}

void WebView::setPageBackgroundColor(const QColor &color)
{
    if (d->engine)
        d->engine->setBackgroundColor(color);
    // The view's own colour is set even without an engine, when the view is all there is to see.
    setBackgroundColor(color);
}

void WebView::resizeEvent(QResizeEvent *event)
{
    platform::View::resizeEvent(event);
    if (d->engine)
        d->engine->setGeometry(rect());
}
