#pragma once
// Reading the service's envelope, {"status": {"httpCode", "errorCode", "msg"}, "data"},
// the same way in both request styles (BaseHttpClient and ApiSession), so one answer
// never means one thing to a request class and another to a signal.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class ApiResponse;
class HttpClientResponse;

namespace ApiEnvelope {

// True when the body is a map whose "status" is a map.
bool hasStatus(const QVariant &body);
// The body's "status" map; empty when there is none.
QVariantMap status(const QVariant &body);
// status.httpCode when it is a whole number (a number, or a text of only digits); none
// when it is absent or anything else ("200abc" and 200.9 are no code).
std::optional<qint64> httpCode(const QVariant &body);
// status.errorCode read the same way; 0 when it is absent or no whole number.
qint64 errorCode(const QVariant &body);
// The body's "data" value; null when the body is not a map or has none.
QVariant data(const QVariant &body);
// status.msg, the service's own words for the answer; empty when absent.
QString message(const QVariant &body);

// The same reads of a request's answer body (its responseObject), whatever the answer's type.
QVariantMap status(const HttpClientResponse &response);
QVariant data(const HttpClientResponse &response);
QString message(const HttpClientResponse &response);
qint64 errorCode(const HttpClientResponse &response);
std::optional<qint64> httpCode(const HttpClientResponse &response);
// And of a signal's answer, or of the answer a failed signal carries.
QVariantMap status(const ApiResponse &response);
QVariant data(const ApiResponse &response);
QString message(const ApiResponse &response);

// The answer's "data" as a list, or as a map; empty when it is of another type.
QVariantList dataList(const ApiResponse &response);
QVariantMap dataMap(const ApiResponse &response);
QVariantList dataList(const HttpClientResponse &response);
QVariantMap dataMap(const HttpClientResponse &response);

} // namespace ApiEnvelope
