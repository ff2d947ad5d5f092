#pragma once
// What the full web page screen and the paged web page share: the web view, its
// bridge with the handler table, the novel lookup, the reload after a login, and the
// screens the handlers open. The two screens differ in their bar, their failure tip and
// one handler ("signinNovel", full screen only), which the form says.
//
// Every handler checks its data first (BridgeData): a message whose id is not a whole
// number or whose text is not a text does nothing.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class Book;
class H5Helper;
class JsBridge;
class Novel;
class WebView;
namespace platform {
class ViewController;
}

class WebPageCore : public QObject {
    Q_OBJECT
public:
    enum class Form { FullScreen, Paged };

    static QColor defaultBackground() { return {234, 234, 234}; }
    static QColor signInBackground() { return {254, 206, 0}; }
    static constexpr auto signInPathFormat = "/h5/ios/Signin.html?nid=%1";

    // `screen` owns the core; the core never outlives it.
    WebPageCore(platform::ViewController *screen, Form form);
    ~WebPageCore() override;

    Form form() const { return m_form; }
    JsBridge &bridge() { return *m_bridge; }
    WebView *webView() const;
    // Makes the web view in `parent` (not yet placed); the load events drive the
    // screen's HUD, and on the full screen `onTitle` gets the page's title.
    WebView *makeWebView(QWidget *parent, std::function<void(const QString &title)> onTitle = {});

    QString urlString() const { return m_urlString; }
    void setUrlString(const QString &address);
    void startLoadRequest();
    bool needReloading() const { return m_needReloading; }
    // On appearing: the page that sent the user to the login screen is shown afresh.
    void reloadIfNeeded();
    // Whether the network is known to be down (an unknown status is not).
    static bool networkKnownDown();

    // Which handlers a page takes beyond those every page shares: the web pages also
    // share, open and close; the detail page answers those three names as it answers a
    // message without a name, and does nothing more.
    enum class Handlers { WebPage, DetailPage };
    void bindJavascriptBridge(Handlers handlers = Handlers::WebPage);
    // Told of every novel a "readBook" or "openBookCategory" found, before the action.
    void setNovelFound(std::function<void(const std::shared_ptr<Book> &book)> found) { m_novelFound = std::move(found); }
    void onOpenUrlViewController(const QString &address);
    void openSingInViewController(qint64 novelId);
    void toPay();
    void toLogin();
    void openBuyViewController();
    void toReadBook(const std::shared_ptr<Book> &book);
    void toBookCategory(const std::shared_ptr<Book> &book);
    H5Helper *h5Helper() const { return m_h5Helper.get(); }

private:
    void show(platform::ViewController *screen);
    void present(platform::ViewController *screen);
    void openNamed(const QString &name, const QVariantMap &arguments);
    void lookUpNovel(qint64 novelId, std::function<void(const std::shared_ptr<Book> &book)> action);
    void found(const std::shared_ptr<Novel> &novel, const std::function<void(const std::shared_ptr<Book> &)> &action);
    void openComments(const QVariantMap &data, qint64 cmtType, const char *handler);
    void openCommentDetail(const QVariantMap &data, qint64 cmtType, const char *handler);
    void showCustomWeb(const QVariantMap &data);
    void showBookDetail(const QVariantMap &data);

    QPointer<platform::ViewController> m_screen;
    Form m_form;
    std::unique_ptr<JsBridge> m_bridge;
    std::unique_ptr<H5Helper> m_h5Helper;
    QPointer<WebView> m_webView;
    QString m_urlString;
    bool m_needReloading = false;
    std::function<void(const std::shared_ptr<Book> &)> m_novelFound;
};
