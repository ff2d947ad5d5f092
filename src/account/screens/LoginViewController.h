#pragma once
// The tablet login form "用户登陆", presented in a navigation controller: the account
// and password rows over the login footer. Both the form and its footer hear the
// shared login model; "200" announces the sign-in with
// "AccountLoginOrLogoutNoitfication", on which the form clears what was typed and
// closes. Opened while somebody is signed in, it closes at once.

#include "account/screens/AccountInputTableViewCell.h"
#include "account/screens/AccountLoginFooterView.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"
#include "shell/HubScreen.h"

#include <QPointer>

#include <memory>

class AccountViewModel;
namespace platform {
class Button;
} // namespace platform

class LoginViewController : public platform::ViewController,
                            public platform::NavigationControllerDelegate,
                            public HubScreen,
                            public AccountInputTableViewCellDelegate,
                            public AccountLoginFooterViewDelegate {
    Q_OBJECT
public:
    static LoginViewController *instance();
    explicit LoginViewController(QObject *parent = nullptr);
    ~LoginViewController() override;

    HubScreenKind hubScreenKind() const override { return HubScreenKind::TabletLogin; }

    void dismissSelf();
    void setFromVC(platform::ViewController *controller);

    platform::TableView *tableView() const { return m_tableView; }
    AccountLoginFooterView *noLoginFooterView() const { return m_noLoginFooterView; }
    platform::Button *cancelButton() const;
    // The input row of row 0 (account) or 1 (password).
    AccountInputTableViewCell *inputCell(int row) const;
    const AccountLoginInputs &inputs() const { return m_inputs; }

    void AccountInputTableViewCellDoneInput(const QString &text, const platform::IndexPath &indexPath) override;
    void AccountLoginFooterViewLoginPress() override;
    // The sheet's bar shows the buttons of the screen on top only: "取消" with this form.
    void willShowViewController(platform::NavigationController *navigationController, platform::ViewController *controller,
                                bool animated) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    class Table;
    void layoutForm();
    void handleResult(const QString &result);
    void loginOrLogoutNotification();

    AccountViewModel *m_accountViewModel = nullptr;
    std::unique_ptr<Table> m_table;
    QPointer<platform::TableView> m_tableView;
    AccountLoginFooterView *m_noLoginFooterView = nullptr;
    QPointer<platform::Button> m_cancelButton;
    AccountLoginInputs m_inputs;
    bool m_dismissing = false;
    platform::reactive::Disposable m_resultDisposable;
};
