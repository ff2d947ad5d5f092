// The wonderful review card without a window: what it shows of a review and its novel in
// both looks, what a reused card forgets, the novel's name with its score, and the like
// that is taken once per filling.

#include "../CountGap.h"
#include "FixtureServer.h"
#include "TestSupport.h"

#include "comments/model/BookLibCommentDetail.h"
#include "comments/screens/CommentViewController.h"
#include "comments/screens/WonderfulCmtCollectionViewCell.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "library/records/BookLibNovel.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace wonderfulcardtest {

using namespace std::chrono_literals;
using Card = WonderfulCmtCollectionViewCell;

// Cards are filled straight from a review map and a novel map, in the phone and the tablet look,
// and then read back through their labels and buttons. Filling is the step that resets a card: it
// replaces what the earlier review and novel showed and opens the like again. Presses go from the
// card to a delegate, and this record holds what one of them carried so that whole lists can be
// compared. The last tests lay the card out and check its measures.
struct Press {
    qint64 type, row, novelId, commentId, novelTypeId;
    QString authorName;
    friend bool operator==(const Press &, const Press &) = default;
};

// Stores the arguments of a press unchanged and in order of arrival, so a comparison covers the
// row and the ids as well as the type.
struct Presses : WonderfulCmtCollectionViewCellDelegate {
    QList<Press> heard;
    void WonderfulCmtCollectionViewCellDelegatePress(Card *, qint64 type, qint64 curRow, qint64 noverId, qint64 commentId,
                                                     qint64 novelTypeId, const QString &authorName) override
    {
        heard << Press{type, curRow, noverId, commentId, novelTypeId, authorName};
    }
};

// The id goes into the comment id, the reader's name and the title, so two fillings can be told
// apart. The like count of 12 is what a like raises to 13. The time is left to the caller because
// its form decides what the phone card shows.
QVariantMap review(qint64 id, const QString &createTime)
{
    return {{"commentId", id},
            {"novelId", 1001},
            {"displayName", QStringLiteral("读者%1").arg(id)},
            {"title", QStringLiteral("标题%1").arg(id)},
            {"point", 9},
            {"replyNum", 4},
            {"favCount", 12},
            {"content", QStringLiteral("正文")},
            {"createTime", createTime}};
}

// The type name and the tags lie one level down, under "expand". There is no novel type id in the
// map, which is why the presses recorded below carry 0 for it. Tests that do not look at the cover
// pass a base other than the fixture server's.
QVariantMap novel(const QString &base)
{
    return {{"novelId", 1001},
            {"novelName", QStringLiteral("星海拾光录")},
            {"authorName", QStringLiteral("岚川")},
            {"point", 8.5},
            {"novelCover", QString(base + QStringLiteral("/covers/1001.png"))},
            {"expand",
             QVariantMap{{"typeName", QStringLiteral("奇幻")},
                         {"tags", QVariantList{QStringLiteral("冒险"), QStringLiteral("海洋"), QStringLiteral("成长")}}}}};
}

// An empty novel map stands for a review whose novel has not been loaded.
void fill(Card &card, const QVariantMap &r, const QVariantMap &n)
{
    card.configWithComment(BookLibCommentDetail(r), BookLibNovelDetail(n));
}

// One card takes three fillings with no reset call between them, so configWithComment itself has
// to clear what the new data does not bring. The second filling has no novel and a time in words,
// the third has no time at all.
TEST(WonderfulCard, AReusedCardNeverKeepsAnotherNovelsNameTimeOrCover)
{
    fixture::FixtureServer server;
    const QImage placeholder = platform::imageNamed(QStringLiteral("book_cover_def.png"));
    for (const Card::Look look : {Card::Look::Phone, Card::Look::Tablet}) {
        Card card(look);
        fill(card, review(1, QStringLiteral("2016-03-05T20:15:00")), novel(server.baseUrl().toString()));
        // The cover must have loaded first; only then does finding the placeholder after the
        // second filling prove that it was put back.
        ASSERT_TRUE(testsupport::waitUntil([&] { return card.novelCoverImageView()->image() != placeholder; }, 10000));
        EXPECT_EQ(card.novelCategoryLabel()->text(), QStringLiteral("作品类型: 奇幻"));
        EXPECT_EQ(card.novelAuthorNameLabel()->text(), QStringLiteral("作       者: 岚川"));
        EXPECT_EQ(card.authorName(), QStringLiteral("岚川"));
        // The looks own different labels: the phone card has a time and no tags, the tablet card
        // tags and no time. The missing one is a null pointer, so a label may be read only in its
        // own look. The phone card also adds the score to the novel's name and shortens the full
        // time to its date.
        if (look == Card::Look::Phone) {
            EXPECT_EQ(card.timeLabel()->text(), QStringLiteral("2016-03-05"));
            EXPECT_EQ(card.novelNameLabel()->attributedText()->string(), QStringLiteral("星海拾光录 8.5"));
            EXPECT_EQ(card.tagsLabel(), nullptr);
        } else {
            EXPECT_EQ(card.novelNameLabel()->text(), QStringLiteral("星海拾光录"));
            EXPECT_EQ(card.tagsLabel()->text(), QStringLiteral("冒险 / 海洋 / 成长"));
            EXPECT_EQ(card.timeLabel(), nullptr);
        }

        // The next review's novel is not loaded yet and its time is short: nothing of the
        // first stays.
        fill(card, review(2, QStringLiteral("昨天")), QVariantMap());
        EXPECT_EQ(card.novelCoverImageView()->image(), placeholder);
        EXPECT_EQ(card.novelCategoryLabel()->text(), QStringLiteral("作品类型: "));
        EXPECT_EQ(card.novelAuthorNameLabel()->text(), QStringLiteral("作       者: "));
        EXPECT_EQ(card.authorName(), QString());
        EXPECT_EQ(card.novelNameLabel()->text(), QString());
        // The phone look sets the name as attributed text and the tablet look as plain text, so
        // both forms have to be empty for the old name to be gone.
        EXPECT_FALSE(card.novelNameLabel()->attributedText().has_value());
        if (look == Card::Look::Phone) {
            // A time too short to hold a date is shown as it came, not dropped.
            EXPECT_EQ(card.timeLabel()->text(), QStringLiteral("昨天"));
        } else {
            EXPECT_EQ(card.tagsLabel()->text(), QString());
        }
        EXPECT_EQ(card.nameLabel()->text(), QStringLiteral("读者2"));
        EXPECT_EQ(card.commentId(), 2);
        // The novel's id comes from the review, so it is known even while the novel is not.
        EXPECT_EQ(card.noverId(), 1001);

        fill(card, review(3, QString()), QVariantMap());
        if (look == Card::Look::Phone) {
            EXPECT_EQ(card.timeLabel()->text(), QString());
        }
    }
}

// A score of 0 counts as none and leaves the bare name. With 8.5 the text becomes "书 8.5", where
// the orange run starts at 1 and is 4 long, so it takes in the blank before the number. A single
// tag gets no separator.
TEST(WonderfulCard, TheNovelsNameCarriesItsScoreInOrangeWhenThereIsOne)
{
    const platform::AttributedString alone = Card::attributedStringWithTitle(QStringLiteral("书"), 0);
    EXPECT_EQ(alone.string(), QStringLiteral("书"));
    const platform::AttributedString scored = Card::attributedStringWithTitle(QStringLiteral("书"), 8.5);
    ASSERT_EQ(scored.string(), QStringLiteral("书 8.5"));
    // Starts false so that a missing run, or one with other bounds, fails the test too.
    bool orange = false;
    for (const platform::AttributedString::Run &run : scored.runs())
        if (run.start == 1 && run.length == 4)
            orange = run.attributes.foregroundColor == QColor(255, 160, 0);
    EXPECT_TRUE(orange);
    EXPECT_EQ(Card::tagsText({}), QString());
    EXPECT_EQ(Card::tagsText({QStringLiteral("一")}), QStringLiteral("一"));
}

// The order matters: a press alone does not close the like, displayRowLabel follows it and the
// next like press is dropped. Replies and the novel can still be pressed then.
TEST(WonderfulCard, AfterItsPlusOneTheCardTakesNoSecondLikeUntilFilledAgain)
{
    platform::ManualClock clock;
    Card card(Card::Look::Phone);
    card.setFrame(QRectF(0, 0, 320, CommentViewController::kPhoneCardHeight));
    fill(card, review(7, QString()), novel(QStringLiteral("http://127.0.0.1:1")));
    card.setCurRow(4);
    card.myBtnPress(card.usefulBtn()); // no delegate: nothing
    Presses presses;
    card.setDelegate(&presses);
    card.myBtnPress(card.usefulBtn());
    card.displayRowLabel();
    EXPECT_EQ(card.usefulBtn()->title(), QStringLiteral("  13"));
    EXPECT_FALSE(card.addOneLabel()->isHidden());
    clock.advance(1100ms);
    EXPECT_TRUE(card.addOneLabel()->isHidden());
    card.myBtnPress(card.usefulBtn()); // ignored
    card.myBtnPress(card.replayBtn());
    card.myBtnPress(card.novelBGView());
    const QString author = QStringLiteral("岚川");
    // Five presses were made and three are heard: the one without a delegate and the second like
    // are missing. The 4 is the row set above, and the author's name comes from the novel.
    EXPECT_EQ(presses.heard,
              (QList<Press>{{1, 4, 1001, 7, 0, author}, {2, 4, 1001, 7, 0, author}, {3, 4, 1001, 7, 0, author}}));

    // Filled again with the raised count, the like reaches the delegate again.
    QVariantMap raised = review(7, QString());
    raised.insert("favCount", 13);
    fill(card, raised, novel(QStringLiteral("http://127.0.0.1:1")));
    // The new filling brings 13 and the card shows 13; the one added earlier is not added again.
    EXPECT_EQ(card.usefulBtn()->title(), QStringLiteral("  13"));
    card.myBtnPress(card.usefulBtn());
    EXPECT_EQ(presses.heard.size(), 4);
    EXPECT_EQ(presses.heard.last().type, Card::LikePress);
}

TEST(WonderfulCard, EachCountStandsBesideItsIcon)
{
    for (const Card::Look look : {Card::Look::Phone, Card::Look::Tablet}) {
        SCOPED_TRACE(look == Card::Look::Phone ? "phone" : "tablet");
        Card card(look);
        card.setFrame(QRectF(QPointF(), look == Card::Look::Phone ? QSizeF(375, 252) : QSizeF(497, 320)));
        QVariantMap r = review(7, QStringLiteral("2016-03-05 20:15:00"));
        r.insert("replyNum", 1234);
        fill(card, r, novel(QString()));
        // The frames measured below are set by the layout, so it has to run after the filling and
        // before the first measurement.
        card.layoutIfNeeded();
        for (const auto &[icon, count] :
             {std::pair(card.commentIconLabel(), card.replayBtn()), std::pair(card.favourIconLabel(), card.usefulBtn())}) {
            // The title's two leading blanks part the count from its icon, a few points.
            const qreal gap = commenttest::countGap(icon, count);
            EXPECT_GE(gap, 2) << count->title().toStdString();
            EXPECT_LE(gap, 10) << count->title().toStdString();
        }
        // The reply count, four digits long, stays clear of the like icon.
        EXPECT_LE(card.replayBtn()->frame().left() + card.replayBtn()->titleRect().right(),
                  card.favourIconLabel()->frame().left() + 2);
    }
}

// The phone card takes the whole width of 375. A tablet card is 20 narrower than the width in
// orientations 1 and 2, 768 giving 748. In 3 and 4 two cards share a row: twice 497 and 30 for the
// gaps make 1024.
TEST(WonderfulCard, CardSizesByFormAndOrientation)
{
    const struct {
        bool tablet;
        int orientation;
        qreal width;
        QSizeF size;
    } cases[] = {
        {false, 1, 375, {375, 252}}, {true, 1, 768, {748, 280}},  {true, 2, 768, {748, 280}},
        {true, 3, 1024, {497, 320}}, {true, 4, 1024, {497, 320}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CommentViewController::cardSize(c.tablet, c.orientation, c.width), c.size) << c.orientation;
}

} // namespace wonderfulcardtest
