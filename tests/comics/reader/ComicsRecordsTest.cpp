// The four comic records against the service's answers and their own written form.

#include "TestSupport.h"

#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/records/ComicsVisits.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

namespace {

// The C library keeps the zone it has read, so tzset is needed for the new TZ to count. The
// setting holds for the whole process and is not put back here, so a test that depends on the zone
// sets it first.
void setDeviceTimeZone(const char *zone)
{
    qputenv("TZ", zone);
    tzset();
}

// The text has no offset, so it is first read as device time. Setting the zone then keeps the
// digits and changes the instant: "2016-03-01T02:00:00" becomes 02:00 UTC whatever the device zone
// is.
QDateTime utc(const char *text)
{
    QDateTime time = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    time.setTimeZone(QTimeZone::utc());
    return time;
}

} // namespace

TEST(ComicsRecords, DetailTimesAreReadAsTheServiceZoneOrTheirOwnOffset)
{
    // A zone far from UTC+08:00 shows whether the device zone slips in. Read as New York time,
    // 10:00 would be 15:00 UTC instead of the expected 02:00.
    setDeviceTimeZone("America/New_York");
    struct Case {
        const char *sent;
        // An invalid time here means that the text must not be read as a time at all.
        QDateTime instant;
    };
    // The expected instants are the sent clock time less its offset: 10:00 at +08:00 is 02:00 UTC,
    // and 10:00 at +01:00 is 09:00 UTC. The offset counts with and without its colon.
    const Case cases[] = {
        {"2016-03-01T10:00:00", utc("2016-03-01T02:00:00")},       // 19 characters: UTC+08:00
        {"2016-03-01T10:00:00+0100", utc("2016-03-01T09:00:00")},  // 24: its own offset
        {"2016-03-01T10:00:00+01:00", utc("2016-03-01T09:00:00")}, // 25: its own offset
        {"2016-03-01T10:00:00Z", utc("2016-03-01T10:00:00")},
        {"2016-03-01 10:00:00", QDateTime()}, // another form is no time
        {"yesterday", QDateTime()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sent);
        // The same text goes through the detail and the visit, since both records must read times
        // by the same rule.
        const auto comic = ComicsDetailModel::build(QVariantMap{{"lastUpdateTime", c.sent}});
        const auto visit = ComicsVisits::build(QVariantMap{{"lastVisitTime", c.sent}});
        ASSERT_TRUE(comic && visit);
        EXPECT_EQ(comic->lastUpdateTime.isValid(), c.instant.isValid());
        if (c.instant.isValid()) {
            // Milliseconds since the epoch compare the instants alone, whatever zone each time
            // carries.
            EXPECT_EQ(comic->lastUpdateTime.toMSecsSinceEpoch(), c.instant.toMSecsSinceEpoch());
            EXPECT_EQ(visit->lastVisitTime.toMSecsSinceEpoch(), c.instant.toMSecsSinceEpoch());
        }
    }
}

// A field of an unexpected type is converted where it has a plain meaning and otherwise falls back
// to its empty value. It never makes the whole record fail.
TEST(ComicsRecords, FieldsOfTheWrongTypeReadAsNoneOrTheirMeaning)
{
    struct Case {
        const char *name;
        QVariantMap object;
        std::function<void(const ComicsDetailModel &)> check;
    };
    const Case cases[] = {
        {"numbers as text",
         {{"comicId", "12"}, {"point", "8"}, {"isFinished", "true"}},
         [](const ComicsDetailModel &c) {
             // Numbers and truth values sent as text are converted: "12" reads as 12 and "true" as
             // true.
             EXPECT_EQ(c.comicId, 12);
             EXPECT_EQ(c.point, 8);
             EXPECT_TRUE(c.isFinished);
         }},
        {"text as a number",
         {{"comicName", 5}, {"folderName", 2.5}},
         [](const ComicsDetailModel &c) {
             EXPECT_EQ(c.comicName, QStringLiteral("5"));
             // A fraction keeps its digits as text, so 2.5 becomes "2.5" and is not rounded.
             EXPECT_EQ(c.folderName, QStringLiteral("2.5"));
         }},
        {"objects where values belong",
         {{"comicId", QVariantMap{{"a", 1}}},
          {"comicName", QVariantList{1}},
          {"lastUpdateTime", 1456797600},
          {"expand", QVariantMap{{"tags", QVariantMap{{"x", 1}}}, {"fav", QVariantList{}}}}},
         [](const ComicsDetailModel &c) {
             EXPECT_EQ(c.comicId, 0);
             // A null text means that nothing usable came. An empty but non-null text would fail
             // this check.
             EXPECT_TRUE(c.comicName.isNull());
             // A bare number is not taken for a time; only the text forms are.
             EXPECT_FALSE(c.lastUpdateTime.isValid());
             // The tags are optional, so "no list" can be told from an empty list. An object in
             // place of the list counts as none.
             EXPECT_FALSE(c.tags.has_value());
             EXPECT_EQ(c.fav, 0);
         }},
        {"nulls",
         {{"comicId", QVariant::fromValue(nullptr)},
          {"comicName", QVariant::fromValue(nullptr)},
          {"isFinished", QVariant::fromValue(nullptr)}},
         [](const ComicsDetailModel &c) {
             // A null sent for a key gives the same values as an object in its place: 0, a null
             // text and false.
             EXPECT_EQ(c.comicId, 0);
             EXPECT_TRUE(c.comicName.isNull());
             EXPECT_FALSE(c.isFinished);
         }},
        {"expand that is no object",
         {{"expand", QVariantList{QVariantMap{{"intro", "x"}}}}},
         [](const ComicsDetailModel &c) {
             // The list does hold an object with an intro, but it is not unwrapped. As no expand
             // was read, none is written back either.
             EXPECT_TRUE(c.intro.isNull());
             EXPECT_FALSE(c.json().contains("expand"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto comic = ComicsDetailModel::build(c.object);
        // Even when no field could be used, the record itself must exist, because the object
        // around the fields was valid.
        ASSERT_TRUE(comic);
        c.check(*comic);
    }
}

TEST(ComicsRecords, ExpandHoldsExactlyTheFieldsThatWereSent)
{
    const auto partial = ComicsDetailModel::build(QVariantMap{
        {"comicId", 7}, {"expand", QVariantMap{{"intro", QStringLiteral("简介")}, {"tags", QVariantList{"a", "b"}}}}});
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->intro, QStringLiteral("简介"));
    EXPECT_EQ(partial->tags, (QVariantList{"a", "b"}));
    EXPECT_TRUE(partial->authorName.isNull());
    EXPECT_TRUE(partial->typeName.isNull());
    EXPECT_TRUE(partial->authorIntro.isNull());
    EXPECT_TRUE(partial->originalAuthor.isNull());
    // Counts that were not sent read as 0, yet they are missing from the written keys below. The
    // record therefore has to tell "not sent" from a 0 that was sent.
    EXPECT_EQ(partial->markCount, 0);
    EXPECT_EQ(partial->fav, 0);
    // The map keeps its keys sorted, so the expected list is alphabetical and does not depend on
    // the order they were sent in.
    EXPECT_EQ(partial->json().value("expand").toMap().keys(), (QStringList{"intro", "tags"}));

    const auto bare = ComicsDetailModel::build(QVariantMap{{"comicId", 7}, {"comicName", "x"}});
    // Without an expand in the answer none is made up, not even an empty one.
    EXPECT_FALSE(bare->json().contains("expand"));
}

TEST(ComicsRecords, AFullDetailComesBackFromItsOwnJson)
{
    // The device is at UTC+09:00 while the time below is sent without an offset, so a mix-up of
    // the two zones would not go unnoticed by chance.
    setDeviceTimeZone("Asia/Tokyo");
    const QVariantMap sent{{"comicId", 501},
                           {"comicName", QStringLiteral("星河列车")},
                           {"folderName", "xinghe"},
                           {"typeId", 3},
                           {"viewTimes", 86400},
                           {"point", 8},
                           {"isFinished", true},
                           {"comicCover", "https://example.org/c.png"},
                           {"latestChapterTitle", QStringLiteral("第3话")},
                           {"lastUpdateTime", "2026-12-09T18:00:00"},
                           {"authorId", 3001},
                           {"expand", QVariantMap{{"intro", "i"},
                                                  {"authorName", "a"},
                                                  {"typeName", "t"},
                                                  {"markCount", 12},
                                                  {"fav", 3},
                                                  {"authorIntro", "ai"},
                                                  {"tags", QVariantList{"x"}},
                                                  {"originalAuthor", "o"}}}};
    const auto first = ComicsDetailModel::build(sent);
    const QVariantMap written = first->json();
    // The written time carries an offset: 19 characters of date and time plus 5, as in "+0800". A
    // second reading then no longer needs the rule for times without one.
    EXPECT_EQ(written.value("lastUpdateTime").toString().size(), 24);
    const auto again = ComicsDetailModel::build(written);
    // The whole map is compared, so a field that is read but not written, or written under another
    // key, fails here once the second pass loses it.
    EXPECT_EQ(again->json(), written);
    EXPECT_EQ(again->lastUpdateTime, first->lastUpdateTime);
    // The type matters as well as the value: a number or a text here would change the stored JSON
    // from true to something else.
    EXPECT_EQ(written.value("isFinished").typeId(), QMetaType::Bool);
}

TEST(ComicsRecords, ChaptersVisitsAndPositionsMapTheirKeys)
{
    // isVip is sent but is no field of the record, so it is missing from the keys written below.
    const auto chapter = ComicsChaps::build(
        QVariantMap{{"pathName", "c12"}, {"chapterTitle", "x"}, {"serialId", 12}, {"isVip", 0}});
    ASSERT_TRUE(chapter);
    EXPECT_EQ(chapter->pathName, QStringLiteral("c12"));
    EXPECT_EQ(chapter->chapterTitle, QStringLiteral("x"));
    EXPECT_EQ(chapter->serialId, 12);
    EXPECT_EQ(chapter->json().keys(), (QStringList{"chapterTitle", "pathName", "serialId"}));
    // A chapter key sent as a number is still a key.
    EXPECT_EQ(ComicsChaps::build(QVariantMap{{"pathName", 3}})->pathName, QStringLiteral("3"));

    const auto visit = ComicsVisits::build(QVariantMap{
        {"accountId", 9}, {"comicId", 501}, {"chapterPath", "c2"}, {"serialPath", 2}, {"lastVisitTime", "2026-12-11T19:20:00"}});
    // The serial was sent as the number 2 and is kept as text.
    EXPECT_EQ(visit->serialPath, QStringLiteral("2"));
    // The written form must be stable: reading it and writing it again changes nothing, including
    // the time that came without an offset.
    EXPECT_EQ(ComicsVisits::build(visit->json())->json(), visit->json());

    ComicsReadingRecord record;
    record.accountId = 42;
    record.comicsId = 12;
    record.pathName = "c3";
    record.serialPath = "3";
    record.picIndex = 5;
    record.lastVisitTime = ComicsReadingRecord::currentMillis();
    // The current time is cut to whole seconds. This lets a position match its visit, which is
    // compared by the second.
    EXPECT_EQ(record.lastVisitTime % 1000, 0);
    EXPECT_EQ(ComicsReadingRecord::build(record.json())->json(), record.json());
    // The position writes its comic under "comicsId", while details and visits use "comicId". Rows
    // are read back by this key, so it cannot be aligned with the others without losing them.
    EXPECT_TRUE(record.json().contains("comicsId"));
}

TEST(ComicsRecords, NothingBuildsFromNothing)
{
    // No value, an explicit null, a list and a text: none of them is an object, and each record
    // type must answer with null instead of a record full of defaults.
    for (const QVariant &none : {QVariant(), QVariant::fromValue(nullptr), QVariant(QVariantList{}), QVariant("x")}) {
        EXPECT_FALSE(ComicsDetailModel::build(none));
        EXPECT_FALSE(ComicsChaps::build(none));
        EXPECT_FALSE(ComicsVisits::build(none));
        EXPECT_FALSE(ComicsReadingRecord::build(none));
    }
}

// Each text is parsed, built into a record, written and compared byte for byte, so that data
// already stored keeps its form. A renamed key, a changed type or an added default breaks a case.
TEST(ComicsRecords, StoredFormsReadAndWriteBackToTheSameBytes)
{
    // The stored times end in +0800, which is the offset of this zone.
    setDeviceTimeZone("Asia/Shanghai");
    struct Case {
        const char *stored;
        std::function<QVariantMap(const QVariantMap &)> rewrite;
    };
    const auto detail = [](const QVariantMap &object) { return ComicsDetailModel::build(object)->json(); };
    // The stored texts list their keys alphabetically and without spaces, as Qt's maps and compact
    // JSON write them; a new case must do the same. They also fix what is written for missing
    // fields: numbers and truth values appear as 0 and false, while texts and times are left out.
    // An empty tags list that was sent stays as [].
    const Case cases[] = {
        {R"({"authorId":3001,"comicCover":"https://h/c.png","comicId":501,"comicName":"星河列车",)"
         R"("expand":{"authorIntro":"ai","authorName":"a","fav":3,"intro":"i","markCount":12,"originalAuthor":"o",)"
         R"("tags":["x"],"typeName":"t"},"folderName":"xinghe","isFinished":true,)"
         R"("lastUpdateTime":"2026-12-09T18:00:00+0800","latestChapterTitle":"第3话","point":8,"typeId":3,)"
         R"("viewTimes":86400})",
         detail},
        {R"({"authorId":0,"comicId":7,"expand":{"intro":"简介","tags":[]},"isFinished":false,"point":0,"typeId":0,)"
         R"("viewTimes":0})",
         detail},
        {R"({"authorId":0,"comicId":7,"isFinished":false,"point":0,"typeId":0,"viewTimes":0})", detail},
        {R"({"chapterTitle":"第1话","pathName":"c1","serialId":1})",
         [](const QVariantMap &object) { return ComicsChaps::build(object)->json(); }},
        {R"({"accountId":9,"chapterPath":"c2","comicId":501,"lastVisitTime":"2026-12-11T19:20:00+0800",)"
         R"("serialPath":"2"})",
         [](const QVariantMap &object) { return ComicsVisits::build(object)->json(); }},
        {R"({"accountId":42,"comicsId":12,"lastVisitTime":1765000000000,"pathName":"c3","picIndex":5,)"
         R"("serialPath":"3"})",
         [](const QVariantMap &object) { return ComicsReadingRecord::build(object)->json(); }},
        {R"({"accountId":0,"comicsId":12,"lastVisitTime":0,"picIndex":0})",
         [](const QVariantMap &object) { return ComicsReadingRecord::build(object)->json(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        const QVariantMap object = QJsonDocument::fromJson(c.stored).object().toVariantMap();
        EXPECT_EQ(QJsonDocument(QJsonObject::fromVariantMap(c.rewrite(object))).toJson(QJsonDocument::Compact),
                  QByteArray(c.stored));
    }
    // The first case has to remain the full detail, as it is picked by index here. Equal bytes
    // alone would not show that each value reached its proper member.
    const auto comic = ComicsDetailModel::build(QJsonDocument::fromJson(cases[0].stored).object().toVariantMap());
    EXPECT_EQ(comic->comicName, QStringLiteral("星河列车"));
    EXPECT_EQ(comic->markCount, 12);
    // 18:00 at +0800 is 10:00 UTC. Times are compared as instants, so their zones may differ.
    EXPECT_EQ(comic->lastUpdateTime, utc("2026-12-09T10:00:00"));
}
