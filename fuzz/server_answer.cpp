// A server's answer as the requests read it: the body parsed as JSON, the envelope read
// into an ApiResponse, every typed getter on what it holds, the list total of a header,
// the verdict of every rule on it, and the body's dump for the log.

#include "FuzzSupport.h"

#include "data/api/ApiLogger.h"
#include "data/api/ApiResponse.h"
#include "data/api/ApiSession.h"
#include "data/api/ApiVerdict.h"
#include "data/api/HttpClientResponse.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/NSDictionaryZRAddition.h"
#include "foundation/values/ValueReading.h"

#include <QJsonDocument>
#include <QVariantList>
#include <QVariantMap>

namespace {

void readText(const QString &text)
{
    ValueReading::integerReading(text);
    ValueReading::floatingReading(text);
    ValueReading::truthReading(text);
}

void readValue(const QVariant &value, int depth);

void readMap(const QVariantMap &map, int depth)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QString &key = it.key();
        NSDictionaryExtension::stringForKey(map, key);
        NSDictionaryExtension::intForKey(map, key);
        NSDictionaryExtension::longLongForKey(map, key);
        NSDictionaryExtension::numberForKey(map, key);
        NSDictionaryExtension::floatForKey(map, key);
        NSDictionaryExtension::doubleForKey(map, key);
        NSDictionaryExtension::boolForKey(map, key);
        NSDictionaryExtension::dateForKey(map, key);
        NSDictionaryExtension::iso8601DateForKey(map, key);
        NSDictionaryZRAddition::getBoolValueForKey(map, key, false);
        NSDictionaryZRAddition::getNumberValueForKey(map, key, 0);
        NSDictionaryZRAddition::getIntValueForKey(map, key, 0);
        NSDictionaryZRAddition::getLongLongValueValueForKey(map, key, 0);
        NSDictionaryZRAddition::getDoubleValueValueForKey(map, key, 0);
        NSDictionaryZRAddition::getStringValueForKey(map, key, {});
        NSDictionaryZRAddition::getDateValueForKey(map, key, {});
        NSDictionaryZRAddition::getTimeValueForKey(map, key, 0);
        readValue(it.value(), depth + 1);
    }
}

void readValue(const QVariant &value, int depth)
{
    // Deep nesting is the JSON parser's business; the getters read one level at a time.
    if (depth > 16)
        return;
    ValueReading::kindOf(value);
    ValueReading::descriptionText(value);
    ValueReading::integerValue(value);
    ValueReading::floatingValue(value);
    ValueReading::wholeNumber(value);
    if (value.typeId() == QMetaType::QString)
        readText(value.toString());
    else if (value.typeId() == QMetaType::QVariantMap)
        readMap(value.toMap(), depth);
    else if (value.typeId() == QMetaType::QVariantList)
        for (const QVariant &item : value.toList())
            readValue(item, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    const QByteArray body = fuzzsupport::bytes(data, size);

    ApiLogger::redactedBody(body);

    // The list total comes from a header; its value is as much the server's as the body.
    const QString header = QString::fromUtf8(body.left(40));
    HttpClientResponse response;
    response.responseHeaderFields.insert(QStringLiteral("X-Total-Count"), header);
    response.totalCount();
    readText(header);

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return 0;
    const QVariant object = document.toVariant();
    const ApiResponse answer = ApiSession::apiResponseOf({}, nullptr, object);
    readValue(answer.data, 0);
    // The verdict of every rule, with the words of a refusal.
    response.responseType = HttpClientResponse::Network;
    response.statusCode = 200;
    response.responseObject = object;
    for (int rule = 0; rule <= int(AnswerRule::PurchaseRefused); ++rule) {
        response.verdict(AnswerRule(rule)).failureText();
        answer.verdict(AnswerRule(rule)).failureText();
    }
    readValue(object, 0);
    return 0;
}
