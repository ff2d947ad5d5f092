/*
 * Fills the panel from the account's cached list and asks the service only when that leaves no
 * rows, or when the user pulls. Requests go through loadData() and getDataListFromServer() to the
 * base panel's followLoad(), which takes over the answer. Edits made elsewhere arrive as a
 * notification and are merged into the rows in memory, which are then written back to the cache.
 */
#include "author/tablet/MineNovelView.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/screens/MinePanels.h"
#include "author/tablet/MineNovelRules.h"
#include "author/tablet/MineNovelTableViewCell.h"
#include "data/api/BookLibService.h"
#include "library/records/BookLibNovel.h"
#include "platform/NotificationCenter.h"

class MineNovelView::Table : public MineListPanel::Rows {
public:
    using Rows::Rows;

    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        // Valid only because the constructor registers this cell class under the same identifier.
        auto *cell = static_cast<MineNovelTableViewCell *>(table->dequeueReusableCell(MineNovelTableViewCell::kIdentifier, at));
        // value() yields an empty variant for a row past the end, where at() would not be allowed.
        const BookLibNovel novel(rows().value(at.row));
        cell->configCellData(novel.novelCover(), novel.novelName(), MineNovelRules::updateText(novel.lastUpdateTime()));
        return cell;
    }
};

MineNovelView::MineNovelView(const QRectF &frame, QWidget *parent) : MineListPanel(frame, QStringLiteral("我的小说"), parent)
{
    tableView()->registerClass<MineNovelTableViewCell>(MineNovelTableViewCell::kIdentifier);
    showRows(std::make_unique<Table>(this));
    // Runs after showRows(), so the reload finds its row source. Being called during construction,
    // it uses this class's own versions of the virtual methods.
    relaodDataWhenChangeToVisible();
    platform::NotificationCenter::defaultCenter().observe(
        this, MineNovelRules::kEditNovelDataSuccueNoitfication,
        [this](const platform::Notification &notice) { handleEditNovelSuccueNotifiction(notice.userInfo); });
}

MineNovelView::~MineNovelView() = default;

QVariantList MineNovelView::readCache() const
{
    return MineNovelRules::readList(accountId());
}

void MineNovelView::writeCache()
{
    // The generation lets writeList() drop the write when the session has ended.
    MineNovelRules::writeList(accountId(), tableView()->paging().dataArray, generation());
}

void MineNovelView::relaodDataWhenChangeToVisible()
{
    ZRRefreshPaging &paging = tableView()->paging();
    paging.dataArray.append(readCache());
    // A kept list, even an old one within its lifetime, prevents the request; fresh rows then need
    // a pull.
    if (paging.dataArray.isEmpty())
        loadData(nullptr, false);
    reloadTable();
}

void MineNovelView::ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion, bool isUp)
{
    // The list has no load-more: only a pull comes here.
    if (!isUp)
        loadData(std::move(completion), isUp);
}

void MineNovelView::loadData(LoadMoreCompletion completion, bool isUp)
{
    // Back to the first page, so each load through here asks for page 0.
    tableView()->paging().currentPageNo = 0;
    getDataListFromServer(true, std::move(completion), isUp);
}

void MineNovelView::getDataListFromServer(bool showTip, LoadMoreCompletion completion, bool isUp)
{
    const auto account = AccountService::currentAccount();
    if (!account) {
        // No request follows without an account, so the pull indicator has to be ended here.
        tableView()->finishPullToRefresh();
        return;
    }
    // Read once, so the request and the handling of its answer agree on the page.
    const quint64 page = tableView()->paging().currentPageNo;
    followLoad(BookLibService::sharedInstance().getMyNovelListByNameFromServer(account->nickName, qint64(page),
                                                                               MineNovelRules::kPageSize, QString(), kExpand),
               page, showTip, std::move(completion), isUp);
}

void MineNovelView::selectRow(int row)
{
    const QVariantList &rows = tableView()->paging().dataArray;
    // Guards against a row that the list no longer has.
    if (row < 0 || row >= rows.size())
        return;
    if (auto *host = dynamic_cast<MinePanelHost *>(fromVC()))
        host->openMineNovelDetailViewController(rows.at(row).toMap());
}

void MineNovelView::handleEditNovelSuccueNotifiction(const QVariantMap &edit)
{
    ZRRefreshPaging &paging = tableView()->paging();
    if (const auto changed = MineNovelRules::listWithEdit(paging.dataArray, edit, QDateTime::currentDateTime())) {
        // Must come before writeCache(), which stores the paging's rows. An edit of a novel not in
        // the list changes neither rows nor cache.
        paging.dataArray = *changed;
        writeCache();
    }
    reloadTable();
}
