#include "author/tablet/MineNovelView.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/screens/AccountScreenKit.h"
#include "account/screens/MinePanels.h"
#include "author/tablet/MineNovelRules.h"
#include "author/tablet/MineNovelTableViewCell.h"
#include "data/api/ApiHooks.h"
#include "data/api/ApiResponse.h"
#include "data/api/BookLibService.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "library/records/BookLibNovel.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"

#include <QPointer>

namespace {
constexpr qreal kHeadHeight = 56;
} // namespace

class MineNovelView::Table : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    explicit Table(MineNovelView *panel) : m_panel(panel) {}

    int numberOfRowsInSection(platform::TableView *, int) override { return int(rows().size()); }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        auto *cell = static_cast<MineNovelTableViewCell *>(table->dequeueReusableCell(MineNovelTableViewCell::kIdentifier, at));
        const BookLibNovel novel(rows().value(at.row));
        cell->configCellData(novel.novelCover(), novel.novelName(), MineNovelRules::updateText(novel.lastUpdateTime()));
        return cell;
    }
    qreal heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &) override { return kRowHeight; }
    qreal heightForHeaderInSection(platform::TableView *, int) override { return 0.5; }
    qreal heightForFooterInSection(platform::TableView *, int) override { return 0.5; }
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        table->deselectRowAtIndexPath(at, true);
        m_panel->selectRow(at.row);
    }

private:
    const QVariantList &rows() const { return m_panel->m_tableView->paging().dataArray; }
    MineNovelView *m_panel;
};

MineNovelView::MineNovelView(const QRectF &frame, QWidget *parent)
    : ZRBaseView(frame, parent), m_table(std::make_unique<Table>(this))
{
    const auto account = AccountService::currentAccount();
    m_accountId = account ? account->accountId : -1;
    m_generation = ApiHooks::sessionGeneration();
    setBackgroundColor(QColor(240, 240, 240));
    m_headView = new platform::View(QRectF(0, 0, frame.width(), kHeadHeight), this);
    m_headView->setBackgroundColor(Qt::white);
    m_headTitleLabel = AccountScreenKit::makeLabel(m_headView, QRectF(20, 0, frame.width() - 40, kHeadHeight),
                                                   AccountScreenKit::localString(QStringLiteral("我的小说")),
                                                   AppFont::hyQiHei(17), QColor(51, 51, 51));
    m_tableView = new ZRBaseRefreshTableView(QRectF(0, kHeadHeight, frame.width(), frame.height() - kHeadHeight), this);
    m_tableView->setBackgroundColor(Qt::white);
    m_tableView->registerClass<MineNovelTableViewCell>(MineNovelTableViewCell::kIdentifier);
    m_tableView->setEstimatedRowHeight(kRowHeight);
    m_tableView->setDelegates(this);
    m_tableView->setupOPHTableController(true, false);
    auto *footer = new platform::View(QRectF(0, 0, frame.width(), 44));
    footer->setBackgroundColor(Qt::transparent);
    m_tableView->setTableFooterView(footer);
    m_tableView->setDataSource(m_table.get());
    m_tableView->setDelegate(m_table.get());
    relaodDataWhenChangeToVisible();
    auto &center = platform::NotificationCenter::defaultCenter();
    center.observe(this, MineNovelRules::kEditNovelDataSuccueNoitfication,
                   [this](const platform::Notification &notice) { handleEditNovelSuccueNotifiction(notice.userInfo); });
    center.observe(this, AccountService::kLoginOrLogoutNotification,
                   [this](const platform::Notification &) { accountChanged(); });
}

MineNovelView::~MineNovelView()
{
    m_loadDisposable.dispose();
    if (m_tableView) {
        m_tableView->setDelegates(nullptr);
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

// The rows belong to the account that read them: another account (or none) starts over.
void MineNovelView::accountChanged()
{
    const auto account = AccountService::currentAccount();
    const qint64 accountId = account ? account->accountId : -1;
    if (accountId == m_accountId)
        return;
    m_accountId = accountId;
    m_generation = ApiHooks::sessionGeneration();
    m_loadDisposable.dispose();
    m_tableView->paging().dataArray.clear();
    m_tableView->paging().currentPageNo = 0;
    if (account)
        relaodDataWhenChangeToVisible();
    else
        m_tableView->reloadData();
}

void MineNovelView::layoutSubviews()
{
    ZRBaseView::layoutSubviews();
    const qreal w = width();
    m_headView->setFrame(QRectF(0, 0, w, kHeadHeight));
    m_headTitleLabel->setFrame(QRectF(20, 0, w - 40, kHeadHeight));
    m_tableView->setFrame(QRectF(0, kHeadHeight, w, height() - kHeadHeight));
}

QVariantList MineNovelView::rows() const
{
    return m_tableView->paging().dataArray;
}

void MineNovelView::writeCache()
{
    MineNovelRules::writeList(m_accountId, m_tableView->paging().dataArray, m_generation);
}

void MineNovelView::relaodDataWhenChangeToVisible()
{
    ZRRefreshPaging &paging = m_tableView->paging();
    paging.dataArray.append(MineNovelRules::readList(m_accountId));
    if (paging.dataArray.isEmpty())
        loadData(nullptr, false);
    m_tableView->reloadData();
}

void MineNovelView::ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion, bool isUp)
{
    // The list has no load-more: only a pull comes here.
    if (!isUp)
        loadData(std::move(completion), isUp);
}

void MineNovelView::loadData(LoadMoreCompletion completion, bool isUp)
{
    m_tableView->paging().currentPageNo = 0;
    getDataListFromServer(true, std::move(completion), isUp);
}

void MineNovelView::getDataListFromServer(bool showTip, LoadMoreCompletion, bool)
{
    const auto account = AccountService::currentAccount();
    if (!account) {
        m_tableView->finishPullToRefresh();
        return;
    }
    m_loadDisposable.dispose();
    const quint64 page = m_tableView->paging().currentPageNo;
    QPointer<MineNovelView> self(this);
    m_loadDisposable =
        BookLibService::sharedInstance()
            .getMyNovelListByNameFromServer(account->nickName, qint64(page), MineNovelRules::kPageSize, QString(), kExpand)
            .subscribe(
                [self, showTip, page](const ApiResponse &response) {
                    if (!self)
                        return;
                    ZRRefreshPaging &paging = self->m_tableView->paging();
                    if (UIViewZRProgressHUB::checkResponseData(self, response.responseObject, showTip)) {
                        if (page == 0)
                            paging.dataArray.clear();
                        paging.dataArray.append(response.data.toList());
                        self->writeCache();
                    }
                    self->m_tableView->finishPullToRefresh();
                    self->m_tableView->reloadData();
                },
                [self](const platform::reactive::Error &error) {
                    if (!self)
                        return;
                    ZRRefreshPaging &paging = self->m_tableView->paging();
                    if (paging.dataArray.isEmpty())
                        paging.dataArray.append(MineNovelRules::readList(self->m_accountId));
                    self->m_tableView->finishPullToRefresh();
                    const auto answer = NSErrorApiResponse::apiResponse(error);
                    if (answer && answer->responseObject.isValid())
                        UIViewZRProgressHUB::checkResponseData(self, answer->responseObject, true);
                    else
                        UIViewZRProgressHUB::showRequestFailureWithError(self, error.localizedDescription());
                    self->m_tableView->reloadData();
                });
}

void MineNovelView::selectRow(int row)
{
    const QVariantList &rows = m_tableView->paging().dataArray;
    if (row < 0 || row >= rows.size())
        return;
    if (auto *host = dynamic_cast<MinePanelHost *>(fromVC()))
        host->openMineNovelDetailViewController(rows.at(row).toMap());
}

void MineNovelView::handleEditNovelSuccueNotifiction(const QVariantMap &edit)
{
    ZRRefreshPaging &paging = m_tableView->paging();
    if (const auto changed = MineNovelRules::listWithEdit(paging.dataArray, edit, QDateTime::currentDateTime())) {
        paging.dataArray = *changed;
        writeCache();
    }
    m_tableView->reloadData();
}
