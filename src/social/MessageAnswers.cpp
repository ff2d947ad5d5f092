#include "social/MessageAnswers.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"

namespace MessageAnswers {

QString refusal(const HttpClientResponse &response, const QString &fallback)
{
    const QString message = ApiEnvelope::message(response);
    return message.isEmpty() ? fallback : message;
}

} // namespace MessageAnswers
