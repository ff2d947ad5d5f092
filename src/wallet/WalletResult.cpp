#include "wallet/WalletResult.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"

namespace WalletResult {

bool succeeded(const HttpClientResponse &response)
{
    if (response.responseType == HttpClientResponse::Cache)
        return true;
    const qint64 code = ApiEnvelope::status(response.responseObject).value(QStringLiteral("httpCode")).toLongLong();
    return response.responseType == HttpClientResponse::Network && code >= 200 && code <= 204;
}

QString message(const HttpClientResponse &response)
{
    const QString msg = ApiEnvelope::status(response.responseObject).value(QStringLiteral("msg")).toString();
    return msg.isEmpty() ? response.msg : msg;
}

QVariant data(const HttpClientResponse &response)
{
    return response.responseObject.toMap().value(QStringLiteral("data"));
}

} // namespace WalletResult
