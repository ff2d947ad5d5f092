#pragma once
// Push registration as a phone platform offers it: the application asks for the kinds
// of notice it shows (badge 1, sound 2, alert 4) and registers; the push service later
// hands it a device token, or a notice's payload. There is no push service on the
// desktop: registration is only recorded, and a token or payload reaches the handlers
// when a test or an integration delivers one. Main thread only.

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace platform {

class RemoteNotifications {
public:
    static constexpr int kBadge = 1;
    static constexpr int kSound = 2;
    static constexpr int kAlert = 4;

    static RemoteNotifications &shared();

    void registerUserNotificationSettings(int types) { m_types = types; }
    int userNotificationTypes() const { return m_types; }
    void registerForRemoteNotifications() { m_registered = true; }
    bool isRegisteredForRemoteNotifications() const { return m_registered; }

    void setDeviceTokenHandler(std::function<void(const QByteArray &token)> handler);
    void setPayloadHandler(std::function<void(const QVariantMap &payload)> handler);
    // What the push service does: hands over a token, or a notice that arrived.
    void deliverDeviceToken(const QByteArray &token);
    void deliverPayload(const QVariantMap &payload);

    // The platform's standard text of token data: hexadecimal in groups of four bytes
    // between angle brackets, "<0a1b2c3d 4e5f...>".
    static QString describe(const QByteArray &data);

private:
    RemoteNotifications() = default;
    int m_types = 0;
    bool m_registered = false;
    std::function<void(const QByteArray &)> m_tokenHandler;
    std::function<void(const QVariantMap &)> m_payloadHandler;
};

} // namespace platform
