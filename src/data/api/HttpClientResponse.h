#pragma once
// What a request object hands its delegate.
//
//   responseType  meaning                 statusCode / errorCode
//   1             network answer          HTTP status / the envelope's errorCode (0 when absent)
//   2             from a cache            200 / 200
//   3             failure                 HTTP status (0 without an answer) / the failure body's
//                                         errorCode, else the HTTP status
//   5             parameters rejected     -1 / -1, msg "参数错误"
//   7             no network              -1 / -1, msg "没有网络"

#include "data/api/ApiVerdict.h"
#include "data/api/SessionTask.h"

#include <QString>
#include <QVariant>

class HttpClientResponse {
public:
    enum Type : uint { Network = 1, Cache = 2, Failure = 3, ParamsError = 5, NoNetwork = 7 };

    static HttpClientResponse responseNoNetWork();
    static HttpClientResponse responseParamsError();

    QVariantMap parameters;
    uint responseType = 0;
    qint64 statusCode = 0;
    qint64 errorCode = 0;
    QVariant responseObject;
    QString msg;
    SessionError error;
    QVariantMap responseHeaderFields;

    // Whether an answer arrived, from the network or from a cache.
    bool isAnswer() const { return responseType == Network || responseType == Cache; }
    // Whether a body came back (a JSON null is none).
    bool hasBody() const { return responseObject.isValid() && !responseObject.isNull(); }
    // Whether the service accepted it, by `rule` (data/api/ApiVerdict.h).
    bool accepted(AnswerRule rule = AnswerRule::Envelope) const;
    // What a screen tells of it, judged by `rule`.
    AnswerVerdict verdict(AnswerRule rule = AnswerRule::Envelope) const;
    // Why the envelope refused it, in the words a tip shows; empty when it accepted.
    QString failureText() const;
    // A header of the answer, its name matched without regard to letter case; null when absent.
    QString headerField(const QString &name) const;
    // The list total of "X-Total-Count", -1 when the answer has none.
    qint64 totalCount() const;
};
