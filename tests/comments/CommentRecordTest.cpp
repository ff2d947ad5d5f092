/*
 * Checks the record that wraps a comment's stored map: what its getters return for absent, null,
 * odd or oversized entries, and what its setters write back. The tests build a record from a map
 * or from a JSON null, then read it through the getters or look into its storage with
 * getMemberships(). A missing integer reads as -1, a missing score as 0 and a missing text as a
 * null string; setters given such a value store a JSON null under the key. The last test turns
 * service times into moments in time.
 */
#include "comments/model/BookLibCommentDetail.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A valid variant that holds a null pointer, which is how Qt hands over a JSON null. It is not the
// same as an empty QVariant, and a plain conversion to a number would give 0 instead of -1.
QVariant jsonNull()
{
    return QVariant::fromValue(nullptr);
}

struct IntCase {
    const char *name;
    QVariantMap stored;
    qint32 replyNum;
};

TEST(CommentRecord, IntegerGettersReadAbsentAndNullAsMinusOne)
{
    // Minus one is kept for "no value"; text that is no number reads as 0. A number too large is
    // held at the limit: 1 << 40 gives 2147483647, whereas cutting it to its low 32 bits would
    // give 0.
    const QList<IntCase> cases{
        {"absent", {}, -1},
        {"null", {{"replyNum", jsonNull()}}, -1},
        {"number", {{"replyNum", 12}}, 12},
        {"numeric text", {{"replyNum", "12"}}, 12},
        {"other text", {{"replyNum", "abc"}}, 0},
        {"zero", {{"replyNum", 0}}, 0},
        {"beyond 32 bits", {{"replyNum", qint64(1) << 40}}, std::numeric_limits<qint32>::max()},
    };
    for (const IntCase &c : cases) {
        const BookLibCommentDetail record(c.stored);
        EXPECT_EQ(record.replyNum(), c.replyNum) << c.name;
    }
}

TEST(CommentRecord, EveryKeyReadsItsOwnEntry)
{
    // The numbers all differ, and so do the texts, so a getter that reads a neighbour's key can't
    // pass by chance.
    const BookLibCommentDetail record(QVariantMap{{"commentId", 7},
                                                  {"content", "正文"},
                                                  {"displayName", "远帆"},
                                                  {"createTime", "2016-03-05T20:15:00"},
                                                  {"replyNum", 2},
                                                  {"title", "题"},
                                                  {"favCount", 3},
                                                  {"avatar", "http://a/b.png"},
                                                  {"roleName", "书友"},
                                                  {"point", 8.5},
                                                  {"novelId", 1002},
                                                  {"extType", 4},
                                                  {"vipLevel", 9}});
    EXPECT_EQ(record.commentId(), 7);
    EXPECT_EQ(record.content(), "正文");
    EXPECT_EQ(record.displayName(), "远帆");
    EXPECT_EQ(record.createTime(), "2016-03-05T20:15:00");
    EXPECT_EQ(record.replyNum(), 2);
    EXPECT_EQ(record.title(), "题");
    EXPECT_EQ(record.favCount(), 3);
    EXPECT_EQ(record.avatar(), "http://a/b.png");
    EXPECT_EQ(record.roleName(), "书友");
    EXPECT_FLOAT_EQ(record.point(), 8.5f);
    EXPECT_EQ(record.novelId(), 1002);
    EXPECT_EQ(record.extType(), 4);
    EXPECT_EQ(record.vipLevel(), 9);
}

TEST(CommentRecord, AbsentAndNullTextsAndScore)
{
    // An empty map and a map with explicit nulls must read alike. The id is absent from both.
    for (const QVariantMap &stored : {QVariantMap(), QVariantMap{{"content", jsonNull()}, {"point", jsonNull()}}}) {
        const BookLibCommentDetail record(stored);
        EXPECT_TRUE(record.content().isNull());
        EXPECT_EQ(record.point(), 0.0f);
        EXPECT_EQ(record.commentId(), -1);
    }
}

TEST(CommentRecord, SettersStoreNullForNoValueAndKeepTheKey)
{
    BookLibCommentDetail record;
    // Any negative number would do here: -5 is stored as null and so comes back as -1, not as -5.
    record.setReplyNum(-5);
    // Checked apart from the getter, because a setter that removed the key would read back as -1
    // just the same.
    ASSERT_TRUE(record.getMemberships()->contains("replyNum"));
    EXPECT_EQ(record.getMemberships()->value("replyNum").typeId(), QMetaType::Nullptr);
    EXPECT_EQ(record.replyNum(), -1);

    // A score of 0 is stored as null, so a score of zero and no score can't be told apart
    // afterwards.
    record.setPoint(0);
    EXPECT_EQ(record.getMemberships()->value("point").typeId(), QMetaType::Nullptr);
    EXPECT_EQ(record.point(), 0.0f);
    record.setPoint(std::nanf(""));
    EXPECT_EQ(record.point(), 0.0f);
    record.setPoint(7.5f);
    EXPECT_FLOAT_EQ(record.point(), 7.5f);

    record.setContent(QString());
    EXPECT_EQ(record.getMemberships()->value("content").typeId(), QMetaType::Nullptr);
    record.setContent("x");
    EXPECT_EQ(record.content(), "x");
}

TEST(CommentRecord, UnlikedReviewCountsFromZero)
{
    BookLibCommentDetail review(QVariantMap{{"commentId", 1}});
    EXPECT_EQ(review.favCount(), -1);
    // The missing count reads as -1, so adding one gives 0. That 0 is stored as a real number; as
    // null it would read -1 again.
    review.setFavCount(review.favCount() + 1);
    EXPECT_EQ(review.favCount(), 0);
}

TEST(CommentRecord, ARecordOfTheJsonNullHasNoStorage)
{
    // Unlike an empty map, a JSON null leaves the record without storage. Setters then do nothing,
    // getters give their "no value" results, and whoever uses getMemberships() has to expect a
    // null pointer.
    BookLibCommentDetail record(jsonNull());
    EXPECT_EQ(record.getMemberships(), nullptr);
    record.setCommentId(5);
    record.setContent("x");
    EXPECT_EQ(record.commentId(), -1);
    EXPECT_TRUE(record.content().isNull());
}

TEST(CommentRecord, ServiceTimesWithoutAZoneAreInUtcPlusEight)
{
    const QDateTime service = BookLibCommentDetail::createDate("2016-03-05T20:15:00");
    // 20:15 in UTC+8 is 12:15 in UTC. A zone written in the text, like the Z below, takes
    // precedence over that rule.
    EXPECT_EQ(service, QDateTime(QDate(2016, 3, 5), QTime(12, 15), QTimeZone::utc()));
    const QDateTime withZone = BookLibCommentDetail::createDate("2016-03-05T20:15:00Z");
    EXPECT_EQ(withZone, QDateTime(QDate(2016, 3, 5), QTime(20, 15), QTimeZone::utc()));
    // A comment just posted carries the device's own time.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime device = BookLibCommentDetail::createDate(BookLibCommentDetail::deviceTimeText(now));
    // One second of slack allows for a fraction of a second that the text may not carry.
    EXPECT_LE(std::abs(device.secsTo(now)), 1);
    EXPECT_FALSE(BookLibCommentDetail::createDate("yesterday").isValid());
}

} // namespace
