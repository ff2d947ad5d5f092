// The load-more footer and pull-to-refresh driven by content offsets, and the
// refreshable lists built on them.

#include "foundation/lists/OPHLoadMore.h"
#include "foundation/lists/OPHTableController.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/lists/RefreshHeaderContentView.h"
#include "foundation/values/LocalStringHook.h"

#include "platform/ActivityIndicatorView.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"

#include <QThread>

#include <gtest/gtest.h>

#include <vector>

using namespace std::chrono_literals;
using platform::EdgeInsets;
using platform::PullToRefreshView;
using platform::ScrollView;

namespace {

// Counts the controller's callbacks and keeps the load-more completion instead of calling it, so a
// test decides when, and on which thread, loading ends.
class RecordingDelegate : public OPHTableControllerDelegate {
public:
    // The answer given when the footer asks whether it may load; false plays a list with no more
    // data.
    bool allowLoadMore = true;
    int loadMoreStarts = 0;
    int loadMoreFinishes = 0;
    int refreshStarts = 0;
    int refreshFinishes = 0;
    // Stays empty until a load-more starts. Tests assert it before calling it, because calling an
    // empty std::function throws.
    LoadMoreCompletion pending;

    bool loadMoreShouldStartLoading(OPHLoadMore *) override { return allowLoadMore; }
    void loadMoreDidStartLoading(OPHLoadMore *, LoadMoreCompletion completion) override
    {
        ++loadMoreStarts;
        pending = std::move(completion);
    }
    void loadMoreDidFinishLoading(OPHLoadMore *) override { ++loadMoreFinishes; }
    void pullToRefreshDidStartLoading(PullToRefreshView *) override { ++refreshStarts; }
    void pullToRefreshDidFinishLoading(PullToRefreshView *) override { ++refreshFinishes; }
};

// A 320 x 480 list with `content` points of rows.
struct Fixture {
    // The content size is set before the controller exists, so the footer starts out with the
    // final geometry.
    explicit Fixture(qreal content)
    {
        scroll.setContentSize(QSizeF(320, content));
        controller = std::make_unique<OPHTableController>(&scroll, &delegate);
    }
    OPHLoadMore *footer() const { return controller->loadMore(); }
    PullToRefreshView *header() const { return controller->pullToRefreshView(); }

    // Offsets are absolute positions, visited in turn within one drag. The finger stays down
    // afterwards; the caller has to call endDragging() to release.
    void drag(std::initializer_list<qreal> offsets)
    {
        scroll.beginDragging();
        for (qreal y : offsets)
            scroll.dragTo(QPointF(0, y));
    }

    // Member order matters. The clock is built first and destroyed last, and the controller, which
    // is given pointers to scroll and delegate, is declared last so that it goes before them.
    platform::ManualClock clock;
    ScrollView scroll{QRectF(0, 0, 320, 480)};
    RecordingDelegate delegate;
    std::unique_ptr<OPHTableController> controller;
};

struct OffsetCase {
    const char *name;
    qreal content;
    // Visited in order within a single drag, so {600, 560} goes past the threshold and comes back.
    std::vector<qreal> drags;
    bool release;
    bool allow;
    int scrollViewState; // right after the drags
    int footerState;     // once everything has settled
    int header;          // the pull-to-refresh state once settled
    int loadMoreStarts;
    int refreshStarts;
};

} // namespace

TEST(ListsLoadMore, StatesFollowTheContentOffset)
{
    // Content 1000 in a 480 frame: the end is reached past 520, the footer readies once
    // y + 480 passes 1000 + 44, that is beyond 564.
    const std::vector<OffsetCase> cases = {
        {"idle in the middle", 1000, {200}, true, true, 1, 0, 0, 0, 0},
        {"idle at the very top", 1000, {0}, true, true, 1, 0, 0, 0, 0},
        {"pulling above the top never readies the footer", 1000, {-60}, false, true, 0, 0, 0, 0, 0},
        {"pulling far readies the header", 1000, {-80}, false, true, 0, 0, 1, 0, 0},
        {"a pull released past the header's height refreshes", 1000, {-80}, true, true, 0, 0, 2, 0, 1},
        {"a short pull released goes back", 1000, {-50}, true, true, 0, 0, 0, 0, 0},
        {"past the end but short of the threshold", 1000, {550}, true, true, 2, 0, 0, 0, 0},
        {"past the threshold while dragging: ready", 1000, {600}, false, true, 2, 1, 0, 0, 0},
        {"dragged back under the threshold: normal", 1000, {600, 560}, false, true, 2, 0, 0, 0, 0},
        {"released ready: loading more", 1000, {600}, true, true, 2, 2, 0, 1, 0},
        {"no more data: the delegate refuses", 1000, {600}, true, false, 2, 0, 0, 0, 0},
        {"a list shorter than its frame readies when dragged up", 300, {50}, true, true, 2, 2, 0, 1, 0},
        {"a short list dragged up too little", 300, {-0.5, 0}, true, true, 1, 0, 0, 0, 0},
    };
    // Each row gets a new fixture, so no state or counter carries over. In the 300-point list y +
    // 480 exceeds 344 even at rest, yet the footer stays normal at offset 0, where the scroll view
    // state is 1, and loads from 50, where it is 2. The threshold alone is thus not enough.
    for (const OffsetCase &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.content);
        f.delegate.allowLoadMore = c.allow;
        f.scroll.beginDragging();
        for (qreal y : c.drags)
            f.scroll.dragTo(QPointF(0, y));
        // Read before the release, because letting go may move the offset and with it this state.
        EXPECT_EQ(f.footer()->scrollViewState(), c.scrollViewState);
        if (c.release)
            f.scroll.endDragging();
        // Runs the queued work and animations to their end; the states compared below are the
        // settled ones. For footer and header alike 0 is normal, 1 ready and 2 loading.
        f.clock.advance(1s);
        EXPECT_EQ(f.footer()->state(), c.footerState);
        EXPECT_EQ(int(f.header()->state()), c.header);
        EXPECT_EQ(f.delegate.loadMoreStarts, c.loadMoreStarts);
        EXPECT_EQ(f.delegate.refreshStarts, c.refreshStarts);
    }
}

TEST(ListsLoadMore, LoadingGrowsTheBottomInsetOnceAndFinishingTakesItBack)
{
    Fixture f(1000);
    // An inset of 10 that was there before shows that loading adds to the inset and does not
    // overwrite it: 10 + 64 = 74.
    f.scroll.setContentInset(EdgeInsets{0, 0, 10, 0});
    EXPECT_FALSE(f.footer()->activityView()->isVisibleTo(&f.scroll));
    f.drag({600});
    f.scroll.endDragging();
    f.clock.advance(1s);
    ASSERT_EQ(f.footer()->state(), OPHLoadMore::Loading);
    EXPECT_EQ(f.scroll.contentInset().bottom, 74);
    EXPECT_TRUE(f.footer()->activityView()->isVisibleTo(&f.scroll));
    EXPECT_TRUE(f.footer()->activityView()->isAnimating());
    // The footer sits right after the content and the inset it had before loading.
    EXPECT_EQ(f.footer()->activityView()->frame(), QRectF(0, 1010, 320, 64));

    // While loading, further drags and flicks change nothing.
    f.drag({700});
    // Released with a velocity this time, so a flick is covered as well as a plain drag.
    f.scroll.endDragging(QPointF(0, 2000));
    f.clock.advance(1s);
    EXPECT_EQ(f.delegate.loadMoreStarts, 1);
    EXPECT_EQ(f.footer()->state(), OPHLoadMore::Loading);

    ASSERT_TRUE(f.delegate.pending);
    // The new rows arrive before the completion is called, the order a real list follows:
    // finishing compares the content height with the one from before the load.
    f.scroll.setContentSize(QSizeF(320, 1500));
    f.delegate.pending(true);
    // Not normal until the finishing animation has completed.
    EXPECT_EQ(f.footer()->state(), OPHLoadMore::Loading);
    // Long enough for the finishing animation, after which the state, the inset and the spinner
    // are all back.
    f.clock.advance(600ms);
    EXPECT_EQ(f.footer()->state(), OPHLoadMore::Normal);
    // Back to the 10 from before the load, not to 0.
    EXPECT_EQ(f.scroll.contentInset().bottom, 10);
    EXPECT_EQ(f.delegate.loadMoreFinishes, 1);
    EXPECT_FALSE(f.footer()->activityView()->isAnimating());
    EXPECT_FALSE(f.footer()->activityView()->isVisibleTo(&f.scroll));
}

TEST(ListsLoadMore, FinishingPullsTheViewBackByWhatTheNewRowsDidNotFill)
{
    struct Case {
        const char *name;
        qreal contentAfter;
        qreal offsetDelta;
    };
    // The offset moves back by the part of the 64-point footer that new rows did not cover: growth
    // of 20 gives 20 - 64 = -44, no growth gives -64. Growth of 64 or more moves nothing, and
    // neither does content that shrank.
    const Case cases[] = {
        {"a page of 64 points or more keeps the offset", 1064, 0},
        {"a page of 20 points pulls back by 44", 1020, -44},
        {"an empty page pulls back by the footer's height", 1000, -64},
        {"content that shrank keeps the offset", 400, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(1000);
        f.drag({600});
        f.scroll.endDragging();
        f.clock.advance(1s);
        ASSERT_TRUE(f.delegate.pending);
        // Taken after the release has settled, so the expectation holds relative to wherever the
        // list came to rest.
        const qreal before = f.scroll.contentOffset().y();
        f.scroll.setContentSize(QSizeF(320, c.contentAfter));
        f.delegate.pending(true);
        f.clock.advance(1s);
        EXPECT_DOUBLE_EQ(f.scroll.contentOffset().y(), before + c.offsetDelta);
    }
}

TEST(ListsLoadMore, CompletionFromABackgroundThreadFinishesOnTheMainThread)
{
    Fixture f(1000);
    f.drag({600});
    f.scroll.endDragging();
    f.clock.advance(1s);
    ASSERT_TRUE(f.delegate.pending);
    // A copy, which the worker's lambda then captures by value, so the worker does not read the
    // delegate's member.
    LoadMoreCompletion completion = f.delegate.pending;
    QThread *worker = QThread::create([completion] { completion(true); });
    worker->start();
    // Joining blocks the main thread without running its queue, so the finish requested by the
    // worker is still waiting at the next check.
    worker->wait();
    delete worker;
    // Nothing moved on the worker; the main thread finishes once it runs.
    EXPECT_EQ(f.scroll.contentInset().bottom, 64);
    // Runs the queued finish and then its animation on the main thread.
    f.clock.advance(1s);
    EXPECT_EQ(f.footer()->state(), OPHLoadMore::Normal);
    EXPECT_EQ(f.scroll.contentInset().bottom, 0);
}

TEST(ListsLoadMore, WithoutADelegateTheFooterStaysReady)
{
    platform::ManualClock clock;
    ScrollView scroll(QRectF(0, 0, 320, 480));
    scroll.setContentSize(QSizeF(320, 1000));
    // Built directly on the scroll view, without a controller, so that the delegate can be null.
    OPHLoadMore footer(&scroll, nullptr);
    scroll.beginDragging();
    scroll.dragTo(QPointF(0, 600));
    scroll.endDragging();
    clock.advance(1s);
    // With nobody to ask, the release neither starts loading nor falls back. A delegate that
    // refuses gives another result: the footer returns to normal.
    EXPECT_EQ(footer.state(), OPHLoadMore::Ready);
}

TEST(ListsLoadMore, CustomFooterTakesItsOwnHeightAndIsCentred)
{
    Fixture f(1000);
    auto *custom = new platform::View(QRectF(0, 0, 200, 40));
    // Replaces the standard footer: there is no spinner any more, and the view's own 40 points
    // take the place of the 64 in the threshold and in the inset.
    f.controller->configCustomLoadMoreView(custom);
    EXPECT_EQ(f.footer()->loadMoreCellHeight(), 40);
    EXPECT_EQ(f.footer()->activityView(), nullptr);
    f.drag({600});
    f.scroll.endDragging();
    f.clock.advance(1s);
    EXPECT_EQ(f.scroll.contentInset().bottom, 40);
    const qreal screenWidth = platform::Screen::mainBounds().width();
    // Centring uses the screen's width, not the list's 320, so the expected x is worked out from
    // the screen at run time.
    EXPECT_EQ(custom->frame(), QRectF((screenWidth - 200) / 2, 1000, 200, 40));
}

TEST(ListsRefreshHeader, StatesShowTheirTextsThroughTheLanguageHook)
{
    // The brackets prove that a text went through the hook. The explicit QString fixes the
    // lambda's return type, which could otherwise be a string builder expression.
    LocalStringHook::install([](const QString &text) { return QString(QLatin1Char('[') + text + QLatin1Char(']')); });
    RefreshHeaderContentView header(QRectF(0, 0, 320, 70));
    header.setState(PullToRefreshView::Normal);
    EXPECT_EQ(header.statusLabel()->text(), QStringLiteral("[下拉刷新]"));
    EXPECT_EQ(header.statusLabel()->alpha(), 1);
    EXPECT_FALSE(header.activityView()->isAnimating());
    header.setState(PullToRefreshView::Ready);
    EXPECT_EQ(header.statusLabel()->text(), QStringLiteral("[释放更新]"));
    // The spinner already turns in the ready state but at alpha 0, so going to loading only has to
    // swap the two alphas.
    EXPECT_TRUE(header.activityView()->isAnimating());
    EXPECT_EQ(header.activityView()->alpha(), 0);
    header.setState(PullToRefreshView::Loading);
    EXPECT_EQ(header.statusLabel()->alpha(), 0);
    EXPECT_EQ(header.activityView()->alpha(), 1);
    header.setState(PullToRefreshView::Closing);
    EXPECT_TRUE(header.statusLabel()->text().isEmpty());
    EXPECT_EQ(header.activityView()->alpha(), 0);
    // A value outside the known states leaves the status text empty.
    header.setState(7);
    EXPECT_TRUE(header.statusLabel()->text().isEmpty());
    // The hook is static and would otherwise go on changing the texts in later tests.
    LocalStringHook::install({});

    // Label centred vertically, spinner over its middle; halves round away from zero.
    header.setFrame(QRectF(0, 0, 321, 71));
    // The label is inset 20 on each side, 321 - 40 = 281, and its y is (71 - 30) / 2 = 20.5,
    // rounded to 21. The spinner's x is (321 - 20) / 2 = 150.5, rounded to 151.
    EXPECT_EQ(header.statusLabel()->frame(), QRectF(20, 21, 281, 30));
    EXPECT_EQ(header.activityView()->frame(), QRectF(151, 26, 20, 20));
}

TEST(ListsRefreshHeader, StatusTextInTheBoldSystemFontOfFourteenPoints)
{
    RefreshHeaderContentView header(QRectF(0, 0, 320, 70));
    const QFont font = header.statusLabel()->font();
    const QFont house = platform::Font::boldSystemFont(14);
    // The size is set in pixels, not in points, so it does not vary with the screen's resolution.
    EXPECT_EQ(font.pixelSize(), 14);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.family(), house.family());
    EXPECT_EQ(header.statusLabel()->textColor(), QColor::fromRgbF(0.6f, 0.6f, 0.6f));
}

TEST(ListsQKTableView, CallbacksAndFlags)
{
    platform::ManualClock clock;
    QKTableView table(QRectF(0, 0, 320, 480));
    // 1000 points in a 480 frame, so a drag to 600 passes the footer's threshold of 564 below.
    table.setContentSize(QSizeF(320, 1000));
    EXPECT_TRUE(table.enableRefresh());
    EXPECT_TRUE(table.enableLoadMore());
    int refreshStarts = 0, refreshFinishes = 0, moreStarts = 0, moreFinishes = 0;
    table.setWhenRefreshStart([&] { ++refreshStarts; });
    table.setWhenRefreshFinish([&] { ++refreshFinishes; });
    table.setWhenLoadMoreStart([&] { ++moreStarts; });
    table.setWhenLoadMoreFinish([&] { ++moreFinishes; });

    // Finishing an idle list changes nothing and runs no callback.
    table.finishLoading();
    table.finishLoadMore();
    clock.advance(1s);
    EXPECT_EQ(refreshFinishes, 0);
    EXPECT_EQ(moreFinishes, 0);

    // A refresh from code starts even with pull-to-refresh off.
    table.setEnableRefresh(false);
    // The inset is checked without advancing the clock, so the expansion has to happen within the
    // call.
    table.startLoadingAndExpand(true, false);
    EXPECT_EQ(refreshStarts, 1);
    EXPECT_EQ(table.contentInset().top, 70);
    // A second start during a refresh is ignored: the callback count stays at 1.
    table.startLoadingAndExpand(true, false);
    EXPECT_EQ(refreshStarts, 1);
    table.finishLoading();
    clock.advance(1s);
    EXPECT_EQ(refreshFinishes, 1);
    EXPECT_EQ(table.contentInset().top, 0);

    // With pull-to-refresh off, a pull does nothing.
    table.beginDragging();
    // Well past the 70-point header, so only the switch can be what holds the refresh back.
    table.dragTo(QPointF(0, -100));
    table.endDragging();
    clock.advance(1s);
    EXPECT_EQ(refreshStarts, 1);

    // Load-more off: the footer readies and falls back on release.
    table.setEnableLoadMore(false);
    // The switch is asked on release, not during the drag, which is why the footer still becomes
    // ready here.
    table.beginDragging();
    table.dragTo(QPointF(0, 600));
    EXPECT_EQ(table.tableController()->loadMore()->state(), OPHLoadMore::Ready);
    table.endDragging();
    clock.advance(1s);
    EXPECT_EQ(table.tableController()->loadMore()->state(), OPHLoadMore::Normal);
    EXPECT_EQ(moreStarts, 0);

    table.setEnableLoadMore(true);
    table.beginDragging();
    table.dragTo(QPointF(0, 600));
    table.endDragging();
    clock.advance(1s);
    EXPECT_EQ(moreStarts, 1);
    EXPECT_TRUE(table.hasPendingLoadMore());
    // Called twice on purpose: the first call uses up the pending completion, and the second finds
    // none and must not run the callback again.
    table.finishLoadMore();
    table.finishLoadMore();
    clock.advance(1s);
    EXPECT_EQ(moreFinishes, 1);
    EXPECT_FALSE(table.hasPendingLoadMore());
}

TEST(ListsQKTableView, FinishesCalledFromABackgroundThreadActOnTheMainThread)
{
    platform::ManualClock clock;
    QKTableView table(QRectF(0, 0, 320, 480));
    table.setContentSize(QSizeF(320, 1000));
    int refreshFinishes = 0;
    table.setWhenRefreshFinish([&] { ++refreshFinishes; });
    table.startLoadingAndExpand(true, false);
    // Captures the table by reference, which relies on wait() joining the worker before the table
    // leaves scope.
    QThread *worker = QThread::create([&table] { table.finishLoading(); });
    worker->start();
    worker->wait();
    delete worker;
    // The worker has returned from finishLoading(), yet the state is unchanged until the main
    // thread runs its queue.
    EXPECT_EQ(table.tableController()->pullToRefreshView()->state(), PullToRefreshView::Loading);
    clock.advance(1s);
    EXPECT_EQ(refreshFinishes, 1);
}
