#pragma once
// A plain base screen with one web page filling its view and no bridge: no HUD and no
// title follow the page. With the network known to be down it says "没有网络" and loads
// nothing.

#include "foundation/screens/ZRBaseViewController.h"

class WebView;

class ZRBaseWebViewController : public ZRBaseViewController {
    Q_OBJECT
public:
    explicit ZRBaseWebViewController(QObject *parent = nullptr);
    ~ZRBaseWebViewController() override;

    QString urlString() const { return m_urlString; }
    // Loads a non-empty address at once once the view exists.
    void setUrlString(const QString &address);
    void startLoadRequest();
    WebView *webView() const { return m_webView; }

protected:
    void viewDidLoad() override;

private:
    QString m_urlString;
    WebView *m_webView = nullptr;
};
