#pragma once
// A novel's detail page as the service's web page ("<html5Url>/Detail.html?nid=<id>"):
// its own bar (back through the page's history, then out; "分享"), the web page below,
// and the bridge's handlers (WebPageCore), whose data are checked before any action.
//
// The main frame shows the service's detail page only: scheme, host, port and path are
// compared after parsing and normalising (".." and "." segments resolved), never as a
// text prefix, so "https://service@elsewhere/..." or "/h5/ios/x/../Detail.html.evil" is
// not the detail page. An address ending in "#" is refused too.
//
// The page sits in a scroll view whose pull-to-refresh loads it again (it may always
// start; load-more never does); `refreshDate` is when it was opened or last failed to load.

#include "foundation/lists/OPHTableController.h"
#include "platform/ViewController.h"
#include "shell/HubScreen.h"

#include <QDateTime>
#include <QUrl>

#include <memory>

class Book;
class H5Helper;
class WebPageCore;
class WebView;
namespace platform {
class Button;
class Label;
class ScrollView;
} // namespace platform

class BookDetailController : public platform::ViewController, public OPHTableControllerDelegate, public HubScreen {
    Q_OBJECT
public:
    static constexpr qreal kBarHeight = 64;
    static constexpr double kFadeInSeconds = 0.4;

    // The detail page of a novel on `html5Base` ("https://host/h5/ios" or ".../tc").
    static QUrl detailUrl(const QString &html5Base, qint64 novelId);
    // Whether `url` is the detail page under `html5Base`.
    static bool isDetailPage(const QUrl &url, const QString &html5Base);
    // The novel id of a detail page's query ("nid"); none when it is not a whole number.
    static std::optional<qint64> novelIdOf(const QUrl &url);

    explicit BookDetailController(QObject *parent = nullptr);
    ~BookDetailController() override;

    QUrl bookUrl() const { return m_bookUrl; }
    void setBookUrl(const QUrl &url) { m_bookUrl = url; }
    // The base the filter compares with; LocaleService's html5Url unless set.
    void setHtml5Base(const QString &base) { m_html5Base = base; }
    QString html5Base() const;
    qint64 bookId() const { return m_bookId; }
    // The novel shared and read from here: the stored one of the page shown, or the one
    // fetched for a share; none until known.
    std::shared_ptr<Book> currentBook() const { return m_currentBook; }
    WebView *webView() const;
    WebPageCore *core() const { return m_core; }
    platform::Button *backButton() const { return m_backButton; }
    platform::Label *shareLabel() const { return m_shareLabel; }
    platform::ScrollView *scrollView() const { return m_scrollView; }
    OPHTableController *tableController() const { return m_tableController.get(); }
    QDateTime refreshDate() const { return m_refreshDate; }
    bool reloading() const { return m_reloading; }

    void webViewLoad(const QUrl &url);
    void reloadDetail() override;
    HubScreenKind hubScreenKind() const override { return HubScreenKind::WebNovelDetail; }
    void shareBook();
    void onReturnBtnTap();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // A phone a reader left in landscape comes back to portrait here.
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    bool pullToRefreshShouldStartLoading(platform::PullToRefreshView *view) override;
    void pullToRefreshDidStartLoading(platform::PullToRefreshView *view) override;
    bool loadMoreShouldStartLoading(OPHLoadMore *loadMore) override;
    void loadMoreDidStartLoading(OPHLoadMore *loadMore, LoadMoreCompletion completion) override;

private:
    void doShareBook();
    // Every load of an allowed page hides the page under the loading HUD; its end fades it in.
    void beginLoad();
    void loadEnded(bool ok);

    WebPageCore *m_core;
    QUrl m_bookUrl;
    QString m_html5Base;
    qint64 m_bookId = 0;
    std::shared_ptr<Book> m_currentBook;
    std::unique_ptr<H5Helper> m_h5Helper;
    platform::View *m_bar = nullptr;
    platform::Button *m_backButton = nullptr;
    platform::Label *m_shareLabel = nullptr;
    platform::ScrollView *m_scrollView = nullptr;
    std::unique_ptr<OPHTableController> m_tableController;
    QDateTime m_refreshDate;
    bool m_reloading = false;
};
