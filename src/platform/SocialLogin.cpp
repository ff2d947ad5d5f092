#include "platform/SocialLogin.h"

#include "platform/Dispatch.h"

namespace platform {

SocialLogin &SocialLogin::shared()
{
    static SocialLogin instance;
    return instance;
}

void SocialLogin::setPlatform(const QString &name, Handler handler)
{
    if (handler)
        m_platforms.insert(name, std::move(handler));
    else
        m_platforms.remove(name);
}

bool SocialLogin::hasPlatform(const QString &name) const
{
    return m_platforms.contains(name);
}

void SocialLogin::login(const QString &name, QWidget *presenter, Completion completion)
{
    const Handler handler = m_platforms.value(name);
    if (!handler) {
        const SocialLoginResponse response{SocialLoginResponse::kNoPlatform, QStringLiteral("no such platform")};
        Dispatch::mainAsync([completion = std::move(completion), response] {
            if (completion)
                completion(response);
        });
        return;
    }
    handler(presenter, [this, name, completion = std::move(completion)](const SocialLoginResponse &response,
                                                                        const std::optional<SocialAccount> &account) {
        if (response.responseCode == SocialLoginResponse::kSuccess && account)
            m_authorized.insert(name, *account);
        if (m_uiDelegate) {
            m_uiDelegate->didCloseUIViewController(kLoginScreen);
            m_uiDelegate->didFinishGetSocialDataResponse(response.message);
        }
        if (completion)
            completion(response);
    });
}

std::optional<SocialAccount> SocialLogin::authorizedAccount(const QString &name) const
{
    const auto it = m_authorized.constFind(name);
    return it == m_authorized.cend() ? std::nullopt : std::optional<SocialAccount>(*it);
}

void SocialLogin::cancelAuthorization(const QString &name, Completion completion)
{
    m_authorized.remove(name);
    Dispatch::mainAsync([completion = std::move(completion)] {
        if (completion)
            completion({SocialLoginResponse::kSuccess, {}});
    });
}

} // namespace platform
