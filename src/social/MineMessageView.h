#pragma once
// The tablet panel "我的消息" in the Mine page's right-hand area: one row per
// conversation (first page of 20). It shows the account's kept copy without asking the
// service; a pull reloads. A tap opens the conversation over the page and marks it read,
// a swipe deletes it on the service, and a message the popup sends moves its
// conversation to the top.

#include "foundation/lists/ZRBaseRefreshTableView.h"
#include "foundation/screens/ZRBaseView.h"
#include "platform/reactive/Signal.h"

#include <memory>

namespace platform {
class TableRowDeletion;
class Label;
}

class MineMessageView : public ZRBaseView, public ZRBaseRefreshTableViewDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kPageSize = 20;
    static constexpr qreal kRowHeight = 60;

    explicit MineMessageView(const QRectF &frame = QRectF(0, 0, 764, 660), QWidget *parent = nullptr);
    ~MineMessageView() override;

    void relaodDataWhenChangeToVisible();
    void loadData(LoadMoreCompletion completion, bool isUp);
    void loadMoreData(LoadMoreCompletion completion, bool isUp);
    void getDataListFromServer(bool showTip, LoadMoreCompletion completion, bool isUp);
    void updateMessageReaded(qint64 peerId);
    void deleteMessgage(qint64 peerId, int row, bool bAlert);
    void handleSendMessageSuccueNotifiction(const QVariantMap &message);
    // What a tap on the row does.
    void selectRow(int row);

    ZRBaseRefreshTableView *tableView() const { return m_tableView; }
    platform::Label *headTitleLabel() const { return m_headTitleLabel; }
    QVariantList rows() const;
    platform::TableRowDeletion *rowDeletion() const { return m_rowDeletion; }

    void ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion, bool isUp) override;

protected:
    void layoutSubviews() override;

private:
    class Table;
    void reloadTable();
    void accountChanged();
    QString cacheKey() const;
    void writeCache();
    void finishLoad(const LoadMoreCompletion &completion, bool isUp);

    std::unique_ptr<Table> m_table;
    platform::TableRowDeletion *m_rowDeletion = nullptr;
    ZRBaseRefreshTableView *m_tableView = nullptr;
    platform::View *m_headView = nullptr;
    platform::Label *m_headTitleLabel = nullptr;
    platform::reactive::Disposable m_getUserMessageListDisposable;
    QList<platform::reactive::Disposable> m_deleteUserMessageDisposables;
    qint64 m_accountId = -1;
    quint64 m_generation = 0;
};
