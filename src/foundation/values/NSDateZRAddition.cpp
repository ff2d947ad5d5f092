#include "foundation/values/NSDateZRAddition.h"

#include "foundation/values/LocalDateText.h"

#include <QDate>
#include <QDateTime>

namespace NSDateZRAddition {

namespace {
const QString minutePattern = QStringLiteral("yyyy-MM-dd HH:mm");
}

QDateTime getDateValueWithyyyyMMddHHmmssString(const QString &text)
{
    return LocalDateText::parse(text, LocalDateText::standardPattern());
}

QDateTime getDateValueWithyyyyMMddHHmmString(const QString &text)
{
    return LocalDateText::parse(text, minutePattern);
}

QString yyyyMMddHHmmStringWithDate(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    return LocalDateText::format(date, minutePattern);
}

int getCurrentTimeChangeYYYY()
{
    return QDateTime::currentDateTime().date().year();
}

QString getCurrentWeekWithTime(const QString &text)
{
    const QDateTime date = LocalDateText::parse(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return QStringLiteral("");
    // Qt counts Monday as 1; the names follow the Sunday-first numbering.
    static const QString names[] = {
        QStringLiteral("周日"), QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
        QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六"),
    };
    return names[date.date().dayOfWeek() % 7];
}

QString getCurrentTimeWithRow(int row)
{
    switch (row) {
    case 1: return QStringLiteral("上午");
    case 2: return QStringLiteral("下午");
    case 3: return QStringLiteral("晚上");
    default: return QStringLiteral("");
    }
}

} // namespace NSDateZRAddition
