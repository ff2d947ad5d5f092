// The shelf records' JSON forms and their time rules.

#include "ShelfTestSupport.h"

#include "BookShelf/ShelfRecords.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <functional>

using namespace shelftest;

namespace {

// The texts passed in end in Z; without it Qt would read them in the device's zone and the
// expected values would shift with it.
QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toUTC();
}

} // namespace

TEST(ShelfRecords, ServiceTimesAreReadInTheServicesZoneOnlyWhereTheRuleApplies)
{
    // New York is four hours behind UTC on this date, so the three possible readings of 12:00
    // differ: 04:00Z in the service's zone, 12:00Z as UTC and 16:00Z in the device's zone.
    setDeviceTimeZone("America/New_York");
    // A zone-less novel or position time loses the service's eight hours, 12:00 to 04:00Z, while
    // pocket times and a novel read through map are taken as UTC. An offset in the text wins:
    // 12:00 at -05:30 is 17:30Z.
    struct Case {
        const char *name;
        QDateTime read;
        QDateTime expected;
    } cases[] = {
        {"novel, zone-less", NovelRecord::build({{"lastUpdateTime", "2016-05-01T12:00:00"}}).lastUpdateTime,
         utc("2016-05-01T04:00:00Z")},
        {"novel, own offset", NovelRecord::build({{"lastUpdateTime", "2016-05-01T12:00:00+0800"}}).lastUpdateTime,
         utc("2016-05-01T04:00:00Z")},
        {"novel, mapped without the rule", NovelRecord::map({{"lastUpdateTime", "2016-05-01T12:00:00"}}).lastUpdateTime,
         utc("2016-05-01T12:00:00Z")},
        {"position, zone-less", NovelViewsRecord::build({{"lastViewTime", "2016-05-01T12:00:00"}}).lastViewTime,
         utc("2016-05-01T04:00:00Z")},
        {"pocket, zone-less", PocketRecord::build({{"createTime", "2016-05-01T12:00:00"}}).createTime,
         utc("2016-05-01T12:00:00Z")},
        {"pocket, Z", PocketRecord::build({{"createTime", "2016-05-01T12:00:00Z"}}).createTime, utc("2016-05-01T12:00:00Z")},
        {"novel, colon offset", NovelRecord::build({{"lastUpdateTime", "2016-05-01T12:00:00-05:30"}}).lastUpdateTime,
         utc("2016-05-01T17:30:00Z")},
    };
    // QDateTime compares instants, so a value that keeps its own offset still equals the expected
    // one in UTC.
    for (const Case &c : cases)
        EXPECT_EQ(c.read, c.expected) << c.name;
    // A date alone is not filled up to midnight, and the number below is not taken as a count of
    // seconds.
    EXPECT_FALSE(NovelRecord::build({{"lastUpdateTime", "2016-05-01"}}).lastUpdateTime.isValid());
    EXPECT_FALSE(NovelRecord::build({{"lastUpdateTime", 12}}).lastUpdateTime.isValid());
}

// What is not a time of one of the three forms reads as no date, never as some other
// instant.
TEST(ShelfRecords, TextsThatAreNotTimesReadAsNoDate)
{
    // In order: empty, month 13, a second past 24:00, offset hour 25, offset minute 60, a space
    // for the T, an offset without minutes, and non-ASCII digits in the offset and in the year.
    // With a default offset passed in, a malformed offset must fail and not fall back to the
    // zone-less reading.
    for (const char *text : {"", "2016-13-01T12:00:00", "2016-05-01T24:00:01", "2016-05-01T12:00:00+2500",
                             "2016-05-01T12:00:00+0860", "2016-05-01 12:00:00", "2016-05-01T12:00:00+08",
                             "2016-05-01T12:00:00+\u0660\u0668\u0660\u0660", "\u0662\u0660\u0661\u0666-05-01T12:00:00"})
        EXPECT_FALSE(ShelfTime::parse(QString::fromUtf8(text), 8 * 3600).isValid()) << text;
}

TEST(ShelfRecords, ATimeWrittenOnTheDeviceCarriesItsOffsetAndReadsBackAsTheSameInstant)
{
    setDeviceTimeZone("Asia/Shanghai");
    const QDateTime instant = utc("2016-05-01T04:00:00Z");
    EXPECT_EQ(ShelfTime::format(instant), QStringLiteral("2016-05-01T12:00:00+0800"));
    // The instant stays the same while the device moves: 04:00Z was 12:00 at +0800 and is now
    // 00:00 at -0400.
    setDeviceTimeZone("America/New_York");
    const QString written = ShelfTime::format(instant);
    EXPECT_EQ(written, QStringLiteral("2016-05-01T00:00:00-0400"));
    // The written -0400 takes precedence over the eight-hour default, which applies to texts
    // without an offset.
    EXPECT_EQ(ShelfTime::parse(written, 8 * 3600), instant);
    // The parsed time keeps the offset it was written with, -14400 seconds, and is not converted
    // to UTC.
    EXPECT_EQ(ShelfTime::parse(written).offsetFromUtc(), -4 * 3600);
}

TEST(ShelfRecords, ANovelWrittenBackKeepsTheServicesShapeAndReadsEqual)
{
    // The id is larger than 32 bits can hold, so narrowing it anywhere on the way would show.
    const Novel novel = NovelRecord::build(serviceNovel(5000000001LL));
    const QVariantMap json = NovelRecord::json(novel);
    const QVariantMap expand = json.value("expand").toMap();
    EXPECT_EQ(expand.value("fav").toLongLong(), 3);
    EXPECT_EQ(expand.value("ticket").toLongLong(), 4);
    EXPECT_EQ(expand.value("typeName").toString(), QString::fromUtf8("玄幻"));
    EXPECT_EQ(expand.value("tags").toList().size(), 1);
    EXPECT_EQ(expand.value("intro").toString(), QStringLiteral("i"));
    EXPECT_EQ(expand.value("unlockHours").toLongLong(), 5);
    // These fields belong under expand; a second copy at the top level would change the shape.
    EXPECT_FALSE(json.contains("fav"));
    // A novel with a reading time does write it, as the stored form further down shows; without
    // one the key is absent and not empty.
    EXPECT_FALSE(json.contains("readingTime"));
    // 19 characters of date and time and 5 of offset, as in 2016-05-01T12:00:00+0800.
    EXPECT_EQ(json.value("lastUpdateTime").toString().size(), 24);

    const Novel again = NovelRecord::build(json);
    EXPECT_EQ(again.novelId, 5000000001LL);
    EXPECT_EQ(again.lastUpdateTime, novel.lastUpdateTime);
    EXPECT_EQ(again.typeName, novel.typeName);
    EXPECT_EQ(again.tags, novel.tags);
    EXPECT_EQ(again.point, QStringLiteral("9.1"));
    EXPECT_TRUE(again.isFinish);
}

TEST(ShelfRecords, AShelfEntryAnswersTheIdOfItsOwnKind)
{
    auto local = std::make_shared<LocalNovel>();
    local->novelId = 2;
    auto novel = std::make_shared<Novel>();
    novel->novelId = 77;
    // The entry hands on the local book's id as it is, without the minus sign used for its stored
    // data.
    EXPECT_EQ(MyNovel::withLocalNovel(local).getNovelId(), 2);
    EXPECT_EQ(MyNovel::withNovel(novel).getNovelId(), 77);
    MyNovel album;
    album.local = MyNovel::Album;
    // An album entry has neither a novel nor a local book behind it, so the answer is 0.
    EXPECT_EQ(album.getNovelId(), 0);
}

// Stored forms as the shelf records have always written them: each reads and writes
// back to the same bytes, so records stored by an earlier version keep every field.
TEST(ShelfRecords, StoredFormsReadAndWriteBackToTheSameBytes)
{
    // Times are written with the device's offset, so the device has to be at +0800 for the stored
    // texts to come back unchanged.
    setDeviceTimeZone("Asia/Shanghai");
    struct Case {
        const char *stored;
        std::function<QVariantMap(const QVariantMap &)> rewrite;
    };
    // Each row pairs a stored text with the build and json calls of its record. The texts need
    // sorted keys and no spaces, since QJsonObject orders its keys and the compact form adds no
    // blanks.
    const Case cases[] = {
        {R"({"allowDown":true,"authorId":1,"authorName":"作者","autoOrder":false,"charCount":12000,)"
         R"("expand":{"fav":3,"intro":"i","tags":["a"],"ticket":4,"typeName":"玄幻","unlockHours":5},)"
         R"("isFinish":true,"lastUpdateTime":"2016-05-01T12:00:00+0800","markCount":8,)"
         R"("novelCover":"http://h/c.png","novelId":5000000001,"novelName":"n","point":"9.1",)"
         R"("readingTime":"2020-01-02T11:04:05+0800","typeId":2,"viewTimes":300})",
         [](const QVariantMap &object) { return NovelRecord::json(NovelRecord::build(object)); }},
        {R"({"accountId":9,"count":3,"createTime":"2019-03-04T05:06:07+0800","name":"p","pocketId":11,"typeId":2})",
         [](const QVariantMap &object) { return PocketRecord::json(PocketRecord::build(object)); }},
        {R"({"accountId":9,"chapterId":70,"lastViewTime":"2016-05-01T12:00:00+0800","novelId":5})",
         [](const QVariantMap &object) { return NovelViewsRecord::json(NovelViewsRecord::build(object)); }},
        {R"({"bytes":2048,"cover":"c.png","createTime":"2019-03-04T05:06:07+0800","name":"本地","novelId":-3,)"
         R"("path":"/p/a.txt","pos":100,"size":"2KB","updateTime":"2019-03-05T05:06:07+0800"})",
         [](const QVariantMap &object) { return LocalNovelRecord::json(LocalNovelRecord::build(object)); }},
    };
    for (const Case &c : cases) {
        const QVariantMap object = QJsonDocument::fromJson(c.stored).object().toVariantMap();
        // Comparing bytes catches a dropped or added key as well as a changed number or time
        // format.
        EXPECT_EQ(QJsonDocument(QJsonObject::fromVariantMap(c.rewrite(object))).toJson(QJsonDocument::Compact),
                  QByteArray(c.stored));
    }
    // Equal bytes do not prove that the fields were understood, so some values of the first record
    // are checked directly.
    const Novel novel = NovelRecord::build(QJsonDocument::fromJson(cases[0].stored).object().toVariantMap());
    EXPECT_EQ(novel.novelId, 5000000001LL);
    EXPECT_EQ(novel.tags, QVariantList{QStringLiteral("a")});
    // 11:04:05 at +0800 is 03:04:05Z.
    EXPECT_EQ(novel.readingTime, utc("2020-01-02T03:04:05Z"));
}
