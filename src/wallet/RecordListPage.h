#pragma once
// A tab of the phone's records pager "充值订阅打赏": the recharge orders, or the coupons
// spent on chapters or on rewards, ten records a page with pull-to-refresh and
// load-more. A first page may come from the account's cache at the first load; every
// pull goes to the network. Pulling the recharge tab also re-checks pending receipts.

#include "data/api/HttpClientProtocol.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/screens/BaseSinglePagerViewController.h"
#include "platform/TableView.h"
#include "wallet/WalletPagedList.h"

#include <QVariantList>

#include <memory>

class ConsumesGetClient;
class OrderGetClient;
class QKTableView;

class RecordListPage : public BaseSinglePagerViewController,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate,
                       public ZRSegmentViewDelegate,
                       public HttpClientDelegate {
    Q_OBJECT
public:
    enum class Kind { Orders, Chapters, Rewards };
    static constexpr int kPageSize = 10;

    explicit RecordListPage(Kind kind, QObject *parent = nullptr);
    ~RecordListPage() override;

    Kind kind() const { return m_kind; }
    const QVariantList &records() const { return m_list.records; }
    qint64 currentPageNo() const { return m_list.currentPageNo; }
    bool hasMorePager() const { return m_list.hasMorePager; }
    QKTableView *tableView() const { return m_tableView; }

    void pullToRefresh();
    void loadMore();
    // A consumption tab turned to the other kind by a segment control placed on it:
    // tag 0 the chapters, any other the rewards; the rows start over.
    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;
    void onReturnBtnTap();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void load(qint64 page, bool force);
    // A consumption tab starts over: the running load is cancelled, the rows emptied
    // and the first page asked again (from the network when a pull asked for it).
    void reload();
    // The pull-to-refresh header shows it is loading; a pull already shows it.
    void showRefreshing();
    QString pageName() const;

    Kind m_kind;
    QKTableView *m_tableView = nullptr;
    std::unique_ptr<OrderGetClient> m_orderClient;
    std::unique_ptr<ConsumesGetClient> m_consumesClient;
    WalletPagedList m_list;
    // A pulled first page of the recharge tab on its way, and a later page on its way
    // (a pull on the recharge tab drops it): a load-more meanwhile asks for nothing.
    bool m_loadingFirst = false;
    bool m_loadingMore = false;
    bool m_shouldOnline = false;
};
