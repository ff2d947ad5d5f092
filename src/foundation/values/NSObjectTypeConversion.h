#pragma once
// Conversions of any loosely typed value: a missing value (invalid QVariant), the JSON
// null (QVariant holding nullptr), numbers, texts, dates, lists and maps.

#include <QMetaType>
#include <QString>
#include <QVariant>

class QDateTime;

namespace NSObjectTypeConversion {

// True when `value` does not hold `type`; a missing value holds nothing.
bool isNotKindOfClass(const QVariant &value, QMetaType type);

// A text stays; anything else gives its description text; a missing value gives none.
QString asNSString(const QVariant &value);
// A number stays; a text gives the qlonglong of its integer reading ("1.5" gives 1);
// a date its seconds since 1970 as a double, fraction kept; the null value 0;
// anything else none (an invalid QVariant).
QVariant asNSNumber(const QVariant &value);
// A date stays; a text is read from its first 19 characters as "yyyy-MM-dd HH:mm:ss"
// wall-clock time in the device's time zone (none when they do not parse); anything
// else lies asNSNumber seconds after 1970-01-01 00:00:00 UTC.
QDateTime asNSDate(const QVariant &value);

// The description text, the integer reading of it, or a qlonglong number of that
// reading; the default only for a missing value. A date writes its local
// "yyyy-MM-dd HH:mm:ss" text.
QString stringWithDefault(const QVariant &value, const QString &defaultValue);
qint64 intWithDefault(const QVariant &value, qint64 defaultValue);
qint64 longLongWithDefault(const QVariant &value, qint64 defaultValue);
QVariant numberWithDefault(const QVariant &value, const QVariant &defaultValue);

} // namespace NSObjectTypeConversion
