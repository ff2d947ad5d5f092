#include "account/MyAccountViewModel.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/AccountApiManager.h"
#include "data/api/ApiResponse.h"
#include "foundation/values/NSStringExtension.h"
#include "platform/SocialLogin.h"

#include <QPointer>

using platform::reactive::Error;

namespace {

// The failure's message: the server's, else the error's own, else `fallback`.
QString failureText(const Error &error, const std::optional<ApiResponse> &response, const QString &fallback)
{
    if (response)
        return response->msg;
    const QString description = error.localizedDescription();
    return description.isEmpty() ? fallback : description;
}

} // namespace

MyAccountViewModel::MyAccountViewModel() : m_account(AccountService::currentAccount())
{
}

MyAccountViewModel::~MyAccountViewModel()
{
    m_logoutDisposable.dispose();
    m_modifyDisposable.dispose();
}

void MyAccountViewModel::sessionEnded()
{
    AccountService::lostAccountSessions();
    m_exitVC.setValue(true);
}

void MyAccountViewModel::failed(const Error &error, const QString &fallback)
{
    const auto response = NSErrorApiResponse::apiResponse(error);
    if (response && (response->statusCode == 401 || response->statusCode == 204))
        sessionEnded();
    else
        m_tips.setValue(failureText(error, response, fallback));
}

void MyAccountViewModel::logout()
{
    m_logoutDisposable.dispose();
    for (const char *name : {"sina", "qq", "facebook"})
        platform::SocialLogin::shared().cancelAuthorization(QLatin1String(name));
    QPointer<const QObject> alive(m_life.guard());
    m_logoutDisposable = AccountApiManager::logout().subscribe(
        [this, alive](const ApiResponse &) {
            if (alive)
                sessionEnded();
        },
        [this, alive](const Error &error) {
            if (alive)
                failed(error, QStringLiteral("退出登录失败,请稍候再试"));
        });
}

void MyAccountViewModel::modifyAccountInfo(const QString &email, const QString &intro, Completion complete)
{
    m_modifyDisposable.dispose();
    QPointer<const QObject> alive(m_life.guard());
    m_modifyDisposable = AccountApiManager::putUserInfo(email, intro)
                             .subscribe(
                                 [this, alive, email, intro, complete](const ApiResponse &response) {
                                     if (!alive)
                                         return;
                                     // Delivered is not taken: a 200 may still refuse the change
                                     // in its envelope.
                                     if (!response.accepted(AnswerRule::EnvelopeElseHttpStatus)) {
                                         m_tips.setValue(response.msg.isEmpty() ? QStringLiteral("修改失败,请稍候再试")
                                                                                : response.msg);
                                         if (complete)
                                             complete(false, m_tips.value());
                                         return;
                                     }
                                     m_tips.setValue(QStringLiteral("修改成功"));
                                     if (m_account && !NSStringExtension::isEmpty(email))
                                         m_account->email = email;
                                     if (m_account && !NSStringExtension::isEmpty(intro))
                                         m_account->intro = intro;
                                     if (complete)
                                         complete(true, QString());
                                 },
                                 [this, alive, complete](const Error &error) {
                                     if (!alive)
                                         return;
                                     failed(error, QStringLiteral("修改失败,请稍候再试"));
                                     if (complete)
                                         complete(false, m_tips.value());
                                 });
}
