// The chapter directories in the real window against the fixture service: the album
// page's download sub-page ticks a volume and queues it, the rows follow the transfer's
// percentages, the queued count leads to the chapter management page, where the
// download is paused and continued; the directory sub-page plays a tapped chapter; from
// the shelf's downloads, "章节管理" of an album deletes a ticked chapter in edit mode and
// that of a novel opens the reader at a tapped chapter; an empty list leads to the album,
// and a playing player asks before switching. Leaves PNGs of the directory,
// the download sub-page, the management page in edit mode and the bar in each type, on
// phone and tablet.

#include "../../audio/ScriptedAudioStream.h"
#include "AppWindowTestSupport.h"

#include "FixtureAudio.h"
#include "ScreenshotPath.h"

#include "BookShelf/BookShelfViewModel.h"
#include "BookShelf/screens/BookShelfListViewController.h"
#include "BookShelf/screens/BookShelfPageViewController.h"
#include "BookShelf/screens/BookShelfViewController.h"
#include "BookShelf/screens/BookViewCell.h"
#include "account/AccountService.h"
#include "account/AccountViewModel.h"
#include "audio/AlbumService.h"
#include "audio/AudioPlayerService.h"
#include "audio/QKAudioController.h"
#include "audio/screens/AudioPlayView.h"
#include "audio/screens/MediaDetailViewController.h"
#include "detail/kit/MediaDetailActionTableViewCell.h"
#include "download/AlbumCategoryListViewModel.h"
#include "download/DirBottomOprateViewModel.h"
#include "download/DownloadHistoryService.h"
#include "download/QKDownloadAudioManager.h"
#include "download/screens/DirBottomOprateView.h"
#include "download/screens/DownloadCategoryListViewController.h"
#include "download/screens/MediaCategoryListViewController.h"
#include "download/screens/MediaDetailSubPages.h"
#include "foundation/bars/ZRSegmentView.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"
#include "shell/TabView.h"

#include <QFile>
#include <QSet>

using namespace std::chrono_literals;

namespace dirwindowtest {

// The fixture server's chapter list, the history record and the pages opened by the tests all go
// by this id, so it has to match an album the fixture service knows.
constexpr qint64 kAlbum = 5001;
const QString kAlbumName = QStringLiteral("雾港来信");
// Both names are written into the download history by prepareDownloads() and then compared with
// the shelf cells' titles by cellTitled(), so the two sides have to share these constants.
const QString kNovelName = QStringLiteral("星海拾光录");

// Finders that return a pointer give null when the wanted screen, cell or button is not there.
// They raise no failure themselves, so the tests assert the result or poll until it is set.
struct DirectoryWindow : AppWindowTest {
    // Read by SetUp(), so it has to be set before that runs; a derived fixture does it in its
    // constructor, which GoogleTest runs first.
    platform::Idiom idiom = platform::Idiom::Phone;

    void SetUp() override
    {
        // The scripted stream and the idiom are in place before the base SetUp runs, so whatever
        // that creates already sees them. Set afterwards, they could miss objects built during the
        // base setup.
        AudioPlayerService::setDefaultStreamFactory(ScriptedAudioStream::factory());
        platform::Device::setIdiom(idiom);
        AppWindowTest::SetUp();
    }

    // Keeps the pictures of the two form factors apart: both directory tests take "dir_directory",
    // which becomes dir_directory_phone.png in one and dir_directory_tablet.png in the other.
    QString form() const { return idiom == platform::Idiom::Tablet ? QStringLiteral("tablet") : QStringLiteral("phone"); }
    void shot(const QString &name)
    {
        // A picture that can't be saved marks the test as failed but lets it run on, so the checks
        // of behaviour after it still report.
        EXPECT_TRUE(saveShot(shotPath(name + QLatin1Char('_') + form() + QStringLiteral(".png"))));
    }

    static QKNavigationController *nav() { return AppService::rootController(); }
    // The top page is cast again on each poll, so a page of another type on top leaves the pointer
    // null. Waiting for the transition to end as well matters because the tests tap by position
    // right afterwards.
    template <class T>
    T *waitForTop()
    {
        T *screen = nullptr;
        waitFor([&] {
            screen = dynamic_cast<T *>(nav()->topViewController());
            return screen && !nav()->isTransitioning();
        });
        step(300ms);
        return screen;
    }

    // Brings the page to a state where its action row can be tapped: detail loaded, pictures in,
    // row on screen. A step that times out ends it with null, which the callers assert on before
    // they touch the page.
    MediaDetailViewController *openAlbumPage()
    {
        AppService::toOpenAlbumWithNovelId(0, kAlbum, QString());
        step(600ms);
        auto *page = waitForTop<MediaDetailViewController>();
        // The detail alone is not enough: the list must have grown past one section too, since the
        // code below goes on to look for the action row in it.
        if (!page || !waitFor([&] { return page->albumDetail().has_value() && page->tableView()->numberOfSections() > 1; }))
            return nullptr;
        // The header is as high as its picture makes it, and its arrival lays the list
        // out again: the action row is looked for once the picture is in.
        if (!waitFor(picturesLanded))
            return nullptr;
        // On the tablet the header fills the screen: the action row is scrolled up into view.
        if (idiom == platform::Idiom::Tablet)
            page->tableView()->setContentOffset(QPointF(0, page->audioPlayView()->frame().height() - 40));
        // The button is looked up afresh on each poll because the layout may still be moving; it
        // counts once it exists and can really be touched where it stands.
        if (!waitFor([&] {
                QWidget *download = actionButton(page, MediaDetailActionCollectionViewCell::Download);
                return download && touchable(download);
            }))
            return nullptr;
        step(300ms);
        return page;
    }
    // Finds a button by its action type and not by its place in the row, so a changed order of
    // buttons doesn't send the taps elsewhere. Null when the row has no button of that type.
    QWidget *actionButton(MediaDetailViewController *page, qint64 type)
    {
        for (MediaDetailActionCollectionViewCell *button : page->actionTableViewCell()->buttons())
            if (button->actionType() == type)
                return button;
        return nullptr;
    }
    // The cast is stored inside the wait's condition, so a timeout leaves null to return. The
    // pause afterwards lets the sheet finish sliding; a position measured or tapped earlier would
    // be that of a moving sheet.
    template <class T>
    T *presentedOver(platform::ViewController *page)
    {
        T *shown = nullptr;
        waitFor([&] { return (shown = dynamic_cast<T *>(page->presentedViewController())) != nullptr; });
        step(600ms); // the slide
        return shown;
    }
    // Adds up the rows of the sections, so a test can wait for a total whatever the split into
    // volumes: the fixture album gives 4 from its two volumes of two.
    static int rows(MediaCategoryListViewController *list)
    {
        int count = 0;
        for (int section = 0; section < list->tableView()->numberOfSections(); ++section)
            count += list->tableView()->numberOfRowsInSection(section);
        return count;
    }
    // Null when the table gives no chapter cell for the path. Cells are fetched again for each
    // check and not kept, as the list may rebuild them when its data changes.
    static MediaChapterTableViewCell *row(MediaCategoryListViewController *list, platform::IndexPath path)
    {
        return dynamic_cast<MediaChapterTableViewCell *>(list->tableView()->cellForRowAtIndexPath(path));
    }
    // A borrowed pointer into the list's model, null if the list runs on a model of another type.
    // The tests use it for album lists, whose ticked chapters it exposes.
    static AlbumCategoryListViewModel *albumModel(MediaCategoryListViewController *list)
    {
        return dynamic_cast<AlbumCategoryListViewModel *>(list->viewModel().get());
    }
    // Builds the chapters straight from the fixture server's data, independently of any page.
    // Indexes 0 and 1 are the first volume, 2 and 3 the second. The tests poll isDownloaded() on
    // these values while the transfer runs, so one list serves before and after it.
    static QList<Audio> fixtureChapters(fixture::FixtureServer &server)
    {
        QList<Audio> chapters;
        for (const QVariant &chapter : server.service().audio().chapters(kAlbum, server.baseUrl().toString()))
            chapters << Audio::build(chapter.toMap());
        return chapters;
    }
};

// Tests declared on this fixture run the same helpers with the tablet layout, including the extra
// scroll in openAlbumPage().
struct TabletDirectoryWindow : DirectoryWindow {
    TabletDirectoryWindow() { idiom = platform::Idiom::Tablet; }
};

// Follows one batch through the model's type: 3 while chapters are picked for download, 4 while
// they transfer, 1 once paused, and 4 again after continuing.
TEST_F(DirectoryWindow, TheDownloadSubPageQueuesATickedVolumeAndTheManagementPagePausesAndContinues)
{
    // Small pieces of the files at a time, slowly enough (about five seconds a file) that
    // the count and the percentages can be watched on a busy machine.
    server.service().audio().setMediaThrottle(512, 100);
    MediaDetailViewController *page = openAlbumPage();
    ASSERT_NE(page, nullptr);
    tap(actionButton(page, MediaDetailActionCollectionViewCell::Download));
    auto *sub = presentedOver<MediaDetailDownloadViewController>(page);
    ASSERT_NE(sub, nullptr);
    MediaCategoryListViewController *list = sub->categoryListVC();
    // Rows and sections are awaited together, so the checks below start from a fully loaded list:
    // four chapters under two volume headers.
    ASSERT_TRUE(waitFor([&] { return rows(list) == 4 && list->tableView()->numberOfSections() == 2; }));
    // In selection mode, nothing ticked, the bar offering select-all and download.
    AlbumCategoryListViewModel *model = albumModel(list);
    EXPECT_TRUE(model->editing());
    EXPECT_EQ(model->type(), 3);
    EXPECT_TRUE(model->selectCellList().isEmpty());
    ASSERT_NE(list->bottomView(), nullptr);
    EXPECT_EQ(list->bottomView()->rightTitleLabel()->text(), QStringLiteral("下载"));
    EXPECT_EQ(sub->downloadCountLabel()->text(), QStringLiteral("0"));
    step(500ms);
    // The album's play button is not cut by the sheet's top edge.
    platform::Button *play = page->audioPlayView()->playButton();
    // The button and the sheet belong to different pages, so both tops are mapped to window
    // coordinates before they are compared. The sheet's visible part is taken to begin a third of
    // the screen height below the top of its view: 300 down on a screen 900 high.
    const qreal playTop = play->mapTo(play->window(), QPoint(0, 0)).y();
    const qreal sheetTop = sub->view()->mapTo(sub->view()->window(), QPoint(0, 0)).y()
                           + platform::Screen::mainBounds().height() / 3;
    // Passes when the button lies wholly above the edge or wholly below it, with half a unit for
    // rounding. With the edge at 300 and a button 40 high, a top of 260 or 300 passes, while 280
    // fails because the edge runs through it.
    EXPECT_TRUE(playTop + play->height() <= sheetTop + 0.5 || playTop >= sheetTop - 0.5) << playTop << " " << sheetTop;
    shot(QStringLiteral("dir_download_subpage"));
    // A volume's tick stands in the column of its chapters' ticks, its title past the tick
    // where the chapters' titles start.
    for (int section = 0; section < 2; ++section) {
        // Header and cell are both needed to compare the columns; the assert stops the test before
        // a null one is used, and prints the section it happened in.
        auto *header = dynamic_cast<MediaChapterVolumeHeaderView *>(list->tableView()->headerViewForSection(section));
        MediaChapterTableViewCell *chapter = row(list, {section, 0});
        ASSERT_TRUE(header && chapter) << section;
        ASSERT_TRUE(header->selectBtn()->isVisible() && chapter->selectBtn()->isVisible()) << section;
        QWidget *window = delegate.window();
        // The two ticks have different parents, so their own x values can't be compared; mapped to
        // the window they share one origin.
        EXPECT_EQ(header->selectBtn()->mapTo(window, QPoint()).x(), chapter->selectBtn()->mapTo(window, QPoint()).x())
            << section;
        EXPECT_EQ(header->selectBtn()->width(), chapter->selectBtn()->width()) << section;
        EXPECT_EQ(header->titleLabel()->mapTo(window, QPoint()).x(), chapter->titleLabel()->mapTo(window, QPoint()).x())
            << section;
    }

    // The second volume ticked with its header: its two chapters, and the bar's size.
    tapFound([&] { return list->tableView()->headerViewForSection(1); });
    ASSERT_TRUE(waitFor([&] { return model->selectCellList().size() == 2; }));
    // The model has taken the chapters by now; this checks that the row shows the tick too,
    // although the tap was on the header.
    EXPECT_TRUE(row(list, {1, 0})->getDownloadSelect());
    EXPECT_TRUE(list->bottomView()->rightSubTitleLabel()->isVisible());
    // Just the start of the size text is compared, so the test doesn't depend on how the size
    // itself is worked out or formatted.
    EXPECT_TRUE(list->bottomView()->rightSubTitleLabel()->attributedText()->string().startsWith(QStringLiteral("共")));
    shot(QStringLiteral("dir_bar_select_download"));

    tap(list->bottomView()->rightButton());
    ASSERT_TRUE(waitFor([&] { return sub->downloadCountLabel()->text() == QStringLiteral("2"); }));
    // The first queued chapter's row counts up in tenths of a percent.
    QSet<QString> percentages;
    // A set keeps each text once, so two entries mean that the percentage really moved: "3.1%"
    // seen twice still counts as one, and "6.2%" after it makes two. If the wait fails, the
    // message lists the texts that were seen.
    ASSERT_TRUE(waitFor([&] {
        if (MediaChapterTableViewCell *cell = row(list, {1, 0}))
            if (cell->statusLabel()->text().endsWith(QLatin1Char('%')))
                percentages.insert(cell->statusLabel()->text());
        return percentages.size() >= 2;
    })) << QStringList(percentages.values()).join(QLatin1Char(',')).toStdString();
    // Each text must have exactly one decimal: "12.5%" matches, "12%" and "12.50%" don't.
    for (const QString &text : percentages)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d%$")).match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(row(list, {1, 0})->progressVisible());
    // What is asked for from here on comes faster; the file on its way keeps its pace.
    server.service().audio().setMediaThrottle(1024, 60);

    // The count leads to the management page of the album, downloading.
    tap(sub->downloadCountLabel());
    auto *manage = waitForTop<DownloadCategoryListViewController>();
    ASSERT_NE(manage, nullptr);
    // Opening the management page has to close the sheet as well. From here on the test leaves sub
    // and list alone, since they belong to the closed sheet.
    EXPECT_EQ(page->presentedViewController(), nullptr);
    // The bar is awaited along with the type because its pointer is taken on the next line and
    // used for the rest of the test, through pausing and continuing.
    ASSERT_TRUE(waitFor([&] { return manage->viewModel()->type() == 4 && manage->listVC()->bottomView(); }));
    DirBottomOprateView *bar = manage->listVC()->bottomView();
    EXPECT_EQ(bar->leftTitleLabel()->text(), QStringLiteral("暂停下载"));
    EXPECT_EQ(manage->navRightBtn()->title(), QStringLiteral("编辑"));
    step(300ms);
    shot(QStringLiteral("dir_bar_downloading"));

    tap(bar->leftButton());
    ASSERT_TRUE(waitFor([&] { return manage->viewModel()->type() == 1; }));
    // Asks the download manager itself, so a page that changed its label without stopping the
    // transfer would fail here. Status 2 is what it gives for the paused album.
    EXPECT_EQ(QKDownloadAudioManager::sharedInstance().getDownloadAlbumStatus(kAlbum), 2);
    EXPECT_EQ(bar->leftTitleLabel()->text(), QStringLiteral("继续下载"));
    shot(QStringLiteral("dir_bar_idle"));

    tap(bar->leftButton());
    // The same left button that paused now continues, so the page has to return to type 4 before
    // the files are waited for.
    ASSERT_TRUE(waitFor([&] { return manage->viewModel()->type() == 4; }));
    const QList<Audio> chapters = fixtureChapters(server);
    // Indexes 2 and 3 are the ticked second volume. The chapter at index 0, checked next, was not
    // ticked and must have stayed off the device.
    ASSERT_TRUE(waitFor([&] { return chapters.at(2).isDownloaded() && chapters.at(3).isDownloaded(); }));
    EXPECT_FALSE(chapters.at(0).isDownloaded());
    ASSERT_TRUE(waitFor([&] {
        // This page lists the queued volume alone, so it is section 0 here although it was section
        // 1 in the sub-page; row 1 is its second chapter.
        MediaChapterTableViewCell *cell = row(manage->listVC(), {0, 1});
        return cell && cell->statusLabel()->text().endsWith(QStringLiteral("已缓存"));
    }));
}

// The player is filled beforehand but left stopped, so the tap plays at once without the question
// that a playing player brings up.
TEST_F(DirectoryWindow, AChapterTappedInTheDirectoryPlaysAndTheEmptyPartCloses)
{
    MediaDetailViewController *page = openAlbumPage();
    ASSERT_NE(page, nullptr);
    tap(actionButton(page, MediaDetailActionCollectionViewCell::Directory));
    auto *sub = presentedOver<MediaDetailDirectoryViewController>(page);
    ASSERT_NE(sub, nullptr);
    MediaCategoryListViewController *list = sub->categoryListVC();
    ASSERT_TRUE(waitFor([&] { return rows(list) == 4; }));
    EXPECT_EQ(list->bottomView(), nullptr);
    EXPECT_FALSE(list->viewModel()->editing());
    step(500ms);
    shot(QStringLiteral("dir_directory"));

    // The player already holds this album's chapters, in another order than the list.
    AudioPlayerService &player = AudioPlayerService::sharedInstance();
    // Reversing four chapters moves index 2, the one tapped below, to index 1 (4 - 1 - 2). A
    // player that used the list's own position would land on another chapter and fail the check.
    QList<Audio> reversed = fixtureChapters(server);
    std::reverse(reversed.begin(), reversed.end());
    player.addAudioList(reversed, *page->albumDetail());
    ASSERT_FALSE(player.isPlaying());

    tapFound([&] { return row(list, {1, 0}); });
    ASSERT_TRUE(waitFor([&] {
        const auto &items = player.audioController().playlistItems();
        const qsizetype at = player.audioController().currentPlaylistItemIndex();
        // The player may have no album yet, and the index may lie outside the playlist, while this
        // is polled; both are tested before anything is read through them.
        return player.album() && player.album()->albumId == kAlbum && at < items.size()
               && items.at(at)->audio().chapterId == 50103;
    }));
    // Its playlist was kept, and the chapter found in it by id.
    EXPECT_EQ(player.audioController().countOfItems(), 4);
    EXPECT_EQ(player.audioController().currentPlaylistItemIndex(), 1);
    // The listened chapter turns orange once the list has read the visit again.
    ASSERT_TRUE(waitFor([&] { return row(list, {1, 0}) && row(list, {1, 0})->currentVisist(); }));
    EXPECT_EQ(AlbumService::sharedInstance().albumVisitsWithId(kAlbum)->chapterId, 50103);

    // A tap inside the list keeps the sub-page; one on the empty part closes it.
    EXPECT_EQ(page->presentedViewController(), sub);
    tap(sub->leftView());
    ASSERT_TRUE(waitFor([&] { return page->presentedViewController() == nullptr; }));
}

// Adds the way to the shelf's downloads and the content to find there. The shelf, its grid and its
// cells are looked up on each call, since changing tab or channel replaces what is shown.
struct ShelfDirectoryWindow : DirectoryWindow {
    BookShelfViewController *shelf() const
    {
        // Null while another tab is current, which is why openDownloads() can poll this after
        // tapping the tab.
        return qobject_cast<BookShelfViewController *>(RootViewController::sharedInstance().currentViewController());
    }
    BookShelfListViewController *grid() const
    {
        return shelf() ? qobject_cast<BookShelfListViewController *>(shelf()->pageVC()->shownPage()) : nullptr;
    }
    BookViewCell *cellTitled(const QString &title) const
    {
        BookShelfListViewController *list = grid();
        // The list is tested in the loop condition, so without a grid the loop body is skipped and
        // the result is null.
        for (int item = 0; list && item < list->collectionView()->numberOfItemsInSection(0); ++item) {
            BookViewCell *cell = list->cellAt(item);
            // The add-book cell is ruled out before the title is read, so it can't be taken for a
            // book.
            if (cell && !cell->isAddBookCell() && cell->bookTitleLabel()->text() == title)
                return cell;
        }
        return nullptr;
    }
    // An assert in a helper ends the helper and not the test, and needs it to return void. After a
    // failure here the calling test runs on and fails at its next wait.
    void openDownloads()
    {
        TabViewController *shown = RootViewController::sharedInstance().currentViewController();
        ASSERT_NE(shown, nullptr);
        tap(shown->tabView()->button(AppService::kShelfTab));
        ASSERT_TRUE(waitFor([&] { return shelf() != nullptr; }));
        step(300ms);
        ZRSegmentView *segment = shelf()->topMenuView();
        // Three quarters across is the middle of the right half: for a control 200 by 40 the tap
        // lands at (150, 20). The wait below confirms that this chose the downloads channel.
        tap(segment->mapTo(delegate.window(), QPoint(segment->width() * 3 / 4, segment->height() / 2)));
        ASSERT_TRUE(waitFor([&] { return shelf()->bookShelfViewModel()->channelIndex() == BookShelfViewModel::Downloads; }));
    }
    // A novel with its directory stored and an album with two chapters on the device,
    // both in the download history.
    void prepareDownloads()
    {
        Novel novel;
        novel.novelId = 1001;
        novel.novelName = kNovelName;
        DownloadHistoryService::sharedInstance().addNovel(novel);
        ContentsService::sharedInstance().fetchBookChaptersWithNovelId(1001);
        // The fetch returns before its chapters are stored, so the helper waits for all five; the
        // novel's management page and the reader test read them from the store.
        ASSERT_TRUE(waitFor([] { return ContentsService::sharedInstance().articlesWithBook(1001).size() == 5; }));

        Album album;
        album.albumId = kAlbum;
        album.name = kAlbumName;
        album.coverSmall = server.baseUrl().toString() + QStringLiteral("/covers/1001.png");
        DownloadHistoryService::sharedInstance().addAlbum(album);
        const QList<Audio> chapters = fixtureChapters(server);
        // Takes indexes 0 and 1, both from the first volume, which is why the management page
        // later shows one section. Waiting for both files leaves nothing in the queue, so that
        // page starts idle.
        QKDownloadAudioManager::sharedInstance().downloadAudios(chapters.mid(0, 2));
        ASSERT_TRUE(waitFor([&] { return chapters.at(0).isDownloaded() && chapters.at(1).isDownloaded(); }));
    }
};

struct TabletShelfDirectoryWindow : ShelfDirectoryWindow {
    // The member belongs to a base class, so it can't go in this constructor's initializer list
    // and is assigned in the body.
    TabletShelfDirectoryWindow() { idiom = platform::Idiom::Tablet; }
};

// Goes through the same management page twice, first for an album, which can be edited, then for a
// novel, which can't.
TEST_F(ShelfDirectoryWindow, ChapterManagementDeletesATickedAlbumChapterAndOpensANovelChapterInTheReader)
{
    signIn();
    prepareDownloads();
    openDownloads();
    ASSERT_TRUE(waitFor([&] { return cellTitled(kAlbumName) && cellTitled(kNovelName); }));

    tap(cellTitled(kAlbumName));
    auto *manage = waitForTop<DownloadCategoryListViewController>();
    ASSERT_NE(manage, nullptr);
    MediaCategoryListViewController *list = manage->listVC();
    // Only the stored chapters, under their volume; nothing queued, so idle.
    ASSERT_TRUE(waitFor([&] { return rows(list) == 2 && list->tableView()->numberOfSections() == 1; }));
    EXPECT_EQ(manage->viewModel()->type(), 1);
    EXPECT_EQ(manage->navRightBtn()->title(), QStringLiteral("编辑"));

    tap(manage->navRightBtn());
    // The edit flag and the type have to change together: type 2 is the edit mode, in which the
    // bar's right button deletes instead of downloading.
    ASSERT_TRUE(waitFor([&] { return manage->viewModel()->editing() && manage->viewModel()->type() == 2; }));
    EXPECT_EQ(manage->navRightBtn()->title(), QStringLiteral("取消"));
    tapFound([&] { return row(list, {0, 0}); });
    ASSERT_TRUE(waitFor([&] { return albumModel(list)->selectCellList().size() == 1; }));
    EXPECT_TRUE(row(list, {0, 0})->getDownloadSelect());
    EXPECT_EQ(list->bottomView()->rightTitleLabel()->text(), QStringLiteral("删除"));
    step(300ms);
    shot(QStringLiteral("dir_manage_edit"));

    tap(list->bottomView()->rightButton());
    const QList<Audio> chapters = fixtureChapters(server);
    // The file goes first, then the page leaves edit mode by itself and its list drops from two
    // rows to one. The two are awaited apart, so a failure shows which half is missing.
    ASSERT_TRUE(waitFor([&] { return !chapters.at(0).isDownloaded(); }));
    ASSERT_TRUE(waitFor([&] { return !manage->viewModel()->editing() && rows(list) == 1; }));
    EXPECT_EQ(manage->viewModel()->type(), 1);
    EXPECT_EQ(manage->navRightBtn()->title(), QStringLiteral("编辑"));
    // The chapter that was not ticked has to survive the deletion.
    EXPECT_TRUE(chapters.at(1).isDownloaded());

    nav()->popViewController(false);
    ASSERT_TRUE(waitFor([&] { return cellTitled(kNovelName) != nullptr; }));
    tap(cellTitled(kNovelName));
    // Page and list are both taken anew: the old pointers belong to the album's page, which has
    // been popped.
    manage = waitForTop<DownloadCategoryListViewController>();
    ASSERT_NE(manage, nullptr);
    list = manage->listVC();
    ASSERT_TRUE(waitFor([&] { return rows(list) == 5 && list->bottomView(); }));
    // Only the one-tap fetch of the newest chapters, no edit mode.
    EXPECT_EQ(manage->viewModel()->type(), 5);
    EXPECT_FALSE(manage->navRightBtn()->isVisible());
    // The bar has two layouts, one wide button or a pair, and exactly one of them may show.
    EXPECT_TRUE(list->bottomView()->oneContainView()->isVisible());
    EXPECT_FALSE(list->bottomView()->twoContainView()->isVisible());
    EXPECT_EQ(list->bottomView()->oneTitleLabel()->text(), QStringLiteral("一键缓存最新内容"));
    step(300ms);
    shot(QStringLiteral("dir_bar_cache_latest"));

    platform::IndexPath second{0, 1};
    // The novel's chapters form one section, so row 1 matches index 1 of the stored directory. The
    // id is read before the tap, while the list is still in front.
    const qint64 articleId = ContentsService::sharedInstance().articlesWithBook(1001).at(1)._id;
    tapFound([&] { return row(list, second); });
    ASSERT_NE(waitForTop<ReaderViewController>(), nullptr);
    std::shared_ptr<Novel> novel = DownloadHistoryService::sharedInstance().getNovel(1001);
    ASSERT_TRUE(novel);
    // The reader's position is checked through the saved reading record. Since the second chapter
    // was tapped, a reader that simply opened at the first would fail the comparison.
    const auto record = ReadingRecordService::sharedInstance().loadReadingRecord(Book::bookWithNovel(novel));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->articleId, articleId);
}

TEST_F(TabletDirectoryWindow, TheSubPagesOnTheTablet)
{
    MediaDetailViewController *page = openAlbumPage();
    ASSERT_NE(page, nullptr);
    tap(actionButton(page, MediaDetailActionCollectionViewCell::Directory));
    auto *directory = presentedOver<MediaDetailDirectoryViewController>(page);
    ASSERT_NE(directory, nullptr);
    ASSERT_TRUE(waitFor([&] { return rows(directory->categoryListVC()) == 4; }));
    step(500ms);
    shot(QStringLiteral("dir_directory"));
    // A QPointer becomes null when its object is destroyed. Closing the sheet must leave the album
    // page alive and on top, and this is checked before page is used again for the second sheet.
    const QPointer<MediaDetailViewController> alive(page);
    tap(directory->leftView());
    ASSERT_TRUE(waitFor([&] { return page->presentedViewController() == nullptr; }));
    step(300ms);
    ASSERT_TRUE(alive);
    ASSERT_EQ(nav()->topViewController(), page);

    tap(actionButton(page, MediaDetailActionCollectionViewCell::Download));
    auto *download = presentedOver<MediaDetailDownloadViewController>(page);
    ASSERT_NE(download, nullptr);
    MediaCategoryListViewController *list = download->categoryListVC();
    ASSERT_TRUE(waitFor([&] { return rows(list) == 4; }));
    // A single row is tapped here, not the volume header, so one chapter is selected instead of
    // two.
    tapFound([&] { return row(list, {0, 0}); });
    ASSERT_TRUE(waitFor([&] { return albumModel(list)->selectCellList().size() == 1; }));
    step(500ms);
    shot(QStringLiteral("dir_download_subpage"));
    shot(QStringLiteral("dir_bar_select_download"));
}

TEST_F(TabletShelfDirectoryWindow, TheManagementPagesOnTheTablet)
{
    signIn();
    prepareDownloads();
    // The page is built from its arguments and pushed directly, without going through the shelf.
    // An albumId gives the album's page, and the novelId further down gives the novel's.
    auto *albumPage = DownloadCategoryListViewController::instanceWithArguments({{QStringLiteral("albumId"), kAlbum}});
    ASSERT_NE(albumPage, nullptr);
    nav()->pushViewController(albumPage, false);
    auto *manage = waitForTop<DownloadCategoryListViewController>();
    ASSERT_TRUE(waitFor([&] { return rows(manage->listVC()) == 2 && manage->listVC()->bottomView(); }));
    shot(QStringLiteral("dir_bar_idle"));
    // With nothing queued, the idle bar's left button starts a download and takes the page to type
    // 4, which the next picture needs.
    tap(manage->listVC()->bottomView()->leftButton());
    ASSERT_TRUE(waitFor([&] { return manage->viewModel()->type() == 4; }));
    step(300ms);
    shot(QStringLiteral("dir_bar_downloading"));
    // Edit mode is entered while the page is downloading, unlike in the phone test, where it
    // starts from idle.
    tap(manage->navRightBtn());
    tapFound([&] { return row(manage->listVC(), {0, 1}); });
    ASSERT_TRUE(waitFor([&] { return albumModel(manage->listVC())->selectCellList().size() == 1; }));
    step(300ms);
    shot(QStringLiteral("dir_manage_edit"));
    nav()->popViewController(false);
    step(300ms);

    auto *novelPage = DownloadCategoryListViewController::instanceWithArguments({{QStringLiteral("novelId"), 1001}});
    ASSERT_NE(novelPage, nullptr);
    nav()->pushViewController(novelPage, false);
    // The new page has the same type as the one just popped, so manage has to be read again before
    // its rows are checked.
    manage = waitForTop<DownloadCategoryListViewController>();
    ASSERT_TRUE(waitFor([&] { return rows(manage->listVC()) == 5 && manage->listVC()->bottomView(); }));
    step(300ms);
    shot(QStringLiteral("dir_bar_cache_latest"));
}

} // namespace dirwindowtest

namespace dirwindowtest {

TEST_F(DirectoryWindow, AnEmptyManagementListLeadsToTheAlbumAndAPlayingPlayerAsksBeforeSwitching)
{
    Album album;
    album.albumId = kAlbum;
    album.name = kAlbumName;
    // Here the page receives the whole album as JSON instead of an id, which is the other way in.
    ASSERT_TRUE(AppService::pushScreenNamed(HubScreenNames::downloadCategoryList, nullptr,
                                            {{QStringLiteral("album"), album.json()}}));
    auto *manage = waitForTop<DownloadCategoryListViewController>();
    ASSERT_NE(manage, nullptr);
    MediaCategoryListViewController *list = manage->listVC();
    // Nothing downloaded or queued: the empty list says so, and leads to the album.
    ASSERT_TRUE(waitFor([&] { return manage->viewModel()->hasLoadOnlineData() && list->emptyView()->isVisible(); }));
    QStringList texts;
    for (platform::Label *label : list->emptyView()->findChildren<platform::Label *>())
        texts << label->text();
    // The texts are compared as an ordered list, so an extra label or a changed order fails as
    // well.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("暂无缓存内容或者下载任务"), QStringLiteral("您可一键缓存最新内容哦！")}));
    tap(list->emptyView());
    MediaDetailViewController *page = waitForTop<MediaDetailViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->albumId(), kAlbum);

    // With the player playing, a tapped chapter asks first; "不切换" keeps what plays.
    AudioPlayerService &player = AudioPlayerService::sharedInstance();
    const QList<Audio> chapters = fixtureChapters(server);
    player.addAudioList(chapters, *page->albumDetail());
    player.playItemAtIndex(0);
    ASSERT_TRUE(waitFor([&] { return player.isPlaying(); }));
    // The page was reached through the empty view and not openAlbumPage(), so the wait for a
    // touchable button is repeated here.
    ASSERT_TRUE(waitFor([&] {
        QWidget *directory = actionButton(page, MediaDetailActionCollectionViewCell::Directory);
        return directory && touchable(directory);
    }));
    tap(actionButton(page, MediaDetailActionCollectionViewCell::Directory));
    auto *sub = presentedOver<MediaDetailDirectoryViewController>(page);
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(waitFor([&] { return rows(sub->categoryListVC()) == 4; }));
    // Section 1, row 1 is the album's fourth chapter, index 3, while index 0 is playing; the
    // question below has to name the tapped chapter and not the current one.
    tapFound([&] { return row(sub->categoryListVC(), {1, 1}); });
    ASSERT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
    platform::AlertView *alert = platform::AlertView::visibleAlerts().last();
    EXPECT_EQ(alert->message(), QStringLiteral("确认切换播放:第四集 灯塔？"));
    tap(alert->buttonAtIndex(0));
    ASSERT_TRUE(waitFor([] { return platform::AlertView::visibleAlerts().isEmpty(); }));
    // The playlist is in the album's order, so a switch would have moved the index to 3. Staying
    // at 0 and still playing shows that the refusal left the player alone.
    EXPECT_EQ(player.audioController().currentPlaylistItemIndex(), 0);
    EXPECT_TRUE(player.isPlaying());
}

} // namespace dirwindowtest
