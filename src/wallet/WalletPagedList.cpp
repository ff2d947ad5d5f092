#include "wallet/WalletPagedList.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "platform/View.h"
#include "wallet/WalletResult.h"

QKTableView *WalletPagedList::makeTable(platform::View *root, platform::TableViewDataSource *dataSource,
                                        platform::TableViewDelegate *delegate)
{
    auto *table = new QKTableView(QRectF(), platform::TableView::Style::Plain, root);
    table->setTableFooterView(new platform::View);
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    table->setEnableRefresh(true);
    table->setEnableLoadMore(true);
    return table;
}

bool WalletPagedList::takeAnswer(platform::ViewController *page, QKTableView *table, const HttpClientResponse &response,
                                 const EmptyTips &tips)
{
    UIViewControllerHudTips::hud_hide(page);
    isLoading = false;
    const qint64 pageNo = response.parameters.value(QStringLiteral("page")).toLongLong();
    if (!response.accepted(AnswerRule::StoredOrNetworkEnvelope)) {
        if (pageNo > 0)
            table->finishLoadMore();
        else
            table->finishLoading();
        const QString msg = WalletResult::message(response);
        if (!msg.isEmpty())
            UIViewControllerHudTips::hud_showTips(page, msg, 1);
        return false;
    }
    const QVariantList data = ApiEnvelope::data(response).toList();
    if (pageNo > 0) {
        if (data.isEmpty()) {
            hasMorePager = false;
            if (!tips.laterPage.isNull())
                UIViewControllerHudTips::hud_showTips(page, tips.laterPage, 1);
        } else {
            records.append(data);
            ++currentPageNo;
        }
        table->finishLoadMore();
    } else {
        records = data;
        hasMorePager = !data.isEmpty();
        currentPageNo = 0;
        if (data.isEmpty() && !tips.firstPage.isNull())
            UIViewControllerHudTips::hud_showTips(page, tips.firstPage, 1);
        table->finishLoading();
    }
    table->reloadData();
    return true;
}
