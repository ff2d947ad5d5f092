#pragma once
// Reading the service's envelope, {"status": {"httpCode", "errorCode", "msg"}, "data"},
// the same way in both request styles (BaseHttpClient and ApiSession), so one answer
// never means one thing to a request class and another to a signal.

#include <QString>
#include <QVariant>
#include <QVariantMap>

class HttpClientResponse;

namespace ApiEnvelope {

// True when the body is a map whose "status" is a map.
bool hasStatus(const QVariant &body);
// The body's "status" map; empty when there is none.
QVariantMap status(const QVariant &body);
// status.errorCode read as an integer (a number sent as text reads as its number);
// 0 when absent.
qint64 errorCode(const QVariant &body);
// Whether the envelope reports success: status.httpCode 200..204. An answer that
// arrived over the network may still carry a refusal in its envelope.
bool reportsSuccess(const QVariant &body);
// The body's "data" value; null when the body is not a map or has none.
QVariant data(const QVariant &body);
// status.msg, the service's own words for the answer; empty when absent.
QString message(const QVariant &body);

// The same reads of a request's answer body (its responseObject), whatever the answer's type.
QVariantMap status(const HttpClientResponse &response);
QVariant data(const HttpClientResponse &response);
QString message(const HttpClientResponse &response);

} // namespace ApiEnvelope
