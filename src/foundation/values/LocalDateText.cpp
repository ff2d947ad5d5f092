#include "foundation/values/LocalDateText.h"

#include <QLocale>

namespace LocalDateText {

QString format(const QDateTime &date, const QString &pattern)
{
    return QLocale::c().toString(date.toLocalTime(), pattern);
}

QDateTime parse(const QString &text, const QString &pattern)
{
    QDateTime date = QLocale::c().toDateTime(text, pattern);
    if (date.isValid())
        date.setTimeSpec(Qt::LocalTime);
    return date;
}

} // namespace LocalDateText
