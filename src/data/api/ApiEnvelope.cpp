/*
 * Picks the parts of the service's envelope out of an answer that has already been decoded into a
 * QVariant. The overloads taking a QVariant do the checking, and most overloads taking a response
 * pass its responseObject to them. A part that is missing or of the wrong type comes back as an
 * empty value, zero or no value, so callers need no check of their own before reading.
 */
#include "data/api/ApiEnvelope.h"

#include "data/api/ApiResponse.h"
#include "data/api/HttpClientResponse.h"

#include "foundation/values/ValueReading.h"

namespace ApiEnvelope {

namespace {
const QString kStatus = QStringLiteral("status");
} // namespace

QVariant data(const QVariant &body)
{
    if (body.typeId() != QMetaType::QVariantMap)
        return {};
    return body.toMap().value(QStringLiteral("data"));
}

QString message(const QVariant &body)
{
    return status(body).value(QStringLiteral("msg")).toString();
}

bool hasStatus(const QVariant &body)
{
    // The type is tested because status() can't tell the cases apart: it gives an empty map both
    // for {"status": {}}, which answers true here, and for a body without a status.
    return body.toMap().value(kStatus).typeId() == QMetaType::QVariantMap;
}

QVariantMap status(const QVariant &body)
{
    return body.toMap().value(kStatus).toMap();
}

std::optional<qint64> httpCode(const QVariant &body)
{
    return ValueReading::wholeNumber(status(body).value(QStringLiteral("httpCode")));
}

qint64 errorCode(const QVariant &body)
{
    // A 0 can therefore mean that the service sent 0 or that it sent no usable code.
    return ValueReading::wholeNumber(status(body).value(QStringLiteral("errorCode"))).value_or(0);
}

QVariantMap status(const HttpClientResponse &response)
{
    return status(response.responseObject);
}

QVariant data(const HttpClientResponse &response)
{
    return data(response.responseObject);
}

QString message(const HttpClientResponse &response)
{
    return message(response.responseObject);
}

qint64 errorCode(const HttpClientResponse &response)
{
    return errorCode(response.responseObject);
}

std::optional<qint64> httpCode(const HttpClientResponse &response)
{
    return httpCode(response.responseObject);
}

QVariantMap status(const ApiResponse &response)
{
    return status(response.responseObject);
}

QVariant data(const ApiResponse &response)
{
    // Taken from the response's own data member, not looked up in responseObject; dataList() and
    // dataMap() for this type follow it.
    return response.data;
}

QString message(const ApiResponse &response)
{
    return message(response.responseObject);
}

namespace {

QVariantList dataAsList(const QVariant &value)
{
    // The exact type is required: toList() alone would also convert a QStringList.
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

QVariantMap dataAsMap(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

} // namespace

QVariantList dataList(const ApiResponse &response)
{
    return dataAsList(response.data);
}

QVariantMap dataMap(const ApiResponse &response)
{
    return dataAsMap(response.data);
}

QVariantList dataList(const HttpClientResponse &response)
{
    return dataAsList(data(response));
}

QVariantMap dataMap(const HttpClientResponse &response)
{
    return dataAsMap(data(response));
}

} // namespace ApiEnvelope
