#pragma once
// The phone login page: account name and password, the three social platforms, the
// guest login (shown while the setting "auto.login" is not 0), and the way to the
// registration form. It hears every result of the shared login model, also of
// attempts other screens started: "200" closes it, any other text is shown.

#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

class AccountViewModel;
namespace platform {
class Button;
class ImageView;
class Label;
class TextField;
} // namespace platform

class PhoneLoginViewController : public platform::ViewController {
    Q_OBJECT
public:
    static PhoneLoginViewController *instance();
    explicit PhoneLoginViewController(QObject *parent = nullptr);
    ~PhoneLoginViewController() override;

    platform::TextField *usernameField() const { return m_usernameField; }
    platform::TextField *passwordField() const { return m_passwordField; }
    platform::Button *loginBtn() const { return m_loginBtn; }
    platform::Button *registerBtn() const { return m_registerBtn; }
    platform::Button *qqBtn() const { return m_qqBtn; }
    platform::Button *sinaBtn() const { return m_sinaBtn; }
    platform::Button *fbBtn() const { return m_fbBtn; }
    platform::Label *thirdLoginTitleLabel() const { return m_thirdLoginTitleLabel; }
    platform::Button *autoLoginBtn() const { return m_autoLoginBtn; }

    void onLoginBtnTap();
    void loginAsGuest();
    void onQQBtnTap();
    void onSinaBtnTap();
    void onFbBtnTap();
    void onRegBtnTap();
    void onReturnBtnTap();
    void resetText();
    void resetResponder();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void handleResult(const QString &result);
    void updateLoginButton();

    AccountViewModel *m_accountViewModel = nullptr;
    platform::reactive::Disposable m_resultDisposable;
    platform::Label *m_topTitleLable = nullptr;
    platform::TextField *m_usernameField = nullptr;
    platform::TextField *m_passwordField = nullptr;
    platform::Button *m_loginBtn = nullptr;
    platform::Button *m_registerBtn = nullptr;
    platform::Button *m_qqBtn = nullptr;
    platform::Button *m_sinaBtn = nullptr;
    platform::Button *m_fbBtn = nullptr;
    platform::Label *m_thirdLoginTitleLabel = nullptr;
    platform::Button *m_autoLoginBtn = nullptr;
    platform::Label *m_autoLoginTips = nullptr;
    platform::View *m_autoLoginLine = nullptr;
};
