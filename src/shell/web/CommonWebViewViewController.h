#pragma once
// The full-screen web page: the screen's own bar (back arrow, the page's title) over
// one web page whose script may open native screens through the bridge (WebPageCore).
// Phones and tablets share it.

#include "foundation/screens/ZRBaseViewController.h"

class WebPageCore;
class WebView;

class CommonWebViewViewController : public ZRBaseViewController {
    Q_OBJECT
public:
    static CommonWebViewViewController *initWithUrl(const QString &address);
    explicit CommonWebViewViewController(QObject *parent = nullptr);
    ~CommonWebViewViewController() override;

    QString urlString() const;
    // Loads a non-empty address at once once the view exists.
    void setUrlString(const QString &address);
    void startLoadRequest();
    WebView *webView() const;
    WebPageCore *core() const { return m_core; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    WebPageCore *m_core;
};
