#pragma once
// The comment tab of an approved novel: the readers' comments as the service's web pages
// ("最新书评", "热门书评"), and a native reply bar at the bottom. The page says which
// comment to open or answer through the bridge; a reply goes out through the model.
//
// The web view stays on the service's pages under its web base and its bridge hears
// only them: page script is outside input, so a message whose ids are not whole
// numbers (or not above 0) does nothing.

#include "foundation/lists/OPHTableController.h"
#include "foundation/screens/BaseSinglePagerViewController.h"
#include "platform/reactive/Disposable.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class JsBridge;
class KeyboardFollower;
class ManagerNovelViewModel;
class WebView;

namespace platform {
class ScrollView;
class SegmentedControl;
class TextField;
class View;
} // namespace platform

class ManagerNovelCommetViewController : public BaseSinglePagerViewController, public OPHTableControllerDelegate {
    Q_OBJECT
public:
    static constexpr qreal kSegmentBarHeight = 44;
    static constexpr qreal kReplyBarHeight = 48;

    static ManagerNovelCommetViewController *instanceWithViewModel(ManagerNovelViewModel *viewModel);
    ~ManagerNovelCommetViewController() override;

    // Whether `url` is a page of the service under `html5Base` (same scheme, host and
    // port, a path inside the base's folder), compared after parsing, never as text.
    static bool isServicePage(const QUrl &url, const QString &html5Base);
    // What this tab shows and hears: a service page under the model's base that may
    // have the bridge at all (over https on the service's host).
    bool takesPage(const QUrl &url) const;

    // Null once the pager holding the model has gone.
    ManagerNovelViewModel *viewModel() const;
    platform::SegmentedControl *segmentedControl() const { return m_segmentedControl; }
    WebView *webView() const;
    OPHTableController *tableController() const { return m_tableController.get(); }
    platform::ScrollView *scrollView() const { return m_scrollView; }
    JsBridge &bridge() { return *m_bridge; }
    platform::View *textContainerView() const { return m_textContainerView; }
    platform::TextField *replyTextField() const { return m_replyTextField; }
    platform::View *grayView() const { return m_grayView; }
    qint64 replyCmtId() const { return m_replyCmtId; }
    QString nickName() const { return m_nickName; }
    qint64 currentIndex() const { return m_currentIndex; }
    // The reply bar's distance from the bottom: the keyboard's height while it is up.
    qreal buttonConstraint() const { return m_buttonConstraint; }

    void loadAllComment();
    void loadTopComment();
    void tapGrayView();
    // Return in the reply field; always answers yes.
    bool textFieldShouldReturn();

    // Pulling down loads the page of the segment shown again; there is no next page.
    bool pullToRefreshShouldStartLoading(platform::PullToRefreshView *view) override;
    void pullToRefreshDidStartLoading(platform::PullToRefreshView *view) override;
    bool loadMoreShouldStartLoading(OPHLoadMore *loadMore) override;
    void loadMoreDidStartLoading(OPHLoadMore *loadMore, LoadMoreCompletion completion) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    explicit ManagerNovelCommetViewController(ManagerNovelViewModel *viewModel);
    void bindJavascriptBridge();
    void showSimpleCmtDetail(const QVariantMap &data);
    void replyCmt(const QVariantMap &data);
    void selectSegment(int index);
    void load(const QString &address);
    void onLoad(const QVariantMap &event);
    void followKeyboard(qreal height);
    void placeReplyBar(bool animated);

    // The pager holding the model may end before a page it made.
    QPointer<ManagerNovelViewModel> m_viewModel;
    std::unique_ptr<JsBridge> m_bridge;
    std::unique_ptr<KeyboardFollower> m_keyboard;
    platform::SegmentedControl *m_segmentedControl = nullptr;
    // The window may take the page's widgets down before the page ends.
    QPointer<WebView> m_webView;
    platform::ScrollView *m_scrollView = nullptr;
    std::unique_ptr<OPHTableController> m_tableController;
    platform::View *m_grayView = nullptr;
    platform::View *m_textContainerView = nullptr;
    platform::TextField *m_replyTextField = nullptr;
    qint64 m_replyCmtId = 0;
    QString m_nickName;
    qint64 m_currentIndex = 0;
    qreal m_buttonConstraint = 0;
    platform::reactive::Disposable m_loadSubscription;
};
