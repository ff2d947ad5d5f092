#include "data/api/AccountApiManager.h"

#include "data/api/ApiHooks.h"
#include "data/api/ApiParams.h"
#include "foundation/values/NSStringExtension.h"

namespace {

using Step = void (*)(const ApiResponse &);

ApiSession::Signal after(const ApiSession::Signal &signal, Step step)
{
    return signal.map([step](const ApiResponse &response) {
        step(response);
        return response;
    });
}

void loginStep(const ApiResponse &response)
{
    if (response.httpCode == 200) {
        ApiHooks::sendbackDeviceInfo();
        ApiHooks::reloadUserInfo();
    }
}

void logoutStep(const ApiResponse &response)
{
    if (response.httpCode == 200)
        ApiHooks::lostAccountSessions();
}

void profileStep(const ApiResponse &response)
{
    if (response.httpCode >= 200 && response.httpCode <= 205)
        ApiHooks::reloadUserInfo();
}

} // namespace

using ApiParams::orEmpty;

AccountApiManager::AccountApiManager() : BaseApiManager(QStringLiteral("AccountApiManager"))
{
}

AccountApiManager &AccountApiManager::sharedInstance()
{
    static AccountApiManager *instance = new AccountApiManager;
    return *instance;
}

ApiSession::Signal AccountApiManager::loginWithUserName(const QString &userName, const QString &passWord)
{
    return after(ApiSession::signalPOST(QStringLiteral("/sessions"), {{QStringLiteral("userName"), orEmpty(userName)},
                                                                      {QStringLiteral("passWord"), orEmpty(passWord)}}),
                 loginStep);
}

ApiSession::Signal AccountApiManager::loginWithIdfa(const QString &idfa)
{
    return after(ApiSession::signalPOST(QStringLiteral("/sessions/apple"), {{QStringLiteral("idfa"), orEmpty(idfa)}}),
                 loginStep);
}

ApiSession::Signal AccountApiManager::loginWith3rdPlatform(const QString &token, const QString &uid, const QString &nickName,
                                                           qint64 siteId, const QString &email, const QString &avatar)
{
    return after(ApiSession::signalPOST(QStringLiteral("/sessions/3rd"), {{QStringLiteral("token"), orEmpty(token)},
                                                                          {QStringLiteral("uid"), orEmpty(uid)},
                                                                          {QStringLiteral("nickName"), orEmpty(nickName)},
                                                                          {QStringLiteral("siteId"), siteId},
                                                                          {QStringLiteral("email"), orEmpty(email)},
                                                                          {QStringLiteral("avatar"), orEmpty(avatar)}}),
                 loginStep);
}

ApiSession::Signal AccountApiManager::logout()
{
    return after(ApiSession::signalDELETE(QStringLiteral("/sessions")), logoutStep);
}

ApiSession::Signal AccountApiManager::putUserInfo(const QString &email, const QString &intro)
{
    QVariantMap parameters;
    auto put = [&parameters](const QString &key, const QString &text) {
        if (!text.isNull())
            parameters.insert(key, NSStringExtension::isEmpty(text) ? QStringLiteral("") : text);
    };
    put(QStringLiteral("email"), email);
    put(QStringLiteral("intro"), intro);
    return after(ApiSession::signalPUT(QStringLiteral("/user/info"), parameters), profileStep);
}
