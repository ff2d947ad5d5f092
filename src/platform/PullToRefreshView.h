#pragma once
// Pull-to-refresh on a scroll view: pulling the content down past the header's
// expanded height readies the control, releasing there starts loading (when the
// delegate agrees): the top inset grows by the header's height so the header stays in
// view until the owner finishes. The header shows a content view that hears every
// state change.

#include "platform/View.h"

#include <QPointer>

namespace platform {

class PullToRefreshView;
class ScrollView;

class PullToRefreshDelegate {
public:
    virtual ~PullToRefreshDelegate() = default;
    // Whether a pull may start loading; yes unless answered.
    virtual bool pullToRefreshShouldStartLoading(PullToRefreshView *view);
    virtual void pullToRefreshDidStartLoading(PullToRefreshView *view);
    virtual void pullToRefreshDidFinishLoading(PullToRefreshView *view);
};

// A header content view that follows the control's state.
class PullToRefreshContentView : public View {
    Q_OBJECT
public:
    using View::View;
    virtual void setState(int state) = 0;
};

class PullToRefreshView : public View {
    Q_OBJECT
public:
    enum State { Normal = 0, Ready = 1, Loading = 2, Closing = 3 };

    static constexpr double expandSeconds = 0.2;
    static constexpr double closeSeconds = 0.25;

    // Sits above the scroll view's content; the delegate is not owned.
    PullToRefreshView(ScrollView *scrollView, PullToRefreshDelegate *delegate);
    ~PullToRefreshView() override;

    State state() const { return m_state; }
    void setExpandedHeight(qreal height);
    View *contentView() const { return m_contentView; }
    // Takes the view; the earlier one is deleted.
    void setContentView(View *view);
    PullToRefreshDelegate *delegate() const { return m_delegate; }
    void setDelegate(PullToRefreshDelegate *delegate) { m_delegate = delegate; }

    // Does nothing while loading. `expand` opens the header (and scrolls to it).
    void startLoading(bool expand, bool animated);
    // Does nothing unless loading: closes the header, then tells the delegate.
    void finishLoading();

private:
    void offsetChanged();
    void draggingEnded();
    void setState(State state);
    void place();

    QPointer<ScrollView> m_scrollView;
    PullToRefreshDelegate *m_delegate;
    View *m_contentView = nullptr;
    State m_state = Normal;
    qreal m_expandedHeight = 70;
    bool m_expanded = false;
};

} // namespace platform
