#pragma once
// The social platforms' sign-in, as a phone platform's share-and-login kit offers it:
// each platform is looked up by name ("qq", "sina", "facebook"), its sign-in is run
// from a presenting screen and answers a response code (200 for success), and the
// account it authorised (user name, user id, access token, icon address) is kept until
// the authorisation is withdrawn. The desktop has no such kit: a platform answers
// through the handler the application or a test installs for its name; without one
// the sign-in fails. Application keys and secrets are the installer's business, never
// this layer's. Main thread only.

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

struct SocialAccount {
    QString userName;
    QString usid;
    QString accessToken;
    QString iconURL;
    QString unionId;
    QVariantMap platformProfile;
    QVariantMap platformResponse;
};

struct SocialLoginResponse {
    static constexpr int kSuccess = 200;
    static constexpr int kCancelled = 5010;
    static constexpr int kNoPlatform = 5011;

    int responseCode = 0;
    QString message;
};

// Told about the kit's own screens and requests; the kit doesn't own it.
class SocialLoginUIDelegate {
public:
    virtual ~SocialLoginUIDelegate() = default;
    virtual void didCloseUIViewController(int screenType) = 0;
    virtual void didFinishGetSocialDataResponse(const QString &message) = 0;
};

class SocialLogin {
public:
    // The screen type the kit reports when its sign-in screen closes.
    static constexpr int kLoginScreen = 1;

    using Done = std::function<void(const SocialLoginResponse &response, const std::optional<SocialAccount> &account)>;
    // What a platform does when asked to sign in: calls `done` once, now or later.
    using Handler = std::function<void(QWidget *presenter, Done done)>;
    using Completion = std::function<void(const SocialLoginResponse &response)>;

    static SocialLogin &shared();

    // Installs (or, with an empty handler, removes) the platform of that name.
    void setPlatform(const QString &name, Handler handler);
    bool hasPlatform(const QString &name) const;

    SocialLoginUIDelegate *uiDelegate() const { return m_uiDelegate; }
    void setUIDelegate(SocialLoginUIDelegate *delegate) { m_uiDelegate = delegate; }

    // Runs the platform's sign-in over `presenter`, or over the key window when it is
    // null (what a caller without widgets, a view model, passes). On 200 the account becomes the platform's authorised
    // one before `completion` runs; any other answer leaves the authorisation as it was.
    void login(const QString &name, QWidget *presenter, Completion completion);
    std::optional<SocialAccount> authorizedAccount(const QString &name) const;
    // Forgets the platform's authorised account; the completion runs on the main queue.
    void cancelAuthorization(const QString &name, Completion completion = {});

private:
    SocialLogin() = default;

    QHash<QString, Handler> m_platforms;
    QHash<QString, SocialAccount> m_authorized;
    SocialLoginUIDelegate *m_uiDelegate = nullptr;
};

} // namespace platform
