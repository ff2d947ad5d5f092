// The module "liblintrove_webengine.so": the web engine's half of WebView (see
// WebViewEngine.h). It links the web engine and Qt, and none of the application's
// libraries: what it needs of them its client answers.

#include "shell/web/WebViewEngine.h"

#include <QFile>
#include <QPointer>
#include <QUuid>
#include <QWebChannel>
#include <QWebEngineHistory>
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

// Runs in every document of the main frame as it is made, before any script of the page,
// in a world of the application's that the page's scripts cannot reach, and tells the page
// object the address of the document now shown. The report starts with a token only that
// page object knows, so a page's own console output cannot pass for one.
QString documentReportSource(const QString &prefix)
{
    return QStringLiteral("console.log('%1' + location.href);").arg(prefix);
}

// A script run in the main frame's every document as it is made, in `world`.
QWebEngineScript documentCreationScript(const QString &name, const QString &source, quint32 world)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    script.setRunsOnSubFrames(false);
    return script;
}

QString bridgeScriptSource(WebViewEngine::Client *client)
{
    QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!channelScript.open(QIODevice::ReadOnly))
        client->logError(QStringLiteral("the web channel's script is missing; pages get no bridge"));
    return QString::fromUtf8(channelScript.readAll()) + QString::fromUtf8(kBridgeScript);
}

class GuardedPage : public QWebEnginePage {
public:
    // `parked` is an empty channel that stands in for `channel` while the page has no bridge.
    GuardedPage(QWebChannel *channel, QWebChannel *parked, WebViewEngine::Client *client, QObject *parent)
        : QWebEnginePage(parent), m_channel(channel), m_parked(parked), m_client(client)
    {
    }

    bool bridgeExposed() const { return webChannel() == m_channel; }

    QWebEngineScript documentReport() const
    {
        return documentCreationScript(QStringLiteral("LintroveDocumentReport"), documentReportSource(m_reportPrefix),
                                      QWebEngineScript::ApplicationWorld);
    }

    // The channel goes as soon as a page without the bridge is asked for (a redirect is
    // asked for too), and comes only once a document allowed it has been made: handed over
    // while the navigation to it is still pending, it would reach the page still shown,
    // whatever that is.
    void withdrawBridgeUnlessAllowed(const QUrl &requested)
    {
        if (!m_client->allowsBridge(requested))
            withdrawBridge();
    }

protected:
    // A document's report comes before anything its own scripts send and before any
    // navigation they start. So the channel is handed over as a trusted document is made,
    // not once its last picture has come, and a document without the bridge takes it away
    // before its scripts could use a channel it was given in a race.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override
    {
        if (message.startsWith(m_reportPrefix)) {
            documentShown(QUrl(message.mid(m_reportPrefix.size())));
            return;
        }
        QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
    }

    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame)
            return m_client->mayShowInFrame(url);
        if (!m_client->mayShow(url))
            return false;
        withdrawBridgeUnlessAllowed(url);
        return true;
    }

    // New windows (target="_blank", window.open) are not opened.
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }

private:
    // A world no script runs in.
    static constexpr quint32 kParkedWorld = QWebEngineScript::UserWorld;

    // The transport is not removed but moved to the empty channel, in a world no script
    // runs in: a message a document sent before it learnt of the withdrawal still finds a
    // receiver, where with no channel at all the engine crashes on it, and nothing answers.
    void withdrawBridge()
    {
        if (webChannel() == m_channel)
            setWebChannel(m_parked, kParkedWorld);
    }
    // Both the document's own address and the entry the page has committed to must be
    // allowed; the page's url() is not asked here, as its update may still be on its way.
    void documentShown(const QUrl &document)
    {
        if (!m_client->allowsBridge(document) || !m_client->allowsBridge(history()->currentItem().url())) {
            withdrawBridge();
            return;
        }
        if (webChannel() == m_channel)
            return;
        setWebChannel(m_channel);
        runJavaScript(QStringLiteral("document.dispatchEvent(new Event('LintroveBridgeTransport'))"));
    }

    QWebChannel *m_channel;
    QWebChannel *m_parked;
    WebViewEngine::Client *m_client;
    const QString m_reportPrefix = QStringLiteral("LintroveDocument %1 ").arg(QUuid::createUuid().toString(QUuid::Id128));
};

// What the page's script calls; it hands messages on to the client while the page is
// still one the client hears.
class BridgeEndpoint : public QObject {
    Q_OBJECT
public:
    BridgeEndpoint(GuardedPage *page, WebViewEngine::Client *client) : QObject(page), m_page(page), m_client(client) {}

public Q_SLOTS:
    void post(const QString &name, const QVariant &data, int callbackId)
    {
        if (!m_page || !m_client->takesMessagesFrom(m_page->url())) {
            m_client->logError(QStringLiteral("bridge message from a page without the bridge refused"));
            return;
        }
        QPointer<BridgeEndpoint> self(this);
        m_client->dispatch(name, data, [self, callbackId](const QVariant &answer) {
            if (self && callbackId > 0)
                Q_EMIT self->responded(callbackId, answer);
        });
    }

Q_SIGNALS:
    void responded(int callbackId, const QVariant &answer);

private:
    QPointer<GuardedPage> m_page;
    WebViewEngine::Client *m_client;
};

// The pages' profile (the default one, whose answers are kept in memory) keeps what it
// does keep in the folders the client names, never under the engine's own default folders
// in the user's data home. The folders follow the client's while no page lives.
int livingEngines = 0;

void keepProfileUnder(WebViewEngine::Client *client)
{
    if (livingEngines > 0)
        return;
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    const QString storage = client->storagePath();
    const QString cache = client->cachePath();
    if (profile->persistentStoragePath() != storage)
        profile->setPersistentStoragePath(storage);
    if (profile->cachePath() != cache)
        profile->setCachePath(cache);
}

class Engine final : public WebViewEngine {
public:
    Engine(QWidget *parent, Client *client)
    {
        keepProfileUnder(client);
        ++livingEngines;
        m_view = new QWebEngineView(parent);
        m_channel = new QWebChannel(parent);
        m_parkedChannel = new QWebChannel(parent);
        m_page = new GuardedPage(m_channel, m_parkedChannel, client, m_view);
        auto *endpoint = new BridgeEndpoint(m_page, client);
        m_channel->registerObject(QStringLiteral("LintroveBridgeEndpoint"), endpoint);

        // The report first: it is sent before the bridge's script can send anything.
        m_page->scripts().insert(m_page->documentReport());
        m_page->scripts().insert(documentCreationScript(QStringLiteral("LintroveBridge"), bridgeScriptSource(client),
                                                        QWebEngineScript::MainWorld));
        m_view->setPage(m_page);

        QObject::connect(m_page, &QWebEnginePage::loadStarted, m_view, [client] { client->loadStarted(); });
        QObject::connect(m_page, &QWebEnginePage::loadFinished, m_view, [client](bool ok) { client->loadFinished(ok); });
    }

    ~Engine() override
    {
        // The page goes before the channels it was given.
        delete m_view;
        delete m_channel;
        delete m_parkedChannel;
        --livingEngines;
    }

    void load(const QUrl &url) override
    {
        m_page->withdrawBridgeUnlessAllowed(url);
        m_view->load(url);
    }
    void reload() override { m_view->reload(); }
    void stop() override { m_view->stop(); }
    bool canGoBack() const override { return m_page->history()->canGoBack(); }
    void goBack() override { m_view->back(); }
    QUrl url() const override { return m_page->url(); }
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> result) override
    {
        if (result)
            m_page->runJavaScript(script, std::move(result));
        else
            m_page->runJavaScript(script);
    }
    bool bridgeExposed() const override { return m_page->bridgeExposed(); }
    void setBackgroundColor(const QColor &color) override { m_page->setBackgroundColor(color); }
    void setGeometry(const QRect &rect) override { m_view->setGeometry(rect); }

private:
    QWebEngineView *m_view = nullptr;
    QWebChannel *m_channel = nullptr;
    QWebChannel *m_parkedChannel = nullptr;
    GuardedPage *m_page = nullptr;
};

} // namespace

extern "C" Q_DECL_EXPORT WebViewEngine *lintrove_createWebViewEngine(QWidget *parent, WebViewEngine::Client *client)
{
    return new Engine(parent, client);
}

// Every page lives in the default profile, whose answers are kept in memory only.
extern "C" Q_DECL_EXPORT void lintrove_clearWebHttpCache()
{
    QWebEngineProfile::defaultProfile()->clearHttpCache();
}

#include "WebViewEngineModule.moc"
