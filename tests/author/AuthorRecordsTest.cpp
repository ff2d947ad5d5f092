// The author's records as the service's answers build them: the time rule of the novel,
// the key paths, and the directory builder.

#include "author/records/AuthorChapter.h"
#include "author/records/AuthorNovel.h"
#include "author/records/AuthorNovelService.h"
#include "author/records/AuthorVolume.h"
#include "author/records/BookLibMyNovel.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// A time without a zone is read as UTC+08:00 whatever the zone of the machine, one with a zone
// keeps its own, and text that is not ISO 8601 gives an invalid time instead of a guess.
TEST(AuthorNovelRecord, ReadsTheServiceTimeRule)
{
    struct Case {
        const char *text;
        const char *utc; // the instant in UTC, or "" for none
    } cases[] = {
        {"2026-12-01T09:30:00", "2026-12-01T01:30:00Z"},  // 19 characters: UTC+08:00
        {"2026-12-01 09:30:00", ""},                      // not ISO 8601
        {"2026-12-01T09:30:00Z", "2026-12-01T09:30:00Z"}, // its own zone
        {"2026-12-01T09:30:00+09:00", "2026-12-01T00:30:00Z"},
        {"yesterday", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        // Names the text under test in a failure message, since all cases share the same
        // expectations.
        SCOPED_TRACE(c.text);
        const auto novel = AuthorNovel::build({{QStringLiteral("lastUpdateTime"), QString::fromUtf8(c.text)}});
        if (QByteArray(c.utc).isEmpty()) {
            EXPECT_FALSE(novel->lastUpdateTime.isValid());
            continue;
        }
        ASSERT_TRUE(novel->lastUpdateTime.isValid());
        // Both sides are compared as instants in UTC: 09:30 at +09:00 is 00:30Z, and 09:30 without
        // a zone is 01:30Z.
        EXPECT_EQ(novel->lastUpdateTime.toUTC(), QDateTime::fromString(QString::fromUtf8(c.utc), Qt::ISODate));
    }
}

// Numbers may come as text, fields may sit under "expand", and a key the answer lacks leaves 0, a
// null string or an invalid time.
TEST(AuthorNovelRecord, MapsItsKeyPathsAndReadsMissingKeysAsNothing)
{
    const QVariantMap answer{
        {QStringLiteral("novelId"), 9104},
        {QStringLiteral("novelName"), QStringLiteral("云上茶馆")},
        {QStringLiteral("authorId"), "10001"},
        {QStringLiteral("signStatus"), QStringLiteral("VIP")},
        {QStringLiteral("isFinish"), true},
        {QStringLiteral("allowDown"), false},
        {QStringLiteral("point"), QStringLiteral("8.2")},
        {QStringLiteral("expand"), QVariantMap{{QStringLiteral("intro"), QStringLiteral("开在云上的茶馆")},
                                               {QStringLiteral("ticket"), 66},
                                               {QStringLiteral("tags"), QVariantList{QStringLiteral("日常")}},
                                               {QStringLiteral("typeName"), QStringLiteral("轻小说")}}}};
    const auto novel = AuthorNovel::build(answer);
    EXPECT_EQ(novel->novelId, 9104);
    // The answer holds the text "10001", and the record turns it into a number.
    EXPECT_EQ(novel->authorId, 10001);
    EXPECT_EQ(novel->signStatus, QStringLiteral("VIP"));
    EXPECT_TRUE(novel->isFinish);
    // The intro, ticket, tags and type name lie one level down, under "expand", while the record
    // holds them flat.
    EXPECT_EQ(novel->intro, QStringLiteral("开在云上的茶馆"));
    EXPECT_EQ(novel->ticket, 66);
    EXPECT_EQ(novel->tags, QVariantList{QStringLiteral("日常")});
    EXPECT_EQ(novel->typeName, QStringLiteral("轻小说"));
    EXPECT_EQ(novel->fav, 0);
    EXPECT_TRUE(novel->authorName.isNull());
    EXPECT_FALSE(novel->lastUpdateTime.isValid());

    // Written back under the same paths, it builds the same record.
    const auto again = AuthorNovel::build(novel->json());
    // The maps are compared and not the answer itself, because keys the answer lacked may be
    // written back with their empty values.
    EXPECT_EQ(again->json(), novel->json());
}

// A novel written back gives the bytes it was read from: every field keeps its key and place.
TEST(AuthorNovelRecord, WritesBackTheBytesItWasReadFrom)
{
    // The keys stand in alphabetical order on both levels because QVariantMap and QJsonObject sort
    // them; a key added here has to go in its sorted place. The novel id 5000000001 does not fit
    // in 32 bits, and the tags mix text with a number, so a narrowed id or tags turned into
    // strings would change the bytes.
    const QByteArray stored =
        R"({"allowDown":true,"authorId":10001,"authorName":"茶客","charCount":123456,)"
        R"("expand":{"fav":7,"intro":"开在云上的茶馆","tags":["日常",3],"ticket":66,"typeName":"轻小说","unlockHours":24},)"
        R"("isFinish":false,"lastUpdateTime":"2016-05-01T04:00:00Z","markCount":9,"novelCover":"http://h/c.png",)"
        R"("novelId":5000000001,"novelName":"云上茶馆","point":"8.2","signStatus":"VIP","typeId":3,"viewTimes":4321})";
    const auto novel = AuthorNovel::build(QJsonDocument::fromJson(stored).object().toVariantMap());
    // Compact output has no spaces or line breaks, as the stored text has none. Standard strings
    // make a failed comparison print readable text.
    EXPECT_EQ(QJsonDocument(QJsonObject::fromVariantMap(novel->json())).toJson(QJsonDocument::Compact).toStdString(),
              stored.toStdString());
}

TEST(AuthorChapterRecord, TakesItsTextFromTheExpandObjectOnly)
{
    // A "content" key at the top level is ignored, and the text stays null rather than empty. The
    // missing isVip and volumeId read as false and 0.
    const auto bare = AuthorNovelService::buildChapter({{QStringLiteral("chapId"), 900001},
                                                        {QStringLiteral("title"), QStringLiteral("第一章")},
                                                        {QStringLiteral("content"), QStringLiteral("not here")}});
    EXPECT_EQ(bare->chapId, 900001);
    EXPECT_TRUE(bare->content.isNull());
    EXPECT_FALSE(bare->isVip);
    EXPECT_EQ(bare->volumeId, 0);

    const auto full = AuthorNovelService::buildChapter(
        {{QStringLiteral("chapId"), 900002},
         {QStringLiteral("isVip"), true},
         {QStringLiteral("expand"), QVariantMap{{QStringLiteral("content"), QStringLiteral("敲门声响了七次。")}}}});
    EXPECT_EQ(full->content, QStringLiteral("敲门声响了七次。"));
    EXPECT_TRUE(full->isVip);
    // Writing the chapter and reading it again must lose nothing, the nested text included.
    EXPECT_EQ(AuthorChapter::build(full->json())->json(), full->json());
}

// The sno is the last digit of the id, so chapter 23 has sno 3 and chapter 21 has sno 1. Listing
// 23 first therefore shows whether anything sorts by it.
QVariantMap chapter(qint64 id, qint64 volume)
{
    return {{QStringLiteral("chapId"), id},
            {QStringLiteral("volumeId"), volume},
            {QStringLiteral("sno"), id % 10},
            {QStringLiteral("title"), QStringLiteral("第%1章").arg(id)}};
}

TEST(AuthorNovelServiceDirectory, BuildsVolumesAndOneFlatChapterListInTheServicesOrder)
{
    // volumes and chapters are the ids expected after the build, in order.
    struct Case {
        const char *name;
        QVariantMap directory;
        QList<qint64> volumes;
        QList<qint64> chapters;
    } cases[] = {
        {"no volume list", {}, {}, {}},
        {"an empty volume list", {{QStringLiteral("volumeList"), QVariantList()}}, {}, {}},
        {"a volume without chapters",
         {{QStringLiteral("volumeList"), QVariantList{QVariantMap{{QStringLiteral("volumeId"), 7}}}}},
         {7},
         {}},
        {"order kept, not sorted by sno",
         {{QStringLiteral("volumeList"),
           QVariantList{QVariantMap{{QStringLiteral("volumeId"), 2},
                                    {QStringLiteral("sno"), 2},
                                    {QStringLiteral("chapterList"), QVariantList{chapter(23, 2), chapter(21, 2)}}},
                        QVariantMap{{QStringLiteral("volumeId"), 1},
                                    {QStringLiteral("sno"), 1},
                                    {QStringLiteral("chapterList"), QVariantList{chapter(11, 1)}}}}}},
         {2, 1},
         {23, 21, 11}},
    };
    // One service takes all the cases in turn, so each buildDir() has to replace the lists before
    // it: volume 7 of the third case must be gone when the fourth expects 2 and 1.
    AuthorNovelService service;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service.buildDir(c.directory);
        QList<qint64> volumes, chapters;
        for (const auto &v : service.volumeList())
            volumes << v->volumeId;
        // The chapters of all volumes form one list, volume after volume: 23 and 21 from volume 2,
        // then 11 from volume 1.
        for (const auto &ch : service.chapterList())
            chapters << ch->chapId;
        EXPECT_EQ(volumes, c.volumes);
        EXPECT_EQ(chapters, c.chapters);
        // The directory is also kept just as it was given, next to the records built from it.
        EXPECT_EQ(service.dirInfo(), c.directory);
    }
}

TEST(BookLibMyNovelRecord, GivesEachGroupAsStoredAndNothingForAGroupItDoesNotHold)
{
    const QVariantList passed{QVariantMap{{QStringLiteral("novelId"), 7}}};
    // Two ways of having no group: "auditNovels" is there but holds a null, as a JSON null would,
    // and "rejectNovels" has no key at all. Both have to read as an invalid QVariant, so callers
    // need one check for either.
    const BookLibMyNovel record(QVariantMap{{QStringLiteral("passedNovels"), passed},
                                            {QStringLiteral("auditNovels"), QVariant::fromValue(nullptr)},
                                            {QStringLiteral("status"), 200}});
    EXPECT_EQ(record.passedNovels(), QVariant(passed));
    EXPECT_FALSE(record.auditNovels().isValid());
    EXPECT_FALSE(record.rejectNovels().isValid());
    EXPECT_EQ(record.status(), 200);

    // The whole answer may be null instead of a map; its groups then read as invalid too.
    const BookLibMyNovel none(QVariant::fromValue(nullptr));
    EXPECT_FALSE(none.passedNovels().isValid());
    EXPECT_FALSE(none.rejectNovels().isValid());
}

} // namespace
