#pragma once
// The application's about page: a local page among the resources ("about.html", or
// "about-tc.html" in traditional Chinese) under the page's own bar; after every load of
// that file the page is handed the version text through its script function
// `fillVersion`. Links inside the page open in place, and the back button returns
// through them before it leaves. No bridge.

#include "platform/ViewController.h"

#include <QUrl>

class WebView;
namespace platform {
class Button;
class Label;
class View;
} // namespace platform

class AboutViewController : public platform::ViewController {
    Q_OBJECT
public:
    static AboutViewController *instance();
    explicit AboutViewController(QObject *parent = nullptr);

    // The page's file for the language now chosen.
    static QUrl aboutFileUrl();
    // "版本V<short version>(<build>)".
    static QString versionText();

    void loadAbout();
    void webViewLoad(const QUrl &address);
    void onReturnBtnTap(platform::Button *sender = nullptr);

    WebView *webView() const { return m_webView; }
    platform::Label *topBarLabel() const { return m_topBarLabel; }
    platform::Button *backButton() const { return m_backButton; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    static bool isAboutFile(const QUrl &address);
    void webViewDidFinishLoad(bool ok);

    WebView *m_webView = nullptr;
    platform::View *m_topBar = nullptr;
    platform::Label *m_topBarLabel = nullptr;
    platform::Button *m_backButton = nullptr;
};
