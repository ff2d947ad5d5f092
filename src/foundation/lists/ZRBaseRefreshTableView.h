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
#include <type_traits>
#include <utility>

class ZRBaseRefreshTableViewDelegate {
public:
    virtual ~ZRBaseRefreshTableViewDelegate() = default;
    virtual void ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion, bool isUp) = 0;
};

class ZRBaseRefreshCollectionViewDelegate {
public:
    virtual ~ZRBaseRefreshCollectionViewDelegate() = default;
    virtual void ZRBaseRefreshCollectionViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion, bool isUp) = 0;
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

// The one implementation of both forms: `ListView` is the platform's list, `Delegate`
// the form's delegate interface and `reload` its one callback.
template <class ListView, class Delegate, void (Delegate::*reload)(LoadMoreCompletion, bool)>
class ZRRefreshPagedView : public ListView, public OPHTableControllerDelegate {
public:
    template <class... Args>
    requires std::is_constructible_v<ListView, Args &&...>
    explicit ZRRefreshPagedView(Args &&...args) : ListView(std::forward<Args>(args)...) {}
    ~ZRRefreshPagedView() override
    {
        m_delegates = nullptr;
        m_tableController.reset();
    }

    ZRRefreshPaging &paging() { return m_paging; }
    const ZRRefreshPaging &paging() const { return m_paging; }
    OPHTableController *tableController() const { return m_tableController.get(); }
    Delegate *delegates() const { return m_delegates; }
    void setDelegates(Delegate *delegates) { m_delegates = delegates; }

    void setupOPHTableController(bool isRefresh, bool isLoadMore)
    {
        m_paging.resetForSetup(isRefresh, isLoadMore);
        // The old controller stays until the new one takes its place.
        auto controller = std::make_unique<OPHTableController>(this, this, isRefresh, isLoadMore);
        m_tableController = std::move(controller);
    }
    void finishPullToRefresh()
    {
        if (m_tableController)
            m_tableController->pullToRefreshFinishLoading();
    }

    bool pullToRefreshShouldStartLoading(platform::PullToRefreshView *) override { return m_paging.isRefreshData; }
    void pullToRefreshDidStartLoading(platform::PullToRefreshView *) override { report(nullptr, false); }
    bool loadMoreShouldStartLoading(OPHLoadMore *) override { return m_paging.allowsLoadMore(); }
    void loadMoreDidStartLoading(OPHLoadMore *, LoadMoreCompletion completion) override
    {
        report(std::move(completion), true);
    }

private:
    void report(LoadMoreCompletion completion, bool isUp)
    {
        if (m_delegates)
            (m_delegates->*reload)(std::move(completion), isUp);
    }

    ZRRefreshPaging m_paging;
    std::unique_ptr<OPHTableController> m_tableController;
    Delegate *m_delegates = nullptr;
};

class ZRBaseRefreshTableView
    : public ZRRefreshPagedView<platform::TableView, ZRBaseRefreshTableViewDelegate,
                                &ZRBaseRefreshTableViewDelegate::ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock> {
    Q_OBJECT
public:
    explicit ZRBaseRefreshTableView(const QRectF &frame = QRectF(), QWidget *parent = nullptr)
        : ZRRefreshPagedView(frame, Style::Plain, parent)
    {
    }

    // Free for the owner.
    quint64 responseCount() const { return m_responseCount; }
    quint64 pageNO() const { return m_pageNO; }

private:
    quint64 m_responseCount = 0;
    quint64 m_pageNO = 0;
};

class ZRBaseRefreshCollectionView
    : public ZRRefreshPagedView<platform::CollectionView, ZRBaseRefreshCollectionViewDelegate,
                                &ZRBaseRefreshCollectionViewDelegate::ZRBaseRefreshCollectionViewDelegateUpRefreshReloadTableViewBlock> {
    Q_OBJECT
public:
    explicit ZRBaseRefreshCollectionView(const QRectF &frame = QRectF(),
                                         std::unique_ptr<platform::CollectionViewLayout> layout = nullptr,
                                         QWidget *parent = nullptr)
        : ZRRefreshPagedView(frame, std::move(layout), parent)
    {
    }
};
