#include "social/MineMessageView.h"

#include "account/screens/MinePanels.h"
#include "data/api/ApiResponse.h"
#include "data/api/UserInterfaceService.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "platform/NotificationCenter.h"
#include "platform/TableRowDeletion.h"
#include "social/AddMessageViewController.h"
#include "social/MessageAnswers.h"
#include "social/MessageCache.h"
#include "social/MessageInfo.h"
#include "social/MessageRules.h"
#include "social/MessageTableViewCells.h"

#include <QPointer>

namespace {
const QString kMineMessageCellIdentifier = QStringLiteral("MineMessageViewCellIndentifier");
} // namespace

class MineMessageView::Table : public MineListPanel::Rows, public platform::TableRowDeletionDelegate {
public:
    using Rows::Rows;

    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        auto *cell = static_cast<MineMessageTableViewCell *>(table->dequeueReusableCell(kMineMessageCellIdentifier, at));
        const MessageInfo message(rows().value(at.row));
        const MessageRules::Peer peer = MessageRules::peerOfCurrentUser(message.dictionary());
        cell->configCellData(peer.nickName, message.content(), message.relateUserAvatar(),
                             MessageRules::tabletListTime(message.createTime()), message.isNew());
        return cell;
    }
    bool canEditRowAtIndexPath(platform::TableView *, const platform::IndexPath &at) override
    {
        return at.row >= 0 && at.row < rows().size();
    }
    void commitDeleteRowAtIndexPath(platform::TableView *, const platform::IndexPath &at) override
    {
        if (at.row < 0 || at.row >= rows().size())
            return;
        static_cast<MineMessageView *>(panel())->deleteMessgage(
            MessageRules::peerOfCurrentUser(rows().at(at.row).toMap()).accountId, at.row, true);
    }
};

MineMessageView::MineMessageView(const QRectF &frame, QWidget *parent)
    : MineListPanel(frame, QStringLiteral("我的消息"), parent)
{
    tableView()->registerClass<MineMessageTableViewCell>(kMineMessageCellIdentifier);
    auto table = std::make_unique<Table>(this);
    Table *deletion = table.get();
    showRows(std::move(table));
    m_rowDeletion = new platform::TableRowDeletion(tableView(), deletion);
    relaodDataWhenChangeToVisible();
    platform::NotificationCenter::defaultCenter().observe(
        this, AddMessageViewController::kSendMessageSuccueNoitfication,
        [this](const platform::Notification &notice) { handleSendMessageSuccueNotifiction(notice.userInfo); });
}

MineMessageView::~MineMessageView()
{
    for (platform::reactive::Disposable &running : m_deleteUserMessageDisposables)
        running.dispose();
}

QVariantList MineMessageView::readCache() const
{
    return MessageCache::read(cacheKey());
}

QString MineMessageView::cacheKey() const
{
    return MessageCache::listKey(accountId());
}

void MineMessageView::writeCache()
{
    MessageCache::write(cacheKey(), tableView()->paging().dataArray, generation());
}

void MineMessageView::relaodDataWhenChangeToVisible()
{
    ZRRefreshPaging &paging = tableView()->paging();
    paging.dataArray.append(readCache());
    if (!paging.dataArray.isEmpty()) {
        paging.isLoadMoreData = checkHasNextPage(paging.dataArray.size(), kPageSize);
        paging.currentPageNo = quint64(getCurPageNo(paging.dataArray.size(), kPageSize));
    } else {
        loadData(nullptr, false);
    }
    reloadTable();
}

void MineMessageView::ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion, bool isUp)
{
    if (isUp)
        loadMoreData(std::move(completion), isUp);
    else
        loadData(std::move(completion), isUp);
}

void MineMessageView::loadData(LoadMoreCompletion completion, bool isUp)
{
    tableView()->paging().currentPageNo = 0;
    getDataListFromServer(true, std::move(completion), isUp);
}

void MineMessageView::loadMoreData(LoadMoreCompletion completion, bool isUp)
{
    tableView()->paging().currentPageNo += 1;
    getDataListFromServer(false, std::move(completion), isUp);
}

void MineMessageView::getDataListFromServer(bool showTip, LoadMoreCompletion completion, bool isUp)
{
    const quint64 page = tableView()->paging().currentPageNo;
    followLoad(UserInterfaceService::sharedInstance().getUserMessageListFromServer(qint64(page), kPageSize), page, showTip,
               std::move(completion), isUp);
}

void MineMessageView::pageTaken()
{
    ZRRefreshPaging &paging = tableView()->paging();
    paging.isLoadMoreData = checkHasNextPage(paging.dataArray.size(), kPageSize);
}

void MineMessageView::selectRow(int row)
{
    QVariantList &rows = tableView()->paging().dataArray;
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
    UserInterfaceService::sharedInstance().putUserMessageFromServer(peerId).subscribe(
        [](const ApiResponse &) {}, [](const platform::reactive::Error &) {});
}

void MineMessageView::deleteMessgage(qint64 peerId, int, bool)
{
    QPointer<MineMessageView> self(this);
    // The conversation is found again by its other party when the answer comes: the rows
    // may have moved meanwhile.
    auto removeConversation = [self, peerId] {
        if (!self)
            return;
        self->tableView()->paging().dataArray = MessageRules::withoutPeer(self->tableView()->paging().dataArray, peerId,
                                                                          self->accountId());
        self->writeCache();
        self->reloadTable();
    };
    m_deleteUserMessageDisposables << UserInterfaceService::sharedInstance().deleteUserMessageFromServer(peerId).subscribe(
        [self, removeConversation](const ApiResponse &response) {
            if (!self)
                return;
            if (UIViewZRProgressHUB::checkResponseData(self, response.verdict(), true))
                removeConversation();
            else
                self->m_rowDeletion->hideDeleteConfirmation(); // refused: the row slides back
        },
        [self, removeConversation](const platform::reactive::Error &error) {
            if (!self)
                return;
            const auto answer = NSErrorApiResponse::apiResponse(error);
            if (answer && answer->hasBody()) {
                if (UIViewZRProgressHUB::checkResponseData(self, answer->verdict(), true))
                    removeConversation();
            } else {
                UIViewZRProgressHUB::showRequestFailureWithError(self, error.localizedDescription());
            }
            self->reloadTable();
        });
}

void MineMessageView::handleSendMessageSuccueNotifiction(const QVariantMap &message)
{
    ZRRefreshPaging &paging = tableView()->paging();
    paging.dataArray = MessageRules::withSentOnTop(paging.dataArray, message);
    reloadTable();
}

void MineMessageView::reloadTable()
{
    MineListPanel::reloadTable();
    m_rowDeletion->rowsChanged();
}
