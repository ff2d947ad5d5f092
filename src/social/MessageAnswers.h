#pragma once
// How the message screens read the service's verdict on a change (a send, a delete):
// it counts only when the service took it, not merely when an answer came.

#include <QString>

class ApiResponse;
class HttpClientResponse;

namespace MessageAnswers {

// A network answer whose status.httpCode (or, without a status object, the HTTP status)
// lies in 200..204.
bool accepted(const HttpClientResponse &response);
bool accepted(const ApiResponse &response);
// What to tell the user of a refusal: the service's message, else `fallback`.
QString refusal(const HttpClientResponse &response, const QString &fallback);

} // namespace MessageAnswers
