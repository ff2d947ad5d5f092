#pragma once
// Paged list views of the tablet panels: a data array, page counters and a delegate
// asked to reload, told whether it is a pull (no completion) or a load-more (with the
// footer's completion, to run once the page is in). Pull-to-refresh and load-more are
// attached only by setupOPHTableController.

#include "foundation/lists/OPHTableController.h"

#include "platform/CollectionView.h"
#include "platform/TableView.h"

#include <QVariantList>

#include <memory>

class ZRBaseRefreshTableViewDelegate {
public:
    virtual ~ZRBaseRefreshTableViewDelegate() = default;
    virtual void ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion,
                                                                            bool isUp) = 0;
};

class ZRBaseRefreshCollectionViewDelegate {
public:
    virtual ~ZRBaseRefreshCollectionViewDelegate() = default;
    virtual void ZRBaseRefreshCollectionViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion,
                                                                                 bool isUp) = 0;
};

// The fields and rule both forms share.
struct ZRRefreshPaging {
    bool isRefreshData = false;
    bool isLoadMoreData = false;
    QVariantList dataArray;
    quint64 requestCount = 20;
    quint64 totalCount = 0;
    quint64 currentPageNo = 0;
    quint64 numberCount = 0;

    void resetForSetup(bool pull, bool loadMore);
    bool allowsLoadMore() const;
};

class ZRBaseRefreshTableView : public platform::TableView, public OPHTableControllerDelegate {
    Q_OBJECT
public:
    explicit ZRBaseRefreshTableView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~ZRBaseRefreshTableView() override;

    ZRRefreshPaging &paging() { return m_paging; }
    const ZRRefreshPaging &paging() const { return m_paging; }
    OPHTableController *tableController() const { return m_tableController.get(); }
    ZRBaseRefreshTableViewDelegate *delegates() const { return m_delegates; }
    void setDelegates(ZRBaseRefreshTableViewDelegate *delegates) { m_delegates = delegates; }
    // Free for the owner.
    quint64 responseCount() const { return m_responseCount; }
    void setResponseCount(quint64 count) { m_responseCount = count; }
    quint64 pageNO() const { return m_pageNO; }
    void setPageNO(quint64 page) { m_pageNO = page; }

    void setupOPHTableController(bool isRefresh, bool isLoadMore);
    void finishPullToRefresh();

    bool pullToRefreshShouldStartLoading(platform::PullToRefreshView *view) override;
    void pullToRefreshDidStartLoading(platform::PullToRefreshView *view) override;
    bool loadMoreShouldStartLoading(OPHLoadMore *loadMore) override;
    void loadMoreDidStartLoading(OPHLoadMore *loadMore, LoadMoreCompletion completion) override;

private:
    ZRRefreshPaging m_paging;
    std::unique_ptr<OPHTableController> m_tableController;
    ZRBaseRefreshTableViewDelegate *m_delegates = nullptr;
    quint64 m_responseCount = 0;
    quint64 m_pageNO = 0;
};

class ZRBaseRefreshCollectionView : public platform::CollectionView, public OPHTableControllerDelegate {
    Q_OBJECT
public:
    explicit ZRBaseRefreshCollectionView(const QRectF &frame = QRectF(),
                                         std::unique_ptr<platform::CollectionViewLayout> layout = nullptr,
                                         QWidget *parent = nullptr);
    ~ZRBaseRefreshCollectionView() override;

    ZRRefreshPaging &paging() { return m_paging; }
    const ZRRefreshPaging &paging() const { return m_paging; }
    OPHTableController *tableController() const { return m_tableController.get(); }
    ZRBaseRefreshCollectionViewDelegate *delegates() const { return m_delegates; }
    void setDelegates(ZRBaseRefreshCollectionViewDelegate *delegates) { m_delegates = delegates; }

    void setupOPHTableController(bool isRefresh, bool isLoadMore);
    void finishPullToRefresh();

    bool pullToRefreshShouldStartLoading(platform::PullToRefreshView *view) override;
    void pullToRefreshDidStartLoading(platform::PullToRefreshView *view) override;
    bool loadMoreShouldStartLoading(OPHLoadMore *loadMore) override;
    void loadMoreDidStartLoading(OPHLoadMore *loadMore, LoadMoreCompletion completion) override;

private:
    ZRRefreshPaging m_paging;
    std::unique_ptr<OPHTableController> m_tableController;
    ZRBaseRefreshCollectionViewDelegate *m_delegates = nullptr;
};
