/*
 * Lists an account's recharge and spending records in one table, switched by a two-part segment.
 * m_segType selects the list, page counter, cache key and cell type in use. Showing a segment
 * reads its cached list and calls load only if that is empty; load subscribes to the service, and
 * answered merges the page, caches the list and reloads the table. Further pages are requested
 * from cellForRowAtIndexPath, so displaying rows can itself start a request.
 */
#include "wallet/MineConsumerView.h"

#include "account/AccountService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/BookLibService.h"
#include "data/api/UserInterfaceService.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "platform/Value1TableViewCell.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "wallet/OrderRecords.h"
#include "wallet/SpentRecordViewCell.h"
#include "wallet/StoreService.h"

#include <QPointer>

namespace {
const QString kBuyCell = QStringLiteral("MineConsumerViewBuyRecordCellIndentifier");
const QString kSpentCell = QStringLiteral("MineConsumerViewSpentRecordCellIndentifier");
constexpr qreal kHeadHeight = 44;
constexpr qreal kBuyRowHeight = 44;
const QColor kBuySeparator(242, 242, 242);
} // namespace

MineConsumerView::MineConsumerView(const QRectF &frame, QWidget *parent) : ZRBaseView(frame, parent)
{
    setBackgroundColor(Palette::screenGrey);
    m_headView = new platform::View(this);
    m_headView->setBackgroundColor(Qt::white);
    // The order of the titles fixes the tags: ZRSegmentViewSelectButton takes tag 0 as Recharge
    // and any other as Spent.
    m_seqmentView = new ZRSegmentView(QRectF(0, 0, 160, kHeadHeight), {},
                                      {localText(QStringLiteral("充值")), localText(QStringLiteral("消费"))}, m_headView);
    m_seqmentView->setDelegate(this);
    const qreal pixel = hairline();
    m_seqmentView->setXl_splitColor(QColor::fromRgbF(0.8, 0.8, 0.8));
    m_seqmentView->setXl_splitWidth(pixel);
    m_seqmentView->setXl_splitHeight(14);
    m_seqmentView->setXl_bottonLineHeight(pixel);
    m_seqmentView->setXl_bottomSliderColor(Qt::transparent);
    m_seqmentView->setXl_topBackColor(Qt::transparent);
    m_seqmentView->setXl_sliderColor(Palette::brandRed);
    m_seqmentView->setXl_buttonColorSelected(Palette::brandRed);
    m_seqmentView->setXl_buttonColorNormal(Qt::black);
    m_seqmentView->setXl_buttonFont(16);
    m_tableView = new QKTableView(QRectF(), platform::TableView::Style::Plain, this);
    m_tableView->registerClass<platform::Value1TableViewCell>(kBuyCell);
    m_tableView->registerClass<SpentRecordViewCell>(kSpentCell);
    m_tableView->setEstimatedRowHeight(kBuyRowHeight);
    m_tableView->setSeparatorColor(kBuySeparator);
    // The transparent footer leaves 44 of empty space below the last row.
    auto *footer = new platform::View(QRectF(0, 0, frame.width(), 44));
    footer->setBackgroundColor(Qt::transparent);
    m_tableView->setTableFooterView(footer);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setEnableRefresh(true);
    // The table's own load-more stays off because cellForRowAtIndexPath asks for the next page.
    m_tableView->setEnableLoadMore(false);
    m_tableView->setWhenRefreshStart([this] { pullToRefresh(); });
    layoutSubviews();
    // Without a signed-in account the panel starts empty and sends no request.
    if (AccountService::sharedInstance().isLogin())
        relaodDataWhenChangeToVisible();
}

MineConsumerView::~MineConsumerView()
{
    // Each segment may have a request under way, so both subscriptions are ended with the view.
    for (const auto &request : m_requests)
        request.dispose();
}

QString MineConsumerView::cacheKey(int segment)
{
    const QString base = segment == Recharge ? QStringLiteral("mine_consumer_buy_key")
                                             : QStringLiteral("mine_consumer_spent_key");
    // The account id is read at each call, so the key follows a change of account: id 42 gives
    // "mine_consumer_buy_key_42" for recharges.
    return QStringLiteral("%1_%2").arg(base).arg(AccountService::currentAccountId());
}

void MineConsumerView::layoutSubviews()
{
    ZRBaseView::layoutSubviews();
    // A layout pass that comes before the table exists is skipped; m_headView is made earlier, so
    // this one test covers both.
    if (!m_tableView)
        return;
    const qreal w = bounds().width();
    m_headView->setFrame(QRectF(0, 0, w, kHeadHeight));
    // One unit stays free under the head: in a view 660 high, the table starts at 45 and is 615
    // high.
    m_tableView->setFrame(QRectF(0, kHeadHeight + 1, w, bounds().height() - kHeadHeight - 1));
}

void MineConsumerView::relaodDataWhenChangeToVisible()
{
    const int segment = m_segType;
    // Expects an empty list, because append adds the cached records to whatever is there. The list
    // is empty at construction, and ZRSegmentViewSelectButton clears it before calling.
    array(segment).append(BookLibService::sharedInstance().getLocalObjectByKey(cacheKey(segment)).toList());
    const qint64 n = array(segment).size();
    // The counter is not cached, so it is worked out from the number of records. Only an empty
    // cache leads to a request, for page 0.
    if (n > 0)
        counter(segment) = getCurPageNo(n, kPageSize);
    else
        load(segment, 0, true);
    m_tableView->reloadData();
}

void MineConsumerView::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    m_segType = tag == 0 ? Recharge : Spent;
    // Consumption rows are cards parted by their own grey band; recharge rows by a line.
    m_tableView->setSeparatorColor(m_segType == Recharge ? kBuySeparator : QColor(Qt::transparent));
    array(m_segType).clear();
    relaodDataWhenChangeToVisible();
}

void MineConsumerView::pullToRefresh()
{
    // Page 0 makes answered replace the list instead of extending it; the old rows stay until the
    // answer arrives.
    load(m_segType, 0, true);
}

void MineConsumerView::load(int segment, qint64 page, bool tips)
{
    // A segment has one live request at a time. Dropping the former one keeps a late older page
    // from being added after a refresh. The other segment's request is not touched.
    m_requests[segment].dispose();
    m_loading[segment] = true;
    UserInterfaceService &service = UserInterfaceService::sharedInstance();
    const auto signal = segment == Recharge ? service.getProductOrderFromServer(QStringLiteral("iap"), page, kPageSize)
                                            : service.getUserConsumesFromServercurPage(page, kPageSize);
    QPointer<MineConsumerView> self(this);
    // Segment and page are captured by value, because the user may have switched segments by the
    // time the answer comes.
    m_requests[segment] = signal.subscribe(
        [self, segment, page, tips](const ApiResponse &response) {
            if (self)
                self->answered(segment, page, tips, &response, false);
        },
        [self, segment, page, tips](const platform::reactive::Error &error) {
            if (!self)
                return;
            // An error may carry a server response, which answered then checks. Only an error
            // without one is shown here, by its own description.
            const std::optional<ApiResponse> response = NSErrorApiResponse::apiResponse(error);
            self->answered(segment, page, tips, response ? &*response : nullptr, true);
            if (!response)
                UIViewZRProgressHUB::showRequestFailureWithError(self, error.localizedDescription());
        });
}

void MineConsumerView::answered(int segment, qint64 page, bool tips, const ApiResponse *response, bool failed)
{
    // Cleared before the table reloads, since cellForRowAtIndexPath tests this flag before asking
    // for another page.
    m_loading[segment] = false;
    m_tableView->finishLoading();
    // The order of the tests matters: a null response is never dereferenced, and a failed request
    // skips this check to get its own below, with tips forced on.
    const bool passed = !failed && response && UIViewZRProgressHUB::checkResponseData(this, response->verdict(), tips);
    if (passed) {
        // Page 0 starts the list afresh and later pages extend it: with 20 records held, a full
        // page 1 makes 40. The cache is then rewritten with the whole list, not just the new page.
        if (page == 0)
            array(segment).clear();
        array(segment).append(ApiEnvelope::dataList(*response));
        counter(segment) = page;
        BookLibService::sharedInstance().delLocalObjectByKey(cacheKey(segment));
        BookLibService::sharedInstance().setLocalObjectByKey(array(segment), cacheKey(segment));
        if (segment == Recharge)
            StoreService::sharedInstance().doCheckIAP();
    } else {
        // Records already held survive a failure; only an empty list is filled from the cache.
        if (array(segment).isEmpty())
            array(segment).append(BookLibService::sharedInstance().getLocalObjectByKey(cacheKey(segment)).toList());
        if (failed && response)
            UIViewZRProgressHUB::checkResponseData(this, response->verdict(), true);
    }
    // An answer for the segment not on show updates its list but leaves the table alone, as the
    // rows displayed belong to the other one.
    if (segment == m_segType)
        m_tableView->reloadData();
}

int MineConsumerView::numberOfRowsInSection(platform::TableView *, int)
{
    return int(array(m_segType).size());
}

platform::TableViewCell *MineConsumerView::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                 const platform::IndexPath &indexPath)
{
    const int segment = m_segType;
    // Of 40 records only row 39 passes the test, as 40 - 39 is 1. The counter must also match the
    // page worked out from the count, and m_loading prevents a second request while one is
    // running.
    const qint64 n = array(segment).size();
    // The last row asks for the next page once the list holds whole pages only.
    if (n >= 1 && n - indexPath.row <= 1 && checkHasNextPage(n, kPageSize) && !m_loading[segment]
        && counter(segment) == getCurPageNo(n, kPageSize))
        load(segment, counter(segment) + 1, false);
    // value() gives an invalid variant for a row outside the list, which becomes an empty map
    // instead of an out-of-range access.
    const QVariantMap record = array(segment).value(indexPath.row).toMap();
    if (segment == Recharge) {
        // The cast relies on the class registered under kBuyCell in the constructor, so the two
        // have to change together. The same holds for kSpentCell below.
        auto *cell = static_cast<platform::Value1TableViewCell *>(tableView->dequeueReusableCell(kBuyCell, indexPath));
        for (platform::Label *label : {cell->textLabel(), cell->detailTextLabel()}) {
            label->setFont(AppFont::hyQiHei(15));
            label->setTextColor(Palette::mineRowText);
        }
        const OrderDetail order(record);
        cell->textLabel()->setText(order.tabletTitle());
        cell->detailTextLabel()->setText(order.tabletDetail());
        // A record is only read; a tap leaves it as it was.
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        return cell;
    }
    auto *cell = static_cast<SpentRecordViewCell *>(tableView->dequeueReusableCell(kSpentCell, indexPath));
    const ConsumeRecord spent(record);
    cell->spentType()->setText(spent.consumeType());
    cell->spentInfo()->setText(spent.consumeInfo());
    cell->spentTime()->setText(spent.tabletTime());
    cell->spentMoney()->setText(QStringLiteral("%1火劵").arg(spent.consumeFireMoney()));
    return cell;
}

qreal MineConsumerView::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    // Has to follow the same segment test as cellForRowAtIndexPath, so that each cell type gets
    // its own height.
    return m_segType == Recharge ? kBuyRowHeight : SpentRecordViewCell::kHeight;
}

qreal MineConsumerView::heightForHeaderInSection(platform::TableView *, int)
{
    return 0.5;
}

qreal MineConsumerView::heightForFooterInSection(platform::TableView *, int)
{
    return m_segType == Recharge ? 0.5 : 0;
}
