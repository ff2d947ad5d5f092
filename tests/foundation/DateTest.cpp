/*
 * Checks conversions between text and QDateTime: ISO 8601 text with and without a zone, local
 * times, weekday names and whole-second stamps. Expected instants are built in UTC by utc(), while
 * TimeZoneScope sets the device zone for the zone-dependent tests, so a result that wrongly
 * follows or ignores that zone shows up as a different instant. Loops over zones open a new scope
 * on every pass, before the conversion is called.
 */
#include "foundation/values/NSDateExtension.h"
#include "foundation/values/NSDateZRAddition.h"
#include "foundation/values/NSStringExtension.h"

#include "TimeZoneScope.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>

namespace date = NSDateExtension;

namespace {
// QDateTime equality compares instants, not wall clocks, so a value built here matches a result
// held in any zone.
QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}
} // namespace

TEST(Iso8601, ZonesAndTheirAbsence)
{
    const QDateTime wallClockAsUtc = utc(2024, 3, 5, 8, 0, 0);
    // Text without a zone is read as UTC+8: 08:00:00 there is 00:00:00 UTC, the same instant as
    // with +08:00 written out.
    const QDateTime eightHoursBefore = wallClockAsUtc.addSecs(-8 * 3600);
    const struct {
        const char *text;
        QDateTime expected; // invalid: none
    } rows[] = {
        {"2024-03-05T08:00:00", eightHoursBefore},
        {"2024-03-05T08:00:00+08:00", eightHoursBefore},
        {"2024-03-05T08:00:00+0800", eightHoursBefore},
        {"2024-03-05T08:00:00Z", wallClockAsUtc},
        {"2024-03-05T08:00:00-05:30", wallClockAsUtc.addSecs(5 * 3600 + 1800)},
        {"2024-03-05 08:00:00", QDateTime()},
        {"2024-03-05T08:00:00.123+08:00", QDateTime()},
        {"2024-03-05T08:00:00.123Z", QDateTime()},
        {"", QDateTime()},
        {"tomorrow", QDateTime()},
    };
    // Bogota is at UTC-5, so reading zoneless text in the device zone would give 13:00 UTC there
    // and fail; Shanghai alone could not tell the two rules apart.
    for (const char *zone : {"Asia/Shanghai", "America/Bogota"}) {
        TimeZoneScope scope(zone);
        for (const auto &row : rows)
            EXPECT_EQ(date::dateFromISO8601String(QString::fromLatin1(row.text)), row.expected) << zone << " " << row.text;
    }
    EXPECT_FALSE(date::dateFromISO8601String(QString()).isValid());
}

TEST(Iso8601, ServerTimesWithDefault)
{
    TimeZoneScope scope("America/Bogota");
    const QDateTime fallback = utc(2000, 1, 1, 0, 0, 0);
    EXPECT_EQ(NSStringExtension::iso8601DateWithDefault(QStringLiteral("2024-03-05T08:00:00"), fallback),
              utc(2024, 3, 5, 0, 0, 0));
    // A blank in place of the T is refused by the ISO reading, so the fallback comes back.
    EXPECT_EQ(NSStringExtension::iso8601DateWithDefault(QStringLiteral("2024-03-05 08:00:00"), fallback), fallback);
    EXPECT_EQ(NSStringExtension::iso8601DateWithDefault(QStringLiteral("2024-03-05T08:00:00Z"), fallback),
              utc(2024, 3, 5, 8, 0, 0));
    EXPECT_EQ(NSStringExtension::iso8601DateWithDefault(QString(), fallback), fallback);
}

TEST(Iso8601, WritingTruncatesToWholeSeconds)
{
    TimeZoneScope scope("Asia/Shanghai");
    // 19:04:05.900 must come out as :05, not rounded up to :06.
    const QDateTime instant = utc(2024, 3, 5, 19, 4, 5).addMSecs(900);
    EXPECT_EQ(date::ISO8601String(instant), QStringLiteral("2024-03-05T19:04:05Z"));
    // Truncation goes towards zero: 900 ms before the epoch is written as the epoch itself, where
    // rounding down would give 1969-12-31T23:59:59Z.
    EXPECT_EQ(date::ISO8601String(QDateTime::fromMSecsSinceEpoch(-900, Qt::UTC)), QStringLiteral("1970-01-01T00:00:00Z"));
}

TEST(LocalDates, WrittenAndReadInTheDeviceZone)
{
    const QDateTime instant = utc(2024, 3, 5, 19, 4, 5);
    const struct {
        const char *zone;
        const char *text;
    } rows[] = {
        {"Asia/Shanghai", "2024-03-06 03:04:05"},
        {"America/Bogota", "2024-03-05 14:04:05"},
        {"UTC", "2024-03-05 19:04:05"},
    };
    // Each row goes out and back: 19:04:05 UTC is written as 03:04:05 the next day in Shanghai,
    // and both readers must return the starting instant, which has no milliseconds to lose.
    for (const auto &row : rows) {
        TimeZoneScope scope(row.zone);
        const QString text = date::stringWithDefault(instant, QString());
        EXPECT_EQ(text, QLatin1String(row.text)) << row.zone;
        EXPECT_EQ(NSStringExtension::dateWithDefault(text, QDateTime()), instant) << row.zone;
        EXPECT_EQ(NSDateZRAddition::getDateValueWithyyyyMMddHHmmssString(text), instant) << row.zone;
        EXPECT_EQ(date::stringWithFormat(instant, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"), QString()),
                  QString::fromLatin1(row.text).replace(u' ', u'T'));
    }
}

TEST(LocalDates, MissingAndUnreadable)
{
    TimeZoneScope scope("Asia/Shanghai");
    const QDateTime fallback = utc(2000, 1, 1, 0, 0, 0);
    EXPECT_EQ(date::stringWithDefault(QDateTime(), QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_EQ(NSStringExtension::dateWithDefault(QString(), fallback), fallback);
    // Unlike iso8601DateWithDefault, a text that is present but cannot be read gives an invalid
    // date here, not the fallback.
    EXPECT_FALSE(NSStringExtension::dateWithDefault(QStringLiteral("2024-03-05"), fallback).isValid());
    EXPECT_FALSE(NSDateZRAddition::getDateValueWithyyyyMMddHHmmssString(QStringLiteral("x")).isValid());
    EXPECT_EQ(NSDateZRAddition::getDateValueWithyyyyMMddHHmmString(QStringLiteral("2024-03-06 03:04")),
              utc(2024, 3, 5, 19, 4, 0));
    // The 59 seconds are dropped, not rounded up to 03:05.
    EXPECT_EQ(NSDateZRAddition::yyyyMMddHHmmStringWithDate(utc(2024, 3, 5, 19, 4, 59)), QStringLiteral("2024-03-06 03:04"));
}

TEST(DateStamps, MillisecondsHaveWholeSecondResolution)
{
    EXPECT_EQ(date::currMillis(QDateTime::fromMSecsSinceEpoch(1700000000900, Qt::UTC)), 1700000000000);
    EXPECT_EQ(date::currMillis(QDateTime::fromMSecsSinceEpoch(-900, Qt::UTC)), 0);
    const qint64 now = date::currMillis();
    EXPECT_EQ(now % 1000, 0);
    // Truncation alone can put the stamp up to 999 ms behind the clock; the rest of the 2000
    // covers time passing between the two reads.
    EXPECT_LE(std::llabs(now - QDateTime::currentMSecsSinceEpoch()), 2000);
}

TEST(DateStamps, AfterIsStrict)
{
    const QDateTime a = utc(2024, 1, 1, 0, 0, 0);
    EXPECT_FALSE(date::after(a, a));
    EXPECT_FALSE(date::after(a, QDateTime()));
    // One millisecond is enough, so the order is not decided on the whole seconds currMillis
    // gives.
    EXPECT_TRUE(date::after(a.addMSecs(1), a));
    EXPECT_FALSE(date::after(a, a.addMSecs(1)));
    EXPECT_FALSE(date::after(a.toTimeZone(QTimeZone(8 * 3600)), a)); // same instant in another zone
}

TEST(CalendarTexts, WeekdayNamesAndPartsOfDay)
{
    for (const char *zone : {"Asia/Shanghai", "America/Bogota"}) {
        TimeZoneScope scope(zone);
        const char *names[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
        // Index 0 is Sunday, like the start date, so day 3 is 6 March and must give 周三.
        for (int day = 0; day < 7; ++day) {
            const QString text =
                QDate(2024, 3, 3).addDays(day).toString(QStringLiteral("yyyy-MM-dd")); // 3 March 2024 is a Sunday
            EXPECT_EQ(NSDateZRAddition::getCurrentWeekWithTime(text), QString::fromUtf8(names[day]))
                << zone << qPrintable(text);
        }
        EXPECT_EQ(NSDateZRAddition::getCurrentWeekWithTime(QStringLiteral("someday")), QStringLiteral(""));
    }
    EXPECT_EQ(NSDateZRAddition::getCurrentTimeWithRow(1), QStringLiteral("上午"));
    EXPECT_EQ(NSDateZRAddition::getCurrentTimeWithRow(2), QStringLiteral("下午"));
    EXPECT_EQ(NSDateZRAddition::getCurrentTimeWithRow(3), QStringLiteral("晚上"));
    EXPECT_EQ(NSDateZRAddition::getCurrentTimeWithRow(0), QStringLiteral(""));
    EXPECT_EQ(NSDateZRAddition::getCurrentTimeWithRow(4), QStringLiteral(""));
    EXPECT_EQ(NSDateZRAddition::getCurrentTimeChangeYYYY(), QDate::currentDate().year());
}
