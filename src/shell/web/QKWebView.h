#pragma once
// A web page panel with its own bridge and pull-to-refresh: the page fills the panel
// inside a scroll view that carries the refresh header (the load-more footer is there
// but never starts). Pulling down reloads the page. The bridge reaches only the pages
// a web view gives it to (WebPageTrust); its default handler logs a message and answers
// with an empty text.

#include "foundation/lists/OPHTableController.h"
#include "platform/View.h"

#include <QDateTime>

#include <functional>
#include <memory>

class JsBridge;
class WebView;
namespace platform {
class ScrollView;
}

class QKWebView : public platform::View, private OPHTableControllerDelegate {
    Q_OBJECT
public:
    explicit QKWebView(const QRectF &frame, QWidget *parent = nullptr);
    ~QKWebView() override;

    // Stops any load, shows the panel's HUD and loads the address.
    void loadURL(const QString &address);
    void registerHandler(const QString &name, std::function<void(const QVariantMap &data)> handler);
    // A message without a handler name to the page.
    void send(const QVariant &data);

    // Called with the web view after every finished load.
    void setWhenLoadFinish(std::function<void(WebView *webView)> whenLoadFinish)
    {
        m_whenLoadFinish = std::move(whenLoadFinish);
    }

    WebView *webView() const { return m_webView; }
    JsBridge &bridge() { return *m_bridge; }
    platform::ScrollView *scrollView() const { return m_scrollView; }
    OPHTableController *tableController() const { return m_tableController.get(); }
    QDateTime refreshDate() const { return m_refreshDate; }
    bool reloading() const { return m_reloading; }

protected:
    void layoutSubviews() override;

private:
    bool pullToRefreshShouldStartLoading(platform::PullToRefreshView *view) override;
    void pullToRefreshDidStartLoading(platform::PullToRefreshView *view) override;
    bool loadMoreShouldStartLoading(OPHLoadMore *loadMore) override;
    void loadMoreDidStartLoading(OPHLoadMore *loadMore, LoadMoreCompletion completion) override;
    void loadFinished(bool ok);

    std::unique_ptr<JsBridge> m_bridge;
    platform::ScrollView *m_scrollView;
    WebView *m_webView;
    std::unique_ptr<OPHTableController> m_tableController;
    std::function<void(WebView *)> m_whenLoadFinish;
    QDateTime m_refreshDate;
    bool m_reloading = false;
};
