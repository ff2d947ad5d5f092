// The conversation row over a MessageGroup: what it shows for a group, its select mode
// (the board's slide, the check icon, what a tap reports) and a picture of a few rows.

#include "social/MsgGroupView.h"
#include "social/MessageInfo.h"

#include "ScreenshotPath.h"

#include "foundation/values/SmallControls.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Only the name, the text and isNew differ from row to row. The creation time is set to a real
// value, so the empty time label checked below isn't the result of a missing time.
MessageGroup group(const QString &name, const QString &text, qint64 isNew)
{
    MessageGroup g;
    g._id = 3;
    g.accountId = 10002;
    g.nickName = name;
    g.lastContent = text;
    g.lastCreateTime = 1767225600;
    g.isNew = isNew;
    return g;
}

// Keeps both callbacks in one list, so a test can check their order and also that one kind did not
// come. The selection is read from the view during the callback, so the view must have changed its
// state before it reports.
struct Recorder : MsgGroupViewDelegate {
    QStringList calls;
    void msgGroupViewChangeSelect(MsgGroupView *view) override
    {
        calls << QStringLiteral("select:%1").arg(view->isSelected());
    }
    void msgGroupViewDidTap(MsgGroupView *) override { calls << QStringLiteral("tap"); }
};

// Sends a press and a release at a point in the view's own coordinates. On release the left button
// is the one that changed but is no longer held, hence NoButton. sendEvent returns after delivery,
// so the recorder can be checked straight away.
void tap(platform::View *view, QPointF at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
}

// Two null images compare equal, so without the null check a picture missing on both sides would
// pass.
bool shows(const QImage &image, const QImage &named)
{
    return !image.isNull() && image == named;
}

TEST(MsgGroupViewTest, ARowShowsTheNameTheTextAndADotOnlyForNewMessages)
{
    struct Case {
        const char *name;
        // The value 2 shows that the dot depends on isNew being exactly 1, not merely on its being
        // nonzero.
        qint64 isNew;
        bool dot;
    } cases[] = {{"read", 0, false}, {"new", 1, true}, {"any other value", 2, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MsgGroupView row(group(QStringLiteral("书友小林"), QStringLiteral("谢谢推荐"), c.isNew));
        // The width comes from the row itself, and the right-hand items are measured back from it.
        // In a row 375 wide, the time would start at 375 - 17.5 - 75 = 282.5 and the arrow at 375
        // - 8 - 7.5 = 359.5.
        const qreal width = row.frame().width();
        EXPECT_EQ(row.frame().size(), QSizeF(width, 75));
        EXPECT_EQ(row.board()->frame(), QRectF(0, 0, width, 75));
        EXPECT_EQ(row.nameLabel()->text(), QStringLiteral("书友小林"));
        EXPECT_EQ(row.nameLabel()->frame().topLeft(), QPointF(10, 10));
        EXPECT_GT(row.nameLabel()->frame().width(), 0);
        EXPECT_EQ(row.nameLabel()->textColor(), QColor(51, 51, 51));
        EXPECT_EQ(row.contentLabel()->frame().topLeft(), QPointF(10, 31));
        EXPECT_EQ(row.contentLabel()->frame().width(), 290);
        EXPECT_GE(row.contentLabel()->frame().height(), 36) << "two lines fit";
        EXPECT_EQ(row.contentLabel()->numberOfLines(), 2);
        ASSERT_TRUE(row.contentLabel()->attributedText());
        EXPECT_EQ(row.contentLabel()->attributedText()->string(), QStringLiteral("谢谢推荐"));
        EXPECT_EQ(row.contentLabel()->attributedText()->attributesAt(0).lineSpacing, 3);
        EXPECT_TRUE(row.timeLabel()->text().isEmpty()) << "the time is never shown";
        EXPECT_EQ(row.timeLabel()->frame(), QRectF(width - 17.5 - 75, 10, 75, 16));
        EXPECT_EQ(row.arrow()->frame(), QRectF(width - 8 - 7.5, 11, 7.5, 13));
        EXPECT_TRUE(shows(row.arrow()->image(), platform::imageNamed(QStringLiteral("msg_right_arrow.png"))));
        // An ASSERT, because the branch below dereferences the dot.
        ASSERT_EQ(row.newDot() != nullptr, c.dot);
        if (c.dot) {
            const QRectF name = row.nameLabel()->frame();
            // The dot follows the label's right edge, so it holds its place only if the label is
            // fitted to the name. A label at (10, 10) and 60 wide puts the dot at (76, 16).
            EXPECT_EQ(row.newDot()->frame(), QRectF(name.right() + 6, name.top() + 6, 5, 5));
            EXPECT_TRUE(shows(row.newDot()->image(), platform::imageNamed(QStringLiteral("msg_new_dot.png"))));
        }
    }
}

TEST(MsgGroupViewTest, SelectModeSlidesTheBoardAndATapTogglesInsteadOfOpening)
{
    platform::ManualClock clock;
    // Declared before the row, so it is destroyed after it and the row's delegate pointer stays
    // valid.
    Recorder recorder;
    MsgGroupView row(group(QStringLiteral("编辑部"), QStringLiteral("欢迎来到书城"), 1));
    row.setDelegate(&recorder);
    const QPointF middle(row.frame().width() / 2, 40);

    // Without the icon the selection calls do nothing and a tap opens.
    row.setSelected(true);
    row.changeSelectIcon();
    EXPECT_FALSE(row.isSelected());
    tap(&row, middle);
    EXPECT_EQ(recorder.calls, QStringList{"tap"});

    row.showSelectIcon();
    // Partway through the slide: the icon must not exist yet.
    clock.advance(150ms);
    EXPECT_EQ(row.selectIcon(), nullptr) << "the icon comes once the board has moved";
    // 350 ms have passed in all, enough for the slide to end. The step of 0 ms adds no time and
    // only gives the clock one more turn before the checks.
    clock.advance(200ms);
    clock.advance(0ms);
    EXPECT_EQ(row.board()->frame().x(), 15);
    // An ASSERT, since the lines after it use the icon.
    ASSERT_NE(row.selectIcon(), nullptr);
    EXPECT_EQ(row.selectIcon()->frame(), QRectF(7.5, 32, 12, 12));
    EXPECT_FALSE(row.isSelected());
    EXPECT_TRUE(shows(row.selectIcon()->image(), platform::imageNamed(QStringLiteral("msg_select_off.png"))));

    tap(&row, middle);
    tap(&row, middle);
    tap(&row, middle);
    // The first "tap" is from before select mode. The three later taps give 1, 0, 1, and no "tap"
    // among them, so in this mode a tap selects and does not open.
    EXPECT_EQ(recorder.calls, (QStringList{"tap", "select:1", "select:0", "select:1"}));
    EXPECT_TRUE(shows(row.selectIcon()->image(), platform::imageNamed(QStringLiteral("msg_select_on.png"))));
    row.setSelected(false);
    EXPECT_FALSE(row.isSelected());

    row.hideSelectIcon();
    // The icon goes at once, before the clock moves, while the board needs time to slide back to
    // 0.
    EXPECT_EQ(row.selectIcon(), nullptr);
    clock.advance(350ms);
    EXPECT_EQ(row.board()->frame().x(), 0);
    tap(&row, middle);
    EXPECT_EQ(recorder.calls.last(), QStringLiteral("tap"));

    // Hidden again before the slide ends: the icon never comes.
    row.showSelectIcon();
    clock.advance(100ms);
    row.hideSelectIcon();
    // 600 ms since the slide was asked for, well past the time at which the icon came above, so
    // one left pending would have shown by now.
    clock.advance(500ms);
    clock.advance(0ms);
    EXPECT_EQ(row.selectIcon(), nullptr);
    EXPECT_EQ(row.board()->frame().x(), 0);

    // Without a delegate a tap is harmless.
    row.setDelegate(nullptr);
    tap(&row, middle);
}

TEST(MsgGroupViewTest, MovingKeepsTheSize)
{
    MsgGroupView row(group(QStringLiteral("甲"), QStringLiteral("乙"), 0));
    const QSizeF size = row.frame().size();
    row.moveToPosition(QPointF(0, 150));
    EXPECT_EQ(row.frame(), QRectF(QPointF(0, 150), size));
}

TEST(MsgGroupViewTest, PictureOfRowsWithALongNameAndText)
{
    platform::ManualClock clock;
    // Four rows of 75 make the page 300 high, with rows at 0, 75, 150 and 225.
    platform::View page(QRectF(0, 0, 375, 4 * 75));
    page.setBackgroundColor(Qt::white);
    const MessageGroup groups[] = {
        group(QStringLiteral("书友小林"), QStringLiteral("谢谢推荐"), 1),
        group(QStringLiteral("编辑部"), QStringLiteral("欢迎来到书城"), 0),
        group(QStringLiteral("一位名字非常非常长的书友想让大家都记住"),
              QStringLiteral("这是一条很长很长的私信，写了许多在读的书和想说的话，一行放不下，两行也未必放得下，"
                             "所以后面的字会被截断。"),
              1),
        group(QStringLiteral("活动小组"), QStringLiteral("月票活动开始了"), 0),
    };
    QList<MsgGroupView *> rows;
    for (int i = 0; i < 4; ++i) {
        // The page is given as the parent and owns the row, so nothing here deletes it.
        auto *row = new MsgGroupView(groups[i], &page);
        row->moveToPosition(QPointF(0, 75 * i));
        rows << row;
    }
    rows.at(3)->showSelectIcon();
    // The icon must be there before setSelected below, which does nothing without it.
    clock.advance(400ms);
    clock.advance(0ms);
    rows.at(3)->setSelected(true);
    const QImage shot = page.snapshot();
    ASSERT_FALSE(shot.isNull());
    // The picture is written to be looked at and is compared with nothing here. The test fails
    // only when the snapshot is null or can't be saved.
    EXPECT_TRUE(shot.save(shotPath(QStringLiteral("msg_group_rows.png"))));
}

} // namespace
