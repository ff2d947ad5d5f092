#pragma once
// A web view: one page of the web engine inside a view of the UI kit, with the
// message bridge for pages that may have it (WebPageTrust). The page's script reaches
// the bridge as
//     LintroveBridge.callHandler(name, data, function (answer) { ... });
//     LintroveBridge.send(data, function (answer) { ... });   // the default handler
//     LintroveBridge.onMessage = function (data) { ... };     // hears sendToPage
// and may wait for the document event "LintroveBridgeReady". The web engine's types
// stay inside the implementation.
//
// The bridge is exposed only while the shown page is allowed: it is taken away as soon
// as the main frame is sent to a page without it (a redirect too), given as soon as the
// document of an allowed page has been made, its pictures still to come (never while a
// navigation to one is pending, which would hand it to the page still shown), and every
// message is checked again against the page's address when it arrives. Navigations of
// the main frame to anything but http(s) or the application's local pages are refused.
//
// The engine itself is loaded with the first web view (WebViewEngine.h); where it cannot
// be loaded, the view stays empty and says so in the log.

#include "platform/View.h"

#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class JsBridge;

class WebView : public platform::View {
    Q_OBJECT
public:
    explicit WebView(QWidget *parent = nullptr);
    ~WebView() override;

    // Drops every answer the pages have kept. Before the first web view nothing was
    // kept, and the web engine is not loaded for it.
    static void clearHttpCache();

    // Narrows what the main frame may show further: an address the filter refuses is
    // neither loaded nor navigated to, and the bridge hears no page it refuses.
    void setNavigationFilter(std::function<bool(const QUrl &)> allowed);
    // Loads `url` when a web view may show it; anything else is logged and ignored.
    // Whether the load started.
    bool loadUrl(const QUrl &url);
    void reload();
    void stopLoading();
    bool canGoBack() const;
    void goBack();
    // The address of the page shown (or being loaded).
    QUrl url() const;
    bool isLoading() const { return m_loading; }

    // Runs `script` in the page; `result` gets its value (invalid when it failed).
    void evaluateJavaScript(const QString &script, std::function<void(const QVariant &)> result = {});

    // The bridge the page's script reaches; not owned: its owner sets nullptr before it goes.
    void setBridge(JsBridge *bridge);
    // A message without a handler name to the page's LintroveBridge.onMessage, when the
    // page now shown has the bridge and has set one.
    void sendToPage(const QVariant &data);
    // Whether the page now shown has the bridge (for tests and logs).
    bool isBridgeExposed() const;

    void setPageBackgroundColor(const QColor &color);

Q_SIGNALS:
    void loadStarted();
    void loadFinished(bool ok);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
    bool m_loading = false;
    std::function<bool(const QUrl &)> m_filter;
};
