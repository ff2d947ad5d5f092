/*
 * Turns a request and its answer into text for a log, with the values of secret fields replaced by
 * a marker; it builds the text and leaves printing to the caller. dumpText() puts the whole report
 * together, and the other functions each cover one form a secret can take: a header, a JSON value,
 * a body or a URL. JSON, form, multipart and query fields are all judged by the one name pattern,
 * so a word added there takes effect in all four. Headers are judged by a separate list of names.
 */
#include "data/api/ApiLogger.h"

#include "data/api/ApiResponse.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/SessionTask.h"
#include "platform/Device.h"

#include <QDebug>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrlQuery>

namespace {

// Also used inside regular expression replacements, so it must not contain a backslash followed by
// a digit, which would be read as a group reference.
const QString kRedacted = QStringLiteral("<redacted>");

// What a field name holds when its value is a secret of the user, the application or
// a purchase: passwords, keys, tokens, sessions, receipts, transaction ids, and the
// advertising identifier.
const QString kSecretName = QStringLiteral("pass|pwd|secret|token|auth|session|receipt|transaction|idfa");

// The pattern may match anywhere in the name, so "userPassword" is caught, and so is a harmless
// name such as "author", which contains "auth".
bool isSecretKey(const QString &key)
{
    static const QRegularExpression secret(kSecretName, QRegularExpression::CaseInsensitiveOption);
    return secret.match(key).hasMatch();
}

QVariant redactedJson(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        QVariantMap map = value.toMap();
        // A secret name hides its whole value, nested or not: {"session": {"id": 7}} becomes
        // {"session": "<redacted>"}, while {"user": {"pwd": "x", "age": 3}} loses only the pwd
        // value. The work is done on a copy, so the caller's answer stays intact.
        for (auto it = map.begin(); it != map.end(); ++it)
            it.value() = isSecretKey(it.key()) ? QVariant(kRedacted) : redactedJson(it.value());
        return map;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        QVariantList list = value.toList();
        for (QVariant &item : list)
            item = redactedJson(item);
        return list;
    }
    // A plain value has no name of its own; the map that holds it has already decided whether it
    // may be shown.
    return value;
}

QString describe(const QVariant &value)
{
    // A JSON document can be made only from a map or a list here, so a number or text is written
    // with toString() instead of coming out empty.
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList)
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Indented));
    return value.toString();
}

QString requestSection(const QString &title, const SessionRequest &request)
{
    QString out = title;
    out += QStringLiteral("URL:\t\t%1\n").arg(ApiLogger::redactedUrl(request.url));
    out += QStringLiteral("HTTPMethod:\t\t%1\n").arg(QString::fromLatin1(request.method));
    for (const auto &header : request.headers) {
        const QString value = ApiLogger::isSecretHeader(header.first) ? kRedacted : QString::fromLatin1(header.second);
        // Both values go into a single arg() call. With chained calls, a "%2" inside the header
        // name would be taken for the next placeholder.
        out += QStringLiteral("Header-%1:\t\t%2 \n").arg(QString::fromLatin1(header.first), value);
    }
    if (!request.body.isEmpty()) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(ApiLogger::redactedBody(request.body));
        if (!utf8.hasError())
            out += QStringLiteral("HTTPBody:\t\t%1 \n").arg(text);
    }
    return out;
}

} // namespace

bool ApiLogger::isSecretHeader(const QByteArray &name)
{
    // HTTP header names ignore letter case, so "Set-Cookie" and "SET-COOKIE" must both match.
    const QByteArray lower = name.toLower();
    return lower == "authorization" || lower == "proxy-authorization" || lower == "cookie" || lower == "set-cookie";
}

QString ApiLogger::redactedText(const QVariant &value)
{
    // A value that is neither a map nor a list makes a null document, and the result is an empty
    // text.
    return QString::fromUtf8(QJsonDocument::fromVariant(redactedJson(value)).toJson(QJsonDocument::Compact));
}

QString ApiLogger::redactedText(const ApiResponse &answer)
{
    return redactedText(answer.responseObject);
}

QString ApiLogger::redactedText(const HttpClientResponse &answer)
{
    return redactedText(answer.responseObject);
}

QByteArray ApiLogger::redactedBody(const QByteArray &body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // The JSON is written anew, so spacing and key order can differ from the body that was sent;
    // use the result for logs only.
    if (parseError.error == QJsonParseError::NoError)
        return QJsonDocument::fromVariant(redactedJson(document.toVariant())).toJson(QJsonDocument::Compact);

    QString text = QString::fromUtf8(body);
    // Form fields: a=1&password=secret
    static const QRegularExpression formField(QStringLiteral("((?:^|&)[^=&]*(?:%1)[^=&]*=)[^&]*").arg(kSecretName),
                                              QRegularExpression::CaseInsensitiveOption);
    // Group 1 puts back the separator, the name and the equals sign: "a=1&user_pwd=x&b=2" becomes
    // "a=1&user_pwd=<redacted>&b=2".
    text.replace(formField, QStringLiteral("\\1") + kRedacted);
    // Multipart parts: the content after the blank line of a part named like a password.
    static const QRegularExpression multipartField(
        QStringLiteral("(name=\"[^\"]*(?:%1)[^\"]*\"[^\\r\\n]*\\r\\n(?:[^\\r\\n]+\\r\\n)*\\r\\n)[^\\r]*").arg(kSecretName),
        QRegularExpression::CaseInsensitiveOption);
    // Group 1 covers the part from its name through the blank line after its headers, so those are
    // kept and the content is replaced.
    text.replace(multipartField, QStringLiteral("\\1") + kRedacted);
    return text.toUtf8();
}

QString ApiLogger::redactedUrl(const QUrl &url)
{
    QUrl out = url;
    // The push-setting path carries the advertising identifier as a segment.
    const QString idfa = platform::Device::advertisingIdentifier();
    if (out.path().contains(idfa, Qt::CaseInsensitive)) {
        QString path = out.path();
        path.replace(idfa, kRedacted, Qt::CaseInsensitive);
        out.setPath(path);
    }
    if (!url.hasQuery())
        return out.toString();
    QUrlQuery query(url);
    // The items stay encoded so that an escaped "&" or "=" inside a value is not taken for a
    // separator when the query is put back.
    QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
    for (auto &item : items) {
        // The name is decoded for the test alone, so "%70wd" is recognised as "pwd".
        if (isSecretKey(QUrl::fromPercentEncoding(item.first.toUtf8())))
            item.second = kRedacted;
    }
    query.setQueryItems(items);
    out.setQuery(query);
    return out.toString();
}

QString ApiLogger::dumpText(const std::shared_ptr<SessionTask> &task, const QVariant &responseObject, const SessionError *error)
{
    // A failure without an answer body gives no dump at all, not even the request; a call without
    // an error always gives one.
    if (error && error->responseData.isEmpty())
        return {};
    const int identifier = task ? static_cast<int>(task->taskIdentifier()) : 0;
    QString out =
        QStringLiteral("\n\nSTR[%1]==============================================================\n\n").arg(identifier);
    if (task) {
        out += requestSection(QStringLiteral("\n---------------  Original Request Content  --------------\n"),
                              task->originalRequest());
        out += requestSection(QStringLiteral("\n---------------  Current Request Content  --------------\n"),
                              task->currentRequest());
        const SessionResponse response = task->response();
        // A status code of 0 is taken to mean that no response arrived, and the section is left
        // out.
        if (response.statusCode > 0) {
            out += QStringLiteral("\n---------------  Response Content  --------------\n");
            out += QStringLiteral("URL:\t\t%1\n").arg(redactedUrl(response.url));
            out += QStringLiteral("MIMEType:\t\t%1\n").arg(response.mimeType);
            out += QStringLiteral("statusCode:\t\t%1\n").arg(response.statusCode);
            for (const auto &header : response.headers) {
                const QString value = isSecretHeader(header.first) ? kRedacted : QString::fromLatin1(header.second);
                out += QStringLiteral("Header-%1:\t\t%2 \n").arg(QString::fromLatin1(header.first), value);
            }
        }
    }
    if (!responseObject.isNull()) {
        out += QStringLiteral("\n---------------  response content  --------------\n");
        out += describe(redactedJson(responseObject));
    }
    if (error) {
        // An error body that is not JSON parses to a null document, so its line is printed with no
        // content.
        const QVariant body = QJsonDocument::fromJson(error->responseData).toVariant();
        out += QStringLiteral("Error Response Content:\t\t\t\t%1\n").arg(describe(redactedJson(body)));
        out += QStringLiteral("\n---------------  Error Content  --------------\n");
        out += QStringLiteral("Error Domain:\t\t\t\t\t\t\t%1\n").arg(error->domain);
        out += QStringLiteral("Error Domain Code:\t\t\t\t\t\t%1\n").arg(error->code);
        out += QStringLiteral("Error Localized Description:\t\t\t%1\n").arg(error->localizedDescription);
        out += QStringLiteral("Error Localized Failure Reason:\t\t\t%1\n").arg(error->localizedFailureReason);
        out += QStringLiteral("Error Localized Recovery Suggestion:\t%1\n\n").arg(error->localizedRecoverySuggestion);
    }
    // The same number opens and closes a dump, which lets a reader match the two ends; without a
    // task it is 0.
    out += QStringLiteral("\n\nEND[%1]==============================================================\n\n\n\n\n\n").arg(identifier);
    return out;
}
