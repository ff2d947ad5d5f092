// The tablet novel detail page in the real window of the tablet form against the fixture
// service: a tap on a novel of the tablet store front opens it filled (details, actions,
// author, author's works, recommendations, comments); the comment switch shows the
// reviews; signed out, an action opens the login form; signed in, the like rises by one,
// a monthly ticket adds to the ticket count and a first score to the score count, and
// the page opened again shows them; a recommended novel opens another page that a swipe
// closes; the directory and download buttons lay the catalogue panel over the page on
// its tab; a turn keeps a comment form that has the keyboard above it; the action items
// and the comment rows draw their glyphs whole. Leaves PNGs of the page, the reviews,
// the ticket dialog, the catalogue panel, the turned form and the page's icons.

#include "AppWindowTestSupport.h"
#include "ScreenShape.h"
#include "TestHttpServer.h"

#include "../../BookShelf/ShelfTestSupport.h"
#include "../../library/StoreFrontTestSupport.h"

#include "account/screens/LoginViewController.h"
#include "comments/model/NovelCommentViewModel.h"
#include "comments/tablet/AddShortCommentViewController.h"
#include "comments/tablet/ShortCommentDetailViewController.h"
#include "detail/tablet/NovelDetailCounts.h"
#include "detail/tablet/NovelDetailMainViewModel.h"
#include "detail/tablet/NovelDetailPageRows.h"
#include "detail/tablet/NovelDetailShortCmtTableViewCell.h"
#include "detail/tablet/NovelDetailViewController.h"
#include "detail/tablet/NovelTicketViewController.h"
#include "foundation/bars/ZRCircleHeaderBarView.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/lists/QKTableView.h"
#include "library/tablet/LibNewestContentView.h"
#include "library/tablet/LibNewestContentViewModel.h"
#include "library/tablet/LibViewController.h"
#include "platform/Button.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewLayout.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextView.h"
#include "reader/menus/CategoryMainViewController.h"
#include "reader/menus/DirViewController.h"
#include "shell/RootViewController.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>

using namespace std::chrono_literals;

namespace tabletdetailpagetest {

using Page = NovelDetailViewController;

struct TabletDetailPage : AppWindowTest {
    void SetUp() override { launch(platform::Idiom::Tablet); }
    void TearDown() override
    {
        platform::Screen::setStatusBarOrientation(platform::Screen::Unknown);
        AppWindowTest::TearDown();
    }

    Page *open(qint64 novelId, qint64 typeId = 0, const QString &author = {})
    {
        AppService::toOpenNovelDetailWithNovelId(novelId, typeId, author);
        Page *page = waitForTop<Page>();
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(waitUntilFilled(page));
        }
        return page;
    }
    bool waitUntilFilled(Page *page)
    {
        return waitFor([page] {
            return page->detailLoaded() && !page->novelDetailMainViewModel()->authorNovelList().isEmpty()
                   && !page->novelDetailMainViewModel()->novelRemommendList().isEmpty() && page->actionRow()
                   && page->recommendRow() && page->recommendRow()->collectionView()->numberOfItemsInSection(0) > 0;
        });
    }
    static NovelDetailLeftCell1CollectionViewCell *button(Page *page, qint64 action)
    {
        NovelDetailLeftCell1TableViewCell *row = page->actionRow();
        return row ? row->buttonFor(action) : nullptr;
    }
    static QString countOf(Page *page, qint64 action)
    {
        NovelDetailLeftCell1CollectionViewCell *item = button(page, action);
        return item ? item->countLabel()->text() : QStringLiteral("<none>");
    }
    void tapCell(platform::CollectionView *grid, int item)
    {
        tap(grid->cellForItemAtIndexPath(platform::IndexPath::forItem(item, 0)));
    }
    void tapAction(Page *page, qint64 action)
    {
        tap(button(page, action));
        step(300ms);
    }
    static void dragAcross(QWidget *host, QPointF from, QPointF to)
    {
        for (const auto &[type, at, buttons] : {std::tuple{QEvent::MouseButtonPress, from, Qt::LeftButton},
                                                std::tuple{QEvent::MouseMove, (from + to) / 2, Qt::LeftButton},
                                                std::tuple{QEvent::MouseButtonRelease, to, Qt::NoButton}}) {
            QMouseEvent event(type, at, host->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(host, &event);
        }
    }
};

TEST_F(TabletDetailPage, ATapOnAStoreFrontNovelOpensItsPageFilledFromTheService)
{
    auto *root = qobject_cast<LibViewController *>(RootViewController::sharedInstance().currentViewController());
    ASSERT_NE(root, nullptr);
    tap(root->circleHeaderBarView()->buttons().at(1));
    auto *latest = dynamic_cast<LibNewestContentView *>(root->page(1));
    ASSERT_NE(latest, nullptr);
    ASSERT_TRUE(waitFor(
        [&] { return !latest->viewModel()->dataList().isEmpty() && !latest->collectionView()->visibleCells().isEmpty(); }));
    const QVariantMap first = latest->viewModel()->dataList().first().toMap();
    tapCell(latest->collectionView(), 0);

    Page *page = waitForTop<Page>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->nid(), first.value(QStringLiteral("novelId")).toLongLong());
    EXPECT_EQ(page->typeId(), first.value(QStringLiteral("typeId")).toLongLong());
    ASSERT_TRUE(waitUntilFilled(page));
    step(300ms);
    EXPECT_EQ(page->rightIntroCell()->rightIntroTitleLabel()->text(), first.value(QStringLiteral("novelName")).toString());
    EXPECT_EQ(page->actionRow()->collectionView()->numberOfItemsInSection(0), 5);
    EXPECT_FALSE(page->leftCell0()->leftCopyright0()->isHidden());
    EXPECT_EQ(page->leftTableView()->numberOfRowsInSection(2), page->novelDetailMainViewModel()->authorNovelList().size());
    EXPECT_FALSE(page->rightIntroCell()->rightIntroReadBtn()->isHidden());
    EXPECT_TRUE(page->rightIntroCell()->rightIntroReadBtn()->isEnabled());
    EXPECT_GE(page->tableView()->rectForRowAtIndexPath({1, 0}).height(), Page::kCommentPanelMinimum);
    shot(QStringLiteral("tablet_detail_page.png"));
}

// Each action item's title is a blank and its glyph, drawn whole in the 40-point item;
// each comment row's reply glyph stands wholly inside its label.
TEST_F(TabletDetailPage, TheActionItemsAndTheCommentRowsDrawTheirGlyphsWhole)
{
    Page *page = open(1002);
    ASSERT_NE(page, nullptr);
    NovelDetailRightCmtsListlTableViewCell *panel = page->cmtsListCell();
    ASSERT_TRUE(waitFor([&] { return panel->tableView()->numberOfRowsInSection(1) > 0; }));
    step(300ms);
    const struct {
        qint64 action;
        char16_t glyph;
    } items[] = {
        {NovelDetailLeftCell1TableViewCell::Favourite, 0xF004}, {NovelDetailLeftCell1TableViewCell::Like, 0xF164},
        {NovelDetailLeftCell1TableViewCell::Bounty, 0xF1C0},    {NovelDetailLeftCell1TableViewCell::Ticket, 0xF02C},
        {NovelDetailLeftCell1TableViewCell::Score, 0xF005},
    };
    ASSERT_EQ(page->actionRow()->collectionView()->numberOfItemsInSection(0), 5);
    for (const auto &item : items) {
        SCOPED_TRACE(item.action);
        NovelDetailLeftCell1CollectionViewCell *cell = button(page, item.action);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->frame().width(), 40);
        EXPECT_EQ(cell->iconButton()->title(), QString(QStringLiteral(" ") + QChar(item.glyph)));
        EXPECT_NEAR(screenshape::shareOfTextDrawn(cell->iconButton()), 1.0, 0.05);
    }

    int rows = 0;
    for (platform::TableViewCell *cell : panel->tableView()->visibleCells()) {
        auto *row = dynamic_cast<NovelDetailShortCmtTableViewCell *>(cell);
        // Rows of comments show the glyph beside their reply count; replies show a button.
        if (!row || row->type() == NovelDetailShortCmtTableViewCell::Reply)
            continue;
        ++rows;
        EXPECT_EQ(row->replayIconLabel()->text(), QString(QChar(0xF086)));
        EXPECT_NEAR(screenshape::shareOfTextDrawn(row->replayIconLabel()), 1.0, 0.05) << rows;
    }
    EXPECT_GE(rows, 3);
    shot(QStringLiteral("tablet_detail_icons.png"));
}

TEST_F(TabletDetailPage, ASignedNovelWearsTheOrangeBadgeAndAnOrdinaryOneNone)
{
    struct Row {
        qint64 novelId;
        bool badge;
        const char *picture;
    };
    for (const Row row :
         {Row{1001, true, "tablet_detail_sign_signed.png"}, Row{1006, false, "tablet_detail_sign_ordinary.png"}}) {
        SCOPED_TRACE(row.novelId);
        Page *page = open(row.novelId);
        ASSERT_NE(page, nullptr);
        step(300ms);
        platform::Label *badge = page->rightIntroCell()->rightIntroVipLabel();
        EXPECT_EQ(badge->isVisible(), row.badge);
        if (row.badge) {
            EXPECT_EQ(badge->text().trimmed(), QStringLiteral("签约  ."));
            EXPECT_EQ(badge->backgroundColor().color(), QColor(255, 127, 0));
        }
        shot(QLatin1String(row.picture));
    }
}

TEST_F(TabletDetailPage, ALayoutPassKeepsTheRowsItShows)
{
    Page *page = open(1001);
    ASSERT_NE(page, nullptr);
    step(300ms);
    platform::TableViewCell *work = page->leftTableView()->cellForRowAtIndexPath({2, 0});
    ASSERT_NE(work, nullptr);
    work->textLabel()->setText(QStringLiteral("untouched"));
    for (int pass = 0; pass < 3; ++pass) {
        page->view()->setNeedsLayout();
        page->view()->layoutIfNeeded();
        step(50ms); // what the pass queued runs
    }
    EXPECT_EQ(page->leftTableView()->cellForRowAtIndexPath({2, 0}), work);
    EXPECT_EQ(work->textLabel()->text(), QStringLiteral("untouched"));
}

TEST_F(TabletDetailPage, TheCommentSwitchShowsTheReviewsAndTheShortCommentsPinnedFirst)
{
    Page *page = open(1002);
    ASSERT_NE(page, nullptr);
    NovelDetailRightCmtsListlTableViewCell *panel = page->cmtsListCell();
    ASSERT_TRUE(waitFor([&] { return panel->tableView()->numberOfRowsInSection(1) > 0; }));
    EXPECT_EQ(panel->tableView()->numberOfRowsInSection(0), 3);
    auto *pinned = dynamic_cast<NovelDetailShortCmtTableViewCell *>(panel->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(pinned, nullptr);
    EXPECT_FALSE(pinned->topLabel()->isHidden());

    ZRSegmentView *segment = page->rightCommentCell()->rightCommentSegment();
    ASSERT_TRUE(waitFor([&] { return segment->buttons().size() == 2; }));
    tap(segment->buttons().at(1));
    ASSERT_TRUE(waitFor([&] { return page->commentType() == 1 && panel->tableView()->numberOfRowsInSection(0) == 8; }));
    EXPECT_EQ(panel->tableView()->numberOfSections(), 1);
    step(300ms);
    auto *review = dynamic_cast<NovelDetailLongCmtTableViewCell *>(panel->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(review, nullptr);
    EXPECT_FALSE(review->titleLabel()->text().isEmpty());
    // Reviews draw their emoticons as pictures, as the short comments beside them do.
    int pictures = 0;
    for (platform::TableViewCell *cell : panel->tableView()->visibleCells()) {
        auto *shown = dynamic_cast<NovelDetailLongCmtTableViewCell *>(cell);
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->shownContent().isEmpty()) << shown->cmtId();
        EXPECT_FALSE(shown->shownContent().contains(QStringLiteral("[em"))) << shown->shownContent().toStdString();
        pictures += int(shown->shownContent().count(QChar(0xFFFC)));
    }
    EXPECT_GT(pictures, 0) << "the second review's emoticons";
    shot(QStringLiteral("tablet_detail_reviews.png"));
    panel->tableView()->setContentOffset(QPointF(0, panel->tableView()->rectForRowAtIndexPath({0, 1}).top()));
    step(300ms);
    shot(QStringLiteral("tablet_detail_reviews_emoticons.png"));
    panel->tableView()->setContentOffset(QPointF(0, 0));
    step(300ms);

    // Signed out, the useful vote still goes to the service, which decides; no login page
    // opens.
    const auto votes = [&] {
        int count = 0;
        for (const auto &request : server.http().requests())
            count += request.method == "PUT" && request.path.endsWith("/action/fav");
        return count;
    };
    const QString usefulBefore = review->usefulCountLabel()->text();
    tap(review->usefulBtn());
    ASSERT_TRUE(waitFor([&] { return votes() == 1; }));
    ASSERT_TRUE(waitFor([&] { return review->usefulCountLabel()->text() != usefulBefore; })) << "the answer has come";
    step(300ms); // and no login page opens after it
    EXPECT_EQ(nav()->presentedViewController(), nullptr);
}

// A review row's avatar shows the commenters' placeholder until the reviewer's picture comes.
TEST_F(TabletDetailPage, AReviewersAvatarWaitsOnTheCommentPlaceholder)
{
    server.http().setHold([](const testsupport::RecordedRequest &request) { return request.path.startsWith("/avatars/"); });
    Page *page = open(1002);
    ASSERT_NE(page, nullptr);
    NovelDetailRightCmtsListlTableViewCell *panel = page->cmtsListCell();
    ZRSegmentView *segment = page->rightCommentCell()->rightCommentSegment();
    ASSERT_TRUE(waitFor([&] { return segment->buttons().size() == 2; }));
    tap(segment->buttons().at(1));
    ASSERT_TRUE(waitFor([&] { return page->commentType() == 1 && panel->tableView()->numberOfRowsInSection(0) == 8; }));
    step(300ms);
    const QImage placeholder = NovelDetailLongCmtTableViewCell::placeholder();
    ASSERT_FALSE(placeholder.isNull()) << "default_comment_icon.png";
    for (int row = 0; row < 2; ++row) {
        auto *review = dynamic_cast<NovelDetailLongCmtTableViewCell *>(panel->tableView()->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(review, nullptr) << row;
        EXPECT_EQ(review->iconImageView()->image(), placeholder) << row;
    }
    picturesHeld = true;
    shot(QStringLiteral("tablet_detail_reviews_avatars_loading.png"));
    picturesHeld = false;
}

// The page hands its own comment model to the popup it opens by name, so what is sent
// stands first in the page's list; a tapped comment opens its panel, which the page
// takes away when the panel asks.
TEST_F(TabletDetailPage, AShortCommentWrittenHereStandsFirstAndATappedCommentOpensItsPanel)
{
    shelftest::signIn(server);
    Page *page = open(1002);
    ASSERT_NE(page, nullptr);
    NovelDetailRightCmtsListlTableViewCell *panel = page->cmtsListCell();
    ASSERT_TRUE(waitFor([&] { return panel->tableView()->numberOfRowsInSection(1) > 0; }));

    tap(page->rightCommentCell()->rightCommentBtn());
    auto *form = qobject_cast<AddShortCommentViewController *>(page->addShortCmtVC());
    ASSERT_NE(form, nullptr);
    step(400ms);
    EXPECT_EQ(form->titleLabel()->text(), QStringLiteral("发表评论"));
    form->contentTextView()->setText(QStringLiteral("猫和巷子都很好"));
    tap(form->sureBtn());
    ASSERT_TRUE(waitFor([&] { return page->addShortCmtVC() == nullptr; }));
    ASSERT_TRUE(waitFor([&] {
        return page->novelCommentViewModel()->shortNormalCmtList().value(0).toMap().value("content").toString()
               == QStringLiteral("猫和巷子都很好");
    }));
    // The form's shade fades out before the page is shot.
    step(500ms);
    shot(QStringLiteral("tablet_detail_after_short_comment.png"));

    ASSERT_TRUE(waitFor([&] { return hudTexts(page->view()).isEmpty(); }));
    // The row lies below the list's lower edge: a finger pulls the list up by it first.
    platform::TableView *list = panel->tableView();
    list->beginDragging();
    list->dragTo(list->contentOffset() + QPointF(0, 150));
    list->endDragging();
    tapRow(list, 1, 0);
    ASSERT_TRUE(waitFor([&] { return page->shortCmtDetailVC() != nullptr; }));
    auto *detail = qobject_cast<ShortCommentDetailViewController *>(page->shortCmtDetailVC());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->commentDetail().content(), QStringLiteral("猫和巷子都很好"));
    // The panel asks the service for the comment and shows its copy, in the service's time form.
    ASSERT_TRUE(waitFor([&] { return detail->commentDetail().createTime().contains(QLatin1Char('T')); }));
    step(300ms);
    shot(QStringLiteral("tablet_detail_short_comment_panel.png"));
    tap(detail->headViewColseBtn());
    ASSERT_TRUE(waitFor([&] { return page->shortCmtDetailVC() == nullptr; }));
    // The tapped comment keeps its own look: the panel's rows show no selection.
    step(300ms);
    platform::TableViewCell *tapped = list->cellForRowAtIndexPath({1, 0});
    ASSERT_NE(tapped, nullptr);
    EXPECT_EQ(tapped->contentView()->backgroundColor().style(), Qt::NoBrush);
    shot(QStringLiteral("tablet_detail_comment_panel_after_tap.png"));
}

TEST_F(TabletDetailPage, SignedOutEveryActionOpensTheLoginFormAndNothingElse)
{
    Page *page = open(1001);
    ASSERT_NE(page, nullptr);
    const int favsBefore = storefronttest::countOf(server, QStringLiteral("POST /novels/1001/favs"));
    for (const qint64 action : {NovelDetailLeftCell1TableViewCell::Like, NovelDetailLeftCell1TableViewCell::Ticket,
                                NovelDetailLeftCell1TableViewCell::Score}) {
        tapAction(page, action);
        ASSERT_TRUE(waitFor([] { return nav()->presentedViewController() != nullptr; })) << action;
        auto *form = dynamic_cast<platform::NavigationController *>(nav()->presentedViewController());
        ASSERT_NE(form, nullptr);
        EXPECT_NE(dynamic_cast<LoginViewController *>(form->topViewController()), nullptr);
        EXPECT_EQ(form->modalPresentationStyle(), platform::ViewController::ModalPresentationStyle::FormSheet);
        EXPECT_EQ(page->awardTicketVC(), nullptr);
        EXPECT_EQ(page->scoreVC(), nullptr);
        nav()->dismissViewController(false);
        waitFor([] { return nav()->presentedViewController() == nullptr; });
    }
    EXPECT_EQ(storefronttest::countOf(server, QStringLiteral("POST /novels/1001/favs")), favsBefore);
}

TEST_F(TabletDetailPage, SignedInTheLikeTicketAndScoreRaiseTheirCountsAndTheCacheKeepsThem)
{
    shelftest::signIn(server);
    Page *page = open(1001);
    ASSERT_NE(page, nullptr);
    const qint64 likes = NovelDetailCounts::count(page->novelDetail(), NovelDetailCounts::fav);
    const qint64 tickets = NovelDetailCounts::count(page->novelDetail(), NovelDetailCounts::ticket);
    const qint64 scores = NovelDetailCounts::count(page->novelDetail(), NovelDetailCounts::pointCount);
    EXPECT_EQ(countOf(page, NovelDetailLeftCell1TableViewCell::Like), QString::number(likes));

    tapAction(page, NovelDetailLeftCell1TableViewCell::Like);
    ASSERT_TRUE(waitFor([&] { return countOf(page, NovelDetailLeftCell1TableViewCell::Like) == QString::number(likes + 1); }))
        << "shown " << countOf(page, NovelDetailLeftCell1TableViewCell::Like).toStdString() << " of " << likes << "; "
        << storefronttest::requestLines(server).filter(QStringLiteral("/novels/1001")).join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(NovelDetailCounts::count(page->novelDetail(), NovelDetailCounts::fav), likes + 1);

    tapAction(page, NovelDetailLeftCell1TableViewCell::Ticket);
    NovelTicketViewController *ticket = page->awardTicketVC();
    ASSERT_NE(ticket, nullptr);
    ASSERT_TRUE(waitFor([&] { return ticket->ticketCount() > 0; }));
    EXPECT_EQ(ticket->contentTextView()->text(), QStringLiteral("好看！月票支持一下"));
    shot(QStringLiteral("tablet_detail_ticket.png"));
    tap(ticket->sureBtn());
    EXPECT_TRUE(showsTip(page, QStringLiteral("投月票成功")));
    EXPECT_EQ(page->awardTicketVC(), nullptr);
    ASSERT_TRUE(
        waitFor([&] { return countOf(page, NovelDetailLeftCell1TableViewCell::Ticket) == QString::number(tickets + 1); }));

    tapAction(page, NovelDetailLeftCell1TableViewCell::Score);
    ASSERT_NE(page->scoreVC(), nullptr);
    tap(page->scoreVC()->sureBtn());
    EXPECT_TRUE(showsTip(page, QStringLiteral("评分成功")));
    ASSERT_TRUE(
        waitFor([&] { return countOf(page, NovelDetailLeftCell1TableViewCell::Score) == QString::number(scores + 1); }));

    // A changed score leaves the count alone.
    ASSERT_TRUE(waitFor([&] { return hudTexts(page->view()).isEmpty(); }));
    tapAction(page, NovelDetailLeftCell1TableViewCell::Score);
    ASSERT_NE(page->scoreVC(), nullptr);
    tap(page->scoreVC()->sureBtn());
    ASSERT_TRUE(waitFor([&] { return page->scoreVC() == nullptr; }));
    EXPECT_EQ(countOf(page, NovelDetailLeftCell1TableViewCell::Score), QString::number(scores + 1));

    // The page opened again within the cache's lifetime shows the raised counts.
    nav()->popViewController(false);
    step(200ms);
    Page *again = open(1001);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(waitFor([&] { return again->actionRow(); }));
    EXPECT_EQ(countOf(again, NovelDetailLeftCell1TableViewCell::Like), QString::number(likes + 1));
    EXPECT_EQ(countOf(again, NovelDetailLeftCell1TableViewCell::Ticket), QString::number(tickets + 1));
    EXPECT_EQ(countOf(again, NovelDetailLeftCell1TableViewCell::Score), QString::number(scores + 1));
}

// Both buttons open the catalogue panel the hub makes by name, on the directory and on
// the download tab; its collapse button hands it back to the page.
TEST_F(TabletDetailPage, TheDirectoryAndDownloadButtonsLayTheCataloguePanelOverThePage)
{
    Page *page = open(1001);
    ASSERT_NE(page, nullptr);
    struct Case {
        platform::Button *button;
        int tab;
        const char *shotName;
    };
    for (const Case &c : {Case{page->rightIntroCell()->rightIntroCategoryBtn(), CategoryMainViewController::Directory,
                               "tablet_detail_directory_panel.png"},
                          Case{page->rightIntroCell()->rightIntroDownloadBtn(), CategoryMainViewController::Download,
                               "tablet_detail_download_panel.png"}}) {
        SCOPED_TRACE(c.shotName);
        tap(c.button);
        ASSERT_TRUE(waitFor([&] { return page->categoryMainVC() != nullptr; }));
        auto *panel = qobject_cast<CategoryMainViewController *>(page->categoryMainVC());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->segmentSelectType(), c.tab);
        EXPECT_EQ(panel->view()->frame(), page->view()->bounds());
        ASSERT_NE(panel->book(), nullptr);
        EXPECT_EQ(panel->book()->novelId, 1001);
        EXPECT_EQ(panel->tabNames().size(), 3);
        if (c.tab == CategoryMainViewController::Directory) {
            ASSERT_TRUE(waitFor([&] { return !panel->dirViewController()->myTableView()->visibleCells().isEmpty(); }));
        } else {
            ASSERT_NE(panel->downLoadViewController(), nullptr);
            EXPECT_STREQ(panel->downLoadViewController()->metaObject()->className(), "DownloadHDViewController");
        }
        step(400ms);
        // The tab titles and the collapse button keep below the status bar's band.
        for (QWidget *part : std::initializer_list<QWidget *>{panel->segmentView(), panel->packUpBtn()})
            EXPECT_GE(part->mapTo(delegate.window(), QPoint(0, 0)).y(), 20) << part->metaObject()->className();
        shot(QString::fromLatin1(c.shotName));
        tap(panel->packUpBtn());
        ASSERT_TRUE(waitFor([&] { return page->categoryMainVC() == nullptr; }));
    }
}

// A turn asks the open form itself whether it has the keyboard, and keeps it above: in
// the upright window the form stands above the keyboard anyway, on its side it must rise.
TEST_F(TabletDetailPage, ATurnKeepsACommentFormThatHasTheKeyboardAboveIt)
{
    shelftest::signIn(server);
    platform::Screen::setStatusBarOrientation(platform::Screen::Portrait);
    delegate.window()->setFixedSize(768, 1024);
    Page *page = open(1002);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->view()->width() == 768; }));
    tap(page->rightCommentCell()->rightCommentBtn());
    auto *form = qobject_cast<AddShortCommentViewController *>(page->addShortCmtVC());
    ASSERT_NE(form, nullptr);
    step(500ms);
    tap(form->contentTextView());
    form->contentTextView()->editor()->setFocus();
    if (!platform::Keyboard::isShown())
        platform::Keyboard::postWillShow();
    step(500ms);
    ASSERT_TRUE(form->isEditing());

    platform::Screen::setStatusBarOrientation(platform::Screen::LandscapeRight);
    delegate.window()->setFixedSize(1024, 768);
    ASSERT_TRUE(waitFor([&] { return page->view()->width() == 1024; }));
    step(500ms);
    const QRectF turned(form->view()->mapTo(page->view(), QPoint()), form->view()->size());
    EXPECT_LE(turned.bottom(), 768 - 382 - 10 + 1) << "above the keyboard on its side";
    EXPECT_GE(turned.top(), 0);
    shot(QStringLiteral("tablet_detail_short_comment_form_turned.png"));
}

TEST_F(TabletDetailPage, ARecommendedNovelOpensAnotherPageThatASwipeFromAnywhereCloses)
{
    Page *page = open(1001);
    ASSERT_NE(page, nullptr);
    NovelDetailRightCommendTableViewCell *strip = page->recommendRow();
    const QVariantMap chosen = strip->dataArray().first().toMap();
    tapCell(strip->collectionView(), 0);
    Page *next = nullptr;
    ASSERT_TRUE(waitFor([&] {
        next = top<Page>();
        return next && next != page && !nav()->isTransitioning();
    }));
    EXPECT_EQ(next->nid(), chosen.value(QStringLiteral("novelId")).toLongLong());
    ASSERT_TRUE(waitUntilFilled(next));
    step(300ms);

    // A drag to the right from the middle of the page, not the edge, goes back.
    QWidget *host = next->view();
    const QPointF middle(host->width() / 2.0, host->height() / 2.0);
    dragAcross(host, middle, middle + QPointF(host->width() / 2.5, 10));
    ASSERT_TRUE(waitFor([&] { return top<Page>() == page && !nav()->isTransitioning(); }));
}

} // namespace tabletdetailpagetest
