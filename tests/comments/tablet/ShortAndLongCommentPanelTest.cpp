// The short-and-long panel, which nothing in the application opens, driven directly
// against the fixture service: the first page from the service or the stored list, the
// next page from the last row, a failed page asked for again, the tabs, the popups
// posting through the panel's model.

#include "TabletCommentTestSupport.h"

#include "ScreenshotPath.h"

#include "comments/tablet/ShortAndLongCommentViewController.h"
#include "data/api/BookLibService.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/values/Hairline.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "platform/TextView.h"

namespace {

using namespace commenttest;
using namespace tablettest;

// The panel is laid over a host screen and talks to a fixture server that records the requests.
// Tests scroll rows into view or pick tabs, wait until the list has grown and loading has ended,
// and then compare the recorded request lines with these beginnings. The server has to be set up,
// by useFixture or signIn, before open(), because an opened panel loads its first page by itself.
// Rows, page number and stored list are checked together, since the next request follows from
// them.
const QString kShortList = QStringLiteral("GET /novels/1002/Cmts");
const QString kReviewList = QStringLiteral("GET /novels/1002/lcmts");

// The server is declared before the host and so outlives it and the screen the panels are parented
// to. The panel pointer is null until open(), and most helpers below may be called only after it.
struct ShortAndLongPanel : ::testing::Test {
    fixture::FixtureServer server;
    Host host;
    ShortAndLongCommentViewController *panel = nullptr;

    void open()
    {
        panel = host.layOver(ShortAndLongCommentViewController::initWithNovelId(Board::kNovelId));
        panel->setParent(&host.screen);
    }
    // The requests come as one text with a line for each. Splitting an empty text would give a
    // list with one empty entry, so no requests must be answered apart or they would count as one.
    QStringList lists()
    {
        const QString all = QString::fromStdString(requestsTo(server, QStringLiteral("GET /novels/1002/")));
        return all.isEmpty() ? QStringList() : all.split(u'\n');
    }
    std::string listsText() { return requestsTo(server, QStringLiteral("GET /novels/1002/")); }
    // The waits join this with a row count: rows alone do not show that loading is over, and this
    // alone may hold before the awaited request has begun.
    bool settled() const { return !panel->isLoading(); }
    // Scrolls the list to that row (the last one when -1) and waits until it shows.
    void showRow(int row)
    {
        QKTableView *table = panel->tableView();
        const int shown = row < 0 ? table->numberOfRowsInSection(0) - 1 : row;
        // The lowest offset is the content height less the visible height, held at 0 for a list
        // shorter than the table. A row given by number scrolls to the top instead, so it must be
        // one visible there.
        const qreal bottom = std::max<qreal>(0, table->contentSize().height() - table->bounds().height());
        table->setContentOffset(QPointF(0, row < 0 ? bottom : 0));
        EXPECT_TRUE(testsupport::waitUntil([&] {
            return table->indexPathsForVisibleRows().contains(platform::IndexPath{0, shown});
        }));
    }
    void showLastRow() { showRow(-1); }
};

// The first page brings 20 rows and the second 10, which is less than a full page and so ends the
// list. Both pages together are then found in the store, and a second panel takes its rows from
// there.
TEST_F(ShortAndLongPanel, PagesShortCommentsFromTheLastRowAndStoresTheWholeList)
{
    useFixture(server);
    open();
    // Waiting for the end of loading as well as the rows matters here, because the scrolling that
    // follows has to start a request of its own.
    ASSERT_TRUE(testsupport::waitUntil([&] { return panel->shortCommentArray().size() == 20 && settled(); }, 10000));
    // Page 0 goes without its number.
    EXPECT_EQ(listsText(), QString(kShortList + QStringLiteral("?size=20")).toStdString());
    EXPECT_TRUE(host.save(shotPath(QStringLiteral("tablet_short_and_long_panel.png"))));

    showLastRow();
    ASSERT_TRUE(testsupport::waitUntil([&] { return panel->shortCommentArray().size() == 30 && settled(); }, 10000));
    EXPECT_EQ(panel->curShortCmdPageNo(), 1);
    // The last row comes into view once more, now with a short page behind it, and must not ask
    // for a third.
    showLastRow();
    testsupport::spinEventLoop(200); // no page is asked for within this time
    EXPECT_EQ(lists().size(), 2) << "a list of 30 ends";
    EXPECT_EQ(BookLibService::sharedInstance()
                  .getLocalObjectByKey(ShortAndLongCommentViewController::cacheKey(0, Board::kNovelId))
                  .toList()
                  .size(),
              30);

    // Opened again, the stored list shows at once, without a request.
    server.http().clearRequests();
    auto *again = host.layOver(ShortAndLongCommentViewController::initWithNovelId(Board::kNovelId));
    again->setParent(&host.screen);
    // Read without any waiting: the stored rows have to be there as soon as the panel is laid
    // over. The page number is restored with them, 1 for 30 rows in pages of 20.
    EXPECT_EQ(again->shortCommentArray().size(), 30);
    EXPECT_EQ(again->curShortCmdPageNo(), 1);
    testsupport::spinEventLoop(200); // nothing is asked for within this time
    EXPECT_EQ(listsText(), "");
}

// The head strip is framed by a one-pixel grey border on every side; a comment handed to
// the panel goes at the end of its tab's list and shows.
TEST_F(ShortAndLongPanel, TheHeadIsFramedAndAnAddedCommentGoesLast)
{
    useFixture(server);
    open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return panel->shortCommentArray().size() == 20 && settled(); }, 10000));
    EXPECT_EQ(panel->headView()->layer()->borderWidth(), hairline());
    EXPECT_EQ(panel->headView()->layer()->borderColor(), QColor(224, 224, 224));

    panel->addShortComment({{"commentId", 777}, {"content", QStringLiteral("新来的")}});
    // Stops the test when the comment was not added, as the next line would then read another row.
    ASSERT_EQ(panel->shortCommentArray().size(), 21);
    EXPECT_EQ(panel->shortCommentArray().last().toMap().value("commentId"), 777);
    EXPECT_EQ(panel->tableView()->numberOfRowsInSection(0), 21);
    // The review goes to its own list although the short comments are the tab in front.
    panel->addLongComment({{"commentId", 778}, {"title", QStringLiteral("书评")}});
    EXPECT_EQ(panel->longCommentArray().last().toMap().value("commentId"), 778);
}

// Asking for the next page raises the page number, and a failure has to lower it again. If it did
// not, the retry would ask for page 2 and the rows of page 1 would never be loaded.
TEST_F(ShortAndLongPanel, AFailedNextPageGivesItsNumberBackAndIsAskedForAgain)
{
    useFixture(server);
    open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return panel->shortCommentArray().size() == 20 && settled(); }, 10000));
    server.http().route("GET", "/novels/1002/Cmts",
                        testsupport::ScriptedResponse::envelope(500, QVariant(), 500, QStringLiteral("服务器开小差了")));
    showLastRow();
    // A failed page adds no rows, so the wait counts requests instead.
    ASSERT_TRUE(testsupport::waitUntil([&] { return lists().size() == 2 && settled(); }, 10000))
        << listsText() << " loading " << panel->isLoading();
    EXPECT_EQ(panel->curShortCmdPageNo(), 0) << "the page never came";
    EXPECT_EQ(panel->shortCommentArray().size(), 20);
    EXPECT_FALSE(host.tip().isEmpty());
    testsupport::spinEventLoop(300); // nothing is asked for within this time
    EXPECT_EQ(lists().size(), 2) << "a failure is not asked for again on its own";

    server.http().route("GET", "/novels/1002/Cmts", testsupport::ScriptedResponse::envelope(200, QVariantList{}));
    // Bringing the last row into view is what asks for a page. It is already in view after the
    // failure, so the list goes to the top first and the row then appears anew.
    showRow(0);
    showLastRow();
    ASSERT_TRUE(testsupport::waitUntil([&] { return lists().size() == 3 && settled(); }, 10000));
    EXPECT_EQ(lists().last().toStdString(), QString(kShortList + QStringLiteral("?page=1&size=20")).toStdString());
    // An empty but successful answer keeps the new number; only a failure gives it back.
    EXPECT_EQ(panel->curShortCmdPageNo(), 1);
}

// Each tab asks for its list once, on first being shown. Going back and forth afterwards must
// leave the count at two requests, one for each tab.
TEST_F(ShortAndLongPanel, TheReviewTabLoadsOnceAndTheShortTabNotAgain)
{
    useFixture(server);
    open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return panel->shortCommentArray().size() == 20 && settled(); }, 10000));
    panel->rightCommentSegment()->selectIndex(1);
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return panel->longCommentArray().size() == Board::kReviewCount && settled(); }, 10000));
    EXPECT_EQ(lists().last().toStdString(),
              QString(kReviewList + QStringLiteral("?charlen=200&order=desc&size=20&sort=addtime")).toStdString());
    ZRSegmentView *tabs = panel->rightCommentSegment();
    // The tab's slider slides under it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return tabs->sliderView()->frame().x() == tabs->buttons().at(1)->frame().x(); }));
    EXPECT_TRUE(host.save(shotPath(QStringLiteral("tablet_short_and_long_panel_reviews.png"))));
    tabs->selectIndex(0);
    // Each choice has to be in effect before the next is made, so that both changes of tab really
    // take place.
    ASSERT_TRUE(testsupport::waitUntil([&] { return tabs->selectBtnIndex() == 0; }));
    tabs->selectIndex(1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return tabs->selectBtnIndex() == 1; }));
    testsupport::spinEventLoop(200); // nothing is asked for within this time
    EXPECT_EQ(lists().size(), 2);
}

// Follows both forms from the button to the new row. The same button opens the form of the tab in
// front, short comment or review, and the posted comment ends up last in that tab's list.
TEST_F(ShortAndLongPanel, ItsPopupsPostThroughAModelOfItsNovel)
{
    signIn(server);
    open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return panel->shortCommentArray().size() == 20 && settled(); }, 10000));
    panel->rightCommentBtn()->sendTouchUpInside();
    AddShortCommentViewController *form = panel->addShortCmtVC();
    ASSERT_NE(form, nullptr);
    // The form fades in; it is filled and sent only once fully shown.
    ASSERT_TRUE(testsupport::waitUntil([&] { return form->view()->alpha() == 1; }));
    // The blanks around the text are there to be trimmed: the row added later holds the bare
    // words.
    form->contentTextView()->setText(QStringLiteral("  短评一则 "));
    form->sureBtn()->sendTouchUpInside();
    ASSERT_TRUE(testsupport::waitUntil([&] { return panel->shortCommentArray().size() == 21; }, 10000));
    // The panel lets go of its form after a successful post, so the pointer taken above is not
    // used from here on.
    EXPECT_EQ(panel->addShortCmtVC(), nullptr);
    EXPECT_EQ(host.tip(), QStringLiteral("发表评论成功"));
    const QVariantMap posted = panel->shortCommentArray().last().toMap();
    EXPECT_EQ(posted.value(QStringLiteral("content")).toString(), QStringLiteral("短评一则"));
    // The form was given only a text, so the name in the new row has to be filled in by the
    // posting side.
    EXPECT_FALSE(posted.value(QStringLiteral("displayName")).toString().isEmpty());

    panel->rightCommentSegment()->selectIndex(1);
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return panel->longCommentArray().size() == Board::kReviewCount && settled(); }, 10000));
    panel->rightCommentBtn()->sendTouchUpInside();
    AddLongCommentViewController *review = panel->addLongCmtVC();
    ASSERT_NE(review, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return review->view()->alpha() == 1; }));
    // The rating is reported as a share of the full width, the way the star view tells its
    // delegate. 0.7 becomes the 7 points checked at the end, a scale of ten.
    review->starRatingView(review->startRatingView(), 0.7f);
    review->titleTextField()->setText(QStringLiteral("好书"));
    review->contentTextView()->setText(QStringLiteral("值得一读"));
    review->sureBtn()->sendTouchUpInside();
    ASSERT_TRUE(testsupport::waitUntil([&] { return panel->longCommentArray().size() == Board::kReviewCount + 1; }, 10000));
    const QVariantMap written = panel->longCommentArray().last().toMap();
    EXPECT_EQ(written.value(QStringLiteral("title")).toString(), QStringLiteral("好书"));
    EXPECT_EQ(written.value(QStringLiteral("point")).toInt(), 7);
    EXPECT_EQ(written.value(QStringLiteral("favCount")).toInt(), 0);
}

} // namespace
