#pragma once
// A console dump of one request and its answer, for debugging. Credentials never
// reach the console: the values of Authorization, Cookie and Set-Cookie headers and of
// every field (in JSON bodies, forms and queries) whose name holds, in any letter case,
// "pass", "pwd", "secret", "token", "auth", "session", "receipt", "transaction" or
// "idfa" (the advertising identifier) are written as "<redacted>".

#include <QString>
#include <QVariant>

#include <memory>

class ApiResponse;
class HttpClientResponse;
class SessionTask;
struct SessionError;

class ApiLogger {
public:
    // The text that would be printed, empty when nothing would be.
    static QString dumpText(const std::shared_ptr<SessionTask> &task, const QVariant &responseObject,
                            const SessionError *error);

    static bool isSecretHeader(const QByteArray &name);
    // `body` with the values of secret fields replaced.
    static QByteArray redactedBody(const QByteArray &body);
    // `value` as compact JSON with the values of secret fields replaced, for a console line.
    static QString redactedText(const QVariant &value);
    // An answer's whole body so, for a log line.
    static QString redactedText(const ApiResponse &answer);
    static QString redactedText(const HttpClientResponse &answer);
    static QString redactedUrl(const QUrl &url);
};
