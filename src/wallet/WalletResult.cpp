#include "wallet/WalletResult.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"

namespace WalletResult {

bool succeeded(const HttpClientResponse &response)
{
    if (response.responseType == HttpClientResponse::Cache)
        return true;
    const qint64 code = ApiEnvelope::status(response).value(QStringLiteral("httpCode")).toLongLong();
    return response.responseType == HttpClientResponse::Network && code >= 200 && code <= 204;
}

QString message(const HttpClientResponse &response)
{
    const QString msg = ApiEnvelope::message(response);
    return msg.isEmpty() ? response.msg : msg;
}

} // namespace WalletResult
