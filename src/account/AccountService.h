#pragma once
// The holder of the signed-in user: the cached account and balance records (in memory
// and in the key-value store, where the account survives restarts), the login flag,
// the reloads of the user, the balance and the monthly-ticket count, the guest login,
// and the end of the local session.
//
// Creating the service installs the hooks it answers for below it: ApiHooks' session
// end, session query, user reload and account id, and AppService's guest login.
//
// Ending a session (lostAccountSessions) is idempotent: while nobody is signed in (the
// flag is false and no account is kept) there is nothing to end, so a second 502 or a
// logout that follows one changes nothing and announces nothing. It runs, in order:
//   1. the login flag becomes false;
//   2. the participants of stage BeforeAccountRecords (the novel chapter data, which
//      reads the shelf and the histories before they go);
//   3. the stored ids "account.info.db.key" and "account.money.info.db.key" go;
//   4. the participants of stage Stores (the bookshelf, comic and album stores);
//   5. the key-value file's log is checkpointed and cut, so nothing deleted so far
//      (the account, its contacts) stays readable in any file;
//   6. the account caches are emptied and the common cache drops
//      "bookshelf_need_reload_data_key";
//   7. the cached records are released and the service's cookies forgotten, so no
//      later request is sent as the old user;
//   8. "AccountLoginOrLogoutNoitfication" is posted (on the main thread).
// The areas that keep account data join through addSessionLossParticipant() when they
// are created; each participant runs once per session end, in the order of joining
// within its stage.
//
// Notifications: "AccountLoginOrLogoutNoitfication" (no sender) after a user answer and
// at a session end; "VipReloadAccoutMoneyNotification" (the service as sender) after a
// balance answer from the network. Main thread, except that the session may end on
// whichever thread hears the server end it.

#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Disposable.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class Account;
class AccountMoney;
class AccountViewModel;
class UserGetClient;
class UserMoneyGetClient;
class UserTicketsHeadClient;

class AccountService : public HttpClientDelegate {
public:
    static const QString kAccountInfoKey;
    static const QString kAccountMoneyInfoKey;
    static const QString kLoginOrLogoutNotification;
    static const QString kReloadMoneyNotification;

    static AccountService &sharedInstance();
    ~AccountService() override;

    // Hands the API layer the session questions and handlers (the session held, its
    // loss, a user-info reload, the current account id) and the hub its guest login;
    // the composition root calls it.
    static void installHooks();

    // The cached user; when none is cached, the stored one becomes the cached record
    // (and a monthly-ticket load starts unless one has arrived). Null while signed out.
    static std::shared_ptr<Account> currentAccount();
    // The signed-in account's id; 0 while signed out.
    static qint64 currentAccountId();
    static std::shared_ptr<AccountMoney> currentAccountMoney();
    // Stores the record and answers it as the new cached one.
    static std::shared_ptr<Account> saveAccount(const Account &account);
    static std::shared_ptr<AccountMoney> saveAccountMoney(const AccountMoney &money);

    // Guest login with the device's advertising identifier.
    static void autoLogin();
    static void lostAccountSessions();
    // Called as a sign-in is sent: a session still open (a guest's, another account's)
    // ends first, exactly as at a session end, so nothing of it is kept under the
    // account that follows and its answers still in flight are dropped. Its cookies go
    // with it, so the sign-in's own cookie is the only one left.
    static void endSessionBeforeSignIn();

    enum class SessionLossStage { BeforeAccountRecords, Stores };
    // Joins `clear` to every later session end; answers an id for leaving.
    static int addSessionLossParticipant(SessionLossStage stage, std::function<void()> clear);
    static void removeSessionLossParticipant(int id);

    void reloadUserInfo();
    // Both only while an account is cached.
    void reloadUserMoney();
    void reloadTicket();
    // Starts a ticket load when no answer has arrived yet; answers the count as it stands.
    qint64 getTicketCount();
    qint64 ticketCount() const { return m_ticketCount; }
    void setTicketCount(qint64 count) { m_ticketCount = count; }
    bool loadedTicket() const { return m_loadedTicket; }

    bool isLogin() const { return m_isLogin.load(); }
    void setLoginStatus(bool isLogin) { m_isLogin = isLogin; }

    AccountViewModel &accountViewModel() { return *m_accountViewModel; }

    // Signs in as a guest with the advertising identifier as given; it is never logged.
    void doAutoLogin(const QString &idfa);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    AccountService();
    void endSession();
    // Whether there is a session to end: the flag, or an account still kept.
    bool hasSession() const;

    std::atomic<bool> m_isLogin{false};
    bool m_loadedTicket = false;
    qint64 m_ticketCount = 0;
    std::unique_ptr<AccountViewModel> m_accountViewModel;
    std::unique_ptr<UserGetClient> m_userGetClient;
    std::unique_ptr<UserMoneyGetClient> m_userMoneyClient;
    std::unique_ptr<UserTicketsHeadClient> m_userTicketsHeadClient;
    platform::reactive::Disposable m_loginIdfaDisposable;
};
