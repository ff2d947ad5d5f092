#include "foundation/values/ShelfTime.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cstdlib>

QString ShelfTime::format(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    const QDateTime local = date.toLocalTime();
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
           + QStringLiteral("%1%2%3")
                 .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                 .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                 .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void ShelfJson::putText(QVariantMap &object, const QString &key, const QString &value)
{
    if (!value.isNull())
        object.insert(key, value);
}

void ShelfJson::putDate(QVariantMap &object, const QString &key, const QDateTime &value)
{
    if (value.isValid())
        object.insert(key, ShelfTime::format(value));
}

QDateTime ShelfTime::parse(const QString &text, int zonelessOffsetSeconds)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})(?:\.\d+)?(?:(Z)|([+-])(\d{2}):?(\d{2}))?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    int offset = zonelessOffsetSeconds;
    if (!match.captured(2).isEmpty())
        offset = 0;
    else if (!match.captured(3).isEmpty()) {
        const int minutes = match.captured(5).toInt();
        if (minutes >= 60)
            return {}; // "+0860" is no offset, not nine hours
        offset = (match.captured(4).toInt() * 3600 + minutes * 60) * (match.captured(3) == QLatin1String("-") ? -1 : 1);
    }
    QDateTime date = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    if (!date.isValid())
        return {};
    date.setTimeZone(QTimeZone(offset));
    return date;
}
