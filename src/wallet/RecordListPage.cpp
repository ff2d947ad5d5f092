/*
 * Shows one kind of wallet record as a paged table. viewDidLoad() builds the table and the one
 * client the kind needs, then asks for page 0; pulls, load-more and the segment control all lead
 * to load(), and the answers come back through httpClient(), which hands them to m_list, the
 * source of the table's rows. Loads are kept apart by three flags: m_list.isLoading,
 * m_loadingFirst and m_loadingMore.
 */
#include "wallet/RecordListPage.h"

#include "data/api/HttpClientResponse.h"
#include "data/api/requests/WalletRequests.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Palette.h"
#include "platform/Analytics.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/PullToRefreshView.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "wallet/OrderRecords.h"
#include "wallet/RecordViewCells.h"
#include "wallet/StoreService.h"

namespace {
const QString kRecordListPageBuyCell = QStringLiteral("buy_record_reuse_id");
const QString kRecordListPageSpentCell = QStringLiteral("spent_record_reuse_id");
} // namespace

RecordListPage::RecordListPage(Kind kind, QObject *parent) : BaseSinglePagerViewController(parent), m_kind(kind)
{
}

RecordListPage::~RecordListPage()
{
    // The clients have this page as their delegate, so their loads are cancelled before it goes.
    // One pointer is null for the other kind, and both are if the view never loaded.
    if (m_orderClient)
        m_orderClient->cancelAllRequests();
    if (m_consumesClient)
        m_consumesClient->cancelAllRequests();
}

QString RecordListPage::pageName() const
{
    // Chapters and rewards share one name, so switching between them while the page is visible
    // still ends the same page view that viewWillAppear() began.
    return m_kind == Kind::Orders ? QStringLiteral("购买记录页") : QStringLiteral("消费记录页");
}

void RecordListPage::viewDidLoad()
{
    platform::View *root = view();
    root->setBackgroundColor(Palette::screenGrey);
    m_tableView = WalletPagedList::makeTable(root, this);
    m_tableView->setBackgroundColor(Palette::screenGrey);
    m_tableView->registerClass<PhoneBuyRecordViewCell>(kRecordListPageBuyCell);
    m_tableView->registerClass<PhoneSpentRecordViewCell>(kRecordListPageSpentCell);
    m_tableView->setWhenRefreshStart([this] { pullToRefresh(); });
    m_tableView->setWhenLoadMoreStart([this] { loadMore(); });
    // The kind can later change only between chapters and rewards, so the client made here fits
    // for as long as the page lives.
    if (m_kind == Kind::Orders) {
        m_orderClient = std::make_unique<OrderGetClient>();
        m_orderClient->setDelegate(this);
    } else {
        m_consumesClient = std::make_unique<ConsumesGetClient>();
        m_consumesClient->setDelegate(this);
    }
    viewDidLayoutSubviews();
    // Orders start on their own path because reload() works on m_consumesClient, which is null for
    // them.
    if (m_kind == Kind::Orders) {
        m_list.isLoading = true;
        m_list.hasMorePager = true;
        load(0, false);
        showRefreshing();
        return;
    }
    reload();
}

void RecordListPage::reload()
{
    // For consumption tabs only. Cancelling comes first, so that an answer for the old rows or the
    // old kind does not land in the emptied list.
    m_consumesClient->cancelAllRequests();
    m_loadingMore = false;
    m_list.isLoading = true;
    m_list.hasMorePager = true;
    m_list.records.clear();
    m_tableView->reloadData();
    m_tableView->finishLoadMore();
    // The flag is false at the first load, and after a pull it stays true until an answer has been
    // taken.
    load(0, m_shouldOnline);
    showRefreshing();
}

void RecordListPage::showRefreshing()
{
    platform::PullToRefreshView *header = m_tableView->tableController()->pullToRefreshView();
    if (header && header->state() != platform::PullToRefreshView::Loading)
        m_tableView->startLoadingAndExpand(true, false);
}

void RecordListPage::viewDidLayoutSubviews()
{
    // m_tableView is null until viewDidLoad() has made it.
    if (m_tableView)
        m_tableView->setFrame(QRectF(QPointF(), view()->frame().size()));
}

void RecordListPage::viewWillAppear(bool animated)
{
    BaseSinglePagerViewController::viewWillAppear(animated);
    platform::Analytics::shared().beginLogPageView(pageName());
}

void RecordListPage::viewWillDisappear(bool animated)
{
    BaseSinglePagerViewController::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(pageName());
}

void RecordListPage::load(qint64 page, bool force)
{
    if (m_kind == Kind::Orders) {
        m_orderClient->loadOrders(page, force);
        return;
    }
    // One client serves both consumption kinds, told apart by the type. The page number sent here
    // is what httpClient() reads back.
    m_consumesClient->loadConsumes(
        {{QStringLiteral("type"), m_kind == Kind::Chapters ? QStringLiteral("chaps") : QStringLiteral("reward")},
         {QStringLiteral("page"), page},
         {QStringLiteral("size"), kPageSize}},
        force);
}

void RecordListPage::pullToRefresh()
{
    // Set before the isLoading check, so a pull during a running load still forces the next reload
    // unless that load's answer is taken first.
    if (m_kind != Kind::Orders)
        m_shouldOnline = true;
    // Only a first page is on its way; its answer closes the header.
    if (m_list.isLoading)
        return;
    m_list.hasMorePager = true;
    if (m_kind != Kind::Orders) {
        reload();
        return;
    }
    if (m_loadingMore) {
        // A later page answered after the fresh first one would land behind it.
        m_orderClient->cancelAllRequests();
        m_loadingMore = false;
        m_tableView->finishLoadMore();
    }
    // isLoading is not set for this load: m_loadingFirst alone holds load-more back, and the old
    // rows stay on screen meanwhile.
    m_loadingFirst = true;
    load(0, true);
    StoreService::sharedInstance().doCheckIAP();
}

void RecordListPage::loadMore()
{
    // A refused load-more must still close its footer, since no answer will follow to do it.
    if (m_list.isLoading || m_loadingFirst || m_loadingMore || !m_list.hasMorePager) {
        m_tableView->finishLoadMore();
        return;
    }
    m_loadingMore = true;
    // With currentPageNo at 2 this asks for page 3.
    load(m_list.currentPageNo + 1, true);
}

void RecordListPage::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    if (m_kind == Kind::Orders)
        return;
    const Kind kind = tag == 0 ? Kind::Chapters : Kind::Rewards;
    if (kind == m_kind)
        return;
    // The new kind must be in place before reload(), because load() picks the request's type from
    // it.
    m_kind = kind;
    reload();
}

void RecordListPage::onReturnBtnTap()
{
    if (navigationController())
        navigationController()->popViewController(true);
}

void RecordListPage::httpClient(BaseHttpClient *, const HttpClientResponse &response)
{
    // An answer without a page number reads as 0 and so counts as a first page.
    if (response.parameters.value(QStringLiteral("page")).toLongLong() > 0)
        m_loadingMore = false;
    else
        m_loadingFirst = false;
    if (m_kind == Kind::Orders)
        Log::info(QStringLiteral("--- - --   load finish ... ...  %1").arg(response.responseType));
    // An answer that was not taken leaves m_shouldOnline set, so the next reload is forced again.
    const bool taken = m_list.takeAnswer(this, m_tableView, response, {localText(QStringLiteral("暂无记录")), QString()});
    if (taken && m_kind != Kind::Orders)
        m_shouldOnline = false;
    if (!taken && m_kind == Kind::Orders)
        Log::info(QStringLiteral("----------------------"));
}

int RecordListPage::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_list.records.size());
}

platform::TableViewCell *RecordListPage::cellForRowAtIndexPath(platform::TableView *tableView,
                                                               const platform::IndexPath &indexPath)
{
    // A row past the end gives an empty map, so the cell is drawn from an empty record.
    const QVariantMap record = m_list.records.value(indexPath.row).toMap();
    if (m_kind == Kind::Orders) {
        auto *cell = static_cast<PhoneBuyRecordViewCell *>(tableView->dequeueReusableCell(kRecordListPageBuyCell, indexPath));
        const OrderDetail order(record);
        cell->info()->setText(order.phoneInfo());
        cell->status()->setText(OrderDetail::orderStatusToDesc(order.orderStatus()));
        cell->time()->setText(order.phoneTime());
        return cell;
    }
    auto *cell = static_cast<PhoneSpentRecordViewCell *>(tableView->dequeueReusableCell(kRecordListPageSpentCell, indexPath));
    if (!cell)
        cell = PhoneSpentRecordViewCell::instance();
    const ConsumeRecord spent(record);
    cell->spentInfo()->setText(spent.consumeInfo());
    cell->spentMoney()->setText(QStringLiteral("%1%2").arg(spent.consumeFireMoney()).arg(localText(QStringLiteral("火券"))));
    cell->spentTime()->setText(spent.phoneTime());
    cell->spentType()->setText(spent.consumeType());
    return cell;
}

qreal RecordListPage::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    // Fits PhoneRecordViewCell's layout: the second line ends at 34 + 20 = 54, leaving 8 points
    // below it, as many as above the first.
    return 62;
}

void RecordListPage::didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    Log::info(QStringLiteral("--- - -- - - - -  select  %1").arg(indexPath.row));
}
