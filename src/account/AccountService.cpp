#include "account/AccountService.h"

#include "account/Account.h"
#include "account/AccountMoney.h"
#include "account/AccountViewModel.h"
#include "data/api/AccountApiManager.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiHooks.h"
#include "data/api/ApiLogger.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/QKSessionManager.h"
#include "data/api/requests/UserRequests.h"
#include "data/api/requests/WalletRequests.h"
#include "data/store/KeyValueService.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "foundation/values/ValueReading.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "shell/AppServiceCore.h"
#include "shell/SystemInfo.h"

#include <QJsonDocument>

#include <QList>
#include <QMutex>
#include <algorithm>

const QString AccountService::kAccountInfoKey = QStringLiteral("account.info.db.key");
const QString AccountService::kAccountMoneyInfoKey = QStringLiteral("account.money.info.db.key");
const QString AccountService::kLoginOrLogoutNotification = QStringLiteral("AccountLoginOrLogoutNoitfication");
const QString AccountService::kReloadMoneyNotification = QStringLiteral("VipReloadAccoutMoneyNotification");

namespace {

// The process-wide cached records; read and replaced under the lock, never awaited.
QMutex recordsMutex;
std::shared_ptr<Account> cachedAccount;
std::shared_ptr<AccountMoney> cachedMoney;

struct Participant {
    int id;
    AccountService::SessionLossStage stage;
    std::function<void()> clear;
};
QMutex participantsMutex;
QList<Participant> participants;
int lastParticipantId = 0;

std::atomic<bool> serviceCreated{false};

void runParticipants(AccountService::SessionLossStage stage)
{
    QList<Participant> now;
    {
        QMutexLocker lock(&participantsMutex);
        now = participants;
    }
    for (const Participant &participant : std::as_const(now))
        if (participant.stage == stage && participant.clear)
            participant.clear();
}

// The record under `key` of the default key-value table, cached in `slot` on first read.
template <class Record>
std::shared_ptr<Record> cachedOrStored(std::shared_ptr<Record> &slot, const QString &key, bool *loaded)
{
    {
        QMutexLocker lock(&recordsMutex);
        if (slot)
            return slot;
    }
    std::shared_ptr<Record> stored = Record::build(KeyValueService::sharedInstance().getObjectById(key));
    QMutexLocker lock(&recordsMutex);
    if (!slot && stored) {
        slot = stored;
        *loaded = true;
    }
    return slot;
}

template <class Record>
void store(std::shared_ptr<Record> &slot, const QString &key, const Record &record)
{
    KeyValueService::sharedInstance().putObject(record.json(), key);
    QMutexLocker lock(&recordsMutex);
    slot.reset();
}

} // namespace

AccountService &AccountService::sharedInstance()
{
    static AccountService *instance = new AccountService;
    // The ticket load of a new service reads the account, whose first read from the
    // store asks this service for the ticket count: started once the service exists.
    if (!serviceCreated.exchange(true))
        instance->reloadTicket();
    return *instance;
}

AccountService::AccountService() : m_accountViewModel(std::make_unique<AccountViewModel>())
{
}

void AccountService::installHooks()
{
    ApiHooks::setHasAccountSessionQuery([] { return sharedInstance().hasSession(); });
    ApiHooks::setLostAccountSessionsHandler([] { sharedInstance().endSession(); });
    ApiHooks::setReloadUserInfoHandler([] {
        if (platform::Dispatch::isMainThread())
            sharedInstance().reloadUserInfo();
        else
            platform::Dispatch::mainAsync([] { sharedInstance().reloadUserInfo(); });
    });
    ApiHooks::setCurrentAccountIdProvider([]() -> std::optional<qint64> {
        // Any thread: the cached or stored record, without starting a ticket load.
        std::shared_ptr<Account> account;
        {
            QMutexLocker lock(&recordsMutex);
            account = cachedAccount;
        }
        if (!account)
            account = Account::build(KeyValueService::sharedInstance().getObjectById(kAccountInfoKey));
        return account ? std::optional<qint64>(account->accountId) : std::nullopt;
    });
    AppServiceCore::setGuestLoginHandler([] { AccountService::autoLogin(); });
}

AccountService::~AccountService()
{
    m_loginIdfaDisposable.dispose();
}

qint64 AccountService::currentAccountId()
{
    const std::shared_ptr<Account> account = currentAccount();
    return account ? account->accountId : 0;
}

std::shared_ptr<Account> AccountService::currentAccount()
{
    bool loaded = false;
    std::shared_ptr<Account> account = cachedOrStored(cachedAccount, kAccountInfoKey, &loaded);
    if (loaded)
        sharedInstance().getTicketCount();
    return account;
}

std::shared_ptr<AccountMoney> AccountService::currentAccountMoney()
{
    bool loaded = false;
    return cachedOrStored(cachedMoney, kAccountMoneyInfoKey, &loaded);
}

std::shared_ptr<Account> AccountService::saveAccount(const Account &account)
{
    store(cachedAccount, kAccountInfoKey, account);
    return currentAccount();
}

std::shared_ptr<AccountMoney> AccountService::saveAccountMoney(const AccountMoney &money)
{
    store(cachedMoney, kAccountMoneyInfoKey, money);
    return currentAccountMoney();
}

void AccountService::autoLogin()
{
    sharedInstance().doAutoLogin(SystemInfo::getIDFA());
}

void AccountService::lostAccountSessions()
{
    ApiHooks::lostAccountSessions();
}

void AccountService::endSessionBeforeSignIn()
{
    lostAccountSessions();
}

int AccountService::addSessionLossParticipant(SessionLossStage stage, std::function<void()> clear)
{
    QMutexLocker lock(&participantsMutex);
    participants.append({++lastParticipantId, stage, std::move(clear)});
    return lastParticipantId;
}

void AccountService::removeSessionLossParticipant(int id)
{
    QMutexLocker lock(&participantsMutex);
    participants.removeIf([id](const Participant &participant) { return participant.id == id; });
}

bool AccountService::hasSession() const
{
    if (m_isLogin.load())
        return true;
    {
        QMutexLocker lock(&recordsMutex);
        if (cachedAccount)
            return true;
    }
    return KeyValueService::sharedInstance().getObjectById(kAccountInfoKey).isValid();
}

void AccountService::endSession()
{
    setLoginStatus(false);
    runParticipants(SessionLossStage::BeforeAccountRecords);
    KeyValueService &keyValues = KeyValueService::sharedInstance();
    keyValues.deleteObjectById(kAccountInfoKey);
    keyValues.deleteObjectById(kAccountMoneyInfoKey);
    runParticipants(SessionLossStage::Stores);
    // The log still holds the older copies of what was just deleted until its next
    // checkpoint; deleted rows themselves are overwritten.
    keyValues.checkpointAndTruncateLog();
    QKCache::accountForegroundCache().removeAllObjects();
    QKCache::accountCache().removeAllObjects();
    QKCache::commonCache().removeObjectForKey(QStringLiteral("bookshelf_need_reload_data_key"));
    {
        QMutexLocker lock(&recordsMutex);
        cachedAccount.reset();
        cachedMoney.reset();
    }
    QKSessionManager::sharedInstance().removeAllCookies();
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    if (platform::Dispatch::isMainThread())
        center.post(kLoginOrLogoutNotification);
    else
        center.postOnMain(kLoginOrLogoutNotification);
}

void AccountService::reloadUserInfo()
{
    if (!m_userGetClient) {
        m_userGetClient = std::make_unique<UserGetClient>();
        m_userGetClient->setDelegate(this);
    }
    m_userGetClient->fetchOnlineUserInfo();
}

void AccountService::reloadUserMoney()
{
    if (!currentAccount())
        return;
    if (!m_userMoneyClient) {
        m_userMoneyClient = std::make_unique<UserMoneyGetClient>();
        m_userMoneyClient->setDelegate(this);
    }
    m_userMoneyClient->loadUserMoney();
}

void AccountService::reloadTicket()
{
    if (!currentAccount())
        return;
    m_userTicketsHeadClient = std::make_unique<UserTicketsHeadClient>();
    m_userTicketsHeadClient->setDelegate(this);
    m_userTicketsHeadClient->loadTicketCount({});
}

qint64 AccountService::getTicketCount()
{
    if (!m_loadedTicket)
        reloadTicket();
    return m_ticketCount;
}

void AccountService::doAutoLogin(const QString &idfa)
{
    m_loginIdfaDisposable.dispose();
    Log::info(QStringLiteral("----idfa=  <redacted>"));
    endSessionBeforeSignIn();
    m_loginIdfaDisposable = AccountApiManager::loginWithIdfa(idfa).subscribe(
        [this](const ApiResponse &response) {
            setLoginStatus(true);
            const QVariant data = ApiEnvelope::data(response);
            Log::info(QStringLiteral("----data=  %1").arg(ApiLogger::redactedText(data)));
            reloadUserInfo();
        },
        [](const platform::reactive::Error &error) {
            Log::error(QStringLiteral("----  %1").arg(error.localizedDescription()));
        });
}

void AccountService::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    const QVariant data = ApiEnvelope::data(response);
    if (client == m_userMoneyClient.get()) {
        // Only a balance the service vouches for is kept: an error envelope, even one with
        // an object for its data, would read as a balance and VIP level of 0. Neither it
        // nor an answer without a whole balance object changes the cached balance.
        if (!response.accepted(AnswerRule::NetworkEnvelope))
            return;
        if (const auto money = AccountMoney::fromAnswer(data)) {
            saveAccountMoney(*money);
            platform::NotificationCenter::defaultCenter().post(kReloadMoneyNotification, this);
        }
    } else if (client == m_userGetClient.get()) {
        if (response.accepted(AnswerRule::AnsweredEnvelope)) {
            // An answer without a user object can't be stored and is ignored; so is one
            // without the user's id, which would sign in as an account 0 that every
            // such answer shares.
            const auto account = Account::build(data);
            if (!account || account->accountId <= 0)
                return;
            setLoginStatus(true);
            saveAccount(*account);
            platform::NotificationCenter::defaultCenter().post(kLoginOrLogoutNotification);
            reloadUserMoney();
        } else if (response.errorCode == 502) {
            setLoginStatus(false);
            Log::info(QStringLiteral("用户没权限，已经退出..."));
            lostAccountSessions();
        }
    } else if (client == m_userTicketsHeadClient.get()) {
        if (response.responseType != HttpClientResponse::Network)
            return;
        m_loadedTicket = true;
        m_ticketCount = ValueReading::integerReading(response.headerField(QStringLiteral("X-Total-Count")));
    }
}
