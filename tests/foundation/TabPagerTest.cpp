// Tab pagers: the tab row, the model's index and the page controller stay in step when
// a tab is tapped and when a page is swiped; nested scrolling hands over at the top.

#include "foundation/bars/ZRSegmentView.h"
#include "foundation/screens/BasePagerContainerViewController.h"
#include "foundation/screens/BasePagerViewController.h"
#include "foundation/screens/BasePagerViewModel.h"
#include "foundation/screens/BaseSingleScrollPagerViewController.h"
#include "foundation/screens/NestedScrolling.h"
#include "foundation/values/LocalStringHook.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"
#include "platform/View.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A page whose list is a plain scroll view over tall content.
class ScrollPage : public BaseSingleScrollPagerViewController {
public:
    // Null until the view has loaded; scrollTo() and y() must not be called before that.
    platform::ScrollView *list = nullptr;
    // The user drags the content to `y`.
    void scrollTo(qreal y)
    {
        // Drives the scroll view directly, without mouse events. The page may still refuse the
        // move, which the tests see as y() staying at 0.
        list->beginDragging();
        list->dragTo(QPointF(0, y));
    }
    qreal y() const { return list->contentOffset().y(); }

protected:
    void viewDidLoad() override
    {
        // The list is built and handed over before the base viewDidLoad runs, so the base finds it
        // already in place.
        list = new platform::ScrollView(view()->bounds(), view());
        list->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
        list->setContentSize(QSizeF(view()->bounds().width(), 3000));
        setMainContentView(list);
        BaseSingleScrollPagerViewController::viewDidLoad();
        auto *label = new platform::Label(QRectF(20, 20, 200, 30));
        // The index is read once, while the view loads, so it has to be set on the page before
        // anything asks for its view.
        label->setText(QStringLiteral("第 %1 页").arg(index() + 1));
        list->addContentSubview(label);
    }
};

class RecordsModel : public BasePagerViewModel {
public:
    // The indexes asked for, in order. It shows which pages were built and that others were not.
    QList<qint64> made;
    // Must be set before the Pager is constructed, because the first page is made during that
    // construction.
    bool scrolling = false;

    RecordsModel()
    {
        setTitle(QStringLiteral("充值订阅打赏"));
        setSubTitleList({QStringLiteral("充值记录"), QStringLiteral("订阅记录"), QStringLiteral("打赏记录")});
    }
    // Makes a new page on every call and keeps no pointer to it; a caller that does not pass the
    // page on has to delete it.
    BaseSinglePagerViewController *vcForIndex(qint64 index) override
    {
        made << index;
        BaseSinglePagerViewController *page = scrolling ? new ScrollPage : new BaseSinglePagerViewController;
        page->setIndex(index);
        return page;
    }
};

// Puts a pager screen in a window under a hand-driven clock, so that slides and queued work
// advance only when a test says so. The clock is declared first, which means it is built before
// the window and the screen and destroyed after the window.
struct Pager {
    platform::ManualClock clock;
    platform::Window window;
    BasePagerViewModel *model;
    BasePagerContainerViewController *screen;

    explicit Pager(BasePagerViewModel *m) : model(m), screen(BasePagerContainerViewController::instanceWithViewModel(m))
    {
        platform::setRootViewController(&window, screen);
        window.show();
        // Tests start with the first page already in place and nothing left pending from the
        // set-up.
        settle();
    }
    // Long enough for a slide, the queued selection and the slider after it.
    void settle()
    {
        // Two steps instead of a single longer one, so that work started during the first gets
        // time of its own in the second.
        clock.advance(300ms);
        clock.advance(300ms);
    }
    qint64 shown() const
    {
        // value(0) on an empty list gives a null pointer, which the cast passes on, so -1 means
        // that no page is shown.
        auto *page = qobject_cast<BaseSinglePagerViewController *>(screen->libVC()->viewControllers().value(0));
        return page ? page->index() : -1;
    }
    // ScrollPage declares no Q_OBJECT, which qobject_cast needs, hence dynamic_cast. The result is
    // null for a plain page.
    ScrollPage *shownScrollPage() const { return dynamic_cast<ScrollPage *>(screen->libVC()->viewControllers().value(0)); }
    void mouse(QWidget *target, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        // Positions are given in window coordinates and mapped anew for each event, so a target
        // that moves during the drag still gets the right local point.
        const QPointF local = target->mapFrom(&window, at.toPoint());
        QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        // The event goes straight to the target at once; there is no hit testing, so the caller
        // decides which widget receives it.
        QApplication::sendEvent(target, &event);
    }
    // A drag on the shown page (on its list when it has one), then the lift.
    void drag(QPointF from, QPointF to)
    {
        // The target is chosen once, before the press, so the whole gesture reaches one widget
        // even if the shown page changes meanwhile. A page must be shown, since its view is taken
        // without a check.
        QWidget *page = screen->libVC()->viewControllers().value(0)->view();
        if (ScrollPage *scrolling = shownScrollPage())
            page = scrolling->list;
        mouse(page, QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Four equal moves: a swipe from 320 to 60 passes 255, 190 and 125 on its way. The
        // movement thus arrives in pieces, as from a real pointer, and not as one jump.
        for (int step = 1; step <= 4; ++step)
            mouse(page, QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
        // Qt's buttons value describes the state after the event, so nothing is held any more at
        // the release.
        mouse(page, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void swipe(qreal fromX, qreal toX) { drag({fromX, 300}, {toX, 300}); }
};

} // namespace

TEST(TabPager, BuildsTheBarTabsAndFirstPage)
{
    auto *model = new RecordsModel;
    Pager p(model);
    EXPECT_EQ(p.screen->topTitleLabel()->text(), QStringLiteral("充值订阅打赏"));
    // The frames stack without gaps: the tab row starts at 64 and is 34 high, so the container
    // starts at 98 and takes the rest of the 667.
    EXPECT_EQ(p.screen->nav()->frame(), QRectF(0, 64, 375, 34));
    EXPECT_EQ(p.screen->nav()->buttons().size(), 3);
    EXPECT_EQ(p.screen->containerView()->frame(), QRectF(0, 98, 375, 667 - 98));
    EXPECT_EQ(p.screen->libVC()->view()->frame(), QRectF(0, 0, 375, 667 - 98));
    EXPECT_EQ(p.shown(), 0);
    EXPECT_EQ(p.screen->nav()->selectBtnIndex(), 0);
    // Only the first page is built at the start; the others wait until they are needed.
    EXPECT_EQ(model->made, QList<qint64>{0});

    // With false the container reaches up to 64, over the row's 34 points, and the page
    // controller's view grows with it.
    p.screen->updateContainerViewRect(false);
    EXPECT_EQ(p.screen->containerView()->frame(), QRectF(0, 64, 375, 667 - 64));
    EXPECT_EQ(p.screen->libVC()->view()->frame().size(), QSizeF(375, 667 - 64));
}

TEST(TabPager, ATapJumpsStraightToItsPage)
{
    auto *model = new RecordsModel;
    Pager p(model);
    QList<qint64> changes;
    model->indexSignal().subscribe([&changes](qint64 index) { changes << index; });
    // Drops whatever the subscription itself may have delivered, so the list holds only the
    // changes that follow.
    changes.clear();
    p.screen->nav()->buttons().at(2)->sendTouchUpInside();
    EXPECT_EQ(model->index(), 0); // one turn later
    // Advancing by zero runs the queued selection but leaves no time for a slide. Page 2 being
    // shown with no transition under way therefore proves a direct jump.
    p.clock.advance(0ms);
    EXPECT_EQ(model->index(), 2);
    EXPECT_EQ(p.shown(), 2);
    EXPECT_FALSE(p.screen->libVC()->isTransitioning());
    p.settle();
    EXPECT_EQ(p.screen->nav()->selectBtnIndex(), 2);
    EXPECT_EQ(model->made, (QList<qint64>{0, 2})); // page 1 never made
    EXPECT_EQ(changes, QList<qint64>{2});

    // The tab already selected changes nothing.
    p.screen->nav()->buttons().at(2)->sendTouchUpInside();
    p.settle();
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(model->made.size(), 2);
}

TEST(TabPager, ASwipeMovesTheModelAndTheTabRow)
{
    auto *model = new RecordsModel;
    Pager p(model);
    QList<qint64> changes;
    model->indexSignal().subscribe([&changes](qint64 index) { changes << index; });
    changes.clear();
    // Dragging to the left brings the next page; the drag from 40 to 300 further down goes back.
    p.swipe(320, 60);
    p.settle();
    EXPECT_EQ(p.shown(), 1);
    EXPECT_EQ(model->index(), 1);
    EXPECT_EQ(p.screen->nav()->selectBtnIndex(), 1);
    // Three tabs share the width of 375, so each is 125 wide and the slider of the second tab
    // starts at 125.
    EXPECT_EQ(p.screen->nav()->sliderView()->frame().x(), 125);
    EXPECT_EQ(changes, QList<qint64>{1});

    p.swipe(320, 60);
    p.settle();
    EXPECT_EQ(p.shown(), 2);
    // No page after the last tab.
    p.swipe(320, 60);
    p.settle();
    EXPECT_EQ(p.shown(), 2);
    EXPECT_EQ(model->index(), 2);

    p.swipe(40, 300);
    p.settle();
    EXPECT_EQ(p.shown(), 1);
    EXPECT_EQ(p.screen->nav()->selectBtnIndex(), 1);
    // Three entries for four swipes: the one past the last tab reported no change.
    EXPECT_EQ(changes, (QList<qint64>{1, 2, 1}));
}

TEST(TabPager, NeighboursStopAtTheFirstAndLastTab)
{
    // Declared before the pager that points to it, so it is destroyed after it.
    RecordsModel model;
    BasePagerViewController pager(&model);
    auto *first = model.vcForIndex(0);
    auto *last = model.vcForIndex(2);
    EXPECT_EQ(pager.viewControllerBefore(&pager, first), nullptr);
    EXPECT_EQ(pager.viewControllerAfter(&pager, last), nullptr);
    // The neighbour is a new page obtained through the model. None of these three pages is given
    // to the pager to show, so the test deletes them itself.
    auto *second = qobject_cast<BaseSinglePagerViewController *>(pager.viewControllerAfter(&pager, first));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->index(), 1);
    delete first;
    delete last;
    delete second;
}

TEST(TabPager, AModelWithoutPagesShowsNoneAndSwipesDoNothing)
{
    // The plain model has tabs but supplies no pages, and its title is left unset.
    auto *model = new BasePagerViewModel;
    model->setSubTitleList({QStringLiteral("帮助"), QStringLiteral("反馈")});
    Pager p(model);
    EXPECT_TRUE(p.screen->libVC()->viewControllers().isEmpty());
    EXPECT_TRUE(p.screen->topTitleLabel()->text().isEmpty());
    // The events are sent to the controller's view by hand, because swipe() would take the view of
    // a first page that is not there.
    p.mouse(p.screen->libVC()->view(), QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton);
    p.mouse(p.screen->libVC()->view(), QEvent::MouseMove, {50, 300}, Qt::LeftButton);
    p.mouse(p.screen->libVC()->view(), QEvent::MouseButtonRelease, {50, 300}, Qt::NoButton);
    p.screen->nav()->buttons().at(1)->sendTouchUpInside();
    p.settle();
    // A tap still moves the model's index even though there is no page to go with it.
    EXPECT_EQ(model->index(), 1);
    EXPECT_TRUE(p.screen->libVC()->viewControllers().isEmpty());
}

TEST(TabPager, AnAnimatedSettingIsSettledAgainOneTurnLater)
{
    auto *model = new RecordsModel;
    Pager p(model);
    int completions = 0;
    // The callback adds one only when it is told the transition finished, so the final count of 1
    // means it was reported exactly once.
    p.screen->libVC()->setViewControllers({model->vcForIndex(1)}, platform::PageViewController::NavigationDirection::Forward,
                                          true, [&completions](bool finished) { completions += finished; });
    p.clock.advance(300ms);
    EXPECT_EQ(p.shown(), 1);
    p.clock.advance(0ms);
    EXPECT_EQ(completions, 1);
}

TEST(TabPager, TheTitlePassesThroughTheInterfaceLanguage)
{
    // The hook has to be in place before the screen is built, as the title passes through it then.
    // It is global to the process, so it is cleared at the end to leave other tests with their
    // plain titles.
    LocalStringHook::install([](const QString &text) { return QStringLiteral("〔%1〕").arg(text); });
    Pager p(new RecordsModel);
    EXPECT_EQ(p.screen->topTitleLabel()->text(), QStringLiteral("〔充值订阅打赏〕"));
    LocalStringHook::install({});
}

TEST(NestedScroll, TheParentPinsTheTabRowThenThePageScrollsUntilDraggedBelowItsTop)
{
    auto *model = new RecordsModel;
    model->scrolling = true;
    Pager p(model);
    ScrollPage *page = p.shownScrollPage();
    ASSERT_NE(page, nullptr);
    QStringList posted;
    auto &center = platform::NotificationCenter::defaultCenter();
    // The address of posted serves as the observer's identity. The callback holds a reference to
    // that local list, so it has to be removed before the test returns.
    for (const QString &name : {NestedScrolling::intoTopNotification, NestedScrolling::outOfTopNotification})
        center.addObserver(&posted, name, [&posted](const platform::Notification &n) {
            // Both notifications carry "1", the one for leaving the top as well; the name alone
            // tells them apart.
            EXPECT_EQ(n.userInfo.value(QStringLiteral("canScroll")), QStringLiteral("1"));
            EXPECT_EQ(n.sender, nullptr);
            posted << n.name;
        });

    // Before the parent has pinned the row, the page does not move.
    EXPECT_FALSE(page->canScroll());
    page->scrollTo(50);
    EXPECT_EQ(page->y(), 0);

    NestedScrollParent parent;
    // didScroll takes the offset reached and the offset at which the row is pinned, and returns
    // the offset the parent should have. 120 is below 200 and stands; 260 is held at 200 and
    // announces the pinning.
    EXPECT_EQ(parent.didScroll(120, 200), 120);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(parent.didScroll(260, 200), 200);
    EXPECT_EQ(posted, QStringList{"scroll.into.top"});
    EXPECT_TRUE(page->canScroll());
    EXPECT_TRUE(page->list->showsVerticalScrollIndicator());
    // While the page scrolls the parent keeps still, and says nothing more.
    EXPECT_EQ(parent.didScroll(150, 200), 200);
    EXPECT_EQ(posted.size(), 1);

    page->scrollTo(80);
    EXPECT_EQ(page->y(), 80);
    // Dragging below the top hands scrolling back: the page returns to 0, hides its indicator and
    // refuses further drags until the parent pins the row again.
    page->scrollTo(-12);
    EXPECT_EQ(posted, (QStringList{"scroll.into.top", "scroll.out.of.top"}));
    EXPECT_EQ(page->y(), 0);
    EXPECT_FALSE(page->canScroll());
    EXPECT_FALSE(page->list->showsVerticalScrollIndicator());
    // The page has no pointer to the parent; the notification is what released it, and so 150 is
    // accepted again.
    EXPECT_TRUE(parent.canScroll());
    EXPECT_EQ(parent.didScroll(150, 200), 150);
    EXPECT_FALSE(parent.isPinned());
    center.removeObserver(&posted);
}

TEST(NestedScroll, OnlyTheVisiblePageListensAndOnlyToCanScrollOne)
{
    auto *model = new RecordsModel;
    model->scrolling = true;
    Pager p(model);
    ScrollPage *page = p.shownScrollPage();
    // The name is right but the value is "0", so the page must ignore it.
    platform::NotificationCenter::defaultCenter().post(NestedScrolling::intoTopNotification, nullptr,
                                                       {{QStringLiteral("canScroll"), QStringLiteral("0")}});
    EXPECT_FALSE(page->canScroll());

    ScrollPage hidden;
    // Asking for the view loads it, but the page is in no window. Loading alone must not make it
    // listen.
    hidden.view();
    NestedScrolling::post(NestedScrolling::intoTopNotification);
    EXPECT_TRUE(page->canScroll());
    EXPECT_FALSE(hidden.canScroll());

    // A page swiped away stops listening; the new one starts.
    p.swipe(320, 60);
    p.settle();
    ScrollPage *next = p.shownScrollPage();
    ASSERT_NE(next, page);
    NestedScrolling::post(NestedScrolling::intoTopNotification);
    EXPECT_TRUE(next->canScroll());
}

TEST(NestedScroll, AVerticalDragScrollsTheListAndASidewaysOneTurnsThePage)
{
    auto *model = new RecordsModel;
    model->scrolling = true;
    Pager p(model);
    ScrollPage *page = p.shownScrollPage();
    // Without this the list would stay held at 0, and the vertical drag below could not move it.
    NestedScrolling::post(NestedScrolling::intoTopNotification);
    ASSERT_TRUE(page->canScroll());

    // 200 points up and only 10 sideways, so the list must take the drag and the page must not
    // turn.
    p.drag({200, 500}, {190, 300});
    p.settle();
    EXPECT_EQ(p.shown(), 0);
    EXPECT_GT(page->y(), 100);

    const qreal before = page->y();
    // 260 points sideways against 5 vertically. The tolerance of 5 below equals the whole vertical
    // travel, so the list may follow at most that far before it lets go.
    p.drag({320, 400}, {60, 395});
    // The list gave the drag up at once and was left where it was, not dragging.
    EXPECT_NEAR(page->y(), before, 5);
    EXPECT_FALSE(page->list->isDragging());
    p.settle();
    EXPECT_EQ(p.shown(), 1);
    EXPECT_EQ(model->index(), 1);
}
