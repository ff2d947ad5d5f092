// The store front's novel records: defaults for missing, null and wrongly typed values,
// setters that write the JSON null for "none", and the detail record's expand copy.

#include "library/records/BookLibNovel.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Yields an empty map for text that is not a JSON object, which a record would then read as
// defaults throughout.
QVariantMap json(const char *text)
{
    return QJsonDocument::fromJson(text).toVariant().toMap();
}

// Tells a stored JSON null from a missing key: looking up an absent key gives an invalid QVariant,
// whose type is not Nullptr. The setter tests rely on this difference.
bool isJsonNull(const QVariant &value)
{
    return value.typeId() == QMetaType::Nullptr;
}

TEST(BookLibNovel, ReadsEachKeyWithItsDefault)
{
    // One JSON object with the value expected from each of five getters, so a row also covers the
    // keys it leaves out.
    struct Row {
        const char *object;
        qint32 novelId;
        qint32 markCount;
        float point;
        bool isFinish;
        const char *novelName; // nullptr: reads null
    };
    // Absent and null give the default, -1 for the integers, but a present value of the wrong type
    // gives 0: "abc" and [1] read as 0, not -1. Numbers and text convert both ways, so 42 becomes
    // the name "42". 9999999999 stops at the 32-bit maximum.
    const Row rows[] = {
        {"{}", -1, -1, 0, false, nullptr},
        {R"({"novelId": null, "markCount": null, "point": null, "isFinish": null, "novelName": null})", -1, -1, 0, false,
         nullptr},
        {R"({"novelId": 123, "markCount": 0, "point": 7.5, "isFinish": true, "novelName": "海"})", 123, 0, 7.5f, true, "海"},
        {R"({"novelId": "123", "markCount": "12", "point": "8.5", "isFinish": "true", "novelName": 42})", 123, 12, 8.5f,
         true, "42"},
        {R"({"novelId": "abc", "markCount": [1], "point": {}, "isFinish": 0})", 0, 0, 0, false, nullptr},
        {R"({"novelId": 9999999999})", 2147483647, -1, 0, false, nullptr},
    };
    for (const Row &row : rows) {
        const BookLibNovel novel(json(row.object));
        EXPECT_EQ(novel.novelId(), row.novelId) << row.object;
        EXPECT_EQ(novel.markCount(), row.markCount) << row.object;
        EXPECT_FLOAT_EQ(novel.point(), row.point) << row.object;
        EXPECT_EQ(novel.isFinish(), row.isFinish) << row.object;
        // A missing name must be a null string, not merely an empty one, hence the separate check.
        if (row.novelName)
            EXPECT_EQ(novel.novelName(), QString::fromUtf8(row.novelName)) << row.object;
        else
            EXPECT_TRUE(novel.novelName().isNull()) << row.object;
    }
}

TEST(BookLibNovel, OtherIntegersDefaultToMinusOneAndObjectsToNone)
{
    const BookLibNovel empty(json("{}"));
    EXPECT_EQ(empty.authorId(), -1);
    EXPECT_EQ(empty.typeId(), -1);
    EXPECT_EQ(empty.charCount(), -1);
    EXPECT_EQ(empty.viewTimes(), -1);
    EXPECT_FALSE(empty.allowDown());
    EXPECT_FALSE(empty.lastUpdateTime().isValid());
    EXPECT_TRUE(empty.signStatus().isNull());
    EXPECT_TRUE(empty.novelCover().isNull());

    // The zero charCount shows that 0 is a real value, distinct from the default -1, and allowDown
    // given as the number 1 reads as true.
    const BookLibNovel full(json(R"({"authorId": 7, "typeId": 2, "charCount": 0, "viewTimes": 5,
        "allowDown": 1, "lastUpdateTime": "2026-12-10T20:15:00", "signStatus": "VIP"})"));
    EXPECT_EQ(full.authorId(), 7);
    EXPECT_EQ(full.typeId(), 2);
    EXPECT_EQ(full.charCount(), 0);
    EXPECT_EQ(full.viewTimes(), 5);
    EXPECT_TRUE(full.allowDown());
    // The time comes back as the text that was in the JSON, with no zone applied.
    EXPECT_EQ(full.lastUpdateTime().toString(), QStringLiteral("2026-12-10T20:15:00"));
    EXPECT_EQ(full.signStatus(), QStringLiteral("VIP"));
}

TEST(BookLibNovel, SettersWriteTheJsonNullForNone)
{
    BookLibNovel novel(json(R"({"point": 8, "markCount": 3, "novelCover": "x"})"));
    // Zero, negative and NaN points mean "none" and are written as JSON null, which the getter
    // then reads as 0.
    novel.setPoint(0);
    EXPECT_FLOAT_EQ(novel.point(), 0);
    // A key holding JSON null counts as not having a membership, although the key itself stays in
    // the record's key list.
    EXPECT_FALSE(novel.isHasMembershipByKey(QStringLiteral("point")));
    EXPECT_TRUE(isJsonNull(novel.getMembershipByKeyName(QStringLiteral("point"))));
    novel.setPoint(-2);
    EXPECT_TRUE(isJsonNull(novel.getMembershipByKeyName(QStringLiteral("point"))));
    // NaN compares false with any number, so a setter that tested only for point <= 0 would store
    // it.
    novel.setPoint(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(isJsonNull(novel.getMembershipByKeyName(QStringLiteral("point"))));
    novel.setPoint(6.5f);
    EXPECT_FLOAT_EQ(novel.point(), 6.5f);

    // For counts -1 is the value for none, so it is written as null and read back as -1. Zero is
    // an ordinary count and must survive the round trip.
    novel.setMarkCount(-1);
    EXPECT_EQ(novel.markCount(), -1);
    EXPECT_TRUE(isJsonNull(novel.getMembershipByKeyName(QStringLiteral("markCount"))));
    novel.setMarkCount(0);
    EXPECT_EQ(novel.markCount(), 0);

    novel.setNovelCover(QString());
    EXPECT_TRUE(novel.novelCover().isNull());
    // Clearing a field keeps its key with a null value instead of removing it.
    EXPECT_TRUE(novel.getMembershipAllKey().contains(QStringLiteral("novelCover")));
    novel.setLastUpdateTime(QVariant());
    EXPECT_FALSE(novel.lastUpdateTime().isValid());
    EXPECT_TRUE(novel.getMembershipAllKey().contains(QStringLiteral("lastUpdateTime")));
    novel.setIsFinish(true);
    novel.setAllowDown(false);
    EXPECT_TRUE(novel.isFinish());
    EXPECT_FALSE(novel.allowDown());
}

TEST(BookLibNovelDetail, ExpandDefaultsToZeroAndNone)
{
    // An expand that is absent, empty, null, text or a list is treated as an empty object, so the
    // nested getters give 0 or none.
    for (const char *object :
         {"{}", R"({"expand": {}})", R"({"expand": null})", R"({"expand": "intro"})", R"({"expand": [1, 2]})"}) {
        const BookLibNovelDetail detail(json(object));
        EXPECT_EQ(detail.ticket(), 0) << object;
        EXPECT_EQ(detail.fav(), 0) << object;
        EXPECT_EQ(detail.pointCount(), 0) << object;
        EXPECT_EQ(detail.unlockHours(), 0) << object;
        EXPECT_EQ(detail.chaptercount(), 0) << object;
        EXPECT_TRUE(detail.intro().isNull()) << object;
        EXPECT_TRUE(detail.typeName().isNull()) << object;
        EXPECT_TRUE(detail.tags().isEmpty()) << object;
        EXPECT_TRUE(detail.expand().isEmpty()) << object;
    }
    // The nested values convert like the top-level ones: the text "420" reads as 420.
    const BookLibNovelDetail detail(json(R"({"expand": {"ticket": "420", "fav": 3, "chaptercount": 12,
        "typeName": "奇幻", "tags": ["冒险", "海洋"], "intro": "港口"}})"));
    EXPECT_EQ(detail.ticket(), 420);
    EXPECT_EQ(detail.fav(), 3);
    EXPECT_EQ(detail.chaptercount(), 12);
    EXPECT_EQ(detail.typeName(), QStringLiteral("奇幻"));
    EXPECT_EQ(detail.tags(), (QVariantList{QStringLiteral("冒险"), QStringLiteral("海洋")}));
    EXPECT_EQ(detail.intro(), QStringLiteral("港口"));
}

TEST(BookLibNovelDetail, ExpandSettersReachTheWholeRecord)
{
    BookLibNovelDetail detail(json(R"({"novelId": 1, "expand": {"ticket": 1}})"));
    detail.setTicket(5);
    EXPECT_EQ(detail.ticket(), 5);
    // The detail reads expand from a copy of its own, so a setter has to update both that copy and
    // the map inside the record. Checking only ticket() would not notice a record left behind.
    EXPECT_EQ(detail.getMemberships()->value(QStringLiteral("expand")).toMap().value(QStringLiteral("ticket")).toInt(), 5);
    // A null string is stored as JSON null under intro, again in both places.
    detail.setIntro(QString());
    EXPECT_TRUE(detail.intro().isNull());
    EXPECT_TRUE(isJsonNull(detail.expand().value(QStringLiteral("intro"))));
    EXPECT_TRUE(isJsonNull(detail.getMemberships()->value(QStringLiteral("expand")).toMap().value(QStringLiteral("intro"))));
    detail.setFav(2);
    detail.setPointCount(9);
    EXPECT_EQ(detail.fav(), 2);
    EXPECT_EQ(detail.pointCount(), 9);
}

TEST(BookLibNovelDetail, SetMembershipsKeepsTheExpandCopyWhenTheNewContentHasNone)
{
    BookLibNovelDetail detail(json(R"({"novelId": 1, "novelName": "旧", "expand": {"ticket": 7}})"));
    // The new content has no expand, so the previous copy stays: novelId changes to 2 while ticket
    // is still 7. Code that reuses a detail for another novel has to reckon with this.
    detail.setMemberships(json(R"({"novelId": 2, "novelName": "新"})"));
    EXPECT_EQ(detail.novelId(), 2);
    EXPECT_EQ(detail.novelName(), QStringLiteral("新"));
    EXPECT_EQ(detail.ticket(), 7);
    // An expand that is present but empty does replace the copy, which is why ticket drops to 0.
    detail.setMemberships(json(R"({"novelId": 3, "expand": {}})"));
    EXPECT_EQ(detail.ticket(), 0);
    detail.setMemberships(json(R"({"novelId": 4, "expand": {"fav": 8}})"));
    EXPECT_EQ(detail.fav(), 8);
}

TEST(BookLibNovelDetail, WritingExpandThroughTheBaseLeavesTheCopy)
{
    BookLibNovelDetail detail(json(R"({"expand": {"ticket": 7}})"));
    // The generic setter changes only the record's map. The copy is not refreshed, so ticket()
    // still gives 7 and not 99.
    detail.setMembershipByKey(QStringLiteral("expand"), QVariantMap{{QStringLiteral("ticket"), 99}});
    EXPECT_EQ(detail.ticket(), 7);
}

TEST(BookLibNovel, ARecordOfTheJsonNullReadsDefaultsAndStoresNothing)
{
    // Built from JSON null, the record has no map behind it. Getters give their defaults and
    // setters have no effect.
    BookLibNovelDetail detail{QVariant::fromValue(nullptr)};
    EXPECT_EQ(detail.novelId(), -1);
    detail.setMarkCount(3);
    EXPECT_EQ(detail.markCount(), -1);
    // The pointer is null for such a record, so callers must check it before they dereference it.
    EXPECT_EQ(detail.getMemberships(), nullptr);
}

} // namespace
