#pragma once
// Local date texts of the message and comment pages, and the Chinese names of
// weekdays and parts of the day.

#include <QString>

class QDateTime;

namespace NSDateZRAddition {

// "yyyy-MM-dd HH:mm:ss" in the device's time zone, or no date.
QDateTime getDateValueWithyyyyMMddHHmmssString(const QString &text);
// "yyyy-MM-dd HH:mm" in the device's time zone, or no date.
QDateTime getDateValueWithyyyyMMddHHmmString(const QString &text);
QString yyyyMMddHHmmStringWithDate(const QDateTime &date);

// The current year in the device's time zone.
int getCurrentTimeChangeYYYY();
// "周日" … "周六" for the weekday of a "yyyy-MM-dd" text; "" when it does not parse.
QString getCurrentWeekWithTime(const QString &text);
// 1 "上午", 2 "下午", 3 "晚上", anything else "".
QString getCurrentTimeWithRow(int row);

} // namespace NSDateZRAddition
