#pragma once
// Pull-to-refresh and load-more for one scroll view under one delegate: the controller
// makes and keeps the pull-to-refresh control (showing a RefreshHeaderContentView) and
// the load-more footer, and hands both the same delegate.

#include "foundation/lists/OPHLoadMore.h"

#include "platform/PullToRefreshView.h"

#include <QPointer>

#include <memory>

namespace platform {
class ScrollView;
class View;
} // namespace platform

class OPHTableControllerDelegate : public platform::PullToRefreshDelegate, public OPHLoadMoreDelegate {};

class OPHTableController {
public:
    OPHTableController();
    // The delegate is not owned; neither is the scroll view, which outlives the controller.
    OPHTableController(platform::ScrollView *scrollView, OPHTableControllerDelegate *delegate, bool withPullToRefresh = true,
                       bool withLoadMore = true);
    ~OPHTableController();
    OPHTableController(const OPHTableController &) = delete;
    OPHTableController &operator=(const OPHTableController &) = delete;

    platform::PullToRefreshView *pullToRefreshView() const { return m_pullToRefreshView; }
    OPHLoadMore *loadMore() const { return m_loadMore.get(); }

    void pullToRefreshFinishLoading();
    void configCustomLoadMoreView(platform::View *view);

private:
    QPointer<platform::PullToRefreshView> m_pullToRefreshView;
    std::unique_ptr<OPHLoadMore> m_loadMore;
};
