/*
 * Judges an answer against a named rule and turns the result into a verdict. Answers of both
 * request styles are first folded into one Answer by the of functions. From there meets tests the
 * source, HTTP status or envelope code that the rule asks about, and verdict adds the words to
 * show when the rule fails. Nothing is kept between calls.
 */
#include "data/api/ApiVerdict.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/HttpClientResponse.h"

namespace ApiVerdict {

namespace {

const QString kHttpCode = QStringLiteral("httpCode");

bool inRange(qint64 code, qint64 low, qint64 high)
{
    return code >= low && code <= high;
}

bool succeeds(qint64 code)
{
    return inRange(code, 200, 204);
}

// A body without a code counts as 0, which lies outside every range tested here, so a missing code
// fails a rule.
qint64 envelopeCode(const QVariant &body)
{
    return ApiEnvelope::httpCode(body).value_or(0);
}

bool envelopeAccepts(const Answer &answer)
{
    return succeeds(envelopeCode(answer.body));
}

bool fromNetwork(const Answer &answer)
{
    return answer.source == Answer::Source::Network;
}

// Envelope code 422 with errorCode 1001 is a final refusal; 429 with that errorCode, or 422 with
// errorCode 0 or 502, is not. A cached answer never counts.
bool refusesPurchase(const Answer &answer)
{
    if (!fromNetwork(answer) && answer.source != Answer::Source::Failure)
        return false;
    const qint64 code = envelopeCode(answer.body);
    const bool clientError = inRange(code, 400, 499) && code != 401 && code != 403 && code != 408 && code != 429;
    const qint64 errorCode = ApiEnvelope::errorCode(answer.body);
    return clientError && errorCode > 0 && errorCode != 502;
}

// Nothing to read: no body, or an empty object or list.
bool emptyBody(const QVariant &body)
{
    const int type = body.typeId();
    if (!body.isValid() || body.isNull())
        return true;
    if (type == QMetaType::QVariantMap)
        return body.toMap().isEmpty();
    if (type == QMetaType::QVariantList || type == QMetaType::QStringList)
        return body.toList().isEmpty();
    // Plain values such as a text count as something to read, so verdict refuses them with the
    // fallback text.
    return false;
}

QString refusalText(const QVariant &body)
{
    const QString fallback = QStringLiteral("服务器开小差了，请稍后重试！");
    if (body.typeId() != QMetaType::QVariantMap)
        return fallback;
    // The login text wins over the service's own msg, so this test has to come before msg is read.
    if (ApiEnvelope::errorCode(body) == 502)
        return QStringLiteral("您还没有登录，请先登录！");
    const QVariant msg = ApiEnvelope::status(body).value(QStringLiteral("msg"));
    if (msg.typeId() == QMetaType::QString && !msg.toString().isEmpty())
        return msg.toString();
    return fallback;
}

} // namespace

Answer Answer::of(const HttpClientResponse &response)
{
    Answer answer;
    switch (response.responseType) {
    case HttpClientResponse::Network: answer.source = Source::Network; break;
    case HttpClientResponse::Cache: answer.source = Source::Cache; break;
    case HttpClientResponse::Failure: answer.source = Source::Failure; break;
    default: answer.source = Source::None; break;
    }
    answer.httpStatus = response.statusCode;
    answer.body = response.responseObject;
    return answer;
}

Answer Answer::of(const ApiResponse &response)
{
    return {Source::Network, response.statusCode, response.responseObject};
}

Answer Answer::ofBody(const QVariant &body)
{
    // With status 0 the HTTP-only rules fail, and just the rules that look at the envelope can be
    // met.
    return {Source::Network, 0, body};
}

bool meets(AnswerRule rule, const Answer &answer)
{
    switch (rule) {
    case AnswerRule::Envelope: return envelopeAccepts(answer);
    case AnswerRule::AnsweredEnvelope:
        return (fromNetwork(answer) || answer.source == Answer::Source::Cache) && envelopeAccepts(answer);
    case AnswerRule::NetworkEnvelope: return fromNetwork(answer) && envelopeAccepts(answer);
    case AnswerRule::StoredOrNetworkEnvelope:
        return answer.source == Answer::Source::Cache || (fromNetwork(answer) && envelopeAccepts(answer));
    case AnswerRule::HttpStatus: return succeeds(answer.httpStatus);
    case AnswerRule::EnvelopeElseHttpStatus:
        if (!fromNetwork(answer))
            return false;
        // Presence decides, not value: an envelope code of 500 under HTTP 200 is refused without
        // looking at the HTTP status.
        if (ApiEnvelope::status(answer.body).contains(kHttpCode))
            return envelopeAccepts(answer);
        return succeeds(answer.httpStatus);
    case AnswerRule::HttpTransfer: return inRange(answer.httpStatus, 200, 299);
    case AnswerRule::HttpOrEnvelope:
        return inRange(answer.httpStatus, 200, 299) || inRange(envelopeCode(answer.body), 200, 299);
    case AnswerRule::PurchaseRefused: return refusesPurchase(answer);
    }
    return false;
}

AnswerVerdict verdict(AnswerRule rule, const Answer &answer)
{
    if (meets(rule, answer))
        return AnswerVerdict::accept();
    // A failed rule with an empty body gives the default verdict, so no refusal text is attached
    // to it.
    if (emptyBody(answer.body))
        return AnswerVerdict();
    return AnswerVerdict::refuse(refusalText(answer.body));
}

} // namespace ApiVerdict
