// The page controller: pages set directly (with and without a slide), drags that turn
// to a neighbour or spring back, and drags that belong to the page's own content.

#include "platform/PageViewController.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/MainClock.h"
#include "platform/View.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using platform::PageViewController;
using platform::ViewController;

namespace {

// Writes its appearances to a log shared by all pages, so a test can check their order across
// pages. The log is not owned and must outlive the page.
class Page : public ViewController {
public:
    Page(int number, QStringList *log) : number(number), m_log(log) {}
    int number;

protected:
    void viewDidAppear(bool) override { *m_log << QStringLiteral("%1:appeared").arg(number); }
    void viewDidDisappear(bool) override { *m_log << QStringLiteral("%1:disappeared").arg(number); }

private:
    QStringList *m_log;
};

// Pages 0 to count - 1, each made anew when asked for.
struct Pages : platform::PageViewControllerDataSource, platform::PageViewControllerDelegate {
    int count = 3;
    QStringList log;
    // Page numbers announced before a turn, and below whether each announced turn went through; a
    // drag that springs back adds false.
    QList<int> pending;
    QList<bool> completed;

    Page *make(int number) { return new Page(number, &log); }
    // The cast is unchecked: the pager may only be given pages that come from make.
    static int numberOf(ViewController *c) { return static_cast<Page *>(c)->number; }
    ViewController *viewControllerBefore(PageViewController *, ViewController *page) override
    {
        // Null tells the pager that there is no neighbour on this side. With count 3, page 0 has
        // none before it and page 2 none after it.
        const int n = numberOf(page);
        return n > 0 ? make(n - 1) : nullptr;
    }
    ViewController *viewControllerAfter(PageViewController *, ViewController *page) override
    {
        const int n = numberOf(page);
        return n + 1 < count ? make(n + 1) : nullptr;
    }
    void willTransitionTo(PageViewController *, const QList<ViewController *> &next) override
    {
        pending << numberOf(next.first());
    }
    void didFinishAnimating(PageViewController *, bool, const QList<ViewController *> &, bool done) override
    {
        completed << done;
    }
};

// The phone's window, 375 points wide: half the width is 187.5.
struct Fixture {
    // Time moves only when a test advances it, so slides can be stopped midway. Declared before
    // the window, the clock exists before the pager is shown and outlives the window.
    platform::ManualClock clock;
    platform::Window window;
    Pages pages;
    PageViewController *pager = new PageViewController;

    Fixture()
    {
        pager->setDataSource(&pages);
        pager->setDelegate(&pages);
        platform::setRootViewController(&window, pager);
        window.show();
    }
    // Needs a page to be set: value(0) of an empty list is null, which numberOf would dereference.
    int shown() const { return Pages::numberOf(pager->viewControllers().value(0)); }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        // The event goes straight to the widget, past Qt's own hit testing, so the receiver has to
        // be chosen here.
        QWidget *target = pager->viewControllers().value(0)->view();
        if (grabbed)
            target = grabbed;
        // Mapped anew for each event because the page moves under the drag: with the page at x
        // -200, window x 100 is 300 in the page.
        const QPointF local = target->mapFrom(&window, at.toPoint());
        QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // A drag from `from` to `to` in steps, then the lift.
    void drag(QPointF from, QPointF to, bool lift = true)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Moves in quarters, so the pager sees a direction before the full distance: from x 300 to
        // 100 they land on 250, 200, 150 and 100.
        for (int step = 1; step <= 4; ++step)
            mouse(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
        // Without the lift the drag stays held, and a test can read the page's position before it
        // settles.
        if (lift)
            mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // Set to a child of the page to send it the events instead, as Qt does for the widget that
    // took the press. If that widget is deleted the pointer turns null and events go to the page
    // again.
    QPointer<QWidget> grabbed;
};

} // namespace

TEST(PageController, SettingAPageShowsItAndLetsTheOldOneGo)
{
    Fixture f;
    f.pager->setViewControllers({f.pages.make(0)}, PageViewController::NavigationDirection::Forward, false);
    EXPECT_EQ(f.shown(), 0);
    EXPECT_EQ(f.pager->viewControllers().first()->view()->frame(), f.window.bounds());
    EXPECT_EQ(f.pages.log, QStringList{"0:appeared"});

    // Watches the old page without keeping it alive.
    QPointer<ViewController> first = f.pager->viewControllers().first();
    bool done = false;
    f.pager->setViewControllers({f.pages.make(2)}, PageViewController::NavigationDirection::Forward, false,
                                [&done](bool finished) { done = finished; });
    EXPECT_TRUE(done);
    EXPECT_EQ(f.shown(), 2);
    EXPECT_EQ(f.pages.log, (QStringList{"0:appeared", "0:disappeared", "2:appeared"}));
    f.clock.advance(0ms);
    // No event loop runs in the test, so deletions put off with deleteLater happen only when
    // flushed here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    // An empty list leaves the current page in place.
    f.pager->setViewControllers({}, PageViewController::NavigationDirection::Forward, false);
    EXPECT_EQ(f.shown(), 2);
}

TEST(PageController, AnAnimatedSettingSlidesAndCompletesWhenItRests)
{
    Fixture f;
    f.pager->setViewControllers({f.pages.make(0)}, PageViewController::NavigationDirection::Forward, false);
    bool done = false;
    Page *next = f.pages.make(1);
    // The direction alone decides the side, not the page numbers: page 1 set in Reverse comes in
    // from the left, starting at x -375.
    f.pager->setViewControllers({next}, PageViewController::NavigationDirection::Reverse, true,
                                [&done](bool finished) { done = finished; });
    EXPECT_EQ(next->view()->frame().x(), -f.window.bounds().width());
    // Half of the slide's time: still moving and the completion not yet called. Another 150 ms
    // brings it to rest.
    f.clock.advance(150ms);
    EXPECT_FALSE(done);
    EXPECT_TRUE(f.pager->isTransitioning());
    f.clock.advance(150ms);
    EXPECT_TRUE(done);
    EXPECT_EQ(next->view()->frame(), f.window.bounds());
}

TEST(PageController, ADragPastHalfTheWidthTurnsToTheNeighbour)
{
    Fixture f;
    f.pager->setViewControllers({f.pages.make(1)}, PageViewController::NavigationDirection::Forward, false);
    f.pages.log.clear();
    // 200 points to the left, past 187.5, and still held: the neighbour is already announced and
    // the page follows the drag point for point.
    f.drag({300, 200}, {100, 210}, false);
    EXPECT_EQ(f.pages.pending, QList<int>{2});
    EXPECT_EQ(f.pager->viewControllers().first()->view()->frame().x(), -200);
    f.mouse(QEvent::MouseButtonRelease, {100, 210}, Qt::NoButton);
    f.clock.advance(300ms);
    EXPECT_EQ(f.shown(), 2);
    EXPECT_EQ(f.pages.completed, QList<bool>{true});
    EXPECT_EQ(f.pages.log, (QStringList{"1:disappeared", "2:appeared"}));

    // And back to the right.
    f.drag({40, 200}, {260, 200});
    // The drag of 220 points to the right is past half the width too, so page 1 comes back, as an
    // object newly made by the data source.
    f.clock.advance(300ms);
    EXPECT_EQ(f.shown(), 1);
    EXPECT_EQ(f.pages.pending, (QList<int>{2, 1}));
}

TEST(PageController, AShortDragSpringsBackAndTheEndsGiveOnlyALittle)
{
    Fixture f;
    f.pager->setViewControllers({f.pages.make(0)}, PageViewController::NavigationDirection::Forward, false);
    // 100 points stay under 187.5: page 1 is announced, but the turn ends as not completed and
    // page 0 returns to x 0.
    f.drag({300, 200}, {200, 200});
    f.clock.advance(300ms);
    EXPECT_EQ(f.shown(), 0);
    EXPECT_EQ(f.pages.completed, QList<bool>{false});
    EXPECT_EQ(f.pager->viewControllers().first()->view()->frame().x(), 0);

    // Nothing before page 0: the page moves a third of the drag and springs back.
    f.drag({20, 200}, {290, 200}, false);
    // The drag is 270 points long, so the page stands at 90.
    EXPECT_EQ(f.pager->viewControllers().first()->view()->frame().x(), 90);
    f.mouse(QEvent::MouseButtonRelease, {290, 200}, Qt::NoButton);
    f.clock.advance(300ms);
    EXPECT_EQ(f.shown(), 0);
    // Only the first drag announced a page; pulling against the end announces none.
    EXPECT_EQ(f.pages.pending, QList<int>{1});
}

TEST(PageController, AVerticalDragStaysWithThePage)
{
    Fixture f;
    f.pager->setViewControllers({f.pages.make(1)}, PageViewController::NavigationDirection::Forward, false);
    // 300 points up against 100 across, and every step keeps that ratio, so the drag never looks
    // sideways.
    f.drag({160, 400}, {60, 100});
    f.clock.advance(300ms);
    EXPECT_EQ(f.shown(), 1);
    EXPECT_TRUE(f.pages.pending.isEmpty());
}

TEST(PageController, AButtonUnderADragIsNotTapped)
{
    Fixture f;
    f.pager->setViewControllers({f.pages.make(1)}, PageViewController::NavigationDirection::Forward, false);
    auto *button = new platform::Button(QRectF(100, 100, 120, 60), f.pager->viewControllers().first()->view());
    int taps = 0;
    QObject::connect(button, &platform::Button::touchUpInside, [&taps] { ++taps; });
    // The press has to land on the button, since it is the button's own tap handling that the
    // pager must call off.
    f.grabbed = button;
    f.drag({150, 130}, {180, 131}); // sideways, under half the width
    // The lift at (180, 131) is still within the button's 100 to 220 by 100 to 160, so without the
    // pager taking over the drag it would count as a tap.
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(button->isHighlighted());
    // Lets the page spring back first, so that the button is at its place again for the second
    // press.
    f.clock.advance(300ms);
    f.drag({150, 130}, {152, 131}); // a tap that wobbles a little
    EXPECT_EQ(taps, 1);
}
