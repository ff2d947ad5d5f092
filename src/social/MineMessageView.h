#pragma once
// The tablet panel "我的消息" in the Mine page's right-hand area: one row per
// conversation (first page of 20). It shows the account's kept copy without asking the
// service; a pull reloads. A tap opens the conversation over the page and marks it read,
// a swipe deletes it on the service, and a message the popup sends moves its
// conversation to the top.

#include "account/screens/MineListPanel.h"

namespace platform {
class TableRowDeletion;
}

class MineMessageView : public MineListPanel {
    Q_OBJECT
public:
    static constexpr qint64 kPageSize = 20;

    explicit MineMessageView(const QRectF &frame = QRectF(0, 0, 764, 660), QWidget *parent = nullptr);
    ~MineMessageView() override;

    void relaodDataWhenChangeToVisible() override;
    void loadData(LoadMoreCompletion completion, bool isUp);
    void loadMoreData(LoadMoreCompletion completion, bool isUp);
    void getDataListFromServer(bool showTip, LoadMoreCompletion completion, bool isUp);
    void updateMessageReaded(qint64 peerId);
    void deleteMessgage(qint64 peerId, int row, bool bAlert);
    void handleSendMessageSuccueNotifiction(const QVariantMap &message);
    void selectRow(int row) override;

    platform::TableRowDeletion *rowDeletion() const { return m_rowDeletion; }

    void ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion, bool isUp) override;

protected:
    QVariantList readCache() const override;
    void writeCache() override;
    void reloadTable() override;
    void pageTaken() override;

private:
    class Table;
    QString cacheKey() const;

    platform::TableRowDeletion *m_rowDeletion = nullptr;
    QList<platform::reactive::Disposable> m_deleteUserMessageDisposables;
};
