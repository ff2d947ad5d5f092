// Page counting and the load-more rules of the paged lists, and paged table screens
// whose fetches complete on the main thread or on a worker.

#include "foundation/lists/PagedListRules.h"
#include "foundation/lists/ZRBaseRefreshTableView.h"
#include "foundation/lists/ZRBaseRefreshTableViewController.h"

#include "platform/MainClock.h"

#include "TestSupport.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(ListsPaging, RefreshViewLoadMoreRule)
{
    struct Case {
        const char *name;
        bool isLoadMoreData;
        // A total of 0 means unknown, request is the page size and number is the row count of the
        // last page. With a total of 45, 20 loaded rows allow another page, while 45 or 50 do not.
        // In the "below one page" row no rows are loaded and the last page counts as full, yet the
        // total of 10 against a page size of 20 refuses.
        quint64 rows, total, request, number;
        bool allowed;
    };
    const Case cases[] = {
        {"switched off", false, 20, 0, 20, 20, false},
        {"total unknown: the switch and a full page decide", true, 20, 0, 20, 20, true},
        {"total 45 with 20 loaded", true, 20, 45, 20, 20, true},
        {"total 45 with 45 loaded", true, 45, 45, 20, 20, false},
        {"total 45 with more loaded", true, 50, 45, 20, 20, false},
        {"total below one page", true, 0, 10, 20, 20, false},
        {"total 100000 stands for unlimited", true, 20, 100000, 20, 20, false},
        {"last page not full", true, 20, 0, 20, 19, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PagedListRules::refreshViewAllowsLoadMore(c.isLoadMoreData, c.rows, c.total, c.request, c.number),
                  c.allowed);
    }
}

TEST(ListsPaging, TableScreenLoadMoreRuleAndPageCounting)
{
    struct Case {
        const char *name;
        // The last answer has to be a full page, 20 of 20, before the page count matters. Then 0
        // total pages means unknown and allows, page 2 of 3 allows, and page 3 of 3 refuses.
        quint64 response, request, totalPages, page;
        bool allowed;
    };
    const Case cases[] = {
        {"no rows in the last answer", 0, 20, 0, 0, false},     {"a short page ends paging", 7, 20, 0, 0, false},
        {"a full page, pages unknown", 20, 20, 0, 1, true},     {"a full page, pages remain", 20, 20, 3, 2, true},
        {"a full page, all pages loaded", 20, 20, 3, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PagedListRules::tableScreenAllowsLoadMore(c.response, c.request, c.totalPages, c.page), c.allowed);
    }

    // Starts at page 0. A full page of 20 moves pageNO to 1; the short page of 7 is recorded as
    // the last response but leaves pageNO at 1.
    PagedListRules::PageCounter counter{20, 0, 20};
    counter.countPage(20);
    EXPECT_EQ(counter.pageNO, 1u);
    counter.countPage(7);
    EXPECT_EQ(counter.pageNO, 1u);
    EXPECT_EQ(counter.responseCount, 7u);
}

TEST(ListsPaging, RefreshViewsWorkOnlyOnceSetUp)
{
    platform::ManualClock clock;
    ZRBaseRefreshTableView table(QRectF(0, 0, 320, 480));
    // The controller exists only after setupOPHTableController(), so callers have to check for
    // null before that.
    EXPECT_EQ(table.tableController(), nullptr);
    EXPECT_EQ(table.paging().requestCount, 20u);
    // The first flag asks for the pull-to-refresh header, the second for the load-more footer; the
    // part not asked for stays null.
    table.setupOPHTableController(false, true);
    EXPECT_EQ(table.tableController()->pullToRefreshView(), nullptr);
    ASSERT_NE(table.tableController()->loadMore(), nullptr);
    // Counts as a full page from the start, so the full-page rule does not block the very first
    // load-more.
    EXPECT_EQ(table.paging().numberCount, 20u);

    struct Delegate : ZRBaseRefreshTableViewDelegate {
        QList<bool> calls;
        LoadMoreCompletion completion;
        void ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion c, bool isUp) override
        {
            calls << isUp;
            completion = std::move(c);
        }
    } delegate;
    table.setDelegates(&delegate);
    table.setContentSize(QSizeF(320, 1000));
    table.beginDragging();
    table.dragTo(QPointF(0, 600));
    table.endDragging();
    clock.advance(1s);
    // True stands for a load-more; a pull reports false through the same method.
    ASSERT_EQ(delegate.calls, QList<bool>{true});
    ASSERT_TRUE(delegate.completion);
    // The footer keeps loading until this is called, and the clock then runs the finishing
    // animation.
    delegate.completion(true);
    clock.advance(1s);
    EXPECT_EQ(table.tableController()->loadMore()->state(), OPHLoadMore::Normal);
}

namespace {

// Records the direction of each call and keeps the latest completion for the test to call when it
// chooses.
struct TableDelegate : ZRBaseRefreshTableViewDelegate {
    QList<bool> calls;
    LoadMoreCompletion completion;
    void ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion c, bool isUp) override
    {
        calls << isUp;
        completion = std::move(c);
    }
};

// The collection's interface has a method name of its own, so it needs a separate recorder, passed
// to the shared test as a template parameter.
struct CollectionDelegate : ZRBaseRefreshCollectionViewDelegate {
    QList<bool> calls;
    LoadMoreCompletion completion;
    void ZRBaseRefreshCollectionViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion c, bool isUp) override
    {
        calls << isUp;
        completion = std::move(c);
    }
};

// A pull, then a load-more, through one form of the paged views; a second setup
// replaces the controller and a missing delegate is simply not told.
template <class View, class Delegate>
void pullThenLoadMore(View &view)
{
    platform::ManualClock clock;
    Delegate delegate;
    view.setupOPHTableController(true, true);
    view.setDelegates(&delegate);
    EXPECT_EQ(view.delegates(), &delegate);
    view.setContentSize(QSizeF(320, 1000));

    // Started from code, so no drag is needed to reach the delegate's refresh call.
    view.tableController()->pullToRefreshView()->startLoading(true, false);
    ASSERT_EQ(delegate.calls, QList<bool>{false});
    // A pull hands over an empty completion. It is ended by finishPullToRefresh(), whereas a
    // load-more is ended by its completion.
    EXPECT_FALSE(delegate.completion);
    view.finishPullToRefresh();
    clock.advance(1s);

    view.beginDragging();
    view.dragTo(QPointF(0, 600));
    view.endDragging();
    clock.advance(1s);
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    ASSERT_EQ(delegate.calls, QList<bool>({false, true}));
    ASSERT_TRUE(delegate.completion);
    delegate.completion(true);
    clock.advance(1s);
    EXPECT_EQ(view.tableController()->loadMore()->state(), OPHLoadMore::Normal);

    // Switched off by a new setup: no footer, and the rule refuses.
    view.paging().dataArray = {1, 2, 3};
    view.setupOPHTableController(false, false);
    EXPECT_EQ(view.tableController()->loadMore(), nullptr);
    EXPECT_EQ(view.paging().requestCount, 20u);
    EXPECT_FALSE(view.loadMoreShouldStartLoading(nullptr));
    // The view outlives the local delegate, so it has to let go of the pointer before this
    // function returns.
    view.setDelegates(nullptr);
    // Called directly, because after the second setup there is no header to pull. The count stays
    // at the two calls made earlier.
    view.pullToRefreshDidStartLoading(nullptr);
    EXPECT_EQ(delegate.calls.size(), 2);
}

} // namespace

TEST(ListsPaging, TableAndCollectionFormsBehaveAlike)
{
    {
        SCOPED_TRACE("table");
        ZRBaseRefreshTableView table(QRectF(0, 0, 320, 480));
        // The delegate type appears in no function parameter, so it cannot be deduced and both
        // types are named.
        pullThenLoadMore<ZRBaseRefreshTableView, TableDelegate>(table);
    }
    {
        SCOPED_TRACE("collection");
        ZRBaseRefreshCollectionView collection(QRectF(0, 0, 320, 480));
        pullThenLoadMore<ZRBaseRefreshCollectionView, CollectionDelegate>(collection);
    }
}

namespace {

// Serves pages of `sizes` rows in turn, on the main thread or from a worker thread.
class PagedScreen : public ZRBaseRefreshTableViewController {
public:
    // Used up from the front, one entry per fetch; once the list is empty, a fetch returns 0 rows.
    QList<quint64> sizes;
    bool fromWorker = false;
    QList<QPair<bool, bool>> fetches;
    // The page number at the moment of each fetch, before its answer has been counted: 0 for the
    // first page, 1 for the second.
    QList<quint64> pagesAsked;
    // Written on the worker and read by the test after the join. Each worker fetch overwrites it,
    // so it speaks for the latest one only.
    bool touchedOffMain = false;

    void fetchDataFromRefresh(bool refresh, bool loadMore, FetchCompletion completion) override
    {
        fetches << qMakePair(refresh, loadMore);
        pagesAsked << pageNO();
        const quint64 count = sizes.isEmpty() ? 0 : sizes.takeFirst();
        QVariantList rows;
        for (quint64 i = 0; i < count; ++i)
            rows << QStringLiteral("第%1行").arg(i);
        if (!fromWorker) {
            // Completes before fetchDataFromRefresh() returns, so the screen has to cope with an
            // answer arriving inside its own call.
            completion(true, rows, count);
            return;
        }
        // The completion, rows and count are captured by value, while this is a plain pointer that
        // relies on the join below.
        QThread *worker = QThread::create([this, completion, rows, count] {
            // The main thread is blocked in wait() meanwhile, so a change in size between the two
            // reads could only come from the completion running here.
            const qsizetype before = items().size();
            completion(true, rows, count);
            // The rows must not have been changed on this thread.
            touchedOffMain = items().size() != before;
        });
        worker->start();
        worker->wait();
        delete worker;
    }
};

} // namespace

TEST(ListsPaging, ScreenCountsPagesAndAsksForTheNextOne)
{
    platform::ManualClock clock;
    PagedScreen screen;
    screen.view()->setFrame(QRectF(0, 0, 320, 480));
    EXPECT_EQ(screen.requestCount(), 20u);
    // Starts equal to the page size, as if a full page had come in, so the short-page rule does
    // not refuse the first load-more.
    EXPECT_EQ(screen.responseCount(), 20u);
    screen.sizes = {20, 20, 7};
    screen.startLoadPage();
    // Moves no time forward but runs what is queued for the main thread, where the answer is
    // applied.
    clock.advance(0ms);
    EXPECT_EQ(screen.pageNO(), 1u);
    EXPECT_EQ(screen.items().size(), 20);
    EXPECT_EQ(screen.tableView()->numberOfRowsInSection(0), 20);

    auto loadMore = [&] {
        auto *table = screen.tableView();
        table->beginDragging();
        // The lowest resting offset is the content height less the 480 frame. Going 100 beyond it
        // passes the 44 points the footer needs. The height is read anew on each call because it
        // grows with every page.
        table->dragTo(QPointF(0, table->contentSize().height() - 480 + 100));
        table->endDragging();
        clock.advance(2s);
    };
    loadMore();
    // The second fetch sees pageNO 1, the number of full pages loaded so far, and only its answer
    // raises it to 2.
    EXPECT_EQ(screen.pagesAsked.last(), 1u);
    EXPECT_EQ(screen.pageNO(), 2u);
    EXPECT_EQ(screen.items().size(), 40);
    EXPECT_EQ(screen.tableView()->numberOfRowsInSection(0), 40);
    loadMore();
    // The 7 rows are added, 40 + 7 = 47, but a short page does not advance the page number.
    EXPECT_EQ(screen.pageNO(), 2u);
    EXPECT_EQ(screen.responseCount(), 7u);
    EXPECT_EQ(screen.items().size(), 47);
    // A short page ends paging: no further fetch.
    loadMore();
    EXPECT_EQ(screen.fetches.size(), 3);

    // A new page size starts over and allows a load-more at once.
    screen.setRequestCount(10);
    EXPECT_TRUE(screen.items().isEmpty());
    EXPECT_EQ(screen.pageNO(), 0u);
    EXPECT_TRUE(screen.loadMoreShouldStartLoading(nullptr));
}

TEST(ListsPaging, ScreenStopsAtTheServersPageCount)
{
    platform::ManualClock clock;
    PagedScreen screen;
    screen.view()->setFrame(QRectF(0, 0, 320, 480));
    screen.setResponseTotalPageCount(3);
    // Four full pages are on offer, so only the page count of 3 can end the paging.
    screen.sizes = {20, 20, 20, 20};
    screen.startLoadPage();
    clock.advance(0ms);
    for (int i = 0; i < 3; ++i) {
        auto *table = screen.tableView();
        table->beginDragging();
        table->dragTo(QPointF(0, table->contentSize().height() - 480 + 100));
        table->endDragging();
        clock.advance(2s);
    }
    EXPECT_EQ(screen.pageNO(), 3u);
    // The first page and two load-mores make three fetches; the third drag is refused.
    EXPECT_EQ(screen.fetches.size(), 3);
    EXPECT_FALSE(screen.loadMoreShouldStartLoading(nullptr));
}

TEST(ListsPaging, BaseFetchFailsAtOnceAndEndsTheRefresh)
{
    platform::ManualClock clock;
    // Used without a subclass, so the pull reaches the base class's own fetch.
    ZRBaseRefreshTableViewController screen;
    screen.view()->setFrame(QRectF(0, 0, 320, 480));
    auto *table = screen.tableView();
    table->beginDragging();
    // Beyond the 70-point header, so the release starts a refresh.
    table->dragTo(QPointF(0, -100));
    table->endDragging();
    clock.advance(2s);
    EXPECT_EQ(screen.tableController()->pullToRefreshView()->state(), platform::PullToRefreshView::Normal);
    // The header's inset is gone too, so a failed fetch does not leave the list pushed down.
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_TRUE(screen.items().isEmpty());
}

TEST(ListsPaging, CompletionsFromAWorkerAreAppliedOnTheMainThread)
{
    platform::ManualClock clock;
    PagedScreen screen;
    screen.view()->setFrame(QRectF(0, 0, 320, 480));
    screen.fromWorker = true;
    screen.sizes = {20, 20};
    screen.startLoadPage();
    // The worker has been joined and its completion has already run by now, yet no rows appear
    // until the main thread gets its turn.
    EXPECT_FALSE(screen.touchedOffMain);
    EXPECT_TRUE(screen.items().isEmpty());
    clock.advance(0ms);
    EXPECT_EQ(screen.items().size(), 20);
    EXPECT_EQ(screen.tableView()->numberOfRowsInSection(0), 20);

    auto *table = screen.tableView();
    table->beginDragging();
    table->dragTo(QPointF(0, table->contentSize().height() - 480 + 100));
    table->endDragging();
    // Covers the fetch, the queued answer and the footer's finishing animation in one step.
    clock.advance(2s);
    EXPECT_FALSE(screen.touchedOffMain);
    // The second page is appended to the first, and the table's row count follows the items.
    EXPECT_EQ(screen.items().size(), 40);
    EXPECT_EQ(table->numberOfRowsInSection(0), 40);
    EXPECT_EQ(screen.tableController()->loadMore()->state(), OPHLoadMore::Normal);
}

TEST(ListsPaging, ChildScreenReloadsItsFirstPageOnEveryAppearance)
{
    platform::ManualClock clock;
    struct Child : ZRBaseRefreshTableChildViewController {
        int firstPages = 0;
        void fetchDataFromRefresh(bool refresh, bool loadMore, FetchCompletion completion) override
        {
            // Both flags false mark a first-page load; a pull or a load-more sets one of them and
            // is not counted.
            if (!refresh && !loadMore)
                ++firstPages;
            completion(true, QVariantList{QStringLiteral("一")}, 1);
        }
    } child;
    // Loads the view before the first appearance. This alone counts as no first page, since the
    // total below is 2.
    child.view();
    child.beginAppearanceTransition(true, false);
    child.endAppearanceTransition();
    // The disappearance in between makes the next transition a new appearance; it starts no fetch
    // of its own.
    child.beginAppearanceTransition(false, false);
    child.endAppearanceTransition();
    child.beginAppearanceTransition(true, false);
    child.endAppearanceTransition();
    clock.advance(0ms);
    // Two appearances, two first-page loads.
    EXPECT_EQ(child.firstPages, 2);
    // Each answer brings one row and two have come in, so the reload replaced the rows and did not
    // append to them.
    EXPECT_EQ(child.items().size(), 1);
}
