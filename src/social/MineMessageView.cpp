#include "social/MineMessageView.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/screens/AccountScreenKit.h"
#include "account/screens/MinePanels.h"
#include "data/api/ApiHooks.h"
#include "data/api/ApiResponse.h"
#include "data/api/UserInterfaceService.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "platform/Label.h"
#include "platform/TableRowDeletion.h"
#include "platform/NotificationCenter.h"
#include "social/AddMessageViewController.h"
#include "social/MessageAnswers.h"
#include "social/MessageCache.h"
#include "social/MessageInfo.h"
#include "social/MessageRules.h"
#include "social/MessageTableViewCells.h"

#include <QPointer>

namespace {
const QString kCellIdentifier = QStringLiteral("MineMessageViewCellIndentifier");
constexpr qreal kHeadHeight = 56;
} // namespace

class MineMessageView::Table : public platform::TableViewDataSource,
                             public platform::TableViewDelegate,
                             public platform::TableRowDeletionDelegate {
public:
    explicit Table(MineMessageView *panel) : m_panel(panel) {}

    int numberOfRowsInSection(platform::TableView *, int) override { return int(rows().size()); }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        auto *cell = static_cast<MineMessageTableViewCell *>(table->dequeueReusableCell(kCellIdentifier, at));
        const MessageInfo message(rows().value(at.row));
        const MessageRules::Peer peer = MessageRules::peerOfCurrentUser(message.dictionary());
        cell->configCellData(peer.nickName, message.content(), message.relateUserAvatar(),
                             MessageRules::tabletListTime(message.createTime()), message.isNew());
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
    bool canEditRowAtIndexPath(platform::TableView *, const platform::IndexPath &at) override
    {
        return at.row >= 0 && at.row < rows().size();
    }
    void commitDeleteRowAtIndexPath(platform::TableView *, const platform::IndexPath &at) override
    {
        if (at.row < 0 || at.row >= rows().size())
            return;
        m_panel->deleteMessgage(MessageRules::peerOfCurrentUser(rows().at(at.row).toMap()).accountId, at.row, true);
    }

private:
    QVariantList &rows() { return m_panel->m_tableView->paging().dataArray; }
    MineMessageView *m_panel;
};

MineMessageView::MineMessageView(const QRectF &frame, QWidget *parent)
    : ZRBaseView(frame, parent), m_table(std::make_unique<Table>(this))
{
    const auto account = AccountService::currentAccount();
    m_accountId = account ? account->accountId : -1;
    m_generation = ApiHooks::sessionGeneration();
    setBackgroundColor(QColor(240, 240, 240));
    m_headView = new platform::View(QRectF(0, 0, frame.width(), kHeadHeight), this);
    m_headView->setBackgroundColor(Qt::white);
    m_headTitleLabel = AccountScreenKit::makeLabel(m_headView, QRectF(20, 0, frame.width() - 40, kHeadHeight),
                                                   AccountScreenKit::localString(QStringLiteral("我的消息")),
                                                   AppFont::hyQiHei(17), QColor(51, 51, 51));
    m_tableView = new ZRBaseRefreshTableView(QRectF(0, kHeadHeight, frame.width(), frame.height() - kHeadHeight), this);
    m_tableView->setBackgroundColor(Qt::white);
    m_tableView->registerClass<MineMessageTableViewCell>(kCellIdentifier);
    m_tableView->setEstimatedRowHeight(kRowHeight);
    m_tableView->setDelegates(this);
    m_tableView->setupOPHTableController(true, false);
    auto *footer = new platform::View(QRectF(0, 0, frame.width(), 44));
    footer->setBackgroundColor(Qt::transparent);
    m_tableView->setTableFooterView(footer);
    m_tableView->setDataSource(m_table.get());
    m_tableView->setDelegate(m_table.get());
    m_rowDeletion = new platform::TableRowDeletion(m_tableView, m_table.get());
    relaodDataWhenChangeToVisible();
    platform::NotificationCenter::defaultCenter().observe(
        this, AddMessageViewController::kSendMessageSuccueNoitfication,
        [this](const platform::Notification &notice) { handleSendMessageSuccueNotifiction(notice.userInfo); });
    platform::NotificationCenter::defaultCenter().observe(this, AccountService::kLoginOrLogoutNotification,
                                                          [this](const platform::Notification &) { accountChanged(); });
}

// The rows belong to the account that read them: another account (or none) starts over.
void MineMessageView::accountChanged()
{
    const auto account = AccountService::currentAccount();
    const qint64 accountId = account ? account->accountId : -1;
    if (accountId == m_accountId)
        return;
    m_accountId = accountId;
    m_generation = ApiHooks::sessionGeneration();
    m_getUserMessageListDisposable.dispose();
    m_tableView->paging().dataArray.clear();
    m_tableView->paging().currentPageNo = 0;
    if (account)
        relaodDataWhenChangeToVisible();
    else
        reloadTable();
}

MineMessageView::~MineMessageView()
{
    m_getUserMessageListDisposable.dispose();
    for (platform::reactive::Disposable &running : m_deleteUserMessageDisposables)
        running.dispose();
    if (m_tableView) {
        m_tableView->setDelegates(nullptr);
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void MineMessageView::layoutSubviews()
{
    ZRBaseView::layoutSubviews();
    const qreal w = width();
    m_headView->setFrame(QRectF(0, 0, w, kHeadHeight));
    m_headTitleLabel->setFrame(QRectF(20, 0, w - 40, kHeadHeight));
    m_tableView->setFrame(QRectF(0, kHeadHeight, w, height() - kHeadHeight));
}

QVariantList MineMessageView::rows() const
{
    return m_tableView->paging().dataArray;
}

QString MineMessageView::cacheKey() const
{
    return MessageCache::listKey(m_accountId);
}

void MineMessageView::writeCache()
{
    MessageCache::write(cacheKey(), m_tableView->paging().dataArray, m_generation);
}

void MineMessageView::relaodDataWhenChangeToVisible()
{
    ZRRefreshPaging &paging = m_tableView->paging();
    paging.dataArray.append(MessageCache::read(cacheKey()));
    if (!paging.dataArray.isEmpty()) {
        paging.isLoadMoreData = checkHasNextPage(paging.dataArray.size(), kPageSize);
        paging.currentPageNo = quint64(getCurPageNo(paging.dataArray.size(), kPageSize));
    } else {
        loadData(nullptr, false);
    }
    reloadTable();
}

void MineMessageView::ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion,
                                                                                   bool isUp)
{
    if (isUp)
        loadMoreData(std::move(completion), isUp);
    else
        loadData(std::move(completion), isUp);
}

void MineMessageView::loadData(LoadMoreCompletion completion, bool isUp)
{
    m_tableView->paging().currentPageNo = 0;
    getDataListFromServer(true, std::move(completion), isUp);
}

void MineMessageView::loadMoreData(LoadMoreCompletion completion, bool isUp)
{
    m_tableView->paging().currentPageNo += 1;
    getDataListFromServer(false, std::move(completion), isUp);
}

void MineMessageView::finishLoad(const LoadMoreCompletion &completion, bool isUp)
{
    if (isUp) {
        if (completion)
            completion(true);
    } else {
        m_tableView->finishPullToRefresh();
    }
}

void MineMessageView::getDataListFromServer(bool showTip, LoadMoreCompletion completion, bool isUp)
{
    m_getUserMessageListDisposable.dispose();
    const quint64 page = m_tableView->paging().currentPageNo;
    QPointer<MineMessageView> self(this);
    m_getUserMessageListDisposable =
        UserInterfaceService::sharedInstance().getUserMessageListFromServer(qint64(page), kPageSize).subscribe(
            [self, showTip, completion, isUp, page](const ApiResponse &response) {
                if (!self)
                    return;
                ZRRefreshPaging &paging = self->m_tableView->paging();
                if (UIViewZRProgressHUB::checkResponseData(self, response.responseObject, showTip)) {
                    if (page == 0)
                        paging.dataArray.clear();
                    paging.dataArray.append(response.data.toList());
                    self->writeCache();
                }
                self->finishLoad(completion, isUp);
                paging.isLoadMoreData = checkHasNextPage(paging.dataArray.size(), kPageSize);
                self->reloadTable();
            },
            [self, completion, isUp](const platform::reactive::Error &error) {
                if (!self)
                    return;
                ZRRefreshPaging &paging = self->m_tableView->paging();
                if (paging.dataArray.isEmpty())
                    paging.dataArray.append(MessageCache::read(self->cacheKey()));
                self->finishLoad(completion, isUp);
                const auto answer = NSErrorApiResponse::apiResponse(error);
                if (answer && answer->responseObject.isValid())
                    UIViewZRProgressHUB::checkResponseData(self, answer->responseObject, true);
                else
                    UIViewZRProgressHUB::showRequestFailureWithError(self, error.localizedDescription());
                self->reloadTable();
            });
}

void MineMessageView::selectRow(int row)
{
    QVariantList &rows = m_tableView->paging().dataArray;
    if (row < 0 || row >= rows.size())
        return;
    const QVariantMap message = rows.at(row).toMap();
    if (auto *host = dynamic_cast<MinePanelHost *>(fromVC()))
        host->openMessageDetailViewController(message);
    if (!message.value(MessageInfo::kIsNew).toBool())
        return;
    QVariantMap read = message;
    read.insert(MessageInfo::kIsNew, false);
    rows[row] = read;
    writeCache();
    reloadTable();
    updateMessageReaded(MessageRules::peerOfCurrentUser(message).accountId);
}

void MineMessageView::updateMessageReaded(qint64 peerId)
{
    // Nothing waits for the answer: the row already reads as read here, and the request
    // runs to its end even when the panel goes first.
    UserInterfaceService::sharedInstance().putUserMessageFromServer(peerId).subscribe([](const ApiResponse &) {},
                                                                                      [](const platform::reactive::Error &) {});
}

void MineMessageView::deleteMessgage(qint64 peerId, int, bool)
{
    QPointer<MineMessageView> self(this);
    // The conversation is found again by its other party when the answer comes: the rows
    // may have moved meanwhile.
    auto removeConversation = [self, peerId] {
        if (!self)
            return;
        self->m_tableView->paging().dataArray =
            MessageRules::withoutPeer(self->m_tableView->paging().dataArray, peerId, self->m_accountId);
        self->writeCache();
        self->reloadTable();
    };
    m_deleteUserMessageDisposables << UserInterfaceService::sharedInstance().deleteUserMessageFromServer(peerId).subscribe(
        [self, removeConversation](const ApiResponse &response) {
            if (!self)
                return;
            if (UIViewZRProgressHUB::checkResponseData(self, response.responseObject, true))
                removeConversation();
        },
        [self, removeConversation](const platform::reactive::Error &error) {
            if (!self)
                return;
            const auto answer = NSErrorApiResponse::apiResponse(error);
            if (answer && answer->responseObject.isValid()) {
                if (UIViewZRProgressHUB::checkResponseData(self, answer->responseObject, true))
                    removeConversation();
            } else {
                UIViewZRProgressHUB::showRequestFailureWithError(self, error.localizedDescription());
            }
            self->reloadTable();
        });
}

void MineMessageView::handleSendMessageSuccueNotifiction(const QVariantMap &message)
{
    ZRRefreshPaging &paging = m_tableView->paging();
    paging.dataArray = MessageRules::withSentOnTop(paging.dataArray, message);
    reloadTable();
}

void MineMessageView::reloadTable()
{
    m_tableView->reloadData();
    m_rowDeletion->rowsChanged();
}
