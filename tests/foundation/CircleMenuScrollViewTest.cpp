// The combined tab strip and paging area: where tabs, slider, pages and the "+1" label
// sit for a number of titles, a tap that jumps without drag reports, the slider that
// follows a drag, the rest that selects the tab reached and keeps it in view, and the
// label's rise, pause and fade on the clock.

#include "foundation/bars/ZRCircleContentScrollView.h"
#include "foundation/bars/ZRCircleMenuScrollView.h"

#include "ScreenshotPath.h"

#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/ScrollView.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace circlemenutest {

// Menu takes the first `count` of these, so a test can ask for at most eight tabs.
const QStringList kTitles{QStringLiteral("推荐"), QStringLiteral("最新"), QStringLiteral("榜单"), QStringLiteral("日轻"),
                          QStringLiteral("分类"), QStringLiteral("完本"), QStringLiteral("免费"), QStringLiteral("漫画")};

// Each delegate call is kept in the order it came, so a test can check that nothing was reported
// as well as what was. The slider width passed to headBarSlider is dropped.
struct Listener : ZRCircleMenuScrollViewDelegate {
    QList<std::pair<double, qint64>> drags;
    QList<std::pair<double, qint64>> rests;
    QList<std::pair<qint64, qint64>> stripMoves;
    void changeHeadBarSlider(double position, qint64 index) override { drags << std::pair(position, index); }
    void headBarSlider(double position, double, qint64 index) override { rests << std::pair(position, index); }
    void contentBarScroll(qint64 offset, qint64 endRow) override { stripMoves << std::pair(offset, endRow); }
};

// The clock is declared first and the menu last, so the menu is destroyed while the clock and the
// listener it reports to still exist.
struct Menu {
    platform::ManualClock clock;
    Listener listener;
    QList<platform::View *> pages;
    std::unique_ptr<ZRCircleMenuScrollView> menu;

    explicit Menu(int count, qreal height = 600)
    {
        for (int i = 0; i < count; ++i) {
            auto *page = new ZRCircleContentScrollView;
            page->setTag(1000 + i);
            pages << page;
        }
        menu.reset(ZRCircleMenuScrollView::scrollWithFrame(QRectF(0, 0, sw(), height), pages, kTitles.mid(0, count)));
        menu->setDelegate(&listener);
    }
    static qreal sw() { return ZRCircleMenuScrollView::screenWidth(); }
    platform::ScrollView *pagesArea() const { return menu->contentscroll(); }
    // The slider's translation is counted from where the build puts it, blankBtnWidth(), not from
    // the strip's edge. Tab 0 therefore gives 0, and tab 1 gives 58 plus half the difference
    // between the first and second title widths. With titles 34 and 30 wide that is 87 - 15 - 12 =
    // 60.
    qreal restingTranslation(int tab) const
    {
        return 58 * tab + 29 - ZRCircleMenuScrollView::titleWidth(kTitles.at(tab)) / 2 - menu->blankBtnWidth();
    }
    // A drag that began on one page and came to rest on another.
    void restAfterDrag(int from, int to)
    {
        // The start offset has to be in place before the drag begins, because the index reported
        // later comes from it. The delegate methods are called directly, so no paging animation
        // decides where the drag ends.
        pagesArea()->setContentOffset(QPointF(from * sw(), 0));
        menu->scrollViewWillBeginDragging();
        pagesArea()->setContentOffset(QPointF(to * sw(), 0));
        clock.advance(0ms);
        menu->scrollViewDidEndDecelerating();
        // Time for the slider's move to its resting place to finish.
        clock.advance(250ms);
    }
};

TEST(CircleMenuScrollView, TabsSliderPagesAndLabelSitWhereTheBuildPutsThem)
{
    for (int count : {3, 5, 8}) {
        SCOPED_TRACE(count);
        Menu m(count);
        const qreal sw = Menu::sw();
        ZRCircleMenuScrollView &menu = *m.menu;
        EXPECT_EQ(m.pagesArea()->frame(), QRectF(0, 0, sw, 600 - 49));
        EXPECT_EQ(m.pagesArea()->contentSize(), QSizeF(sw * count, 0));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(m.pages.at(i)->frame(), QRectF(i * sw, 0, sw, 551));
        // Up to five tabs share one view's width; beyond that the content grows by a fifth of it
        // per tab. With a screen of 426 points, five tabs give 400 and eight give 640. The buttons
        // stay 58 wide in both cases.
        const qreal stripWidth = count <= 5 ? sw - 26 : (sw - 26) / 5 * count;
        EXPECT_DOUBLE_EQ(menu.headBarScroll()->contentSize().width(), stripWidth);
        ASSERT_EQ(menu.buttons().size(), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(menu.buttons().at(i)->frame(), QRectF(58 * i, 0, 58, 44));
            EXPECT_EQ(menu.buttons().at(i)->isSelected(), i == 0);
        }
        const qreal w0 = ZRCircleMenuScrollView::titleWidth(kTitles.first());
        EXPECT_DOUBLE_EQ(menu.blankBtnWidth(), 29 - w0 / 2);
        // The slider is as wide as the title and centred on the tab's middle at 29. Its 4 points
        // end at 44, the tab's lower edge.
        EXPECT_EQ(menu.sliderView()->frame(), QRectF(29 - w0 / 2, 40, w0, 4));
        const QRectF strip = menu.headBarScroll()->frame();
        // The label starts 8 points below the strip's top, the distance it later rises.
        EXPECT_EQ(menu.rowLbl()->frame(), QRectF(strip.right() - 8, strip.top() + 8, 60, 20));
        EXPECT_EQ(menu.rowLbl()->text(), QStringLiteral("+1"));
        EXPECT_EQ(menu.rowLbl()->alpha(), 0);
    }
}

TEST(CircleMenuScrollView, ATapJumpsToItsPageWithoutDragReportsAndCentresTheSlider)
{
    // Tab 0 is already selected when tapped, and the same end state must hold for it.
    for (int tab : {2, 0, 7}) {
        SCOPED_TRACE(tab);
        Menu m(8);
        m.menu->changed(m.menu->buttons().at(tab));
        // Two turns pass before the lists are checked, so a report the jump had put off by a turn
        // would be seen.
        m.clock.advance(0ms);
        m.clock.advance(0ms);
        EXPECT_EQ(m.pagesArea()->contentOffset(), QPointF(tab * Menu::sw(), 0));
        EXPECT_TRUE(m.listener.drags.isEmpty());
        EXPECT_TRUE(m.listener.rests.isEmpty());
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(m.menu->buttons().at(i)->isSelected(), i == tab);
        EXPECT_DOUBLE_EQ(m.menu->sliderTranslation(), m.restingTranslation(tab));
        EXPECT_DOUBLE_EQ(m.menu->sliderView()->frame().width(), ZRCircleMenuScrollView::titleWidth(kTitles.at(tab)));
        EXPECT_EQ(m.menu->tutorialView(), m.pages.at(tab));
    }

    // A finger on the third tab does the same.
    Menu m(8);
    // This click goes through Qt's mouse events instead of calling changed(), so the button's own
    // connection is tested too.
    platform::Button *third = m.menu->buttons().at(2);
    QTest::mouseClick(third, Qt::LeftButton, {}, third->rect().center());
    m.clock.advance(0ms);
    EXPECT_EQ(m.pagesArea()->contentOffset(), QPointF(2 * Menu::sw(), 0));
    EXPECT_TRUE(third->isSelected());
}

TEST(CircleMenuScrollView, TheSliderFollowsADragAndTheRestSelectsTheTabReached)
{
    Menu m(5);
    platform::ScrollView *area = m.pagesArea();
    area->beginDragging();
    // Half a page moves the slider half a tab: 58 * 0.5 = 29. Title widths play no part until the
    // drag rests.
    area->dragTo(QPointF(Menu::sw() / 2, 0));
    m.clock.advance(0ms);
    ASSERT_FALSE(m.listener.drags.isEmpty());
    EXPECT_DOUBLE_EQ(m.listener.drags.last().first, 29);
    EXPECT_EQ(m.listener.drags.last().second, 0);
    EXPECT_DOUBLE_EQ(m.menu->sliderTranslation(), 29);

    area->endDragging();
    // The page settles first, then the turn in which the rest is handled, then the slider's
    // animation. Checking earlier would find the slider still on its way.
    m.clock.advance(400ms);
    m.clock.advance(0ms);
    m.clock.advance(250ms);
    EXPECT_EQ(area->contentOffset(), QPointF(Menu::sw(), 0));
    ASSERT_EQ(m.listener.rests.size(), 1);
    EXPECT_DOUBLE_EQ(m.listener.rests.first().first, m.restingTranslation(1));
    EXPECT_EQ(m.listener.rests.first().second, 1);
    EXPECT_TRUE(m.menu->buttons().at(1)->isSelected());
    EXPECT_FALSE(m.menu->buttons().at(0)->isSelected());
    EXPECT_DOUBLE_EQ(m.menu->sliderView()->frame().x(), m.menu->blankBtnWidth() + m.restingTranslation(1));
    EXPECT_EQ(m.menu->tutorialView(), m.pages.at(1));
    EXPECT_TRUE(m.listener.stripMoves.isEmpty()) << "five tabs never move the strip";
}

TEST(CircleMenuScrollView, AtRestTheStripKeepsTheTabReachedInView)
{
    // The strip shows A = (SW - 26) / 58 tabs; the drag's index is its start offset
    // divided by SW - 26.
    const qreal sw = Menu::sw();
    // Whole tabs only: a screen of 375 gives 349 / 58 = 6.02, so 6. The cases below use tab inView
    // + 1 of eight, so inView may be at most 6.
    const int inView = int((sw - 26) / 58);
    struct Case {
        int tabs, from, to;
        std::optional<qreal> stripOffset;
    };
    // Past the view the offset is 58 * (to - inView + 1), which puts the tab reached last in view.
    // With inView 6, tab 6 gives 58 and tab 7 gives 116.
    QList<Case> cases{
        {8, inView - 1, inView, 58.0},  // the first tab past the view: one tab along
        {8, inView, inView + 1, 116.0}, // two past: tab d is the last in view
        {8, 2, 1, 0.0},                 // back among the first tabs: the strip returns
        {8, 7, 7, std::nullopt},        // the last tab again: nothing moves
        {5, 3, 4, std::nullopt},        // five tabs: never
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 tabs, %2 -> %3").arg(c.tabs).arg(c.from).arg(c.to).toStdString());
        Menu m(c.tabs);
        // None of the cases ends at 30, so a strip left alone can be told from one sent back to 0.
        m.menu->headBarScroll()->setContentOffset(QPointF(30, 0));
        m.restAfterDrag(c.from, c.to);
        // The divisor is narrower than a page, yet truncation still gives the starting tab here:
        // from 5 at 375 points, 1875 / 349 = 5.37, so 5.
        const int old = int(c.from * sw / (sw - 26));
        // This asks whether an offset is expected, not whether it is nonzero: 0.0 is a move and
        // must be reported.
        if (c.stripOffset) {
            EXPECT_EQ(m.menu->headBarScroll()->contentOffset(), QPointF(*c.stripOffset, 0));
            ASSERT_EQ(m.listener.stripMoves.size(), 1);
            EXPECT_EQ(m.listener.stripMoves.first(), std::pair(qint64(*c.stripOffset), qint64(old)));
        } else {
            EXPECT_EQ(m.menu->headBarScroll()->contentOffset(), QPointF(30, 0));
            EXPECT_TRUE(m.listener.stripMoves.isEmpty());
        }
        ASSERT_FALSE(m.listener.rests.isEmpty());
        EXPECT_EQ(m.listener.rests.last().second, c.to);
        EXPECT_TRUE(m.menu->buttons().at(c.to)->isSelected());
    }
}

TEST(CircleMenuScrollView, ThePlusOneLabelRisesWaitsASecondAndFades)
{
    Menu m(8);
    platform::Label *label = m.menu->rowLbl();
    const qreal top = m.menu->headBarScroll()->frame().top();
    m.menu->displayRowLabel();
    m.clock.advance(0ms);
    // The second tab's title grows while the label shows, although tab 0 is the one selected.
    EXPECT_EQ(m.menu->buttons().at(1)->titleFont().pointSizeF(), platform::Font::boldSystemFont(20).pointSizeF());
    EXPECT_TRUE(m.menu->buttons().at(1)->titleFont().bold());
    // Halfway through a rise of two seconds, so the alpha must be strictly between its ends.
    m.clock.advance(1000ms);
    EXPECT_GT(label->alpha(), 0);
    EXPECT_LT(label->alpha(), 1);
    m.clock.advance(1000ms);
    EXPECT_EQ(label->alpha(), 1);
    EXPECT_EQ(label->frame().y(), top);
    m.clock.advance(900ms);
    EXPECT_EQ(label->alpha(), 1) << "a second still";
    // This passes the end of the pause, at 3000 ms in all, and the empty turn after it lets the
    // fade begin before its own time is measured.
    m.clock.advance(200ms);
    m.clock.advance(0ms);
    m.clock.advance(1000ms);
    EXPECT_LT(label->alpha(), 1);
    m.clock.advance(1100ms);
    EXPECT_EQ(label->alpha(), 0);
    // Position and title font are back at their starting values, so the label can be shown again.
    EXPECT_EQ(label->frame().y(), top + 8);
    EXPECT_EQ(m.menu->buttons().at(1)->titleFont().pointSizeF(), platform::Font::boldSystemFont(17).pointSizeF());
}

// No pixels are compared: the test passes when the snapshot can be taken and saved, and the
// picture is there to be looked at.
TEST(CircleMenuScrollView, Picture)
{
    platform::ManualClock clock;
    platform::View back(QRectF(0, 0, Menu::sw(), 300));
    back.setBackgroundColor(QColor(42, 160, 200));
    QList<platform::View *> pages;
    const QList<QColor> colours{QColor(250, 244, 232), QColor(236, 246, 240), QColor(240, 238, 250)};
    for (int i = 0; i < 8; ++i) {
        auto *page = new platform::View;
        page->setBackgroundColor(colours.at(i % colours.size()));
        pages << page;
    }
    auto *menu = ZRCircleMenuScrollView::scrollWithFrame(back.bounds(), pages, kTitles, &back);
    menu->changed(menu->buttons().at(2));
    clock.advance(0ms);
    menu->displayRowLabel();
    clock.advance(0ms);
    // 2100 ms falls in the label's still second, after the rise ends at 2000 and before the fade
    // at 3000, so the picture shows it fully opaque.
    clock.advance(2100ms);
    const QImage shot = back.snapshot();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(shotPath(QStringLiteral("circle_menu_scroll_view.png"))));
}

} // namespace circlemenutest
