// The segment bar: equal tabs, a selection one turn after it is asked for, the slider's
// slide, rebuilds, and out-of-range requests that must not break it.

#include "foundation/bars/ZRSegmentView.h"

#include "platform/Button.h"
#include "platform/MainClock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Records the tags in the order they are announced, so a test sees both which tab was told and how
// many times.
struct Listener : ZRSegmentViewDelegate {
    QList<qint64> tags;
    void ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag) override { tags << tag; }
};

// Holds a bar on a hand-driven clock. The clock is declared first so that it exists before the bar
// is created, and the destructor body deletes the bar while the clock and the listener it points
// to are still alive.
struct Bar {
    platform::ManualClock clock;
    Listener listener;
    ZRSegmentView *bar;

    explicit Bar(const QStringList &titles, qreal width = 320)
        : bar(ZRSegmentView::scrollWithFrame(QRectF(0, 0, width, 34), {}, titles))
    {
        bar->setDelegate(&listener);
    }
    ~Bar() { delete bar; }
    // Advancing by zero runs the work that is due now without moving time, so queued selections
    // arrive while animations stay where they are.
    void turn() { clock.advance(0ms); }
    // Collects every selected button instead of the first, so two tabs selected at once would fail
    // the comparison with a one-element list.
    QList<int> selected() const
    {
        QList<int> list;
        for (platform::Button *b : bar->buttons()) {
            if (b->isSelected())
                list << b->tag();
        }
        return list;
    }
};

const QStringList four = {QStringLiteral("推荐"), QStringLiteral("排行"), QStringLiteral("分类"), QStringLiteral("完结")};

} // namespace

TEST(SegmentBar, FirstLayoutPassBuildsEqualTabsAndAnnouncesTheSelection)
{
    Bar t(four);
    // Creating the bar builds nothing; the tabs appear with the layout pass, which needs a turn of
    // the clock.
    EXPECT_TRUE(t.bar->buttons().isEmpty());
    t.turn(); // the layout pass, then the queued selection
    t.turn();
    ASSERT_EQ(t.bar->buttons().size(), 4);
    for (int i = 0; i < 4; ++i) {
        // Four tabs share 320, so each is 80 wide and tab i starts at 80 * i. The slider below is
        // 2 high at the bottom of the 34-high bar, hence y = 32.
        EXPECT_EQ(t.bar->buttons().at(i)->frame(), QRectF(80 * i, 0, 80, 34));
        EXPECT_EQ(t.bar->buttons().at(i)->tag(), i);
    }
    EXPECT_EQ(t.selected(), QList<int>{0});
    EXPECT_EQ(t.listener.tags, QList<qint64>{0});
    EXPECT_EQ(t.bar->sliderView()->frame(), QRectF(0, 32, 80, 2));
}

TEST(SegmentBar, SelectionComesOneTurnLaterAndTheSliderSlides)
{
    Bar t(four);
    // addAll builds at once, and the turn after it delivers the selection of tab 0. Clearing the
    // list then leaves only what the test itself causes.
    t.bar->addAll();
    t.turn();
    t.listener.tags.clear();

    t.bar->selectIndex(2);
    // The request is only queued here: the old index stands and the listener has heard nothing
    // until the next turn.
    EXPECT_EQ(t.bar->selectBtnIndex(), 0);
    EXPECT_TRUE(t.listener.tags.isEmpty());
    t.turn();
    EXPECT_EQ(t.bar->selectBtnIndex(), 2);
    EXPECT_EQ(t.listener.tags, QList<qint64>{2});
    EXPECT_EQ(t.selected(), QList<int>{2});
    // Selection is immediate once its turn comes, but the slider takes time: after 100 ms it is
    // strictly between tab 0 and tab 2, and by 200 ms it rests at 2 * 80 = 160.
    t.clock.advance(100ms);
    EXPECT_GT(t.bar->sliderView()->frame().x(), 0);
    EXPECT_LT(t.bar->sliderView()->frame().x(), 160);
    t.clock.advance(100ms);
    EXPECT_EQ(t.bar->sliderView()->frame().x(), 160);

    // Asking for the selected tab calls nothing.
    t.bar->selectIndex(2);
    t.turn();
    EXPECT_EQ(t.listener.tags, QList<qint64>{2});
}

TEST(SegmentBar, IndexesOutsideTheTabsAreIgnoredOrClamped)
{
    Bar t(four);
    // Before any build there are no tabs to select.
    t.bar->selectIndex(1);
    // One turn builds the tabs and the next delivers the initial selection. The early request for
    // tab 1 leaves no trace, so index 0 is selected.
    t.turn();
    t.turn();
    EXPECT_EQ(t.bar->selectBtnIndex(), 0);
    t.listener.tags.clear();

    // The values lie just below the range, just above it (the last valid index is 3) and far
    // outside.
    for (int index : {-1, 4, 100}) {
        t.bar->selectIndex(index);
        t.turn();
    }
    EXPECT_TRUE(t.listener.tags.isEmpty());
    EXPECT_EQ(t.selected(), QList<int>{0});

    // A build with a stored index past the tabs selects the last tab, below them the first.
    t.bar->setSelectBtnIndex(7);
    t.bar->addAll();
    t.turn();
    EXPECT_EQ(t.selected(), QList<int>{3});
    EXPECT_EQ(t.bar->selectBtnIndex(), 3);
    t.bar->setSelectBtnIndex(-3);
    t.bar->addAll();
    t.turn();
    EXPECT_EQ(t.selected(), QList<int>{0});
    EXPECT_EQ(t.listener.tags, (QList<qint64>{3, 0}));
}

TEST(SegmentBar, BuiltBeforeItsTitlesItHasNoTabsUntilTheyCome)
{
    Bar t({});
    // The stored index outlives a build without titles: it is not clamped to 0 while there are no
    // tabs, so it picks the third tab once three titles come.
    t.bar->setSelectBtnIndex(2);
    t.bar->addAll();
    t.turn();
    t.turn();
    EXPECT_TRUE(t.bar->buttons().isEmpty());
    EXPECT_TRUE(t.listener.tags.isEmpty());
    EXPECT_EQ(t.bar->sliderView()->frame().width(), 0);
    t.bar->selectIndex(0);
    t.turn();
    EXPECT_TRUE(t.listener.tags.isEmpty());

    t.bar->setBarButtonNames({QStringLiteral("帮助"), QStringLiteral("反馈"), QStringLiteral("关于")});
    t.bar->addAll();
    t.turn();
    EXPECT_EQ(t.bar->buttons().size(), 3);
    EXPECT_EQ(t.selected(), QList<int>{2});
    EXPECT_EQ(t.listener.tags, QList<qint64>{2});
}

TEST(SegmentBar, OneTitleSpansTheBarWithoutSplitLines)
{
    Bar t({QStringLiteral("全部")});
    // The split colour is set so that split lines would have a reason to appear; a single tab has
    // no neighbour to be split from.
    t.bar->setXl_splitColor(Qt::gray);
    t.bar->addAll();
    t.turn();
    ASSERT_EQ(t.bar->buttons().size(), 1);
    EXPECT_EQ(t.bar->buttons().first()->frame(), QRectF(0, 0, 320, 34));
    EXPECT_EQ(t.bar->sliderView()->frame().width(), 320);
    // The strip holds the slider and the button only.
    EXPECT_EQ(t.bar->headBarScroll()->subviews().size(), 2);
    t.listener.tags.clear();
    // A tap takes the same path as selectIndex, so tapping the tab already selected announces
    // nothing.
    t.bar->buttons().first()->sendTouchUpInside();
    t.turn();
    EXPECT_TRUE(t.listener.tags.isEmpty());
}

TEST(SegmentBar, TitleUpdatesLastUntilTheNextBuild)
{
    Bar t({QStringLiteral("短评"), QStringLiteral("长评")});
    t.bar->addAll();
    t.turn();
    // Three titles for two tabs: a list of the wrong length is refused as a whole, and no title
    // changes.
    t.bar->updateButtonTitles({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(t.bar->buttons().at(0)->title(), QStringLiteral("短评"));
    t.bar->updateButtonTitles({QStringLiteral("短评(12)"), QStringLiteral("长评(3)")});
    EXPECT_EQ(t.bar->buttons().at(1)->title(), QStringLiteral("长评(3)"));
    EXPECT_EQ(t.bar->buttons().at(1)->title(platform::Button::State::Selected), QStringLiteral("长评(3)"));
    // A rebuild goes back to the titles the bar was created with, so updated counts have to be
    // applied again after it.
    t.bar->addAll();
    EXPECT_EQ(t.bar->buttons().at(1)->title(), QStringLiteral("长评"));
}

TEST(SegmentBar, ATapSelectsAndAResizeRedividesTheWidth)
{
    Bar t(four);
    t.bar->addAll();
    t.turn();
    t.bar->buttons().at(3)->sendTouchUpInside();
    t.turn();
    // Lets the first slide finish, so the slider rests on tab 3 before the resize and the 0 read
    // afterwards can only come from the rebuild.
    t.clock.advance(200ms);
    EXPECT_EQ(t.bar->selectBtnIndex(), 3);
    t.listener.tags.clear();

    // The new width rebuilds the tabs: 480 / 4 = 120, which puts tab 3 at 360. The selection
    // survives but is announced again, and the slider starts over from 0 and slides to it.
    t.bar->setFrame(QRectF(0, 0, 480, 34));
    t.turn();
    EXPECT_EQ(t.bar->buttons().at(3)->frame(), QRectF(360, 0, 120, 34));
    EXPECT_EQ(t.bar->sliderView()->frame().x(), 0);
    EXPECT_EQ(t.listener.tags, QList<qint64>{3});
    t.clock.advance(200ms);
    EXPECT_EQ(t.bar->sliderView()->frame().x(), 360);
}
