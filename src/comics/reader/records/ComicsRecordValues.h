#pragma once
// How the comic records read the loosely typed values of the service's answers and of
// stored rows: a number sent as text reads as the number, a number sent for a text as
// its decimal text; a list, a map, the JSON null or a missing key read as "none".

#include "BookShelf/ShelfRecords.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace ComicsRecordValues {

qint64 integer(const QVariantMap &object, const QString &key);
bool boolean(const QVariantMap &object, const QString &key);
// A null text when the value is missing or no text or number.
QString text(const QVariantMap &object, const QString &key);
std::optional<QVariantList> list(const QVariantMap &object, const QString &key);
// A service time: exactly 19 characters ("yyyy-MM-ddTHH:mm:ss") is UTC+08:00; a time
// with its own offset ("Z", "+hhmm", "+hh:mm") is read at that offset. No date otherwise.
QDateTime serviceTime(const QVariantMap &object, const QString &key);

// Writing goes through the shelf's helpers: texts unless null, dates as
// "yyyy-MM-dd'T'HH:mm:ssZ" in the device's time zone unless invalid.
using ShelfJson::putDate;
using ShelfJson::putText;

} // namespace ComicsRecordValues
