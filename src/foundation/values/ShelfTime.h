#pragma once
// The stored form's times and optional values, shared by every record's field table
// (foundation/values/RecordTable.h).

#include <QDateTime>
#include <QString>
#include <QVariantMap>

namespace ShelfTime {
// "yyyy-MM-dd'T'HH:mm:ssZ" in the device's time zone; null for no date.
QString format(const QDateTime &date);
// A time text with "Z", "+hhmm" or "+hh:mm" at that offset; without a zone at
// `zonelessOffsetSeconds` from UTC. No date on any failure.
QDateTime parse(const QString &text, int zonelessOffsetSeconds = 0);
} // namespace ShelfTime

namespace ShelfJson {
// Writes the text unless it is null.
void putText(QVariantMap &object, const QString &key, const QString &value);
// Writes ShelfTime::format of the date unless it is invalid.
void putDate(QVariantMap &object, const QString &key, const QDateTime &value);
} // namespace ShelfJson
