#pragma once
// The tablet's password change "修改密码": a dark card that the account panel lays over
// the Mine page as a popup, with the old password, the new one and its repetition. The
// passwords are sent as typed (PUT "/user"); the session and the cached account stay as
// they are. The card tells its delegate of a changed password (tag 1, with the new
// password) and of its other button (tag 2, cancel); the delegate closes it. It passes
// the keyboard's coming and going on, so the delegate keeps it above the keyboard.

#include "data/api/HttpClientProtocol.h"
#include "foundation/screens/TabletPopupCard.h"

#include <QSizeF>

#include <memory>

class UpdateUserPutClient;
namespace platform {
class Button;
class Label;
class TextField;
} // namespace platform

class AccountChangePasswordViewControllerDelegate {
public:
    virtual ~AccountChangePasswordViewControllerDelegate() = default;
    // Tag 1: the password was changed to `text`. Any other tag: that button was pressed
    // (`text` is empty).
    virtual void AccountChangePasswordViewControllerPublish(const QString &text, qint64 buttonTag) = 0;
    virtual void AccountChangePasswordViewControllerKeyboardShowOrHide(bool shown) = 0;
};

class AccountChangePasswordViewController : public TabletPopupCard, public HttpClientDelegate {
    Q_OBJECT
public:
    enum ButtonTag : qint64 { SureTag = 1, CancelTag = 2 };
    static constexpr QSizeF kSize{420, 300};

    explicit AccountChangePasswordViewController(QObject *parent = nullptr);
    ~AccountChangePasswordViewController() override;

    // Not owned; cleared when the card goes.
    void setDelegate(AccountChangePasswordViewControllerDelegate *delegate) { m_delegate = delegate; }

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::TextField *oldPasswordTextField() const { return m_oldPasswordTextField; }
    platform::TextField *newsPasswordTextField() const { return m_newsPasswordTextField; }
    platform::TextField *againPasswordTextField() const { return m_againPasswordTextField; }
    platform::Button *sureBtn() const { return m_sureBtn; }
    platform::Button *cancelBtn() const { return m_cancelBtn; }
    // Whether one of the three fields has the keyboard.
    bool isEditing() const;

    void btnPress(platform::Button *sender) override;
    void postPasswordToServer();
    void hideKeyWord() override;

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void keyboardShowOrHide(bool show) override;

private:
    void myInit();
    platform::TextField *makeField(const QString &placeholder);

    AccountChangePasswordViewControllerDelegate *m_delegate = nullptr;
    std::unique_ptr<UpdateUserPutClient> m_userUpdateClient;
    platform::Label *m_titleLabel = nullptr;
    platform::TextField *m_oldPasswordTextField = nullptr;
    platform::TextField *m_newsPasswordTextField = nullptr;
    platform::TextField *m_againPasswordTextField = nullptr;
    platform::Button *m_sureBtn = nullptr;
    platform::Button *m_cancelBtn = nullptr;
};
