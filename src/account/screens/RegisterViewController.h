#pragma once
// The registration form: user name, nickname, e-mail address, password and its
// repetition. The submit button is enabled while every field holds more than blanks,
// the address looks like one, and the password equals the repetition exactly as typed.
// Name, nickname and address are sent trimmed; the password is sent as typed, so the
// owner signs in with exactly what was typed here. Registering does not sign in.

#include "data/api/HttpClientProtocol.h"
#include "platform/ViewController.h"

#include <QPointer>

#include <memory>

class RegisterPostClient;
namespace platform {
class Button;
class Label;
class TextField;
class View;
} // namespace platform

class RegisterViewController : public platform::ViewController, public HttpClientDelegate {
    Q_OBJECT
public:
    static RegisterViewController *instance();
    explicit RegisterViewController(QObject *parent = nullptr);
    ~RegisterViewController() override;

    // Before the view loads: hides the own bar for a navigation bar titled so (an
    // empty title reads "帐号注册"), with "返回" at the bar's left.
    void setNavHeadViewHide(bool hide, const QString &titleText);
    bool isNavHeadViewHide() const { return m_navHeadViewHide; }

    // The whole text must look like an address: name@domain.tld, 2 to 4 letters last.
    static bool validateEmail(const QString &text);

    platform::TextField *usernameField() const { return m_usernameField; }
    platform::TextField *nickNameField() const { return m_nickNameField; }
    platform::TextField *emailField() const { return m_emailField; }
    platform::TextField *passwordField() const { return m_passwordField; }
    platform::TextField *repasswordField() const { return m_repasswordField; }
    platform::Button *commitBtn() const { return m_commitBtn; }
    // "返回" on the navigation bar; null with the form's own bar.
    platform::Button *backButton() const;

    void onRegBtnTap();
    void onReturnBtnTap();
    void hideKeyboard();
    void popViewController();
    void goToLogin();
    void resetText();
    void resetResponder();

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void updateCommitButton();
    QList<platform::TextField *> fields() const;

    std::unique_ptr<RegisterPostClient> m_client;
    bool m_navHeadViewHide = false;
    QString m_titleText;
    platform::View *m_menuView = nullptr;
    platform::TextField *m_usernameField = nullptr;
    platform::TextField *m_nickNameField = nullptr;
    platform::TextField *m_emailField = nullptr;
    platform::TextField *m_passwordField = nullptr;
    platform::TextField *m_repasswordField = nullptr;
    platform::Button *m_commitBtn = nullptr;
    QPointer<platform::Button> m_backButton;
};
