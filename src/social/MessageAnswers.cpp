#include "social/MessageAnswers.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/HttpClientResponse.h"

namespace MessageAnswers {

namespace {
bool successCode(qint64 code)
{
    return code >= 200 && code <= 204;
}

bool acceptedObject(const QVariant &responseObject, qint64 httpStatus)
{
    const QVariantMap status = ApiEnvelope::status(responseObject);
    if (status.contains(QStringLiteral("httpCode")))
        return successCode(status.value(QStringLiteral("httpCode")).toLongLong());
    return successCode(httpStatus);
}
} // namespace

bool accepted(const HttpClientResponse &response)
{
    return response.responseType == HttpClientResponse::Network
           && acceptedObject(response.responseObject, response.statusCode);
}

bool accepted(const ApiResponse &response)
{
    return acceptedObject(response.responseObject, response.statusCode);
}

QString refusal(const HttpClientResponse &response, const QString &fallback)
{
    const QString message = ApiEnvelope::message(response);
    return message.isEmpty() ? fallback : message;
}

} // namespace MessageAnswers
