#pragma once
// The profile page's model: sign-out and the edit of the e-mail address and the
// self-introduction. `account` is the account service's cached record, so an edit
// shows everywhere at once. `exitVC` becomes true (and stays so) when the page must
// close because the session ended; `tips` holds the latest message. Main thread.

#include "platform/Lifetime.h"
#include "platform/reactive/Property.h"

#include <QString>

#include <functional>
#include <memory>

class Account;

class MyAccountViewModel {
public:
    using Completion = std::function<void(bool success, const QString &message)>;

    MyAccountViewModel();
    ~MyAccountViewModel();
    MyAccountViewModel(const MyAccountViewModel &) = delete;
    MyAccountViewModel &operator=(const MyAccountViewModel &) = delete;

    std::shared_ptr<Account> account() const { return m_account; }
    const platform::reactive::Property<bool> &exitVC() const { return m_exitVC; }
    const platform::reactive::Property<QString> &tips() const { return m_tips; }

    // Withdraws the social platforms' authorisations and ends the session on the
    // service; an answer of 401 or 204 ends the local session all the same.
    void logout();
    // A blank text is sent as "" and leaves that field of `account` as it was.
    void modifyAccountInfo(const QString &email, const QString &intro, Completion complete);

private:
    // The local end of a session the server no longer knows.
    void sessionEnded();
    // A failure answered with 401 or 204 ends the session; any other sets the tips.
    void failed(const platform::reactive::Error &error, const QString &fallback);

    std::shared_ptr<Account> m_account;
    platform::reactive::Property<bool> m_exitVC{false};
    platform::reactive::Property<QString> m_tips;
    platform::reactive::Disposable m_logoutDisposable;
    platform::reactive::Disposable m_modifyDisposable;
    platform::Lifetime m_life;
};
