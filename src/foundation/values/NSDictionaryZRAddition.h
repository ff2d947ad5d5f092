#pragma once
// The older getters that take the caller's default: an absent key and the JSON null
// both give the default; a value with no reading of the asked kind (a list, a map)
// gives the default too.

#include <QString>
#include <QVariant>
#include <QVariantMap>

class QDateTime;

namespace NSDictionaryZRAddition {

bool getBoolValueForKey(const QVariantMap &dictionary, const QString &key, bool defaultValue);
// The floating reading of the value.
double getNumberValueForKey(const QVariantMap &dictionary, const QString &key, double defaultValue);
// Saturates at the 32-bit range.
qint32 getIntValueForKey(const QVariantMap &dictionary, const QString &key, qint32 defaultValue);
qint64 getLongLongValueValueForKey(const QVariantMap &dictionary, const QString &key, qint64 defaultValue);
double getDoubleValueValueForKey(const QVariantMap &dictionary, const QString &key, double defaultValue);
// The stored value itself, whatever its kind.
QVariant getStringValueForKey(const QVariantMap &dictionary, const QString &key, const QVariant &defaultValue);
// A date stays; another value logs its type and lies its floating reading in seconds after 1970
// (the default when that is no instant, beyond about 292 million years either way).
QDateTime getDateValueForKey(const QVariantMap &dictionary, const QString &key, const QDateTime &defaultValue);
// Seconds since 1970 of "Tue Mar 05 14:03:01 +0800 2024" or "Tue, 05 Mar 2024 14:03:01 +0800";
// the zone of the text decides the instant. Only an absent key gives the default
// directly; the null value reads as an empty text, which does not parse either.
qint64 getTimeValueForKey(const QVariantMap &dictionary, const QString &key, qint64 defaultValue);

} // namespace NSDictionaryZRAddition

namespace NSMutableDictionaryAdditions {

// Stores `object`, or `defaultValue` when `object` is missing or the JSON null; stores
// nothing when both are.
void setObject(QVariantMap &dictionary, const QVariant &object, const QString &key, const QVariant &defaultValue);

} // namespace NSMutableDictionaryAdditions
