#pragma once
// The load-more footer of a list: it follows the scroll view's content offset, becomes
// ready when the user drags the content far enough past its end, and starts loading
// when the user lets go there: the bottom inset grows by the footer's height so the
// spinning footer stays in view, and the delegate is handed a completion to run once
// its page has been added. Finishing takes the inset back and, when the new rows did
// not fill the footer's place, pulls the view back by the difference.

#include <QObject>
#include <QPointer>

#include <functional>

namespace platform {
class ActivityIndicatorView;
class ScrollView;
class View;
} // namespace platform

class OPHLoadMore;

// What the footer hands its delegate when loading starts; the argument is ignored.
using LoadMoreCompletion = std::function<void(bool)>;

class OPHLoadMoreDelegate {
public:
    virtual ~OPHLoadMoreDelegate() = default;
    virtual bool loadMoreShouldStartLoading(OPHLoadMore *loadMore) = 0;
    virtual void loadMoreDidStartLoading(OPHLoadMore *loadMore, LoadMoreCompletion completion) = 0;
    virtual void loadMoreDidFinishLoading(OPHLoadMore *loadMore) { Q_UNUSED(loadMore) }
};

class OPHLoadMore : public QObject {
    Q_OBJECT
public:
    enum ScrollViewState { PulledAboveTop = 0, Ordinary = 1, PastEnd = 2 };
    enum State { Normal = 0, Ready = 1, Loading = 2 };

    static constexpr qreal defaultCellHeight = 64;
    // How far past the end of the content a drag must reach to ready the footer.
    static constexpr qreal readyDistance = 44;
    static constexpr double animationSeconds = 0.5;

    OPHLoadMore();
    // Neither is owned; the scroll view outlives the footer.
    OPHLoadMore(platform::ScrollView *scrollView, OPHLoadMoreDelegate *delegate);
    ~OPHLoadMore() override;

    int scrollViewState() const { return m_scrollViewState; }
    int state() const { return m_state; }
    platform::ScrollView *scrollView() const;
    OPHLoadMoreDelegate *delegate() const { return m_delegate; }
    void setDelegate(OPHLoadMoreDelegate *delegate) { m_delegate = delegate; }
    platform::ActivityIndicatorView *activityView() const;
    qreal loadMoreCellHeight() const { return m_loadMoreCellHeight; }

    void addDefaultLoadMore();
    void loadMoreViewHidden(bool hidden);
    // Takes the view as the footer in place of the spinner.
    void configCustomLoadMoreView(platform::View *view);
    void setloadMoreCellFrame();

    void adjustScrollViewState();
    bool calculateIfLoadMore(platform::ScrollView *scrollView) const;
    void handleLoadMoreReadyState();
    void handleLoadMoreLoadingState();
    void finishLoading();

private:
    void contentOffsetChanged();

    int m_scrollViewState = Ordinary;
    int m_state = Normal;
    QPointer<platform::ScrollView> m_scrollView;
    OPHLoadMoreDelegate *m_delegate = nullptr;
    QPointer<platform::ActivityIndicatorView> m_activityView;
    QPointer<platform::View> m_customLoadMore;
    qreal m_loadMoreCellHeight = defaultCellHeight;
    qreal m_previousContentHeight = 0;
};
