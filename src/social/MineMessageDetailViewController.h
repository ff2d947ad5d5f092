#pragma once
// The tablet conversation panel the Mine page lays over itself for a row of the messages
// panel: chat rows with time lines, 20 messages a page with older pages above (a pull at
// the top fetches the next older page, the load-more at the bottom fetches the newest
// page again), the account's kept copy, and a reply button that opens the send popup
// with the other party preset.

#include "foundation/lists/ZRBaseRefreshTableView.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "platform/reactive/Signal.h"
#include "shell/HubPanelHost.h"
#include "social/AddMessageViewController.h"
#include "social/MessageInfo.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

class MineMessageDetailViewController : public ZRBaseViewController,
                                        public ZRBaseRefreshTableViewDelegate,
                                        public AddMessageViewControllerDelegate,
                                        public TurningPanel {
    Q_OBJECT
public:
    static constexpr qint64 kPageSize = 20;
    static constexpr qreal kPanelWidth = 620;

    // The panel for that list row (a copy of it is kept).
    static MineMessageDetailViewController *initWithParam(const QVariantMap &row);
    explicit MineMessageDetailViewController(QObject *parent = nullptr);
    ~MineMessageDetailViewController() override;

    // Asked when the panel is to close; the owner takes it away.
    void setCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }

    void closeBtnPress();
    void replayBtnPress() { openAddMessage(); }
    void openAddMessage();
    void relaodDataWhenChangeToVisible();
    void loadData(LoadMoreCompletion completion, bool isUp);
    void loadMoreData(LoadMoreCompletion completion, bool isUp);
    void getDataListFromServer(LoadMoreCompletion completion, bool isUp);
    void handleSendMessageSuccueNotifiction(const QVariantMap &message);
    // The other party of the conversation.
    qint64 peerId() const;
    // After a turn of the page it lies over the conversation's rows are laid out anew.
    void reLayoutAllViews(int orientation) override;

    ZRBaseRefreshTableView *tableView() const { return m_tableView; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Button *replayBtn() const { return m_replayBtn; }
    platform::Button *closeBtn() const { return m_closeBtn; }
    platform::View *showContentView() const { return m_showContentView; }
    AddMessageViewController *addMessageViewController() const { return m_addMessageViewController; }

    void ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion, bool isUp) override;
    void AddMessageViewControllerDelegateSendMsg(const QString &msg, const QString &nickName, int buttonTag) override;
    void AddMessageViewControllerDelegateKeyboardShowOrHide(bool show) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    class Table;
    QString cacheKey() const;
    void writeCache();
    void finishLoad(const LoadMoreCompletion &completion, bool isUp);
    void layoutPanel();

    MessageInfo m_messageInfo;
    std::unique_ptr<Table> m_table;
    std::function<void()> m_closeHandler;
    // The window may take the table first.
    QPointer<ZRBaseRefreshTableView> m_tableView;
    platform::Label *m_titleLabel = nullptr;
    platform::Button *m_replayBtn = nullptr;
    platform::Button *m_closeBtn = nullptr;
    platform::View *m_showContentView = nullptr;
    platform::View *m_headView = nullptr;
    platform::View *m_replyBar = nullptr;
    platform::Button *m_spaceButton = nullptr;
    QPointer<AddMessageViewController> m_addMessageViewController;
    platform::reactive::Disposable m_getRelationUserMessageListDisposable;
    quint64 m_generation = 0;
};
