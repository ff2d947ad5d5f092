#pragma once
// The phone password page "我的帐户": the user's header (its avatar starts an avatar
// change) over the old password, the new one and its repetition. The passwords are
// sent as typed; a success returns the navigation stack to its root. The session and
// the cached account stay as they are.

#include "data/api/HttpClientProtocol.h"
#include "platform/ViewController.h"

#include <memory>

class AccountHeaderView;
class AvatarChangeFlow;
class UpdateUserPutClient;
namespace platform {
class Button;
class TextField;
} // namespace platform

class PasswordViewController : public platform::ViewController, public HttpClientDelegate {
    Q_OBJECT
public:
    static PasswordViewController *instance();
    explicit PasswordViewController(QObject *parent = nullptr);
    ~PasswordViewController() override;

    platform::TextField *oldPasswordField() const { return m_oldPasswordField; }
    platform::TextField *passwordField() const { return m_passwordField; }
    platform::TextField *rePasswordField() const { return m_rePasswordField; }
    platform::Button *commitBtn() const { return m_commitBtn; }
    AccountHeaderView *accountHeaderView() const { return m_accountHeaderView; }
    AvatarChangeFlow *avatarChange() const { return m_avatarChange; }

    void onChgPwdBtnTap();
    void onCancelBtnTap();
    void onReturnBtnTap();
    void onViewTap();
    void onLogoTap();
    void resetText();
    void resetResponder();

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void updateCommitButton();

    std::unique_ptr<UpdateUserPutClient> m_userUpdateClient;
    AccountHeaderView *m_accountHeaderView = nullptr;
    AvatarChangeFlow *m_avatarChange = nullptr;
    platform::TextField *m_oldPasswordField = nullptr;
    platform::TextField *m_passwordField = nullptr;
    platform::TextField *m_rePasswordField = nullptr;
    platform::Button *m_commitBtn = nullptr;
    platform::Button *m_cancleBtn = nullptr;
};
