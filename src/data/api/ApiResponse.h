#pragma once
// What the signal-style requests (ApiSession) send: the answer's envelope read into
// fields, with the HTTP status and headers of the transfer. A failed request's error
// carries it in its user info under "ApiResponse" when a body came back.

#include "data/api/ApiVerdict.h"

#include "platform/reactive/Signal.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class ApiResponse {
public:
    QVariantMap requestParams;        // the parameters the request was sent with
    qint64 httpCode = 0;              // the envelope's status.httpCode, 0 when absent
    qint64 statusCode = 0;            // HTTP status, 0 without an HTTP answer
    qint64 errorCode = 0;             // the envelope's status.errorCode, 0 when absent
    QString msg;                      // status.msg, else the error-code table's text, else null
    QVariant data;                    // the envelope's data
    QVariant responseObject;          // the whole parsed body
    QVariantMap responseHeaderFields; // every header of the answer; empty without one

    // Whether the service accepted it, by `rule` (data/api/ApiVerdict.h).
    bool accepted(AnswerRule rule = AnswerRule::Envelope) const;
    // What a screen tells of it, judged by `rule`.
    AnswerVerdict verdict(AnswerRule rule = AnswerRule::Envelope) const;
    // Why the envelope refused it, in the words a tip shows; empty when it accepted.
    QString failureText() const;
    // Whether a body came back at all.
    bool hasBody() const { return responseObject.isValid(); }
    // A header, its name matched without regard to letter case; null when absent.
    QString headerField(const QString &name) const;
    // The list total (comment counts of HEAD requests) of "X-Total-Count", -1 when absent.
    qint64 totalCount() const;
};

Q_DECLARE_METATYPE(ApiResponse)

namespace NSErrorApiResponse {

inline const QString kUserInfoKey = QStringLiteral("ApiResponse");

// The record under "ApiResponse" in the error's user info, when there is one.
std::optional<ApiResponse> apiResponse(const platform::reactive::Error &error);
// The verdict on the answer the error carries; no answer when it carries none.
AnswerVerdict verdict(const platform::reactive::Error &error);

} // namespace NSErrorApiResponse
