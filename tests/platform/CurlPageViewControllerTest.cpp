// The curl pager: the fold's geometry, turns set by the owner (curling away forward,
// curling back over the page in reverse), drags that turn or fall back, the two steps
// of a double-sided turn, and a picture of a page caught mid-curl.

#include "ScreenshotPath.h"

#include "platform/Application.h"
#include "platform/CurlPageViewController.h"
#include "platform/MainClock.h"
#include "platform/PageCurl.h"
#include "platform/View.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using platform::CurlPageViewController;
using platform::PageViewController;
using platform::ViewController;

namespace curlpagertest {

// Shoelace formula: the cross products of successive corners add up to twice the area, and the
// modulo joins the last corner to the first. For a page of 300 by 400 from the origin the terms
// are 0, 120000, 120000 and 0, so the result is 120000. The absolute value makes the winding
// direction irrelevant, which matters for a mirrored flap; an empty polygon gives 0.
qreal area(const QPolygonF &polygon)
{
    qreal sum = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF &a = polygon.at(i);
        const QPointF &b = polygon.at((i + 1) % polygon.size());
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return qAbs(sum) / 2;
}

// A page of one colour with its number written large.
class Page : public ViewController {
public:
    // The page keeps only a pointer to the log, so the log has to outlive any callback that writes
    // to it.
    Page(int number, bool back, QStringList *log) : number(number), back(back), m_log(log) {}
    int number;
    bool back;

protected:
    void viewDidLoad() override
    {
        static const QList<QColor> colours{QColor("#f3e9d2"), QColor("#cfe3f1"), QColor("#e6d3ef"), QColor("#d8efd0")};
        // The index must not be negative, since % keeps the sign; neighbour() makes no page
        // numbered below 0.
        view()->setBackgroundColor(back ? QColor("#b9a88a") : colours.at(number % colours.size()));
    }
    // The entry does not tell a back from a front, so a back that got this callback would show up
    // as a second entry with the same number.
    void viewDidAppear(bool) override { *m_log << QStringLiteral("%1:appeared").arg(number); }
    void viewDidDisappear(bool) override { *m_log << QStringLiteral("%1:disappeared").arg(number); }

private:
    QStringList *m_log;
};

struct Pages : platform::PageViewControllerDataSource, platform::PageViewControllerDelegate {
    int count = 3;
    QStringList log;
    QStringList asked;
    QList<bool> completed;
    int transitions = 0;

    Page *make(int number, bool back = false) { return new Page(number, back, &log); }
    // The cast is unchecked: it holds because these tests give the pager nothing but Page objects.
    static Page *page(ViewController *c) { return static_cast<Page *>(c); }
    // Answers both data source calls, with step 1 for after and -1 for before. With three pages,
    // after 1 gives 1's back and after that back gives page 2; after 2 gives null, as 3 is out of
    // range.
    ViewController *neighbour(ViewController *given, int step)
    {
        Page *p = page(given);
        asked << QStringLiteral("%1%2%3").arg(step > 0 ? "after " : "before ").arg(p->number).arg(p->back ? "b" : "");
        // Double-sided: a page's back first, then the page next to that back.
        if (!p->back) {
            const int n = p->number + step;
            return n >= 0 && n < count ? make(p->number, true) : nullptr;
        }
        // No range check is needed here: a back is handed out above only when the page beyond it
        // exists.
        return make(p->number + step);
    }
    ViewController *viewControllerBefore(PageViewController *, ViewController *p) override { return neighbour(p, -1); }
    ViewController *viewControllerAfter(PageViewController *, ViewController *p) override { return neighbour(p, 1); }
    // Counts turns as they begin, so one that later falls back is included.
    void willTransitionTo(PageViewController *, const QList<ViewController *> &) override { ++transitions; }
    void didFinishAnimating(PageViewController *, bool, const QList<ViewController *> &, bool done) override
    {
        completed << done;
    }
};

struct Fixture {
    // Declared first so that the manual clock is in place before the window and pager exist; turns
    // then move only when a test advances it.
    platform::ManualClock clock;
    platform::Window window;
    Pages pages;
    CurlPageViewController *pager = new CurlPageViewController;

    Fixture()
    {
        pager->setDataSource(&pages);
        pager->setDelegate(&pages);
        pager->setDoubleSided(true);
        platform::setRootViewController(&window, pager);
        window.show();
        // Page 1 of 0 to 2 has a neighbour on either side, so a test can turn both ways from here.
        pager->setViewControllers({pages.make(1)}, CurlPageViewController::NavigationDirection::Forward, false);
    }
    int shown() const { return Pages::page(pager->viewControllers().value(0))->number; }
    // Takes a point in window coordinates and delivers the event directly to the view of the first
    // shown controller, looked up anew for each event.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QWidget *target = pager->viewControllers().value(0)->view();
        const QPointF local = target->mapFrom(&window, at.toPoint());
        QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // Moves in four equal steps, so 350 to 250 passes 325, 300, 275 and 250. The clock stands
    // still throughout: the caller must advance it to let the released page settle.
    void drag(QPointF from, QPointF to)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            mouse(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

TEST(PageCurlFold, TheLiftedPartFoldsOverTheFlatPart)
{
    const QRectF page(0, 0, 300, 400);
    const platform::PageCurl::Fold flat = platform::PageCurl::foldAt(page, 0);
    EXPECT_TRUE(flat.lifted.isEmpty());
    EXPECT_DOUBLE_EQ(area(flat.flat), 300.0 * 400.0);

    for (qreal progress : {0.1, 0.5, 0.9}) {
        const platform::PageCurl::Fold fold = platform::PageCurl::foldAt(page, progress);
        EXPECT_NEAR(area(fold.flat) + area(fold.lifted), 300.0 * 400.0, 1.0) << progress;
        // The flap is the lifted part mirrored: the same size, on the other side.
        EXPECT_NEAR(area(fold.flap), area(fold.lifted), 1.0) << progress;
        // The fold travels from the right edge towards the left, so the flap lies to the left of
        // the part it was lifted from.
        EXPECT_LT(fold.flap.boundingRect().center().x(), fold.lifted.boundingRect().center().x()) << progress;
        // A reflection maps the fold line onto itself.
        EXPECT_NEAR(QLineF(fold.reflection.map(fold.foldFrom), fold.foldFrom).length(), 0, 1e-6);
    }
    // The page turns further the further the corner has come.
    EXPECT_LT(area(platform::PageCurl::foldAt(page, 0.2).lifted), area(platform::PageCurl::foldAt(page, 0.6).lifted));
    const platform::PageCurl::Fold gone = platform::PageCurl::foldAt(page, 1);
    EXPECT_NEAR(area(gone.lifted), 300.0 * 400.0, 1.0);
}

TEST(CurlPager, AForwardTurnCurlsThePageAwayAndAReverseOneCurlsTheNewPageBack)
{
    Fixture f;
    EXPECT_EQ(f.pages.log, QStringList{"1:appeared"});
    bool done = false;
    f.pager->setViewControllers({f.pages.make(2), f.pages.make(2, true)}, CurlPageViewController::NavigationDirection::Forward,
                                true, [&done](bool finished) { done = finished; });
    // The new page counts as shown as soon as the animated turn starts, not when it ends.
    EXPECT_EQ(f.shown(), 2);
    EXPECT_TRUE(f.pager->isTransitioning());
    // Seconds times 500 is half the duration in milliseconds; the wide bounds below leave room for
    // easing.
    f.clock.advance(std::chrono::milliseconds(qint64(CurlPageViewController::transitionSeconds * 500)));
    EXPECT_GT(f.pager->turnProgress(), 0.2);
    EXPECT_LT(f.pager->turnProgress(), 0.8);
    EXPECT_FALSE(done);
    EXPECT_TRUE(f.window.grab().save(shotPath(QStringLiteral("curl_pager_mid_turn.png"))));
    f.clock.advance(500ms);
    EXPECT_TRUE(done);
    EXPECT_FALSE(f.pager->isTransitioning());
    // A progress of -1 means that no turn is under way.
    EXPECT_EQ(f.pager->turnProgress(), -1);
    EXPECT_EQ(f.pages.log, (QStringList{"1:appeared", "1:disappeared", "2:appeared"}));

    // Reset because the first turn left it true, which would hide a second completion that never
    // came.
    done = false;
    f.pager->setViewControllers({f.pages.make(1), f.pages.make(1, true)}, CurlPageViewController::NavigationDirection::Reverse,
                                true, [&done](bool finished) { done = finished; });
    f.clock.advance(50ms);
    // Coming back, the page starts nearly all the way turned.
    EXPECT_GT(f.pager->turnProgress(), 0.7);
    f.clock.advance(600ms);
    EXPECT_TRUE(done);
    EXPECT_EQ(f.shown(), 1);
}

TEST(CurlPager, ADragAsksForTheBackThenThePageAndTurnsPastHalfOnly)
{
    Fixture f;
    // Short of half the width: the page falls back.
    f.drag({350, 600}, {250, 600});
    f.clock.advance(600ms);
    EXPECT_EQ(f.shown(), 1);
    // Both steps are asked for during the drag, even though this turn is then abandoned.
    EXPECT_EQ(f.pages.asked, (QStringList{"after 1", "after 1b"}));
    EXPECT_EQ(f.pages.completed, QList<bool>{false});
    EXPECT_EQ(f.pager->turnProgress(), -1);

    f.pages.asked.clear();
    f.drag({360, 600}, {60, 600});
    // Letting go does not finish the turn: the rest is animated and waits for the clock.
    EXPECT_TRUE(f.pager->isTransitioning());
    f.clock.advance(600ms);
    EXPECT_EQ(f.shown(), 2);
    // This list is not cleared between drags, so the first drag's false still leads it.
    EXPECT_EQ(f.pages.completed, (QList<bool>{false, true}));

    // Backwards past half: the page before curls back over.
    f.pages.asked.clear();
    f.drag({20, 600}, {330, 600});
    f.clock.advance(600ms);
    EXPECT_EQ(f.pages.asked, (QStringList{"before 2", "before 2b"}));
    EXPECT_EQ(f.shown(), 1);
    // Three drags, three starts: the one that fell back counts too.
    EXPECT_EQ(f.pages.transitions, 3);
}

TEST(CurlPager, NothingAfterTheLastPageMeansNoCurl)
{
    Fixture f;
    // With two pages, page 1 is the last: its neighbour would be 2, which is not below the count,
    // so the data source answers null.
    f.pages.count = 2;
    // At 320 points this is longer than the 300-point drag that turns a page in the test above, so
    // distance is not what prevents the turn.
    f.drag({360, 600}, {40, 600});
    f.clock.advance(600ms);
    EXPECT_EQ(f.shown(), 1);
    // With no page to turn to, the delegate hears neither a start nor an end.
    EXPECT_EQ(f.pages.transitions, 0);
    EXPECT_TRUE(f.pages.completed.isEmpty());
    EXPECT_EQ(f.pager->turnProgress(), -1);
}

} // namespace curlpagertest
