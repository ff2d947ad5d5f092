#pragma once
// "我的月票": the service's monthly-ticket pages in a web view under the page's own bar
// and a two-button segment ("有效月票", "投票记录"). The base of the pages is read again
// for every load, so the interface language picks the web base. The web view stays on
// the service's pages: only the base's own host, and over https unless the host is one
// the application trusts for its tests and demos.

#include "foundation/bars/ZRSegmentView.h"
#include "platform/ViewController.h"

#include <QUrl>

#include <memory>

class WebView;
struct WalletBar;
namespace platform {
class View;
}

class TicketController : public platform::ViewController, public ZRSegmentViewDelegate {
    Q_OBJECT
public:
    // Pages by tag: 0 valid tickets (shown first), 1 the vote log, 2 buying tickets.
    static QUrl pageUrl(int tag);
    // Whether the ticket pages' view may show `url`.
    static bool mayShow(const QUrl &url);

    explicit TicketController(QObject *parent = nullptr);
    ~TicketController() override;

    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;
    void webViewLoad(const QUrl &url);
    void webViewFinish();
    void onReturnBtnTap();
    // Each lights its picture in the bar's picture view (tag 1 inside `navBar`) and loads
    // the page of tag 0, 1 or 2. Nothing on the page calls them and no bar is set, so
    // only the page changes.
    void onValidBtnTap();
    void onVoteBtnTap();
    void onBuyBtnTap();
    // The picture for the page of `tag` in the interface language: "ticket_valid.png",
    // "ticket_vote.png", "ticket_buy.png" or their traditional Chinese drawings.
    static QString buttonPicture(int tag);

    WebView *webView() const { return m_webView; }
    ZRSegmentView *segmentView() const { return m_segment; }
    platform::View *navBar() const { return m_navBar; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void showButtonPage(int tag);

    std::unique_ptr<WalletBar> m_bar;
    platform::View *m_navBar = nullptr;
    ZRSegmentView *m_segment = nullptr;
    WebView *m_webView = nullptr;
};

// The process-wide empty service object of the ticket pages.
class VipService {
public:
    static VipService &sharedInstance();
};
