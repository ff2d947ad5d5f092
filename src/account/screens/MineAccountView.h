#pragma once
// The tablet account panel "我的帐户". Signed out it is a login form: the account and
// password rows over the login footer. Signed in it lists the avatar (a tap changes
// it), nickname, VIP level and balance (a tap opens the recharge panel), and the
// change-password row, with a logout button below. Logging out ends the session here
// whatever the service answers, and tells the service too, so the session's cookie
// stops working there. It turns itself over on every sign-in, sign-out and balance
// reload.

#include "account/screens/AccountChangePasswordViewController.h"
#include "account/screens/AccountInputTableViewCell.h"
#include "account/screens/AccountLoginFooterView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/ZRBaseView.h"
#include "platform/reactive/Disposable.h"
#include "shell/HubPanelHost.h"

#include <QPointer>

#include <memory>

class AccountViewModel;
namespace platform {
class Button;
class Label;
class View;
} // namespace platform

class MineAccountView : public ZRBaseView,
                        public AccountInputTableViewCellDelegate,
                        public AccountLoginFooterViewDelegate,
                        public AccountChangePasswordViewControllerDelegate,
                        public TurningPanel {
    Q_OBJECT
public:
    explicit MineAccountView(const QRectF &frame = QRectF(0, 0, 764, 660), QWidget *parent = nullptr);
    ~MineAccountView() override;

    // Also hands the screen to the login footer.
    void setFromVC(platform::ViewController *controller) override;
    // The logout footer while signed in, else the login footer.
    void setTableViewFooterView();

    void logoutBtnPress();
    // The password popup over the page; a new one each time.
    void openChangePasswordViewController();
    // After a turn: an open password popup is placed again, above the keyboard while
    // one of its fields is being edited.
    void reLayoutAllViews(int orientation) override;
    // What a tap on the row does (nothing while signed out).
    void selectRow(int section, int row);

    QKTableView *tableView() const { return m_tableView; }
    platform::Label *headTitleLabel() const { return m_headTitleLabel; }
    platform::View *footerView() const { return m_footerView; }
    platform::Button *logoutBtn() const { return m_logoutBtn; }
    AccountLoginFooterView *noLoginFooterView() const { return m_noLoginFooterView; }
    // The last password popup opened; null before the first and once it has gone.
    AccountChangePasswordViewController *changePasswordVC() const { return m_changePasswordVC; }
    const AccountLoginInputs &inputs() const { return m_inputs; }

    void AccountInputTableViewCellDoneInput(const QString &text, const platform::IndexPath &indexPath) override;
    void AccountLoginFooterViewLoginPress() override;
    void AccountChangePasswordViewControllerPublish(const QString &text, qint64 buttonTag) override;
    void AccountChangePasswordViewControllerKeyboardShowOrHide(bool shown) override;

protected:
    void layoutSubviews() override;

private:
    class Table;
    // The host of HUDs: the page's view, else the panel.
    QWidget *hudHost();
    void handleResult(const QString &result);
    void loginOrLogoutNotification();
    void fillMoney();

    AccountViewModel *m_accountViewModel;
    std::unique_ptr<Table> m_table;
    AccountLoginInputs m_inputs;
    platform::View *m_headView;
    platform::Label *m_headTitleLabel;
    QPointer<QKTableView> m_tableView;
    platform::View *m_footerHolder;
    platform::View *m_footerView;
    platform::Button *m_logoutBtn;
    AccountLoginFooterView *m_noLoginFooterView;
    QPointer<AccountChangePasswordViewController> m_changePasswordVC;
    qreal m_laidOutWidth = 0;
    platform::reactive::Disposable m_resultDisposable;
};
