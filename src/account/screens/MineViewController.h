#pragma once
// The phone's Mine tab: the user's header (or an invitation to sign in) and a grouped
// menu of the account's screens, with the unread private messages as a badge. Rows
// that need a user open the login page while nobody is signed in. Screens of areas
// this library cannot see open through the navigation hub by their names. One page for
// the life of the process.

#include "account/screens/MineTableViewCells.h"
#include "data/api/HttpClientProtocol.h"
#include "foundation/lists/QKTableView.h"
#include "shell/TabViewController.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class MessageGetClient;

class MineViewController : public TabViewController, public HttpClientDelegate {
    Q_OBJECT
public:
    struct MenuEntry {
        QString name;
        char32_t iconName = 0;
        QColor iconColor; // invalid for the header row
        QString viewClassName;
    };
    static constexpr qreal kHeaderRowHeight = 90;
    static constexpr qreal kRowHeight = 40;

    static MineViewController *sharedInstance();
    // The page the hub keeps; the composition root makes it through sharedInstance().
    explicit MineViewController(QObject *parent = nullptr);
    ~MineViewController() override;

    void initMenuItems();
    void reloadTableViewData();
    void loadMsgCnt();
    // True with a user; otherwise opens the login page and answers false.
    bool checkAccountLogined();
    // The row's action, as a tap on it runs it.
    void selectRow(int section, int row);

    // The rows' actions. All but the settings and the web page first ask for a user.
    void onMyAccountBtnTap();
    void onMyMsgBtnTap();
    void onMyNovelBtnTap();
    void onBuyBtnTap();
    void onBuySpentRecordBtnTap();
    void onTicketBtnTap();
    void onSettingBtnTap();
    void onOpenUrlViewController(const QString &url);

    const QList<QList<MenuEntry>> &arrayData() const { return m_arrayData; }
    qint64 messageCount() const { return m_messageCount; }
    QKTableView *tableView() const { return m_tableView; }
    MineUserInfoTableViewCell *userInfoTableViewCell() const { return m_userInfoTableViewCell; }

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    class Table;
    void pushNamed(const QString &name, const QVariantMap &arguments = {});

    QList<QList<MenuEntry>> m_arrayData;
    QPointer<QKTableView> m_tableView;
    std::unique_ptr<Table> m_table;
    std::unique_ptr<MessageGetClient> m_messageGetClient;
    qint64 m_messageCount = 0;
    QPointer<MineUserInfoTableViewCell> m_userInfoTableViewCell;
};
