#pragma once
// The tablet panel "我的小说" in the Mine page's right-hand area: the first page of 20 of
// the signed-in author's novels. It shows the account's kept copy without asking the
// service; a pull reloads page 0. A tap lays the novel's page over the Mine page, and a
// saved edit of a novel's data or cover rewrites its row.

#include "account/screens/MineListPanel.h"

class MineNovelView : public MineListPanel {
    Q_OBJECT
public:
    static inline const QString kExpand = QStringLiteral("intro,ticket,fav,typeName,tags");

    explicit MineNovelView(const QRectF &frame = QRectF(0, 0, 764, 660), QWidget *parent = nullptr);
    ~MineNovelView() override;

    void relaodDataWhenChangeToVisible() override;
    void loadData(LoadMoreCompletion completion, bool isUp);
    void getDataListFromServer(bool showTip, LoadMoreCompletion completion, bool isUp);
    void handleEditNovelSuccueNotifiction(const QVariantMap &edit);
    void selectRow(int row) override;

    void ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion, bool isUp) override;

protected:
    QVariantList readCache() const override;
    void writeCache() override;

private:
    class Table;
};
