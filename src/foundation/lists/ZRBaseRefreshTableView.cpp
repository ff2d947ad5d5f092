#include "foundation/lists/ZRBaseRefreshTableView.h"

#include "foundation/lists/PagedListRules.h"

void ZRRefreshPaging::resetForSetup(bool pull, bool loadMore)
{
    isRefreshData = pull;
    isLoadMoreData = loadMore;
    requestCount = 20;
    currentPageNo = 0;
    totalCount = 0;
    numberCount = 20;
}

bool ZRRefreshPaging::allowsLoadMore() const
{
    return PagedListRules::refreshViewAllowsLoadMore(isLoadMoreData, quint64(dataArray.size()), totalCount,
                                                     requestCount, numberCount);
}

ZRBaseRefreshTableView::ZRBaseRefreshTableView(const QRectF &frame, QWidget *parent)
    : TableView(frame, Style::Plain, parent)
{
}

ZRBaseRefreshTableView::~ZRBaseRefreshTableView()
{
    m_delegates = nullptr;
    m_tableController.reset();
}

void ZRBaseRefreshTableView::setupOPHTableController(bool isRefresh, bool isLoadMore)
{
    m_paging.resetForSetup(isRefresh, isLoadMore);
    // The old controller stays until the new one takes its place.
    auto controller = std::make_unique<OPHTableController>(this, this, isRefresh, isLoadMore);
    m_tableController = std::move(controller);
}

void ZRBaseRefreshTableView::finishPullToRefresh()
{
    if (m_tableController)
        m_tableController->pullToRefreshFinishLoading();
}

bool ZRBaseRefreshTableView::pullToRefreshShouldStartLoading(platform::PullToRefreshView *)
{
    return m_paging.isRefreshData;
}

void ZRBaseRefreshTableView::pullToRefreshDidStartLoading(platform::PullToRefreshView *)
{
    if (m_delegates)
        m_delegates->ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(nullptr, false);
}

bool ZRBaseRefreshTableView::loadMoreShouldStartLoading(OPHLoadMore *)
{
    return m_paging.allowsLoadMore();
}

void ZRBaseRefreshTableView::loadMoreDidStartLoading(OPHLoadMore *, LoadMoreCompletion completion)
{
    if (m_delegates)
        m_delegates->ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(std::move(completion), true);
}

ZRBaseRefreshCollectionView::ZRBaseRefreshCollectionView(const QRectF &frame,
                                                         std::unique_ptr<platform::CollectionViewLayout> layout,
                                                         QWidget *parent)
    : CollectionView(frame, std::move(layout), parent)
{
}

ZRBaseRefreshCollectionView::~ZRBaseRefreshCollectionView() = default;

void ZRBaseRefreshCollectionView::setupOPHTableController(bool isRefresh, bool isLoadMore)
{
    m_paging.resetForSetup(isRefresh, isLoadMore);
    m_tableController.reset();
    m_tableController = std::make_unique<OPHTableController>(this, this, isRefresh, isLoadMore);
}

void ZRBaseRefreshCollectionView::finishPullToRefresh()
{
    if (m_tableController)
        m_tableController->pullToRefreshFinishLoading();
}

bool ZRBaseRefreshCollectionView::pullToRefreshShouldStartLoading(platform::PullToRefreshView *)
{
    return m_paging.isRefreshData;
}

void ZRBaseRefreshCollectionView::pullToRefreshDidStartLoading(platform::PullToRefreshView *)
{
    // A missing delegate would end the process here; the table form has always checked.
    if (m_delegates)
        m_delegates->ZRBaseRefreshCollectionViewDelegateUpRefreshReloadTableViewBlock(nullptr, false);
}

bool ZRBaseRefreshCollectionView::loadMoreShouldStartLoading(OPHLoadMore *)
{
    return m_paging.allowsLoadMore();
}

void ZRBaseRefreshCollectionView::loadMoreDidStartLoading(OPHLoadMore *, LoadMoreCompletion completion)
{
    if (m_delegates)
        m_delegates->ZRBaseRefreshCollectionViewDelegateUpRefreshReloadTableViewBlock(std::move(completion), true);
}
