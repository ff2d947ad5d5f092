// The rules of the phone comment screens that need no window: the footer under a
// comment's replies, and the review card (its excerpt, what a reused card forgets, the
// like and its taps).

#include "FixtureServer.h"
#include "TestSupport.h"

#include "comments/phone/CommentAuthorViews.h"
#include "comments/phone/CommentTextView.h"
#include "comments/screens/CmtDetailViewController.h"
#include "comments/screens/NovelCmtLongListCollectionViewCell.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;
using Footer = CmtDetailViewController::RepliesFooter;

// Tables of inputs and expected results check two static functions, the replies footer and the
// review excerpt. The card itself is made by instance(), filled from a map of service keys and
// read back through its own labels and buttons. The fixture server is there for the avatar
// picture, and a manual clock moves the time of the plus-one label. Taps leave the card as numbers
// handed to a delegate, which the last test records in order.
TEST(CommentScreenParts, TheRepliesFooterFollowsWhatHasArrived)
{
    // The expected footers below pair a text with a height. Once the flag is set the text depends
    // on whether there are replies: 45 or 1 give the end mark at 60, none gives the empty notice
    // at 132. With the flag unset, 20 and 40 replies, full multiples of twenty, leave the text out
    // at height 30, while 19, 7 and even 0 already count as the end.
    const QString end = QStringLiteral("- END -");
    const struct {
        bool isLoadingAll;
        qsizetype replies;
        Footer footer;
    } cases[] = {
        {true, 45, {end, 60}},
        {true, 1, {end, 60}},
        {true, 0, {QStringLiteral("- 没人评论，好伤心 55555 -"), 132}},
        {false, 20, {std::nullopt, 30}},
        {false, 40, {std::nullopt, 30}},
        {false, 19, {end, 60}},
        {false, 7, {end, 60}},
        {false, 0, {end, 60}},
    };
    for (const auto &c : cases) {
        const Footer footer = CmtDetailViewController::repliesFooter(c.isLoadingAll, c.replies);
        EXPECT_EQ(footer, c.footer) << c.isLoadingAll << " " << c.replies;
    }
}

TEST(CommentScreenParts, TheCardShowsAtMostAHundredCharactersOfTheReview)
{
    // Lengths are QString lengths, so UTF-16 units, and the limit falls after the hundredth. The
    // long emoticon code has 15 units: behind 85 characters it ends exactly at 100 and stays,
    // behind 95 it would end at 110 and goes, leaving 95 and the dots. After 80 characters the
    // first code ends at 95 and stays, the second is dropped. "[em:x]" gets no such care and is
    // cut like plain text after its fourth unit. The emoji takes two units, so it fits behind 98
    // characters but not behind 99.
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QString(), QString()},
        {QString(100, u'字'), QString(100, u'字')},
        {QString(101, u'字'), QString(100, u'字') + QStringLiteral("...")},
        {QStringLiteral("短评"), QStringLiteral("短评")},
        // An emoticon code is never cut in two: one across the cut is left out whole.
        {QString(95, u'字') + QStringLiteral("[em:qkgirl:052]尾"), QString(95, u'字') + QStringLiteral("...")},
        {QString(99, u'字') + QStringLiteral("[em:qkgirl:052]"), QString(99, u'字') + QStringLiteral("...")},
        {QString(85, u'字') + QStringLiteral("[em:qkgirl:052]尾"), QString(85, u'字') + QStringLiteral("[em:qkgirl:052]...")},
        {QString(80, u'字') + QStringLiteral("[em:qkgirl:052][em:qkgirl:053]"),
         QString(80, u'字') + QStringLiteral("[em:qkgirl:052]...")},
        {QString(96, u'字') + QStringLiteral("[em:x]尾巴巴巴"), QString(96, u'字') + QStringLiteral("[em:...")},
        // Nor is a character outside the basic plane cut into half of its pair.
        {QString(99, u'字') + QStringLiteral("😀尾"), QString(99, u'字') + QStringLiteral("...")},
        {QString(98, u'字') + QStringLiteral("😀尾"), QString(98, u'字') + QStringLiteral("😀...")},
    };
    // The length is printed on a failure because the texts are mostly one repeated character and
    // would not tell the rows apart.
    for (const auto &c : cases)
        EXPECT_EQ(NovelCmtLongListCollectionViewCell::excerpt(c.text), c.shown) << c.text.size();
}

// Keeps the tap types in the order they arrive, so one comparison shows which taps came through
// and that no others did.
struct Taps : NovelCmtLongListCollectionViewCellDelegate {
    QList<qint64> types;
    void novelCmtLongListCollectionViewCell(NovelCmtLongListCollectionViewCell *, qint64 tapType) override
    {
        types << tapType;
    }
};

// The first filling gives the card an avatar, a readable time and 3 likes. The second leaves out
// the avatar and the like count and gives a time that cannot be parsed, so anything still showing
// from the first review fails a check.
TEST(CommentScreenParts, AReusedCardForgetsTheReviewBefore)
{
    fixture::FixtureServer server;
    const QImage placeholder = platform::imageNamed(QStringLiteral("acc_deflogo.png"));
    // instance() hands back a bare pointer; the test takes ownership of it here.
    std::unique_ptr<NovelCmtLongListCollectionViewCell> card(NovelCmtLongListCollectionViewCell::instance());
    card->fillData({{"commentId", 1},
                    {"displayName", QStringLiteral("第一位")},
                    {"avatar", QString(server.baseUrl().toString() + QStringLiteral("/avatars/10001.png"))},
                    {"createTime", QStringLiteral("2016-03-05T20:15:00")},
                    {"title", QStringLiteral("甲")},
                    {"favCount", 3},
                    {"content", QStringLiteral("第一篇")}});
    // The picture has to arrive before the card is reused. Otherwise the later check for the
    // placeholder would hold even if the card never cleared its image.
    ASSERT_TRUE(testsupport::waitUntil([&] { return card->author().avatarImageView()->image() != placeholder; }, 10000));
    EXPECT_FALSE(card->author().timeLabel()->text().isEmpty());

    card->prepareForReuse();
    card->fillData({{"commentId", 2},
                    {"displayName", QStringLiteral("第二位")},
                    {"createTime", QStringLiteral("昨天")},
                    {"title", QStringLiteral("乙")},
                    {"content", QStringLiteral("第二篇")}});
    EXPECT_EQ(card->author().avatarImageView()->image(), placeholder);
    EXPECT_EQ(card->author().timeLabel()->text(), QString()) << "a time that does not read shows none";
    EXPECT_EQ(card->author().authorNameLabel()->text(), QStringLiteral("第二位"));
    EXPECT_EQ(card->commentId(), 2);
    // The second map has no "favCount", which must read as 0 and not as the 3 of the review
    // before.
    EXPECT_EQ(card->favCount(), 0);
}

TEST(CommentScreenParts, TheCardsLikeShowsTheFilledCountPlusOneAndItsTapsReachTheDelegate)
{
    // Time moves only through advance(), so the hiding of the plus-one label is checked without
    // real waiting. The clock is declared before the card and therefore outlives it.
    platform::ManualClock clock;
    std::unique_ptr<NovelCmtLongListCollectionViewCell> card(NovelCmtLongListCollectionViewCell::instance());
    card->setFrame(QRectF(0, 0, 320, 200));
    card->fillData({{"commentId", 5}, {"favCount", 12}, {"replyNum", 4}, {"content", QStringLiteral("文")}});
    // The four blanks belong to the check: "12" alone would also match the end of 112.
    EXPECT_TRUE(card->favourButton()->attributedText()->string().endsWith(QStringLiteral("    12")));
    EXPECT_TRUE(card->commentButton()->attributedText()->string().endsWith(QStringLiteral("    4")));
    // Two rounds from a filled count of 12 must both show 13. The raised number is worked out from
    // the filled count, not from the one on the button, which would give 14 the second time.
    for (int like = 0; like < 2; ++like) {
        card->displayPlusLabel();
        EXPECT_TRUE(card->favourButton()->attributedText()->string().endsWith(QStringLiteral("    13")));
        EXPECT_FALSE(card->addOneLabel()->isHidden());
        clock.advance(1100ms);
        EXPECT_TRUE(card->addOneLabel()->isHidden());
    }
    card->tapFav(); // no delegate: nothing
    Taps taps;
    card->setDelegate(&taps);
    card->tapFav();
    card->tapCmt();
    // 1 is the like and 2 the comment button. The tap made before the delegate was set is lost,
    // not kept for later, or a third entry would stand here.
    EXPECT_EQ(taps.types, (QList<qint64>{1, 2}));
}

} // namespace
