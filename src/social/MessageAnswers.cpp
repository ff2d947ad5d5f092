/*
 * Finds the words for a refused answer: refusal returns them to the caller, while showStatusTip
 * shows them itself.
 */
#include "social/MessageAnswers.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "foundation/screens/HudTips.h"
#include "shell/views/AccountScreenKit.h"

namespace MessageAnswers {

QString refusal(const HttpClientResponse &response, const QString &fallback)
{
    const QString message = ApiEnvelope::message(response);
    return message.isEmpty() ? fallback : message;
}

void showStatusTip(platform::ViewController *screen, const HttpClientResponse &response)
{
    // The status message comes first, and the verdict's text is asked for only when that is empty
    // and the response type is Network. If both stay empty, no tip appears.
    QString message = AccountScreenKit::statusMessage(response);
    // An answer the service refused without words of its own still says why.
    if (message.isEmpty() && response.responseType == HttpClientResponse::Network)
        message = response.verdict(AnswerRule::EnvelopeElseHttpStatus).failureText();
    if (!message.isEmpty())
        UIViewControllerHudTips::hud_showNormalTips(screen, message);
}

} // namespace MessageAnswers
