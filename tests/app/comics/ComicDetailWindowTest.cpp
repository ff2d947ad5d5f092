// The comic pages in the real window against the fixture service: store front → comic
// list (pages of twenty) → a comic's page → a chapter tile → the mobile-data question
// → the hub asked for the reader at that chapter; collect, like with its plus-one and
// rate through the dialog; the show-all row of a long chapter grid. Leaves PNGs of the
// list, the page (top, chapters, author) and the rating dialog.

#include "AppWindowTestSupport.h"

#include "../../BookShelf/ShelfTestSupport.h"
#include "ScreenshotPath.h"

#include "FixtureComicPages.h"

#include "comics/detail/ComicsDetailActionViewModel.h"
#include "comics/detail/ComicsDetailViewModel.h"
#include "comics/detail/ComicsListViewModel.h"
#include "comics/detail/screens/ComicsDetailHeaderTableViewCell.h"
#include "comics/detail/screens/ComicsDetailScoreViewController.h"
#include "comics/detail/screens/ComicsDetailViewController.h"
#include "comics/detail/screens/ComicsListViewController.h"
#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsVisits.h"
#include "comics/reader/store/ComicsConfigurationer.h"
#include "comics/reader/store/ComicsService.h"
#include "comments/model/MediaCommentListViewModels.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/StoreFrontStyle.h"
#include "library/phone/LibraryCommendPagerViewController.h"
#include "library/phone/LibraryPagerViewController.h"
#include "library/phone/LibraryViewController.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "shell/AppService.h"
#include "shell/HubOpeners.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Fixture shared by the cases below. It swaps the comic reader's opener for a recorder, so a case
// can tell from readerAsked whether a tap got past the page's own checks and which chapter it
// carried.
struct ComicPagesWindow : AppWindowTest {
    // What the hub was asked to open in the comic reader.
    QList<std::pair<qint64, QString>> readerAsked;

    // The base set-up runs first and the recorder goes in after it, before a case can tap
    // anything. The handler writes into this fixture object, and gtest builds a new one per case,
    // so it has to be installed anew each time.
    void SetUp() override
    {
        AppWindowTest::SetUp();
        AppService::openers().comicReader = [this](const std::shared_ptr<ComicsDetailModel> &comic,
                                                   const std::shared_ptr<ComicsChaps> &chapter) {
            // A missing comic is noted as 0 and a missing chapter as an empty path. A call without
            // its records therefore still adds an entry, and the size checks on readerAsked count
            // it.
            readerAsked.append({comic ? comic->comicId : 0, chapter ? chapter->pathName : QString()});
            // The cast gives the lambda the pointer type the opener returns. With null handed
            // back, no reader page is made and the comic's page stays on top for the next tap.
            return static_cast<platform::ViewController *>(nullptr);
        };
    }

    // Sets the reachability and then waits until AppService reports the same status. A tap made
    // right after this call therefore meets the new network and not the one before it.
    void setNetwork(int status)
    {
        platform::Reachability::shared().setStatus(status);
        waitFor([&] { return AppService::networkStatus() == status; });
    }

    // The page of `comicId` on top with its details, chapters and cover in.
    ComicsDetailViewController *loadedPage(qint64 comicId)
    {
        // The id check matters because a page of another comic could be on top, and a page of the
        // right type alone would pass for the one asked for.
        auto *page = waitForTop<ComicsDetailViewController>(100ms);
        if (!page || page->comicsId() != comicId)
            return nullptr;
        // Details, chapters, the author's other works and the cover are all needed, since the
        // cases read or photograph each of them. A comic lacking any one of them never counts as
        // loaded and gives null once the wait runs out. The details are tested first, so the rest
        // is looked at only when they are in.
        const bool loaded = waitFor([&] {
            return page->detailModel() && !page->detailViewModel()->chapsList().isEmpty()
                   && !page->detailViewModel()->authorNovelList().isEmpty()
                   && !page->detailHeaderTableViewCell()->mainCoverImageView()->image().isNull();
        });
        // Gives the window time to lay out what just arrived before callers measure rows or tap
        // cells.
        step(300ms);
        return loaded ? page : nullptr;
    }
    // Goes straight through the app's entry point and skips the store front and the list. Null
    // means the page did not come up or did not load, so callers assert on the result before using
    // it.
    ComicsDetailViewController *openComic(qint64 comicId)
    {
        AppService::toOpenComicDetailWithComicId(comicId);
        step(600ms);
        return loadedPage(comicId);
    }
    // Brings a row to 20 above which the table's top edge stands, within the range the table can
    // scroll. With a maximum offset of 700, a row at 500 gives 480, a row at 10 gives 0, and a row
    // at 900 gives 700 and so stands lower on the screen.
    void scrollToRow(ComicsDetailViewController *page, int section, int row)
    {
        QKTableView *table = page->tableView();
        const qreal y = table->rectForRowAtIndexPath({section, row}).top() - 20;
        table->setContentOffset(QPointF(0, std::clamp<qreal>(y, 0, table->maximumContentOffset().y())));
        step(300ms);
    }
    // The cases use index 0 for collect, 1 for like, 2 for rate and 3 for download. An index
    // beyond the row gives null, as value() does not assert.
    MediaDetailActionCollectionViewCell *actionButton(ComicsDetailViewController *page, int index)
    {
        return page->comicsDetailActionTableViewCell()->buttons().value(index);
    }
};

TEST_F(ComicPagesWindow, FromTheStoreFrontThroughTheListToAChapterAfterTheMobileDataQuestion)
{
    auto *root = qobject_cast<LibraryViewController *>(RootViewController::sharedInstance().currentViewController());
    ASSERT_NE(root, nullptr);
    auto *recommend = qobject_cast<LibraryCommendPagerViewController *>(root->libVC()->viewControllers().value(0));
    ASSERT_NE(recommend, nullptr);
    // The page shows its cached buttons, then the service's: the cell is looked up right before the tap.
    tapFound([&] { return recommend->collectionView()->cellForItemAtIndexPath({0, 2}); });
    step(600ms);

    auto *list = waitForTop<ComicsListViewController>(100ms);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->navTitleLabel()->text(), QStringLiteral("漫画"));
    // The rows come from the service after the page is up, so the count is polled; the first row
    // is read only once all twenty are in.
    ASSERT_TRUE(waitFor([&] { return list->tableView()->numberOfRowsInSection(0) == 20; }));
    step(800ms);
    auto *first = static_cast<ComicsListTableViewCell *>(list->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->comicsNameLabel()->text(), QStringLiteral("星河列车"));
    EXPECT_EQ(first->authorNameLabel()->text(), QStringLiteral("白鹭 / 科幻"));
    EXPECT_TRUE(first->topLineImageView()->isHidden());
    // Every row on screen shows its own cover, not the placeholder.
    const QImage placeholder = StoreFrontStyle::defaultCover();
    // The visible cells are fetched again on each poll because covers arrive one by one. The check
    // for an empty list is needed: all_of over no rows is true and would pass before anything was
    // shown.
    const auto coversShown = [&] {
        const QList<platform::TableViewCell *> rows = list->tableView()->visibleCells();
        return !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [&](platform::TableViewCell *cell) {
            const QImage cover = static_cast<ComicsListTableViewCell *>(cell)->comicsCoverImageView()->image();
            return !cover.isNull() && cover != placeholder;
        });
    };
    EXPECT_TRUE(waitFor(coversShown));
    shot(QStringLiteral("comic_list_phone.png"));

    // Scrolling to the end asks for the next page of twenty.
    list->tableView()->setContentOffset(list->tableView()->maximumContentOffset());
    // The second page is added to the first, 20 + 20 = 40, and does not replace it.
    ASSERT_TRUE(waitFor([&] { return list->tableView()->numberOfRowsInSection(0) == 40; }));
    // Back to the top, because the first row is tapped below and has to be on screen for that.
    list->tableView()->setContentOffset(QPointF(0, 0));
    step(300ms);

    // Signed in, the chapter read last is marked.
    shelftest::signIn(server);
    // The visit is stored after signing in and before the row is tapped, so the page finds it when
    // it opens. Its path, c2, is what the chapter grid is later expected to give as pathName.
    ComicsVisits visit;
    visit.comicId = 501;
    visit.chapterPath = QStringLiteral("c2");
    visit.serialPath = QStringLiteral("2");
    ComicsService::sharedInstance().saveComicVisit(visit);
    tap(list->tableView()->cellForRowAtIndexPath({0, 0}));
    step(600ms);
    ComicsDetailViewController *page = loadedPage(501);
    ASSERT_NE(page, nullptr);
    // Row 0 is the title, row 1 the introduction and row 2 the tags, which is how the colour
    // checks below address them.
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(2), 3) << "the comic has tags";
    // The grid sits in row 1. A comic with more chapters than the folded grid holds has a third
    // row here, the show-all row, which the case with the long comic taps.
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(3), 2) << "three chapters show whole";
    EXPECT_TRUE(page->isShowDirAll());
    EXPECT_EQ(page->detailHeaderTableViewCell()->mainInfoLabel1()->text(), QStringLiteral("原著 / 白鹭"));
    EXPECT_EQ(page->detailHeaderTableViewCell()->mainInfoLabel2()->text(), QStringLiteral("人气 / 8.6W"));
    // loadedPage does not wait for the short comments, so they are awaited here before the picture
    // is taken.
    ASSERT_TRUE(waitFor([&] { return page->detailCommentViewModel()->shortCmtCount() > 0; }));
    step(300ms);
    shot(QStringLiteral("comic_detail_top_phone.png"));
    // The introduction and its tags stand under a hairline across the row, as on the
    // novel page; the tags close the section with a line of their own.
    const QImage screen = delegate.window()->grab().toImage();
    // The colours are read from the one picture taken above. Nothing may scroll between the grab
    // and these checks, or the cells' positions would no longer match its pixels.
    platform::TableViewCell *introduction = page->tableView()->cellForRowAtIndexPath({2, 1});
    platform::TableViewCell *tags = page->tableView()->cellForRowAtIndexPath({2, 2});
    ASSERT_TRUE(introduction && tags);
    // Points near the left edge, in the middle and far to the right, so a line that starts inset
    // or stops short fails. At y 0 lies the introduction's first pixel row; at y -1 lies the last
    // one of the title row above it.
    for (const int x : {5, 200, 370}) {
        EXPECT_EQ(windowtest::shownColour(screen, introduction, {x, 0}), Palette::hairline)
            << "above the introduction at " << x;
        EXPECT_EQ(windowtest::shownColour(screen, introduction, {x, -1}), Qt::white) << "the title row at " << x;
    }
    EXPECT_EQ(windowtest::shownColour(screen, tags, {200, -1}), Qt::white)
        << "no line between the introduction and its tags";
    EXPECT_EQ(windowtest::shownColour(screen, tags, {200, tags->height() - 1}), Palette::hairline) << "the tags' foot line";
    // height() - 1 is the last pixel row inside the tags cell and height() the first one below it.
    // Checking both catches a line drawn twice, once by the tags and once by what follows.
    EXPECT_NE(windowtest::shownColour(screen, tags, {200, tags->height()}), Palette::hairline) << "no second line on it";

    scrollToRow(page, 3, 0);
    ComicsDetailDirContentTableViewCell *grid = page->comicsDetailDirContentTableViewCell();
    EXPECT_EQ(grid->pathName(), QStringLiteral("c2"));
    shot(QStringLiteral("comic_detail_chapters_phone.png"));

    // On mobile data every tap asks first; "取消" stays on the page.
    setNetwork(platform::Reachability::ViaMobileData);
    // The third tile of three. With the newest chapter first the tiles run c3, c2, c1, so this one
    // stands for c1.
    platform::CollectionViewCell *third = grid->collectionView()->cellForItemAtIndexPath({0, 2});
    ASSERT_NE(third, nullptr);
    tap(third);
    step(300ms);
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1);
    platform::AlertView *alert = platform::AlertView::visibleAlerts().first();
    EXPECT_EQ(alert->title(), QStringLiteral("温馨提示"));
    EXPECT_EQ(alert->message(), ComicsDetailViewController::mobileDataQuestion);
    tap(alert->buttonAtIndex(alert->cancelButtonIndex()));
    step(300ms);
    EXPECT_TRUE(readerAsked.isEmpty());
    // The refusal is stored, yet the same tile brings up the question again below. The stored
    // answer records the last choice and does not silence the next question.
    EXPECT_EQ(ComicsConfigurationer::sharedInstance().readerComicWithNotWifi().value(), ComicsConfigurationer::Declined);

    tap(third);
    step(300ms);
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1);
    alert = platform::AlertView::visibleAlerts().first();
    // Button 1 is the one that goes on: the reader is asked for and the stored answer turns from
    // Declined to GoOn.
    tap(alert->buttonAtIndex(1));
    step(300ms);
    // Exactly one entry after two taps: the refused tap left none.
    ASSERT_EQ(readerAsked.size(), 1);
    // The service lists chapters newest first.
    EXPECT_EQ(readerAsked.first(), std::make_pair(qint64(501), QStringLiteral("c1")));
    EXPECT_EQ(ComicsConfigurationer::sharedInstance().readerComicWithNotWifi().value(), ComicsConfigurationer::GoOn);

    // On Wi-Fi the reader opens at once.
    setNetwork(platform::Reachability::ViaWiFi);
    // Tile 0 is the newest chapter, c3. No alert and a second entry together show that the
    // question belongs to mobile data alone.
    tap(grid->collectionView()->cellForItemAtIndexPath({0, 0}));
    step(300ms);
    EXPECT_TRUE(platform::AlertView::visibleAlerts().isEmpty());
    ASSERT_EQ(readerAsked.size(), 2);
    EXPECT_EQ(readerAsked.last().second, QStringLiteral("c3"));

    page->tableView()->setContentOffset(page->tableView()->maximumContentOffset());
    step(300ms);
    shot(QStringLiteral("comic_detail_author_phone.png"));
}

TEST_F(ComicPagesWindow, CollectLikeWithItsPlusOneAndRateThroughTheDialog)
{
    shelftest::signIn(server);
    ComicsDetailViewController *page = openComic(503);
    ASSERT_NE(page, nullptr);
    // Both counts are taken before the first tap, because every later expectation is relative to
    // them.
    const qint64 marks = page->detailModel()->markCount;
    const qint64 likes = page->detailModel()->fav;

    tap(actionButton(page, 0));
    ASSERT_TRUE(waitFor([&] { return page->detailActionViewModel()->inPocket(); }));
    step(300ms);
    // Collecting raises the count in the page's record as well as on the button. A like, further
    // down, changes only the button.
    EXPECT_EQ(page->detailModel()->markCount, marks + 1);
    EXPECT_EQ(actionButton(page, 0)->count(), marks + 1);
    bool collected = false;
    // Looks at the service's own shelf, so the case fails if the page merely counted up without
    // the request arriving. The result is carried out in a local variable and checked after the
    // callback.
    server.service().withComics([&](fixture::ComicShelf &shelf) { collected = shelf.pocketComicIds().contains(503); });
    EXPECT_TRUE(collected);
    step(1500ms);

    MediaDetailActionCollectionViewCell *like = actionButton(page, 1);
    tap(like);
    ASSERT_TRUE(waitFor([&] { return like->count() == likes + 1; }));
    // The plus-one shows only for a while, so it has to be checked right after the count changes.
    // After the 2200 ms step below the animation is expected to be over.
    EXPECT_TRUE(like->isAnimator());
    EXPECT_FALSE(like->plusLabel()->isHidden());
    step(2200ms);
    EXPECT_FALSE(like->isAnimator());
    EXPECT_EQ(page->detailModel()->fav, likes) << "the record keeps the service's count";

    tap(actionButton(page, 2));
    auto *dialog = qobject_cast<ComicsDetailScoreViewController *>(nav()->presentedViewController());
    // The dialog may not be up at once, so it is looked up again on each poll. The lambda assigns
    // the outer pointer, which the rest of the case then uses.
    ASSERT_TRUE(waitFor([&] {
        dialog = qobject_cast<ComicsDetailScoreViewController *>(nav()->presentedViewController());
        return dialog != nullptr;
    }));
    step(300ms);
    EXPECT_EQ(dialog->scroe(), page->detailModel()->point) << "the stars open on the comic's own score";
    // The width check below compares one slot with 1.2 times the view's height: at a height of 30
    // each slot has to be 36 wide, within 0.01.
    QKStarRatingView *stars = dialog->mainStarView();
    // Each heart's slot is as wide as its picture: no heart squeezed into a drop.
    EXPECT_NEAR(stars->frame().width() / stars->numberOfStar(), 1.2 * stars->frame().height(), 0.01);
    // A point 71 percent across and half way down, turned into window coordinates for the mouse
    // events. In a view 200 wide and 40 high it would be (142, 20).
    const QPointF at = stars->mapTo(delegate.window(), QPointF(stars->width() * 0.71, stars->height() / 2.0).toPoint());
    mouse(stars, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(stars, QEvent::MouseMove, at, Qt::LeftButton);
    // The release names no button because Qt's set of held buttons no longer contains the one just
    // let go.
    mouse(stars, QEvent::MouseButtonRelease, at, Qt::NoButton);
    step(300ms);
    EXPECT_EQ(dialog->scroe(), 8);
    EXPECT_EQ(dialog->descLabel()->text(), QStringLiteral("很好，公认的佳作"));
    shot(QStringLiteral("comic_rating_dialog_phone.png"));
    {
        // One line parts 取消 from 确定: across the buttons' middle row, a single column of
        // the border's colour between the two titles.
        const QImage screen = delegate.window()->grab().toImage();
        const QColor line = dialog->closeBtn()->layer()->borderColor();
        // Both buttons are mapped to the window, since the grabbed picture is of the whole window.
        const QRect close(dialog->closeBtn()->mapTo(delegate.window(), QPoint()), dialog->closeBtn()->size());
        const QRect sure(dialog->sureBtn()->mapTo(delegate.window(), QPoint()), dialog->sureBtn()->size());
        const int y = close.center().y();
        int columns = 0;
        for (int x = close.right() - 6; x <= sure.left() + 6; ++x)
            columns += screen.pixelColor(x, y) == line;
        EXPECT_EQ(columns, 1) << "columns of the divider between the buttons";
    }
    tap(dialog->sureBtn());
    ASSERT_TRUE(waitFor([&] { return nav()->presentedViewController() == nullptr; }));
    qint64 scored = 0;
    // Read only after the dialog has closed. value() gives 0 when no score arrived for the comic,
    // which cannot be taken for the expected 8.
    server.service().withComicPages([&](fixture::ComicPages &pages) { scored = pages.points().value(503); });
    EXPECT_EQ(scored, 8);
}

TEST_F(ComicPagesWindow, SignedOutActionsOpenTheLoginPageAndALongGridOpensWhole)
{
    ComicsDetailViewController *page = openComic(fixture::ComicPages::kLongComic);
    ASSERT_NE(page, nullptr);
    tap(actionButton(page, 1));
    step(600ms);
    // The page is recognised by its class name, so its header is not needed here.
    EXPECT_EQ(nav()->topViewController()->metaObject()->className(), QByteArray("PhoneLoginViewController"));
    nav()->popViewController(false);
    step(600ms);
    // The same page object has to be on top again, as the rest of the case goes on using this
    // pointer.
    ASSERT_EQ(nav()->topViewController(), page);

    // 24 chapters: three lines and the show-all row, until it is tapped.
    EXPECT_FALSE(page->isShowDirAll());
    ASSERT_EQ(page->tableView()->numberOfRowsInSection(3), 3);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(2), 3);
    // The show-all row has to be on screen before it can be looked up and tapped.
    scrollToRow(page, 3, 2);
    tap(page->tableView()->cellForRowAtIndexPath({3, 2}));
    step(300ms);
    EXPECT_TRUE(page->isShowDirAll());
    // The show-all row is gone once the grid is open, which leaves one row fewer than before.
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(3), 2);
    ComicsDetailDirContentTableViewCell *grid = page->comicsDetailDirContentTableViewCell();
    const int columns = grid->colCount();
    // The integer division rounds the number of lines up, and each line takes 40 with 20 added
    // once. With 5 columns, (24 + 4) / 5 gives 5 lines and a height of 220; with 4 columns it is
    // 27 / 4, so 6 lines and 260.
    EXPECT_NEAR(page->tableView()->rectForRowAtIndexPath({3, 1}).height(), (24 + columns - 1) / columns * 40 + 20, 0.5);
    scrollToRow(page, 3, 0);
    // Every chapter has its tile on screen, inside the grid, the last line included.
    QStringList shown;
    // Tile and grid are both mapped to the window so that their rectangles can be compared. A tile
    // cut off by the grid's edge is not contained in it and so is not counted.
    for (platform::CollectionViewCell *cell : grid->collectionView()->visibleCells()) {
        const QRect inWindow(cell->mapTo(delegate.window(), QPoint(0, 0)), cell->size());
        const QRect gridInWindow(grid->collectionView()->mapTo(delegate.window(), QPoint(0, 0)),
                                 grid->collectionView()->size());
        if (cell->isVisible() && gridInWindow.contains(inWindow))
            shown << static_cast<ComicsDetailDirContentCollectionViewCell *>(cell)->titleLabel()->text();
    }
    for (int chapter = 1; chapter <= 24; ++chapter)
        EXPECT_TRUE(shown.contains(QStringLiteral("第%1话").arg(chapter))) << chapter;
    // With all 24 titles found above, a total of 24 also means that no title appears twice and no
    // other tile is mixed in.
    EXPECT_EQ(shown.size(), 24);
    shot(QStringLiteral("comic_detail_all_chapters_phone.png"));
}

TEST_F(ComicPagesWindow, ThePageShownAgainAfterALandscapeReaderTurnsThePhoneToPortrait)
{
    ComicsDetailViewController *page = openComic(503);
    ASSERT_NE(page, nullptr);
    // A plain page stands in for the reader, as the only thing that matters here is that something
    // above the comic's page turned the phone.
    auto *cover = new platform::ViewController;
    nav()->pushViewController(cover, false);
    step(300ms);
    UIDeviceOrientation::setLandscape(true, cover->view());
    // Without this check the portrait checks at the end would prove nothing, since they would also
    // hold if the phone had never been turned.
    ASSERT_EQ(platform::Screen::statusBarOrientation(), platform::Screen::LandscapeLeft);
    nav()->popViewController(false);
    step(600ms);
    ASSERT_EQ(nav()->topViewController(), page);
    EXPECT_EQ(platform::Screen::statusBarOrientation(), platform::Screen::Portrait);
    // The window's own shape is compared too, so a change of the reported orientation alone is not
    // enough.
    EXPECT_LT(page->view()->window()->width(), page->view()->window()->height());
}

TEST_F(ComicPagesWindow, ActionsWorkBeforeTheComicsDetailsWhileRatingAndTilesWait)
{
    // No such comic: the detail never comes, the HUD ends with the service's word.
    AppService::toOpenComicDetailWithComicId(999);
    step(600ms);
    // loadedPage cannot be used here: it waits for details that never come and would give null.
    auto *page = waitForTop<ComicsDetailViewController>(100ms);
    ASSERT_NE(page, nullptr);
    // Waits until the service has really been asked for the comic. Otherwise the empty record
    // checked below could just mean that the request had not gone out yet.
    ASSERT_TRUE(waitFor([&] {
        for (const auto &request : server.http().requests())
            if (request.decodedPath() == QStringLiteral("/comics/999"))
                return true;
        return false;
    }));
    step(2000ms);
    EXPECT_EQ(UIViewHudTips::hud_currentHUD(page->view()), nullptr) << "the loading HUD ended";
    EXPECT_EQ(page->detailModel(), nullptr);

    // Signed out, like opens the login page.
    tap(actionButton(page, 1));
    step(600ms);
    EXPECT_EQ(nav()->topViewController()->metaObject()->className(), QByteArray("PhoneLoginViewController"));
    nav()->popViewController(false);
    step(600ms);
    ASSERT_EQ(nav()->topViewController(), page);

    // Signed in, the like goes to the service on the comic's id and the button counts it.
    shelftest::signIn(server);
    // The page was opened while signed out and is not opened again, so this also shows that it
    // takes up the new sign-in.
    MediaDetailActionCollectionViewCell *like = actionButton(page, 1);
    const qint64 before = like->count();
    tap(like);
    // With no details to take a count from, the expectation builds on whatever the button showed
    // before the tap.
    ASSERT_TRUE(waitFor([&] { return like->count() == before + 1; }));
    qint64 liked = 0;
    server.service().withComicPages([&](fixture::ComicPages &pages) { liked = pages.likes().value(999); });
    EXPECT_EQ(liked, 1);
    // Lets the plus-one animation end before the next button is tapped.
    step(2200ms);

    // Rating needs the comic's score: no dialog.
    tap(actionButton(page, 2));
    step(600ms);
    EXPECT_EQ(nav()->presentedViewController(), nullptr);

    // A chapter tile waits for the comic's record.
    page->comicsDetailDirContentTableViewCellDelegteTapCell({{"pathName", "c1"}, {"chapterTitle", "x"}});
    step(300ms);
    // The tap was handed straight to the page's handler. Neither the reader nor the mobile-data
    // question may follow, so the missing record has to stop it before the network is considered.
    EXPECT_TRUE(readerAsked.isEmpty());
    EXPECT_TRUE(platform::AlertView::visibleAlerts().isEmpty());

    // Download opens the chapter choice for the comic's id.
    tap(actionButton(page, 3));
    step(600ms);
    EXPECT_EQ(nav()->topViewController()->metaObject()->className(), QByteArray("ComicDownloadViewController"));
}

} // namespace
