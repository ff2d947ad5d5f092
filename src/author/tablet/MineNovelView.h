#pragma once
// The tablet panel "我的小说" in the Mine page's right-hand area: the first page of 20 of
// the signed-in author's novels. It shows the account's kept copy without asking the
// service; a pull reloads page 0. A tap lays the novel's page over the Mine page, and a
// saved edit of a novel's data or cover rewrites its row.

#include "foundation/lists/ZRBaseRefreshTableView.h"
#include "foundation/screens/ZRBaseView.h"
#include "platform/reactive/Signal.h"

#include <memory>

namespace platform {
class Label;
}

class MineNovelView : public ZRBaseView, public ZRBaseRefreshTableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 60;
    static inline const QString kExpand = QStringLiteral("intro,ticket,fav,typeName,tags");

    explicit MineNovelView(const QRectF &frame = QRectF(0, 0, 764, 660), QWidget *parent = nullptr);
    ~MineNovelView() override;

    void relaodDataWhenChangeToVisible();
    void loadData(LoadMoreCompletion completion, bool isUp);
    void getDataListFromServer(bool showTip, LoadMoreCompletion completion, bool isUp);
    void handleEditNovelSuccueNotifiction(const QVariantMap &edit);
    // What a tap on the row does.
    void selectRow(int row);

    ZRBaseRefreshTableView *tableView() const { return m_tableView; }
    platform::Label *headTitleLabel() const { return m_headTitleLabel; }
    QVariantList rows() const;

    void ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion, bool isUp) override;

protected:
    void layoutSubviews() override;

private:
    class Table;
    void accountChanged();
    void writeCache();

    std::unique_ptr<Table> m_table;
    ZRBaseRefreshTableView *m_tableView = nullptr;
    platform::View *m_headView = nullptr;
    platform::Label *m_headTitleLabel = nullptr;
    platform::reactive::Disposable m_loadDisposable;
    qint64 m_accountId = -1;
    quint64 m_generation = 0;
};
