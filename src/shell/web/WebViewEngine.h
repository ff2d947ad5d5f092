#pragma once
// The web engine's half of a WebView. The engine is the largest library the application
// links, so it lives in a module of its own (engine/WebViewEngineModule.cpp, the file
// "liblintrove_webengine.so"), loaded with the first web view: a start that shows no
// page never loads it. The module holds only what touches the engine; every decision
// (which page may be shown or have the bridge, what a message does, what is logged) is
// the view's, asked through the Client.

#include <QColor>
#include <QRect>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

class WebViewEngine {
public:
    // The view's side; it outlives the engine.
    class Client {
    public:
        virtual ~Client() = default;
        // Whether the main frame may show `url`; a refusal is the client's to log.
        virtual bool mayShow(const QUrl &url) = 0;
        // Whether a sub-frame may load `url`.
        virtual bool mayShowInFrame(const QUrl &url) = 0;
        // Whether the page at `url` may be given the bridge.
        virtual bool allowsBridge(const QUrl &url) = 0;
        // Whether a bridge message from the page at `url` is heard.
        virtual bool takesMessagesFrom(const QUrl &url) = 0;
        // A bridge message; `reply` answers the page's callback.
        virtual void dispatch(const QString &name, const QVariant &data, std::function<void(const QVariant &)> reply) = 0;
        virtual void loadStarted() = 0;
        virtual void loadFinished(bool ok) = 0;
        virtual void logError(const QString &message) = 0;
        // The folders the pages' profile keeps its files in (storage, cache), under the
        // application's own root: nothing of the engine's goes elsewhere.
        virtual QString storagePath() = 0;
        virtual QString cachePath() = 0;
    };

    virtual ~WebViewEngine() = default;

    // Takes the bridge away unless `url` may have it, then loads it.
    virtual void load(const QUrl &url) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    virtual QUrl url() const = 0;
    // `result` (when given) gets the script's value, invalid when it failed.
    virtual void runJavaScript(const QString &script, std::function<void(const QVariant &)> result) = 0;
    virtual bool bridgeExposed() const = 0;
    virtual void setBackgroundColor(const QColor &color) = 0;
    virtual void setGeometry(const QRect &rect) = 0;

    // What the module exports: a new engine half inside `parent`, reporting to `client`.
    using Create = WebViewEngine *(*)(QWidget *parent, Client *client);
    static constexpr const char *kModule = "lintrove_webengine";
    static constexpr const char *kCreateFunction = "lintrove_createWebViewEngine";
    // And a function that drops the answers the pages' profile keeps.
    using ClearHttpCache = void (*)();
    static constexpr const char *kClearHttpCacheFunction = "lintrove_clearWebHttpCache";
};
