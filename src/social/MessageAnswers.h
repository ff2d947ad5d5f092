#pragma once
// What the message screens tell of a refused change (a send, a delete); whether the
// service took it is asked by AnswerRule::EnvelopeElseHttpStatus.

#include <QString>

class HttpClientResponse;

namespace MessageAnswers {

// What to tell the user of a refusal: the service's message, else `fallback`.
QString refusal(const HttpClientResponse &response, const QString &fallback);

} // namespace MessageAnswers
