#pragma once
// The one login model, shared by every login screen through AccountService's
// accountViewModel(): account name and password, guest, and the social platforms
// (QQ, Weibo, Facebook through platform::SocialLogin). Each finished password or
// social attempt sends one text on accountLoginResultSignal: "200" for success, else
// the message to show. A guest login sends nothing; screens hear of it through
// "AccountLoginOrLogoutNoitfication" once the user is loaded. Main thread.
//
// Texts are sent exactly as typed: a password is never trimmed.

#include "platform/Lifetime.h"
#include "platform/SocialLogin.h"
#include "platform/reactive/Signal.h"

#include <QString>

#include <memory>

class AccountViewModel : public platform::SocialLoginUIDelegate {
public:
    // loginType values.
    enum LoginType : qint64 { None = 0, Password = 1, Guest = 2, QQ = 3, Weibo = 4, Facebook = 5 };

    static const QString kLoginFailed;

    AccountViewModel();
    ~AccountViewModel() override;
    AccountViewModel(const AccountViewModel &) = delete;
    AccountViewModel &operator=(const AccountViewModel &) = delete;

    qint64 loginType() const { return m_loginType; }
    platform::reactive::Signal<QString> accountLoginResultSignal() const { return m_result.signal(); }

    void loginByAccountUser(const QString &userName, const QString &password);
    // Signs in as a guest only while the server configuration allows it ("auto.login" 1).
    void loginByVisitor();
    // kind 3 QQ, 4 Weibo, 5 Facebook; any other is refused with a message.
    void loginByThird(qint64 kind);
    void qqLogin();
    void sinaLogin();
    void facebookLogin();
    // Signs in on the platform of that name, then on the service with its account.
    void do3rdLogin(const QString &platformName, qint64 siteId);

    void didCloseUIViewController(int screenType) override;
    void didFinishGetSocialDataResponse(const QString &message) override;

private:
    void signIn3rd(const platform::SocialAccount &account, qint64 siteId);

    qint64 m_loginType = None;
    platform::reactive::Subject<QString> m_result{QStringLiteral("AccountViewModel accountLoginResultSignal")};
    platform::reactive::Disposable m_loginDisposable;
    platform::reactive::Disposable m_login3rdDisposable;
    platform::Lifetime m_life;
};
