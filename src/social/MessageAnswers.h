#pragma once
// What the message screens tell of a refused change (a send, a delete); whether the
// service took it is asked by AnswerRule::EnvelopeElseHttpStatus.

#include <QString>

class HttpClientResponse;
namespace platform {
class ViewController;
}

namespace MessageAnswers {

// What to tell the user of a refusal: the service's message, else `fallback`.
QString refusal(const HttpClientResponse &response, const QString &fallback);

// The phone pages' word on a failed answer: the "msg" of its status, as the service wrote
// it, for 1 s over `screen`, else the general words when the service answered and
// refused; no answer at all (no network, parameters refused) says nothing.
void showStatusTip(platform::ViewController *screen, const HttpClientResponse &response);

} // namespace MessageAnswers
