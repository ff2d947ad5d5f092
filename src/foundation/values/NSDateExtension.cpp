#include "foundation/values/NSDateExtension.h"

#include "foundation/values/CTimeParse.h"
#include "foundation/values/LocalDateText.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>

namespace NSDateExtension {

namespace {

// The work text of the C parser: zone-less server times are UTC+08:00, "Z" is UTC,
// and the colon of a "+hh:mm" zone is dropped for "%z".
QByteArray iso8601WorkText(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    if (n == 19 && bytes.at(10) == 'T')
        return bytes + "+0800";
    if (n == 20 && bytes.at(19) == 'Z')
        return bytes.left(19) + "+0000";
    if (n == 25 && bytes.at(22) == ':')
        return bytes.left(22) + bytes.mid(23);
    return bytes.left(24);
}

} // namespace

QDateTime dateFromISO8601String(const QString &text)
{
    if (text.isNull())
        return {};
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty())
        return {};
    const QByteArray work = iso8601WorkText(bytes);

    const auto seconds = CTimeParse::secondsSince1970(work, "%FT%T%z");
    if (!seconds)
        return {};
    return QDateTime::fromSecsSinceEpoch(*seconds, Qt::UTC);
}

QString stringWithDefault(const QDateTime &date, const QString &defaultValue)
{
    return stringWithFormat(date, LocalDateText::standardPattern(), defaultValue);
}

QString stringWithFormat(const QDateTime &date, const QString &pattern, const QString &defaultValue)
{
    if (!date.isValid())
        return defaultValue;
    return LocalDateText::format(date, pattern);
}

QString ISO8601String(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    const qint64 seconds = currMillis(date) / 1000;
    return QLocale::c().toString(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC),
                                 QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

bool after(const QDateTime &date, const QDateTime &other)
{
    if (!other.isValid() || !date.isValid())
        return false;
    return date.toMSecsSinceEpoch() > other.toMSecsSinceEpoch();
}

qint64 currMillis(const QDateTime &date)
{
    // Truncate toward zero, not down: -0.9 s is second 0.
    return date.toMSecsSinceEpoch() / 1000 * 1000;
}

qint64 currMillis()
{
    return currMillis(QDateTime::currentDateTimeUtc());
}

} // namespace NSDateExtension
