#include "account/AccountViewModel.h"

#include "account/AccountService.h"
#include "account/settings/SettingService.h"
#include "data/api/AccountApiManager.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiLogger.h"
#include "platform/Log.h"

#include <QPointer>

#include <QJsonDocument>

using platform::reactive::Disposable;
using platform::reactive::Error;
using platform::reactive::Subject;

const QString AccountViewModel::kLoginFailed = QStringLiteral("登录失败,请稍候再试");

namespace {

// A login on the service: success marks the session open, reloads the user and sends
// "200"; failure, also a refusal inside a 2xx, marks it closed and sends the server's
// message, else the fixed one.
Disposable follow(const ApiSession::Signal &login, const Subject<QString> &result, const QObject *guard)
{
    AccountService::endSessionBeforeSignIn();
    QPointer<const QObject> alive(guard);
    const auto refused = [result](const QString &msg) {
        AccountService::sharedInstance().setLoginStatus(false);
        result.sendNext(msg.isEmpty() ? AccountViewModel::kLoginFailed : msg);
    };
    return login.subscribe(
        [result, refused, alive](const ApiResponse &answer) {
            if (!alive)
                return;
            if (!answer.accepted(AnswerRule::EnvelopeElseHttpStatus)) {
                refused(ApiEnvelope::status(answer).value(QStringLiteral("msg")).toString());
                return;
            }
            AccountService &service = AccountService::sharedInstance();
            service.setLoginStatus(true);
            service.reloadUserInfo();
            result.sendNext(QStringLiteral("200"));
        },
        [refused, alive](const Error &error) {
            if (!alive)
                return;
            const auto response = NSErrorApiResponse::apiResponse(error);
            refused(response ? response->msg : QString());
        });
}

} // namespace

AccountViewModel::AccountViewModel() = default;

AccountViewModel::~AccountViewModel()
{
    m_loginDisposable.dispose();
    m_login3rdDisposable.dispose();
    if (platform::SocialLogin::shared().uiDelegate() == this)
        platform::SocialLogin::shared().setUIDelegate(nullptr);
}

void AccountViewModel::loginByAccountUser(const QString &userName, const QString &password)
{
    m_loginType = Password;
    if (userName.isEmpty() || password.isEmpty()) {
        m_result.sendNext(QStringLiteral("用户名和密码不能为空"));
        return;
    }
    m_loginDisposable.dispose();
    m_loginDisposable = follow(AccountApiManager::loginWithUserName(userName, password), m_result, m_life.guard());
}

void AccountViewModel::loginByVisitor()
{
    m_loginType = Guest;
    if (SettingService::sharedInstance().integerForKey(QStringLiteral("auto.login")) == 1)
        AccountService::autoLogin();
}

void AccountViewModel::loginByThird(qint64 kind)
{
    switch (kind) {
    case QQ:
        m_loginType = kind;
        qqLogin();
        break;
    case Weibo:
        m_loginType = kind;
        sinaLogin();
        break;
    case Facebook:
        m_loginType = kind;
        facebookLogin();
        break;
    default: m_result.sendNext(QStringLiteral("目前不支持此登陆类型登陆！"));
    }
}

void AccountViewModel::qqLogin()
{
    do3rdLogin(QStringLiteral("qq"), 1);
}

void AccountViewModel::sinaLogin()
{
    do3rdLogin(QStringLiteral("sina"), 0);
}

void AccountViewModel::facebookLogin()
{
    do3rdLogin(QStringLiteral("facebook"), 2);
}

void AccountViewModel::do3rdLogin(const QString &platformName, qint64 siteId)
{
    platform::SocialLogin &kit = platform::SocialLogin::shared();
    kit.setUIDelegate(this);
    QPointer<const QObject> alive(m_life.guard());
    // The view model sees no widget: the platform presents its sign-in over the key window.
    kit.login(platformName, nullptr, [this, alive, platformName, siteId](const platform::SocialLoginResponse &response) {
        if (!alive)
            return;
        const auto account = platform::SocialLogin::shared().authorizedAccount(platformName);
        if (response.responseCode != platform::SocialLoginResponse::kSuccess || !account) {
            m_result.sendNext(kLoginFailed);
            return;
        }
        Log::info(QStringLiteral("\nusername = %1,\n usid = %2,\n token = <redacted> iconUrl = %3,\n unionId = %4,\n "
                                 "thirdPlatformUserProfile = %5,\n thirdPlatformResponse = %6 \n, message = %7")
                      .arg(account->userName, account->usid, account->iconURL, account->unionId,
                           ApiLogger::redactedText(account->platformProfile),
                           ApiLogger::redactedText(account->platformResponse), response.message));
        signIn3rd(*account, siteId);
    });
}

void AccountViewModel::signIn3rd(const platform::SocialAccount &account, qint64 siteId)
{
    m_login3rdDisposable.dispose();
    m_login3rdDisposable = follow(AccountApiManager::loginWith3rdPlatform(account.accessToken, account.usid, account.userName,
                                                                          siteId, QStringLiteral(""), account.iconURL),
                                  m_result, m_life.guard());
}

void AccountViewModel::didCloseUIViewController(int screenType)
{
    Log::info(QStringLiteral("------->>>didCloseUIViewController  %1").arg(screenType));
}

void AccountViewModel::didFinishGetSocialDataResponse(const QString &message)
{
    Log::info(QStringLiteral("------->>>  %1").arg(message));
}
