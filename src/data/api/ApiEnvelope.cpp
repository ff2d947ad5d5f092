#include "data/api/ApiEnvelope.h"

#include "data/api/HttpClientResponse.h"

#include "foundation/values/NSDictionaryExtension.h"

namespace ApiEnvelope {

namespace {
const QString kStatus = QStringLiteral("status");
} // namespace

QVariant data(const QVariant &body)
{
    if (body.typeId() != QMetaType::QVariantMap)
        return {};
    return body.toMap().value(QStringLiteral("data"));
}

QString message(const QVariant &body)
{
    return status(body).value(QStringLiteral("msg")).toString();
}

bool hasStatus(const QVariant &body)
{
    return body.toMap().value(kStatus).typeId() == QMetaType::QVariantMap;
}

QVariantMap status(const QVariant &body)
{
    return body.toMap().value(kStatus).toMap();
}

qint64 errorCode(const QVariant &body)
{
    return NSDictionaryExtension::intForKey(status(body), QStringLiteral("errorCode"));
}

bool reportsSuccess(const QVariant &body)
{
    if (!hasStatus(body))
        return false;
    const qint64 httpCode = NSDictionaryExtension::intForKey(status(body), QStringLiteral("httpCode"));
    return httpCode >= 200 && httpCode <= 204;
}

QVariantMap status(const HttpClientResponse &response)
{
    return status(response.responseObject);
}

QVariant data(const HttpClientResponse &response)
{
    return data(response.responseObject);
}

QString message(const HttpClientResponse &response)
{
    return message(response.responseObject);
}

} // namespace ApiEnvelope
