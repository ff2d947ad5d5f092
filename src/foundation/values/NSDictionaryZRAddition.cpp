#include "foundation/values/NSDictionaryZRAddition.h"

#include "foundation/values/CTimeParse.h"
#include "foundation/values/ValueReading.h"
#include "foundation/values/ValuesLog.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using ValueReading::floatingValue;
using ValueReading::integerValue;
using ValueReading::Kind;

namespace {

// The present value, or nothing for an absent key or the JSON null.
std::optional<QVariant> presentValue(const QVariantMap &dictionary, const QString &key)
{
    const QVariant value = dictionary.value(key);
    const Kind kind = ValueReading::kindOf(value);
    if (kind == Kind::Absent || kind == Kind::Null)
        return std::nullopt;
    return value;
}

std::optional<qint64> parseTime(const QByteArray &text)
{
    for (const char *format : {"%a %b %d %H:%M:%S %z %Y", "%a, %d %b %Y %H:%M:%S %z"}) {
        if (const auto seconds = CTimeParse::secondsSince1970(text, format))
            return seconds;
    }
    return std::nullopt;
}

} // namespace

namespace NSDictionaryZRAddition {

bool getBoolValueForKey(const QVariantMap &dictionary, const QString &key, bool defaultValue)
{
    const auto value = presentValue(dictionary, key);
    if (!value)
        return defaultValue;
    switch (ValueReading::kindOf(*value)) {
    case Kind::Number: return value->toDouble() != 0;
    case Kind::Text: return ValueReading::truthReading(value->toString());
    default: return defaultValue;
    }
}

double getNumberValueForKey(const QVariantMap &dictionary, const QString &key, double defaultValue)
{
    return getDoubleValueValueForKey(dictionary, key, defaultValue);
}

qint32 getIntValueForKey(const QVariantMap &dictionary, const QString &key, qint32 defaultValue)
{
    const auto value = presentValue(dictionary, key);
    const std::optional<qint64> integer = value ? integerValue(*value) : std::nullopt;
    if (!integer)
        return defaultValue;
    return qint32(std::clamp<qint64>(*integer, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint64 getLongLongValueValueForKey(const QVariantMap &dictionary, const QString &key, qint64 defaultValue)
{
    const auto value = presentValue(dictionary, key);
    return (value ? integerValue(*value) : std::nullopt).value_or(defaultValue);
}

double getDoubleValueValueForKey(const QVariantMap &dictionary, const QString &key, double defaultValue)
{
    const auto value = presentValue(dictionary, key);
    return (value ? floatingValue(*value) : std::nullopt).value_or(defaultValue);
}

QVariant getStringValueForKey(const QVariantMap &dictionary, const QString &key, const QVariant &defaultValue)
{
    return presentValue(dictionary, key).value_or(defaultValue);
}

QDateTime getDateValueForKey(const QVariantMap &dictionary, const QString &key, const QDateTime &defaultValue)
{
    const auto value = presentValue(dictionary, key);
    if (!value)
        return defaultValue;
    if (ValueReading::kindOf(*value) == Kind::Date)
        return value->toDateTime();
    qCDebug(lcValues, "class : %s", value->metaType().name());
    const std::optional<double> seconds = floatingValue(*value);
    // Milliseconds a qint64 cannot hold are no instant at all (and converting them
    // would be undefined).
    constexpr double limit = 9.2e18;
    if (!seconds || !(std::fabs(*seconds * 1000.0) < limit))
        return defaultValue;
    return QDateTime::fromMSecsSinceEpoch(qint64(*seconds * 1000.0), Qt::UTC);
}

qint64 getTimeValueForKey(const QVariantMap &dictionary, const QString &key, qint64 defaultValue)
{
    if (!dictionary.contains(key))
        return defaultValue;
    const QVariant value = dictionary.value(key);
    const Kind kind = ValueReading::kindOf(value);
    if (kind != Kind::Text && kind != Kind::Null)
        return defaultValue;
    const QString text = kind == Kind::Text ? value.toString() : QString();
    return parseTime(text.toUtf8()).value_or(defaultValue);
}

} // namespace NSDictionaryZRAddition

namespace NSMutableDictionaryAdditions {

void setObject(QVariantMap &dictionary, const QVariant &object, const QString &key, const QVariant &defaultValue)
{
    const Kind kind = ValueReading::kindOf(object);
    if (kind != Kind::Absent && kind != Kind::Null) {
        dictionary.insert(key, object);
        return;
    }
    if (defaultValue.isValid())
        dictionary.insert(key, defaultValue);
}

} // namespace NSMutableDictionaryAdditions
