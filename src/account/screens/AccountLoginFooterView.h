#pragma once
// The tablet's login panel under the two input rows (of the login form and of the
// account panel): login and register buttons, the QQ, Weibo and Facebook buttons and
// the guest row. Every result of the shared login model ends its waiting HUD, and "200"
// announces the sign-in with "AccountLoginOrLogoutNoitfication" (on which the tablet
// forms close or turn into the user's rows; a form that announces it too only closes
// once). Any other text is a failure, shown once: by the delegate (the form or panel
// holding the footer, over its whole view), or as the footer's own tip when it has
// none. The QQ button shows only while a QQ sign-in is installed; the guest row only
// while "auto.login" is not 0.

#include "foundation/screens/ZRBaseView.h"
#include "platform/reactive/Disposable.h"

class AccountViewModel;
namespace platform {
class Button;
class Label;
} // namespace platform

class AccountLoginFooterViewDelegate {
public:
    virtual ~AccountLoginFooterViewDelegate() = default;
    // The login button was pressed: the delegate reads its inputs and signs in.
    virtual void AccountLoginFooterViewLoginPress() = 0;
};

class AccountLoginFooterView : public ZRBaseView {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 330;

    explicit AccountLoginFooterView(const QRectF &frame = QRectF(0, 0, 540, kHeight), QWidget *parent = nullptr);
    ~AccountLoginFooterView() override;

    // Not owned; the footer lives inside its delegate.
    void setDelegate(AccountLoginFooterViewDelegate *delegate) { m_delegate = delegate; }
    // The registration form then goes under the navigation bar instead of its own bar.
    void setHideNavBg(bool hide) { m_isHideNavBg = hide; }

    void loginBtnPress();
    void regiseterBtnPress();
    void sinaLoginBtnPress();
    void qqLoginBtnPress();
    void facebookLoginBtnPress();
    void loginAsGuest();

    platform::Button *loginBtn() const { return m_loginBtn; }
    platform::Button *registerBtn() const { return m_registerBtn; }
    platform::Button *sinaBtn() const { return m_sinaBtn; }
    platform::Button *qqBtn() const { return m_qqBtn; }
    platform::Button *fbBtn() const { return m_fbBtn; }
    platform::Label *qqLabel() const { return m_qqLabel; }
    platform::Label *fbLabel() const { return m_fbLabel; }
    platform::Label *thirdLoginTitleLabel() const { return m_thirdLoginTitleLabel; }
    platform::View *autoLoginBGView() const { return m_autoLoginBGView; }
    platform::Button *autoLoginBtn() const { return m_autoLoginBtn; }

protected:
    void layoutSubviews() override;

private:
    void handleResult(const QString &result);
    void thirdLogin(qint64 kind);

    AccountViewModel *m_accountViewModel;
    AccountLoginFooterViewDelegate *m_delegate = nullptr;
    bool m_isHideNavBg = false;
    platform::reactive::Disposable m_resultDisposable;
    platform::Button *m_loginBtn;
    platform::Button *m_registerBtn;
    platform::Label *m_thirdLoginTitleLabel;
    platform::Button *m_sinaBtn;
    platform::Label *m_sinaLabel;
    platform::Button *m_qqBtn;
    platform::Label *m_qqLabel;
    platform::Button *m_fbBtn;
    platform::Label *m_fbLabel;
    platform::View *m_autoLoginBGView;
    platform::Label *m_autoLoginTitleLabel;
    platform::Button *m_autoLoginBtn;
};
