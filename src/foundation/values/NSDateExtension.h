#pragma once
// Date texts of the content API (ISO 8601, zone-less times meaning UTC+08:00) and of
// the device (local wall-clock time), instants compared and stamped in milliseconds.
// An invalid QDateTime stands for "no date".
//
// Patterns use the letters that mean the same in Unicode and Qt date patterns
// (y, M, d, H, m, s and quoted literal text); texts are written with the Gregorian
// calendar and ASCII digits on every device, so stored texts read back anywhere.

#include <QString>

class QDateTime;

namespace NSDateExtension {

// Reads "yyyy-MM-ddTHH:mm:ss" followed by "Z", "+hhmm", "+hh:mm" or nothing (then
// UTC+08:00); whole seconds; fractional seconds are not read. None on any failure.
QDateTime dateFromISO8601String(const QString &text);

// `stringWithFormat` with "yyyy-MM-dd HH:mm:ss".
QString stringWithDefault(const QDateTime &date, const QString &defaultValue);
// The date in the device's time zone with `pattern`; `defaultValue` when there is no date.
QString stringWithFormat(const QDateTime &date, const QString &pattern, const QString &defaultValue);
// UTC, whole seconds truncated toward zero: "2024-01-02T03:04:05Z".
QString ISO8601String(const QDateTime &date);

// Strictly later than `other`; false when `other` is no date.
bool after(const QDateTime &date, const QDateTime &other);
// Whole seconds since 1970 (truncated toward zero) times 1000.
qint64 currMillis(const QDateTime &date);
qint64 currMillis();

} // namespace NSDateExtension
