#pragma once
// Paged table screens: a subclass fetches page `pageNO` of `requestCount` rows in
// fetchDataFromRefresh and reports what it got; the base counts pages, fills `items`,
// drives pull-to-refresh and load-more and reloads the table. The child form also
// reloads its first page every time it is about to appear.
//
// A fetch may complete on any thread: the completion is applied on the main thread,
// where the table reads `items`, so rows never change under a table that is reading.

#include "foundation/lists/OPHTableController.h"
#include "foundation/lists/PagedListRules.h"
#include "foundation/lists/ZRBaseTableViewController.h"

#include "platform/Dispatch.h"

#include <QPointer>

#include <functional>
#include <memory>

// success, the new rows, the number of rows in this answer
using FetchCompletion = std::function<void(bool success, const QVariantList &rows, quint64 count)>;

template <class TableScreen>
class ZRRefreshTableScreen : public TableScreen, public OPHTableControllerDelegate {
public:
    explicit ZRRefreshTableScreen(QObject *parent = nullptr) : TableScreen(parent) {}
    ~ZRRefreshTableScreen() override { m_tableController.reset(); }

    quint64 requestCount() const { return m_counter.requestCount; }
    // A new page size starts the list again: counters reset, rows dropped (not reloaded).
    void setRequestCount(quint64 count)
    {
        m_counter.requestCount = count;
        m_counter.responseCount = count;
        m_counter.pageNO = 0;
        this->items().clear();
    }
    quint64 pageNO() const { return m_counter.pageNO; }
    quint64 responseTotalPageCount() const { return m_responseTotalPageCount; }
    void setResponseTotalPageCount(quint64 count) { m_responseTotalPageCount = count; }
    quint64 responseCount() const { return m_counter.responseCount; }
    OPHTableController *tableController() const { return m_tableController.get(); }

    void setupOPHTableController() { m_tableController = std::make_unique<OPHTableController>(this->tableView(), this); }

    void startLoadPage() { configureDataOfFirstPage(); }
    void configureDataOfFirstPage() { configureDataWithCompletionBlock(onMain(&ZRRefreshTableScreen::applyFirstPage)); }
    void configureDataWithCompletionBlock(FetchCompletion completion) { fetchDataFromRefresh(false, false, completion); }
    void refreshDataWithCompletionBlock(FetchCompletion completion) { fetchDataFromRefresh(true, false, completion); }
    void loadMoreDataWithCompletionBlock(FetchCompletion completion) { fetchDataFromRefresh(false, true, completion); }

    // The subclass's fetch; the base fails at once.
    virtual void fetchDataFromRefresh(bool refresh, bool loadMore, FetchCompletion completion)
    {
        Q_UNUSED(refresh)
        Q_UNUSED(loadMore)
        completion(false, {}, 0);
    }

    void finishPullToRefresh()
    {
        platform::Dispatch::mainAsync(this, [this] {
            if (m_tableController)
                m_tableController->pullToRefreshFinishLoading();
            this->tableView()->reloadData();
        });
    }

    void pullToRefreshDidStartLoading(platform::PullToRefreshView *) override
    {
        refreshDataWithCompletionBlock(onMain(&ZRRefreshTableScreen::applyRefresh));
    }
    bool loadMoreShouldStartLoading(OPHLoadMore *) override
    {
        return PagedListRules::tableScreenAllowsLoadMore(m_counter.responseCount, m_counter.requestCount,
                                                         m_responseTotalPageCount, m_counter.pageNO);
    }
    void loadMoreDidStartLoading(OPHLoadMore *, LoadMoreCompletion footer) override
    {
        loadMoreDataWithCompletionBlock(
            onMain([footer](ZRRefreshTableScreen *self, bool success, const QVariantList &rows, quint64 count) {
                if (success) {
                    self->m_counter.countPage(count);
                    self->items().append(rows);
                }
                footer(success);
            }));
    }
    void loadMoreDidFinishLoading(OPHLoadMore *) override
    {
        platform::Dispatch::mainAsync(this, [this] { this->tableView()->reloadData(); });
    }

protected:
    void viewDidLoad() override
    {
        TableScreen::viewDidLoad();
        if (m_counter.requestCount == 0)
            setRequestCount(20);
        setupOPHTableController();
    }

private:
    using Apply = std::function<void(ZRRefreshTableScreen *, bool, const QVariantList &, quint64)>;

    // Runs `apply` on the main thread, at once when the fetch completed there; dropped
    // when the screen has gone by then.
    FetchCompletion onMain(Apply apply)
    {
        QPointer<QObject> guard(this);
        ZRRefreshTableScreen *self = this;
        return [guard, self, apply = std::move(apply)](bool success, const QVariantList &rows, quint64 count) {
            if (platform::Dispatch::isMainThread()) {
                if (guard)
                    apply(self, success, rows, count);
                return;
            }
            platform::Dispatch::mainAsync([guard, self, apply, success, rows, count] {
                if (guard)
                    apply(self, success, rows, count);
            });
        };
    }
    FetchCompletion onMain(void (ZRRefreshTableScreen::*member)(bool, const QVariantList &, quint64))
    {
        return onMain(Apply([member](ZRRefreshTableScreen *self, bool success, const QVariantList &rows, quint64 count) {
            (self->*member)(success, rows, count);
        }));
    }

    bool replaceRows(bool success, const QVariantList &rows, quint64 count)
    {
        if (!success)
            return false;
        this->items().clear();
        m_counter.pageNO = 0;
        m_counter.countPage(count);
        this->items().append(rows);
        return true;
    }
    void applyFirstPage(bool success, const QVariantList &rows, quint64 count)
    {
        if (replaceRows(success, rows, count))
            platform::Dispatch::mainAsync(this, [this] { this->tableView()->reloadData(); });
    }
    void applyRefresh(bool success, const QVariantList &rows, quint64 count)
    {
        replaceRows(success, rows, count);
        finishPullToRefresh();
    }

    PagedListRules::PageCounter m_counter;
    quint64 m_responseTotalPageCount = 0;
    std::unique_ptr<OPHTableController> m_tableController;
};

class ZRBaseRefreshTableViewController : public ZRRefreshTableScreen<ZRBaseTableViewController> {
public:
    using ZRRefreshTableScreen::ZRRefreshTableScreen;
};

class ZRBaseRefreshTableChildViewController : public ZRRefreshTableScreen<ZRBaseTableChildViewController> {
public:
    using ZRRefreshTableScreen::ZRRefreshTableScreen;

protected:
    void viewWillAppear(bool animated) override
    {
        ZRRefreshTableScreen::viewWillAppear(animated);
        configureDataOfFirstPage();
    }
};
