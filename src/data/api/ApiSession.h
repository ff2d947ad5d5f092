#pragma once
// The signal request style: each operation turns one REST call on the shared session
// (QKSessionManager) into a cold signal. Every subscription sends its own request and
// then either sends one ApiResponse and completes, or fails with an error carrying the
// ApiResponse (NSErrorApiResponse) when a body came back. Disposing of the subscription
// cancels the request, and nothing more is heard. Events arrive on the main thread.
//
// An answer with HTTP status 200..299 is a value whatever its envelope says; another
// status the session delivers without error is a value when the envelope's httpCode is
// 200..299, else an envelope error (domain kEnvelopeErrorDomain, code errorCode,
// user info "msg" and "ApiResponse"). A transfer error keeps the session's domain, code
// and details. A path that doesn't begin with "/" is never sent: the subscription
// fails at once (kRequestErrorDomain).
//
// Public reads work offline: a successful GET that qualifies for the long-term copy
// (ApiOfflineCopy) is kept there, and while the network status is exactly 0 a failed
// GET is answered from that copy as httpCode, statusCode and errorCode 200 with an
// empty msg. Every answer with errorCode 502 ends the local session first
// (ApiHooks::lostAccountSessions). An answer that belongs to the signed-in account
// (ApiOfflineCopy::belongsToSession) and arrives after that session has ended is not
// heard: the subscription fails as cancelled (the session's transport domain).

#include "data/api/ApiResponse.h"
#include "data/api/QKSessionManager.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

struct SessionResponse;

class ApiSession {
public:
    using Signal = platform::reactive::Signal<ApiResponse>;
    using BodyBlock = QKSessionManager::BodyBlock;

    static const QString kEnvelopeErrorDomain;
    // A request that was never sent: its path doesn't begin with "/".
    static const QString kRequestErrorDomain;

    static Signal signalGET(const QString &path, const QVariantMap &parameters = {});
    static Signal signalHEAD(const QString &path, const QVariantMap &parameters = {});
    static Signal signalPOST(const QString &path, const QVariantMap &parameters = {});
    static Signal signalPOST(const QString &path, const QVariantMap &parameters, BodyBlock body);
    static Signal signalPUT(const QString &path, const QVariantMap &parameters = {});
    static Signal signalPUT(const QString &path, const QVariantMap &parameters, BodyBlock body);
    static Signal signalPATCH(const QString &path, const QVariantMap &parameters = {});
    static Signal signalDELETE(const QString &path, const QVariantMap &parameters = {});

    // `path` is relative to the API's base URL and begins with "/". Parameters go in the
    // query for GET, HEAD and DELETE, else in a JSON body, or as form fields before what
    // `body` adds to a multipart form.
    static Signal signalRequestPath(const QString &path, const QVariantMap &parameters, const QByteArray &method);
    static Signal signalRequestPath(const QString &path, const QVariantMap &parameters, const QByteArray &method,
                                    BodyBlock body);

    // Reads an answer into the record; an errorCode of 502 ends the local session.
    // `response` is null when no HTTP answer came.
    static ApiResponse apiResponseOf(const QVariantMap &requestParams, const SessionResponse *response,
                                     const QVariant &responseObject);

private:
    static Signal signal(const QString &path, const QVariantMap &parameters, const QByteArray &method,
                         std::optional<BodyBlock> body);
};
