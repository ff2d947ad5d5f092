/*
 * Sends REST calls as cold signals and turns each outcome into a value or an error. The verb
 * functions lead through signalRequestPath to signal, which starts a task per subscription; both
 * of the task's callbacks end in complete. There a failure may be answered from the offline copy,
 * while a delivered body is read by apiResponseOf, judged, sent on and perhaps stored. Reading an
 * answer can also end the local session, so apiResponseOf is more than a parser.
 */
#include "data/api/ApiSession.h"

#include "data/api/ApiContext.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiHooks.h"
#include "data/api/ApiLogger.h"
#include "data/api/ApiOfflineCopy.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "platform/Log.h"

#include <QJsonDocument>

using platform::reactive::Disposable;
using platform::reactive::Error;
using platform::reactive::Subscriber;

const QString ApiSession::kEnvelopeErrorDomain = QStringLiteral("Lintrove.ApiSession.Envelope");
const QString ApiSession::kRequestErrorDomain = QStringLiteral("Lintrove.ApiSession.Request");

namespace {

// A signal's name appears in logs and test output: it says what was asked and with
// which parameter names, never their values (passwords, receipts and tokens among them).
QString describe(const QByteArray &method, const QString &path, const QVariantMap &parameters)
{
    return QStringLiteral("ApiSession signal%1: %2 (%3)")
        .arg(QString::fromLatin1(method), ApiLogger::redactedUrl(QUrl(path)), parameters.keys().join(QStringLiteral(", ")));
}

QVariantMap userInfoOf(const SessionError &error)
{
    QVariantMap info;
    // Empty texts and a zero status are left out, so a key that is present in the user info holds
    // a real detail.
    auto put = [&info](const char *key, const QString &text) {
        if (!text.isEmpty())
            info.insert(QString::fromLatin1(key), text);
    };
    put("localizedDescription", error.localizedDescription);
    put("localizedFailureReason", error.localizedFailureReason);
    put("localizedRecoverySuggestion", error.localizedRecoverySuggestion);
    if (error.httpStatus != 0)
        info.insert(QStringLiteral("httpStatus"), error.httpStatus);
    if (!error.responseData.isEmpty())
        info.insert(QStringLiteral("responseData"), error.responseData);
    return info;
}

// The copy of a GET kept for offline reading, served as a successful answer.
std::optional<ApiResponse> offlineAnswer(const QString &path, const QVariantMap &parameters, const SessionResponse *response)
{
    const QVariant copy = QKCache::longTermCache().objectForKey(ApiOfflineCopy::key(path, parameters));
    // No copy means no answer, and the caller goes on to report the original error.
    if (copy.isNull())
        return std::nullopt;
    ApiResponse answer;
    answer.requestParams = parameters;
    answer.httpCode = 200;
    answer.statusCode = 200;
    answer.errorCode = 200;
    answer.msg = QStringLiteral("");
    answer.data = copy.toMap().value(QStringLiteral("data"));
    answer.responseObject = copy;
    // If the failed transfer still got an HTTP answer, its headers and status go into the record
    // in place of the 200 set above; httpCode and errorCode stay 200.
    if (response && response->statusCode > 0) {
        answer.responseHeaderFields = response->headerFields();
        answer.statusCode = response->statusCode;
    }
    return answer;
}

// The single end point of a request: error is null for a delivered body and set for a failure. It
// ends in one value and completion, or in one error.
void complete(const Subscriber<ApiResponse> &subscriber, const std::shared_ptr<SessionTask> &task, const QString &path,
              const QVariantMap &parameters, const QByteArray &method, const QVariant &body, const SessionError *error)
{
    // After disposal nothing below runs: no event is sent, the body isn't read for errorCode 502,
    // and no offline copy is stored.
    if (subscriber.isDisposed())
        return;
    // head is a local copy that response points into, so the pointer is good until this function
    // returns. A null task or a status of 0 leaves response null.
    const SessionResponse head = task ? task->response() : SessionResponse();
    const SessionResponse *response = head.statusCode > 0 ? &head : nullptr;

    if (error) {
        // The network status must be exactly 0; with any other value the failure is reported even
        // if a copy exists. The qualifies test is the one used when storing, so an account-bound
        // path is never looked up.
        if (method == "GET" && ApiHooks::networkStatus() == 0 && ApiOfflineCopy::qualifies(method, path, parameters)) {
            if (const std::optional<ApiResponse> answer = offlineAnswer(path, parameters, response)) {
                subscriber.sendNext(*answer);
                subscriber.sendCompleted();
                return;
            }
        }
        QVariantMap info = userInfoOf(*error);
        // A failure body that isn't JSON parses to a null variant and so adds no ApiResponse
        // entry; its raw bytes are still in the info as "responseData".
        const QVariant failureBody = error->responseData.isEmpty() ? QVariant()
                                                                   : QJsonDocument::fromJson(error->responseData).toVariant();
        if (!failureBody.isNull())
            info.insert(NSErrorApiResponse::kUserInfoKey,
                        QVariant::fromValue(ApiSession::apiResponseOf(parameters, response, failureBody)));
        subscriber.sendError({error->domain, error->code, info});
        return;
    }

    const ApiResponse answer = ApiSession::apiResponseOf(parameters, response, body);
    // Either a good HTTP status or a good envelope is enough here. HTTP 200 with an envelope
    // httpCode of 403 therefore goes to the subscriber as a value, which must check accepted()
    // itself.
    if (!answer.accepted(AnswerRule::HttpOrEnvelope)) {
        QVariantMap info{{NSErrorApiResponse::kUserInfoKey, QVariant::fromValue(answer)}};
        if (!answer.msg.isNull())
            info.insert(QStringLiteral("msg"), answer.msg);
        subscriber.sendError({ApiSession::kEnvelopeErrorDomain, answer.errorCode, info});
        return;
    }
    // The value goes out before the copy is written, and completion after it. The test in between
    // is stricter than the one above: the HTTP 200 answer with httpCode 403 was sent but fails
    // mayKeep, so it can't come back later as an offline success.
    subscriber.sendNext(answer);
    // Only what the transfer itself delivered is kept for offline reading.
    if (answer.accepted(AnswerRule::HttpTransfer) && ApiOfflineCopy::qualifies(method, path, parameters)
        && ApiOfflineCopy::mayKeep(body))
        QKCache::longTermCache().setObject(body, ApiOfflineCopy::key(path, parameters));
    subscriber.sendCompleted();
}

} // namespace

// Has a side effect besides reading, so call it once per answer. Both the success and the failure
// path use it, which is why a 502 inside an error body ends the session as well.
ApiResponse ApiSession::apiResponseOf(const QVariantMap &requestParams, const SessionResponse *response,
                                      const QVariant &responseObject)
{
    // A body that isn't a map gives an empty one here, and data then stays an invalid variant.
    const QVariantMap body = responseObject.toMap();
    const QVariantMap status = ApiEnvelope::status(responseObject);
    ApiResponse answer;
    answer.requestParams = requestParams;
    answer.httpCode = ApiEnvelope::httpCode(responseObject).value_or(0);
    answer.errorCode = ApiEnvelope::errorCode(responseObject);
    answer.msg = NSDictionaryExtension::stringForKey(status, QStringLiteral("msg"));
    if (answer.msg.isEmpty())
        answer.msg = ApiContext::sharedInstance().messageForErrorCode(answer.errorCode);
    // Runs before the record is returned, so the session has already ended when the subscriber
    // hears of the answer.
    if (answer.errorCode == 502) {
        Log::info(QStringLiteral("用户已经退出登陆"));
        ApiHooks::lostAccountSessions();
    }
    answer.data = body.value(QStringLiteral("data"));
    answer.responseObject = responseObject;
    if (response) {
        answer.responseHeaderFields = response->headerFields();
        answer.statusCode = response->statusCode;
    }
    return answer;
}

ApiSession::Signal ApiSession::signal(const QString &path, const QVariantMap &parameters, const QByteArray &method,
                                      std::optional<BodyBlock> body)
{
    // Everything is captured by value because the block runs at subscription, perhaps long after
    // the caller's arguments are gone, and again for each further subscription.
    return Signal([path, parameters, method, body](Subscriber<ApiResponse> subscriber) {
               // An operation that could build no path from its arguments sends nothing rather
               // than a request to the service's root or another endpoint.
               if (!path.startsWith(QLatin1Char('/'))) {
                   const Error error{kRequestErrorDomain,
                                     -1,
                                     {{QStringLiteral("localizedDescription"), QStringLiteral("The request has no path.")}}};
                   // Deferred to the main queue so that the error comes after this block has
                   // returned its Disposable, not in the middle of subscribing.
                   platform::Dispatch::mainAsync([subscriber, error] { subscriber.sendError(error); });
                   return Disposable();
               }
               SessionTask::Success success = [=](const std::shared_ptr<SessionTask> &task, const QVariant &object) {
                   complete(subscriber, task, path, parameters, method, object, nullptr);
               };
               SessionTask::Failure failure = [=](const std::shared_ptr<SessionTask> &task, const SessionError &error) {
                   // The pointer to error is valid only during this call, which suffices because
                   // complete finishes with it before returning.
                   complete(subscriber, task, path, parameters, method, {}, &error);
               };
               QKSessionManager &session = QKSessionManager::sharedInstance();
               // A body block selects the multipart form, its absence the plain data task. Only
               // one branch is evaluated, so the callbacks are moved once, and body is copied so
               // that a later subscription can use it again.
               const std::shared_ptr<SessionTask> task =
                   body ? session.multipartTask(method, path, parameters, *body, std::move(success), std::move(failure))
                        : session.dataTask(method, path, parameters, std::move(success), std::move(failure));
               if (!task)
                   return Disposable(); // the form could not be built: the failure is on its way
               // Must be set before resume, so that the task is already marked when its answer
               // arrives.
               task->setAccountBound(ApiOfflineCopy::belongsToSession(method, path, parameters));
               task->resume();
               // The Disposable holds the task weakly: it doesn't prolong the task's life, and
               // disposing after the task is gone does nothing.
               std::weak_ptr<SessionTask> weak = task;
               return Disposable([weak] {
                   if (const std::shared_ptr<SessionTask> running = weak.lock())
                       running->cancel();
               });
           })
        .named(describe(method, path, parameters));
}

ApiSession::Signal ApiSession::signalRequestPath(const QString &path, const QVariantMap &parameters, const QByteArray &method)
{
    // nullopt, unlike an empty block, is what makes signal choose the plain data task.
    return signal(path, parameters, method, std::nullopt);
}

ApiSession::Signal ApiSession::signalRequestPath(const QString &path, const QVariantMap &parameters,
                                                 const QByteArray &method, BodyBlock body)
{
    return signal(path, parameters, method, std::move(body));
}

ApiSession::Signal ApiSession::signalGET(const QString &path, const QVariantMap &parameters)
{
    return signalRequestPath(path, parameters, "GET");
}

ApiSession::Signal ApiSession::signalHEAD(const QString &path, const QVariantMap &parameters)
{
    // HEAD answers never get an offline copy, since qualifies accepts only GET; a comment count
    // therefore fails without network.
    return signalRequestPath(path, parameters, "HEAD");
}

ApiSession::Signal ApiSession::signalPOST(const QString &path, const QVariantMap &parameters)
{
    return signalRequestPath(path, parameters, "POST");
}

ApiSession::Signal ApiSession::signalPOST(const QString &path, const QVariantMap &parameters, BodyBlock body)
{
    return signalRequestPath(path, parameters, "POST", std::move(body));
}

ApiSession::Signal ApiSession::signalPUT(const QString &path, const QVariantMap &parameters)
{
    return signalRequestPath(path, parameters, "PUT");
}

ApiSession::Signal ApiSession::signalPUT(const QString &path, const QVariantMap &parameters, BodyBlock body)
{
    return signalRequestPath(path, parameters, "PUT", std::move(body));
}

ApiSession::Signal ApiSession::signalPATCH(const QString &path, const QVariantMap &parameters)
{
    return signalRequestPath(path, parameters, "PATCH");
}

ApiSession::Signal ApiSession::signalDELETE(const QString &path, const QVariantMap &parameters)
{
    return signalRequestPath(path, parameters, "DELETE");
}
