#pragma once
// The web page as a page of a tab pager, or pushed bare (the novel sign-in page): the
// bridge of the full web page without its bar or title. Left through the page's own
// "goBack" message or the swipe back. "signinNovel" does nothing here.

#include "foundation/screens/BaseSinglePagerViewController.h"

#include <QColor>

#include <optional>

class WebPageCore;
class WebView;

class CommonWebPagerViewController : public BaseSinglePagerViewController {
    Q_OBJECT
public:
    static CommonWebPagerViewController *initWithUrl(const QString &address);
    static CommonWebPagerViewController *initWithUrl(const QString &address, const QColor &webViewBGColor);
    explicit CommonWebPagerViewController(QObject *parent = nullptr);
    ~CommonWebPagerViewController() override;

    QString urlString() const;
    void setUrlString(const QString &address);
    void startLoadRequest();
    WebView *webView() const;
    WebPageCore *core() const { return m_core; }
    // The colour behind the page: the one given, else the grey of the web pages.
    QColor webViewBGColor() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    WebPageCore *m_core;
    std::optional<QColor> m_webviewBGColor;
};
