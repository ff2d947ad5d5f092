#include "foundation/values/NSObjectTypeConversion.h"

#include "foundation/values/LocalDateText.h"
#include "foundation/values/NSDateExtension.h"
#include "foundation/values/ValueReading.h"

#include <QDateTime>

using ValueReading::Kind;

namespace NSObjectTypeConversion {

bool isNotKindOfClass(const QVariant &value, QMetaType type)
{
    return !value.isValid() || value.metaType() != type;
}

QString asNSString(const QVariant &value)
{
    return ValueReading::descriptionText(value);
}

QVariant asNSNumber(const QVariant &value)
{
    switch (ValueReading::kindOf(value)) {
    case Kind::Number: return value;
    case Kind::Text: return QVariant(qlonglong(ValueReading::integerReading(value.toString())));
    case Kind::Date: return QVariant(double(value.toDateTime().toMSecsSinceEpoch()) / 1000.0);
    case Kind::Null: return QVariant(qlonglong(0));
    case Kind::Absent:
    case Kind::Other: break;
    }
    return {};
}

QDateTime asNSDate(const QVariant &value)
{
    switch (ValueReading::kindOf(value)) {
    case Kind::Absent: return {};
    case Kind::Date: return value.toDateTime();
    case Kind::Text: return LocalDateText::parse(value.toString().left(19), LocalDateText::standardPattern());
    case Kind::Null:
    case Kind::Number:
    case Kind::Other: break;
    }
    const QVariant number = asNSNumber(value);
    const double seconds = number.isValid() ? number.toDouble() : 0.0;
    return QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000.0), Qt::UTC);
}

QString stringWithDefault(const QVariant &value, const QString &defaultValue)
{
    switch (ValueReading::kindOf(value)) {
    case Kind::Absent: return defaultValue;
    case Kind::Date: return NSDateExtension::stringWithDefault(value.toDateTime(), defaultValue);
    default: return ValueReading::descriptionText(value);
    }
}

qint64 intWithDefault(const QVariant &value, qint64 defaultValue)
{
    switch (ValueReading::kindOf(value)) {
    case Kind::Absent: return defaultValue;
    case Kind::Number: return ValueReading::integerOfNumber(value);
    default: return ValueReading::integerReading(ValueReading::descriptionText(value));
    }
}

qint64 longLongWithDefault(const QVariant &value, qint64 defaultValue)
{
    return intWithDefault(value, defaultValue);
}

QVariant numberWithDefault(const QVariant &value, const QVariant &defaultValue)
{
    if (!value.isValid())
        return defaultValue;
    return QVariant(qlonglong(intWithDefault(value, 0)));
}

} // namespace NSObjectTypeConversion
