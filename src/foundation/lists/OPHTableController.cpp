#include "foundation/lists/OPHTableController.h"

#include "foundation/lists/RefreshHeaderContentView.h"

#include "platform/ScrollView.h"

OPHTableController::OPHTableController() = default;

OPHTableController::OPHTableController(platform::ScrollView *scrollView, OPHTableControllerDelegate *delegate,
                                       bool withPullToRefresh, bool withLoadMore)
{
    if (withPullToRefresh && scrollView) {
        m_pullToRefreshView = new platform::PullToRefreshView(scrollView, delegate);
        m_pullToRefreshView->setContentView(new RefreshHeaderContentView);
    }
    if (withLoadMore)
        m_loadMore = std::make_unique<OPHLoadMore>(scrollView, delegate);
}

OPHTableController::~OPHTableController()
{
    delete m_pullToRefreshView.data();
}

void OPHTableController::pullToRefreshFinishLoading()
{
    if (m_pullToRefreshView)
        m_pullToRefreshView->finishLoading();
}

void OPHTableController::configCustomLoadMoreView(platform::View *view)
{
    if (m_loadMore)
        m_loadMore->configCustomLoadMoreView(view);
}
