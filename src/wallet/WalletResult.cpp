#include "wallet/WalletResult.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"

namespace WalletResult {

QString message(const HttpClientResponse &response)
{
    const QString msg = ApiEnvelope::message(response);
    return msg.isEmpty() ? response.msg : msg;
}

} // namespace WalletResult
