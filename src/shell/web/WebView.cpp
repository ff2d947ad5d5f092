#include "shell/web/WebView.h"

#include "shell/Log.h"
#include "shell/web/JsBridge.h"
#include "shell/web/WebPageTrust.h"

#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QResizeEvent>
#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

// Defined in every document; it connects only where the engine exposes the channel's
// transport, which it does only on pages allowed the bridge. Calls made before the
// connection wait in a queue. A page that gets the transport after it was made (the
// first trusted page after others) is told so by the event "LintroveBridgeTransport".
const char kBridgeScript[] = R"JS(
(function () {
  if (window.LintroveBridge) return;
  var queue = [], endpoint = null, nextId = 1, callbacks = {};
  function post(name, data, callback) {
    var id = 0;
    if (typeof callback === 'function') { id = nextId++; callbacks[id] = callback; }
    var message = { name: name || '', data: (data === undefined ? {} : data), id: id };
    if (endpoint) endpoint.post(message.name, message.data, message.id); else queue.push(message);
  }
  window.LintroveBridge = {
    callHandler: function (name, data, callback) { post(name, data, callback); },
    send: function (data, callback) { post('', data, callback); }
  };
  var started = false;
  function start() {
    if (started || typeof qt === 'undefined' || !qt.webChannelTransport || typeof QWebChannel === 'undefined') return;
    started = true;
    new QWebChannel(qt.webChannelTransport, function (channel) {
      endpoint = channel.objects.LintroveBridgeEndpoint;
      endpoint.responded.connect(function (id, answer) {
        var callback = callbacks[id];
        delete callbacks[id];
        if (callback) callback(answer);
      });
      queue.splice(0).forEach(function (m) { endpoint.post(m.name, m.data, m.id); });
      document.dispatchEvent(new Event('LintroveBridgeReady'));
    });
  }
  start();
  if (!started) document.addEventListener('DOMContentLoaded', start);
  document.addEventListener('LintroveBridgeTransport', function () {
    var tries = 20;
    (function again() { start(); if (!started && --tries > 0) setTimeout(again, 50); })();
  });
})();
)JS";

QString bridgeScriptSource()
{
    QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!channelScript.open(QIODevice::ReadOnly))
        Log::error(QStringLiteral("the web channel's script is missing; pages get no bridge"));
    return QString::fromUtf8(channelScript.readAll()) + QString::fromUtf8(kBridgeScript);
}

class GuardedPage : public QWebEnginePage {
public:
    GuardedPage(QWebChannel *channel, QObject *parent) : QWebEnginePage(parent), m_channel(channel) {}

    bool bridgeExposed() const { return webChannel() != nullptr; }
    void setMainFrameFilter(std::function<bool(const QUrl &)> filter) { m_filter = std::move(filter); }
    // A view narrowed to some pages hears only those pages, whatever else may have the bridge.
    bool takesMessagesFrom(const QUrl &url) const
    {
        return WebPageTrust::allowsBridge(url) && (!m_filter || m_filter(url));
    }

    // The channel goes as soon as a page without the bridge is asked for, and comes only
    // once a page allowed it is the one shown: handed over while the navigation to that
    // page is still pending, it would reach the page still shown, whatever that is.
    void withdrawBridgeUnlessAllowed(const QUrl &requested)
    {
        if (!WebPageTrust::allowsBridge(requested) && webChannel())
            setWebChannel(nullptr);
    }
    void pageShown(const QUrl &loaded)
    {
        if (!WebPageTrust::allowsBridge(loaded) || !WebPageTrust::allowsBridge(url())) {
            if (webChannel())
                setWebChannel(nullptr);
            return;
        }
        if (webChannel() == m_channel)
            return;
        setWebChannel(m_channel);
        runJavaScript(QStringLiteral("document.dispatchEvent(new Event('LintroveBridgeTransport'))"));
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame)
            return WebPageTrust::mayOpen(url) || url.scheme() == QLatin1String("data")
                || url.scheme() == QLatin1String("blob");
        if (!WebPageTrust::mayOpen(url) || (m_filter && !m_filter(url))) {
            Log::info(QStringLiteral("web view refused to open %1").arg(url.toDisplayString()));
            return false;
        }
        withdrawBridgeUnlessAllowed(url);
        return true;
    }

    // New windows (target="_blank", window.open) are not opened.
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }

private:
    QWebChannel *m_channel;
    std::function<bool(const QUrl &)> m_filter;
};

// What the page's script calls; it hands messages on to the bridge while the page is
// still one allowed to reach it and one the view may show.
class BridgeEndpoint : public QObject {
    Q_OBJECT
public:
    explicit BridgeEndpoint(GuardedPage *page) : QObject(page), m_page(page) {}

    QPointer<GuardedPage> m_page;
    JsBridge *m_bridge = nullptr;

public Q_SLOTS:
    void post(const QString &name, const QVariant &data, int callbackId)
    {
        if (!m_page || !m_page->takesMessagesFrom(m_page->url())) {
            Log::error(QStringLiteral("bridge message from a page without the bridge refused"));
            return;
        }
        if (!m_bridge)
            return;
        QPointer<BridgeEndpoint> self(this);
        m_bridge->dispatch(name, data, [self, callbackId](const QVariant &answer) {
            if (self && callbackId > 0)
                Q_EMIT self->responded(callbackId, answer);
        });
    }

Q_SIGNALS:
    void responded(int callbackId, const QVariant &answer);
};

} // namespace

class WebView::Private {
public:
    QWebEngineView *engineView = nullptr;
    QWebChannel *channel = nullptr;
    GuardedPage *page = nullptr;
    BridgeEndpoint *endpoint = nullptr;
};

WebView::WebView(QWidget *parent) : platform::View(parent), d(std::make_unique<Private>())
{
    d->engineView = new QWebEngineView(this);
    d->channel = new QWebChannel(this);
    d->page = new GuardedPage(d->channel, d->engineView);
    d->endpoint = new BridgeEndpoint(d->page);
    d->channel->registerObject(QStringLiteral("LintroveBridgeEndpoint"), d->endpoint);

    QWebEngineScript script;
    script.setName(QStringLiteral("LintroveBridge"));
    script.setSourceCode(bridgeScriptSource());
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    d->page->scripts().insert(script);
    d->engineView->setPage(d->page);
    d->engineView->setGeometry(rect());

    connect(d->page, &QWebEnginePage::loadStarted, this, [this] {
        m_loading = true;
        Q_EMIT loadStarted();
    });
    connect(d->page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            d->page->pageShown(info.url());
    });
    connect(d->page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_loading = false;
        Q_EMIT loadFinished(ok);
    });
}

WebView::~WebView()
{
    // The page goes before the channel it was given.
    delete d->engineView;
}

void WebView::setNavigationFilter(std::function<bool(const QUrl &)> allowed)
{
    m_filter = allowed;
    d->page->setMainFrameFilter(std::move(allowed));
}

bool WebView::loadUrl(const QUrl &url)
{
    if (!WebPageTrust::mayOpen(url) || (m_filter && !m_filter(url))) {
        Log::info(QStringLiteral("web view refused to open %1").arg(url.toDisplayString()));
        return false;
    }
    d->page->withdrawBridgeUnlessAllowed(url);
    d->engineView->load(url);
    return true;
}

void WebView::reload()
{
    d->engineView->reload();
}

void WebView::stopLoading()
{
    d->engineView->stop();
}

bool WebView::canGoBack() const
{
    return d->page->history()->canGoBack();
}

void WebView::goBack()
{
    d->engineView->back();
}

QUrl WebView::url() const
{
    return d->page->url();
}

void WebView::evaluateJavaScript(const QString &script, std::function<void(const QVariant &)> result)
{
    if (!result) {
        d->page->runJavaScript(script);
        return;
    }
    d->page->runJavaScript(script, [guard = QPointer<WebView>(this), result = std::move(result)](const QVariant &value) {
        if (guard)
            result(value);
    });
}

void WebView::setBridge(JsBridge *bridge)
{
    d->endpoint->m_bridge = bridge;
}

void WebView::sendToPage(const QVariant &data)
{
    if (!isBridgeExposed())
        return;
    // The message travels inside a one-element array, where any JSON value is a valid
    // literal; the page hears it only while it is still the page the check above saw.
    const QByteArray message = QJsonDocument::fromVariant(QVariantList{data}).toJson(QJsonDocument::Compact);
    const QByteArray page =
        QJsonDocument::fromVariant(QVariantList{url().adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded)})
            .toJson(QJsonDocument::Compact);
    d->page->runJavaScript(QStringLiteral("(function (m, p) { var b = window.LintroveBridge;"
                                          " if (location.href.split('#')[0] === p[0] && b && typeof b.onMessage === 'function')"
                                          " b.onMessage(m[0]); })(%1, %2)")
                               .arg(QString::fromUtf8(message), QString::fromUtf8(page)));
}

bool WebView::isBridgeExposed() const
{
    return d->page->bridgeExposed();
}

void WebView::setPageBackgroundColor(const QColor &color)
{
    d->page->setBackgroundColor(color);
    setBackgroundColor(color);
}

void WebView::resizeEvent(QResizeEvent *event)
{
    platform::View::resizeEvent(event);
    d->engineView->setGeometry(rect());
}

#include "WebView.moc"
