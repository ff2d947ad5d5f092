#include "platform/RemoteNotifications.h"

namespace platform {

RemoteNotifications &RemoteNotifications::shared()
{
    static RemoteNotifications instance;
    return instance;
}

void RemoteNotifications::setDeviceTokenHandler(std::function<void(const QByteArray &)> handler)
{
    m_tokenHandler = std::move(handler);
}

void RemoteNotifications::setPayloadHandler(std::function<void(const QVariantMap &)> handler)
{
    m_payloadHandler = std::move(handler);
}

void RemoteNotifications::deliverDeviceToken(const QByteArray &token)
{
    if (m_tokenHandler)
        m_tokenHandler(token);
}

void RemoteNotifications::deliverPayload(const QVariantMap &payload)
{
    if (m_payloadHandler)
        m_payloadHandler(payload);
}

QString RemoteNotifications::describe(const QByteArray &data)
{
    QString text = QStringLiteral("<");
    for (int i = 0; i < data.size(); i += 4) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += QString::fromLatin1(data.mid(i, 4).toHex());
    }
    return text + QLatin1Char('>');
}

} // namespace platform
