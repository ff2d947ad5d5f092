#pragma once
// The one place local date texts are written and read, so every helper agrees on the
// calendar, digits and time zone.

#include <QDateTime>
#include <QString>

namespace LocalDateText {

inline const QString &standardPattern()
{
    static const QString pattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return pattern;
}

// The date as wall-clock time in the device's current time zone.
QString format(const QDateTime &date, const QString &pattern);
// The text as wall-clock time in the device's current time zone; invalid when it does not parse.
QDateTime parse(const QString &text, const QString &pattern);

} // namespace LocalDateText
