// The message record and the rules every message screen shares: typed reads of the
// service's dictionary, who the other party is, the time texts and time lines, how the
// conversation's pages and the list's rows change, and what the send popup accepts.

#include "social/MessageInfo.h"
#include "social/MessageRules.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using MessageRules::Peer;

// The ids are variants so that a test can pass numbers or text. The sender is named 甲 and the
// recipient 乙 whatever the ids are, so a name shows which side was picked.
QVariantMap message(QVariant from, QVariant to, const QString &time = QStringLiteral("2026-03-01T10:00:00"))
{
    return {{"msgId", 5},        {"content", "hi"},    {"fromAccountid", from}, {"fromNickname", "甲"},
            {"toAccountid", to}, {"toNickname", "乙"}, {"createTime", time},    {"isNew", true}};
}

TEST(MessageInfoTest, MissingAndNullIdsReadMinusOneAndMissingFlagsReadFalse)
{
    // One id is absent and the other is an explicit null; both have to read as -1.
    const MessageInfo missing(QVariantMap{{"content", "x"}, {"toAccountid", QVariant::fromValue(nullptr)}});
    EXPECT_EQ(missing.msgId(), -1);
    EXPECT_EQ(missing.toAccountid(), -1);
    EXPECT_FALSE(missing.isNew());
    EXPECT_EQ(missing.content(), QStringLiteral("x"));
    EXPECT_TRUE(missing.fromNickname().isNull());

    const MessageInfo empty(QVariantMap{});
    for (const QString &key : {MessageInfo::kMsgId, MessageInfo::kContent, MessageInfo::kIsNew, MessageInfo::kCreateTime})
        EXPECT_FALSE(empty.isHasMembershipByKey(key)) << key.toStdString();

    // Numbers sent as text read as numbers; values past 32 bits keep their low 32 bits.
    const MessageInfo text(QVariantMap{{"fromAccountid", "42"}, {"msgId", qint64(1) << 32 | 7}});
    EXPECT_EQ(text.fromAccountid(), 42);
    // 2^32 + 7 is 4294967303, and its low 32 bits are 7.
    EXPECT_EQ(text.msgId(), 7);
}

TEST(MessageInfoTest, NegativeIdsAreStoredAsNullAndAScratchRecordNeverReachesTheRow)
{
    MessageInfo record(QVariantMap{});
    record.setToAccountid(-3);
    // The -3 is stored as null, which counts as no value, so the getter answers -1 and not -3.
    EXPECT_FALSE(record.isHasMembershipByKey(MessageInfo::kToAccountid));
    EXPECT_EQ(record.toAccountid(), -1);
    record.setToAccountid(12);
    EXPECT_EQ(record.dictionary().value("toAccountid").toInt(), 12);

    const QVariantMap row = message(1, 2);
    MessageInfo scratch;
    scratch.setMemberships(row);
    // QVariantMap is copied on write, so the change reaches the record's own map and leaves the
    // row as it was.
    scratch.setContent(QStringLiteral("changed"));
    EXPECT_EQ(row.value("content").toString(), QStringLiteral("hi"));
}

TEST(MessageRulesTest, ThePeerIsTheRecipientOfWhatTheUserSentElseTheSender)
{
    // The sender is compared with the user first: for 7 to 9 seen by 7 the peer is 9, the
    // recipient. Otherwise the sender is taken without asking whether the user is the recipient,
    // so 3 to 4 seen by 7 gives 3.
    struct Case {
        const char *name;
        QVariantMap message;
        qint64 user;
        qint64 peerId;
        const char *peerName;
    } cases[] = {
        {"user wrote", message(7, 9), 7, 9, "乙"},
        {"user received", message(9, 7), 7, 9, "甲"},
        {"ids as text", message("7", "9"), 7, 9, "乙"},
        {"note to oneself names the user", message(7, 7), 7, 7, "乙"},
        {"a conversation of others names the sender", message(3, 4), 7, 3, "甲"},
    };
    for (const Case &c : cases) {
        const Peer peer = MessageRules::peerOf(c.message, c.user);
        EXPECT_EQ(peer.accountId, c.peerId) << c.name;
        EXPECT_EQ(peer.nickName, QString::fromUtf8(c.peerName)) << c.name;
    }
}

TEST(MessageRulesTest, TheFourTimeTexts)
{
    // The phone list reads a zone-less time as UTC+08:00 and shows the device's date.
    const QString late = QStringLiteral("2026-03-01T23:30:00");
    // 23:30 at UTC+08:00 is 15:30 UTC, which is already 2 March on a device at UTC+09:00. The
    // expected date is therefore computed and not written out.
    const QDate expected = QDateTime(QDate(2026, 3, 1), QTime(23, 30), QTimeZone(8 * 3600)).toLocalTime().date();
    EXPECT_EQ(MessageRules::phoneListTime(late), expected.toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(MessageRules::phoneListTime(QStringLiteral("yesterday")), QString());

    // The tablet list keeps the clock time as sent, with a space for the T and no shift between
    // zones.
    EXPECT_EQ(MessageRules::tabletListTime(late), QStringLiteral("2026-03-01 23:30:00"));

    // The tablet conversation reads the time in the device's zone, relative to now.
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
    // The calendar day decides, not the hours passed: 23:59 on the 9th is about twelve hours
    // before now and still reads as yesterday. Older days show the full date, with month and day
    // unpadded, and an unreadable time gives an empty text.
    struct Case {
        QString createTime;
        QString shown;
    } cases[] = {
        {QStringLiteral("2026-03-10T08:05:00"), QStringLiteral("今天 08:05")},
        {QStringLiteral("2026-03-09T23:59:00"), QStringLiteral("昨天 23:59")},
        {QStringLiteral("2026-03-08T07:00:00"), QStringLiteral("2026年3月8日 07:00")},
        {QStringLiteral("not a time"), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MessageRules::tabletThreadTime(c.createTime, now), c.shown) << c.createTime.toStdString();
    EXPECT_EQ(MessageRules::tabletThreadDate(QStringLiteral("2026-03-10T08:05:00")),
              QDateTime(QDate(2026, 3, 10), QTime(8, 5)));

    // The text carries no zone, and its parts are padded to two digits.
    EXPECT_EQ(MessageRules::localCreateTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
              QStringLiteral("2026-01-02T03:04:05"));
}

TEST(MessageRulesTest, ATimeLineStandsOverTheFirstRowAndAfterAGapOf120Seconds)
{
    const QVariantList rows{message(1, 2, "2026-03-01T10:00:00"), message(1, 2, "2026-03-01T10:01:59"),
                            message(2, 1, "2026-03-01T10:03:59"), message(2, 1, "garbled"),
                            message(2, 1, "2026-03-01T12:00:00")};
    // Row 1 comes 119 seconds after row 0 and gets no line; row 2 comes exactly 120 seconds after
    // row 1 and gets one. The garbled row has no line, nor has the row after it, since there is no
    // readable time to measure from.
    const bool expected[] = {true, false, true, false, false};
    for (int row = 0; row < rows.size(); ++row)
        EXPECT_EQ(MessageRules::showsTimeLine(rows, row), expected[row]) << row;
    // An index just past the last row is answered with false.
    EXPECT_FALSE(MessageRules::showsTimeLine(rows, int(rows.size())));
}

QVariantList ids(const QList<int> &values)
{
    // Rows with nothing but an id are enough here, since joining pages is checked by order alone.
    QVariantList list;
    for (int v : values)
        list << QVariantMap{{"msgId", v}};
    return list;
}

QList<int> idsOf(const QVariantList &rows)
{
    QList<int> out;
    for (const QVariant &row : rows)
        out << row.toMap().value("msgId").toInt();
    return out;
}

TEST(MessageRulesTest, PagesArriveNewestFirstAndOlderPagesGoAbove)
{
    // Rows on screen run oldest first, while pages arrive newest first, so a page is reversed
    // before it is joined.
    const QVariantList shown = ids({3, 4, 5});
    // Page 0 replaces what is shown, oldest first.
    EXPECT_EQ(idsOf(MessageRules::joinedPage(shown, ids({9, 8, 7}), 0)), (QList<int>{7, 8, 9}));
    // A later page sits above the rows, also oldest first.
    EXPECT_EQ(idsOf(MessageRules::joinedPage(shown, ids({2, 1}), 1)), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(idsOf(MessageRules::joinedPage(shown, {}, 2)), (QList<int>{3, 4, 5}));
    // An empty page 0 clears the rows, whereas an empty later page leaves them alone.
    EXPECT_TRUE(MessageRules::joinedPage(shown, {}, 0).isEmpty());
}

TEST(MessageRulesTest, ASentMessageMovesItsConversationToTheTop)
{
    const QVariantList rows{message(5, 7), message(7, 9), message(8, 7)};
    QVariantMap sent = message(7, 9);
    sent.insert("content", "new");
    // The sent message takes the place of the 7 to 9 row and moves to the top, so the size stays
    // 3.
    const QVariantList moved = MessageRules::withSentOnTop(rows, sent);
    ASSERT_EQ(moved.size(), 3);
    EXPECT_EQ(moved.at(0).toMap().value("content").toString(), QStringLiteral("new"));
    // The row written the other way round is the same conversation.
    const QVariantList reversed = MessageRules::withSentOnTop(rows, message(7, 8));
    EXPECT_EQ(reversed.size(), 3);
    // No row pairs 7 with 11, so the message is added as a new row, making four.
    EXPECT_EQ(MessageRules::withSentOnTop(rows, message(7, 11)).size(), 4);
}

TEST(MessageRulesTest, ADeletedConversationIsFoundByItsOtherParty)
{
    const QVariantList rows{message(5, 7), message(7, 9), message(8, 7)};
    // The arguments are the other party and then the user. Party 9 is the recipient of its row,
    // while 5 below is the sender of its own; both are found, and 42 matches nothing.
    const QVariantList kept = MessageRules::withoutPeer(rows, 9, 7);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(MessageRules::withoutPeer(rows, 5, 7).size(), 2);
    EXPECT_EQ(MessageRules::withoutPeer(rows, 42, 7).size(), 3);
}

TEST(MessageRulesTest, ThePopupsChecks)
{
    // Names of one and of eleven characters are refused with the same text. Blanks around a name
    // or content are cut before measuring, so 200 characters with spaces around them pass and 201
    // do not.
    struct Case {
        QString nick;
        QString content;
        const char *problem;
    } cases[] = {
        {"", "hi", "请输入接收消息的呢称！"},
        {"甲", "hi", "您输入的昵称不存在"},
        {"一二三四五六七八九十零", "hi", "您输入的昵称不存在"},
        {"  书友 \n", "hi", ""},
        {"书友", " \n\t ", "请输入内容，内容不能为空！"},
        {"书友", QString(200, QChar(u'字')), ""},
        {"书友", QStringLiteral("  ") + QString(200, QChar(u'字')) + QStringLiteral("\n"), ""},
        {"书友", QString(201, QChar(u'字')), "内容最长200个汉字！"},
    };
    for (const Case &c : cases) {
        // The name is checked first, and the content is looked at if the name has no problem, so
        // one message is shown at a time.
        QString problem = MessageRules::nickNameProblem(c.nick);
        if (problem.isEmpty())
            problem = MessageRules::contentProblem(c.content);
        EXPECT_EQ(problem, QString::fromUtf8(c.problem)) << c.nick.toStdString() << " / " << c.content.size();
    }
    EXPECT_EQ(MessageRules::trimmed(QStringLiteral(" 书友 ")), QStringLiteral("书友"));
}

} // namespace
