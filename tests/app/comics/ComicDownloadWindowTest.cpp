// Keeping comic chapters offline in the real window against the fixture service: from
// the comic page's download action, chapters are ticked, "全选" picks them all and
// "下载" queues their pictures ("已加入下载队列") while the badge counts them down; the badge
// leads to the comic's downloaded chapters, which show their progress, pause, continue,
// cache the newest chapter, reverse, and open a chapter that then reads with the network
// gone. The reader's menu opens the same picking page. Leaves PNGs of both pages.

#include "AppWindowTestSupport.h"

#include "ComicReaderShots.h"

#include "../../BookShelf/ShelfTestSupport.h"
#include "ScreenshotPath.h"

#include "BookShelf/BookShelfViewModel.h"
#include "BookShelf/screens/BookShelfListViewController.h"
#include "BookShelf/screens/BookShelfPageViewController.h"
#include "BookShelf/screens/BookShelfViewController.h"
#include "BookShelf/screens/BookViewCell.h"
#include "comics/reader/store/ComicChapterPicturesService.h"
#include "foundation/bars/ZRSegmentView.h"
#include "shell/RootViewController.h"
#include "shell/TabView.h"
#include "shell/TabViewController.h"

#include "comics/detail/ComicsDetailViewModel.h"
#include "comics/detail/screens/ComicsDetailDirCells.h"
#include "comics/detail/screens/ComicsDetailViewController.h"
#include "comics/download/ComicCategoryListViewController.h"
#include "comics/download/ComicCategoryListViewModel.h"
#include "comics/download/ComicDownloadViewController.h"
#include "comics/download/ComicDownloadViewModel.h"
#include "comics/menus/ComicReaderMenuViewController.h"
#include "comics/menus/ComicReaderTopActionMenuView.h"
#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/screens/leftright/ComicReaderLeftRightPagerViewController.h"
#include "comics/reader/screens/reader/ComicFlowContentReaderViewController.h"
#include "comics/reader/screens/reader/ComicReaderLoadingViewController.h"
#include "comics/reader/screens/reader/ComicsReaderViewController.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comics/reader/store/ComicsContentService.h"
#include "detail/kit/MediaDetailActionTableViewCell.h"
#include "download/DownloadHistoryService.h"
#include "download/QKDownloadComicManager.h"
#include "download/screens/DirBottomOprateView.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/values/AppFont.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <algorithm>

using namespace std::chrono_literals;

namespace comicdownloadwindowtest {

struct ComicDownloadWindow : AppWindowTest {
    static QKNavigationController *nav() { return AppService::rootController(); }
    template <class T>
    T *waitForTop()
    {
        T *screen = nullptr;
        waitFor([&] {
            screen = qobject_cast<T *>(nav()->topViewController());
            return screen && !nav()->isTransitioning();
        });
        step(300ms);
        return screen;
    }
    void setNetwork(int status)
    {
        platform::Reachability::shared().setStatus(status);
        AppService::sharedInstance().reachabilityChanged(status);
        waitFor([&] { return AppService::networkStatus() == status; });
    }
    // For a whole chapter's pictures to arrive, painted by the fixture on first request.
    bool waitLong(const std::function<bool()> &condition)
    {
        return testsupport::waitUntil(
            [&] {
                clock.advance(40ms);
                return condition();
            },
            120000);
    }
    void shot(const QString &name)
    {
        step(400ms);
        EXPECT_TRUE(saveShot(shotPath(name)));
    }
    // Whether a tip reading `text` (or beginning so, with `prefix`) shows on the page.
    bool hudSays(platform::ViewController *page, const QString &text, bool prefix = false)
    {
        const auto matches = [&](const QString &shown) { return prefix ? shown.startsWith(text) : shown == text; };
        const bool seen = waitFor([&] {
            for (platform::ProgressHUD *hud : platform::ProgressHUD::allHUDsForView(page->view()))
                if (hud->isVisible() && (matches(hud->labelText()) || matches(hud->detailsLabelText())))
                    return true;
            return false;
        });
        if (!seen)
            for (platform::ProgressHUD *hud : platform::ProgressHUD::allHUDsForView(page->view()))
                ADD_FAILURE() << "shown: " << hud->labelText().toStdString() << " / " << hud->detailsLabelText().toStdString();
        return seen;
    }
    void tapTile(ComicChapterGridPage *page, int row)
    {
        tapFound([&]() -> QWidget * { return page->tileAt(row); });
        step(100ms);
    }
    ComicDownloadViewController *openChoosePage()
    {
        AppService::toOpenComicDetailWithComicId(501);
        auto *detail = waitForTop<ComicsDetailViewController>();
        EXPECT_NE(detail, nullptr);
        if (!detail)
            return nullptr;
        EXPECT_TRUE(waitFor([&] { return detail->detailModel() && !detail->detailViewModel()->chapsList().isEmpty(); }));
        step(300ms);
        MediaDetailActionCollectionViewCell *download = nullptr;
        for (MediaDetailActionCollectionViewCell *button : detail->comicsDetailActionTableViewCell()->buttons())
            if (button->actionType() == MediaDetailActionCollectionViewCell::Download)
                download = button;
        EXPECT_NE(download, nullptr);
        if (!download)
            return nullptr;
        tap(download);
        step(400ms);
        auto *page = waitForTop<ComicDownloadViewController>();
        EXPECT_TRUE(page && waitFor([&] { return page->viewModel()->chapterArray().size() == 3; }));
        step(300ms);
        return page;
    }
    bool readerSettled(ComicsReaderViewController *reader)
    {
        return testsupport::waitUntil(
            [&] {
                clock.advance(40ms);
                if (auto *f = qobject_cast<ComicFlowContentReaderViewController *>(reader->pagerVC()))
                    return !f->loading().isShown() && f->indexPath().has_value();
                if (auto *p = qobject_cast<ComicReaderLeftRightPagerViewController *>(reader->pagerVC()))
                    return !p->loading().isShown() && !p->pageIsAnimating() && p->shownPage();
                return false;
            },
            30000);
    }
    void openFromTheReadersMenu(const QString &form);
    static QString titleAt(ComicCategoryListViewController *page, int row)
    {
        ComicCategoryDownloadCollectionViewCell *tile = page->tile(row);
        return tile ? tile->titleLabel()->text() : QString();
    }
};

TEST_F(ComicDownloadWindow, PickQueueFollowTheBadgeThenPauseContinueCacheReverseAndReadOffline)
{
    QKDownloadComicManager &queue = QKDownloadComicManager::sharedInstance();
    setNetwork(platform::Reachability::ViaMobileData); // the queue holds what it gets
    ComicDownloadViewController *page = openChoosePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->navTitleLabel()->text(), QStringLiteral("星河列车"));
    EXPECT_EQ(page->downloadCountLabel()->text(), QStringLiteral(" 0 "));
    EXPECT_EQ(page->downloadTitleLabel()->text(), QStringLiteral("下载列表"));
    EXPECT_EQ(page->bottomView()->leftTitleLabel()->text(), QStringLiteral("全选"));
    EXPECT_EQ(page->bottomView()->rightTitleLabel()->text(), QStringLiteral("下载"));
    shot(QStringLiteral("comic_download_choose_phone.png"));
    // "下载" with nothing chosen queues nothing and says the same as ever.
    tap(page->bottomView()->rightButton());
    EXPECT_TRUE(hudSays(page, QStringLiteral("已加入下载队列")));
    EXPECT_EQ(page->downloadCountLabel()->text(), QStringLiteral(" 0 "));
    step(1500ms);

    // The service lists newest first: c3, c2, c1. A second tap takes a chapter out.
    tapTile(page, 0);
    tapTile(page, 1);
    tapTile(page, 1);
    tapTile(page, 1);
    EXPECT_EQ(page->viewModel()->selectedPathNames(), (QStringList{"c3", "c2"}));
    auto *c3 = qobject_cast<ComicsDetailDirContentCollectionViewCell *>(page->tileAt(0));
    ASSERT_NE(c3, nullptr);
    EXPECT_FALSE(c3->selectedBGView()->isHidden());
    shot(QStringLiteral("comic_download_ticked_phone.png"));

    // Ticking started the picture lists; "下载" queues what has arrived.
    ASSERT_TRUE(waitFor([&] {
        ComicsContentService &content = ComicsContentService::sharedInstance();
        return content.chaptersPictureWithComicId(501, "c3") && content.chaptersPictureWithComicId(501, "c2");
    }));
    QList<qint64> counts;
    auto countdown = page->viewModel()->downloadCountSignal().subscribe([&](qint64 c) { counts << c; });
    tap(page->bottomView()->rightButton());
    EXPECT_TRUE(hudSays(page, QStringLiteral("已加入下载队列")));
    EXPECT_EQ(page->downloadCountLabel()->text(), QStringLiteral(" 20 "));
    EXPECT_TRUE(DownloadHistoryService::sharedInstance().getComic(501));
    shot(QStringLiteral("comic_download_queued_phone.png"));
    step(1500ms);

    // On Wi-Fi the pictures arrive and the badge counts down to nothing.
    setNetwork(platform::Reachability::ViaWiFi);
    ASSERT_TRUE(waitLong([&] { return page->downloadCountLabel()->text().isEmpty(); }));
    countdown.dispose();
    ASSERT_GE(counts.size(), 3);
    EXPECT_EQ(counts.first(), 20);
    EXPECT_EQ(counts.last(), 0);
    EXPECT_TRUE(std::is_sorted(counts.rbegin(), counts.rend())) << "only down";

    // "全选" picks every chapter; "下载" again adds only what is not there.
    tap(page->bottomView()->leftButton());
    step(100ms);
    EXPECT_EQ(page->viewModel()->selectedPathNames().size(), 3);
    ASSERT_TRUE(
        waitFor([&] { return ComicsContentService::sharedInstance().chaptersPictureWithComicId(501, "c1").has_value(); }));
    setNetwork(platform::Reachability::ViaMobileData);
    step(1500ms);
    tap(page->bottomView()->rightButton());
    EXPECT_TRUE(hudSays(page, QStringLiteral("已加入下载队列")));
    shot(QStringLiteral("comic_download_all_phone.png"));
    step(1500ms);

    // The badge leads to the downloaded chapters: c3 and c2 done, c1 waiting.
    tap(page->downloadDetailButton());
    auto *list = waitForTop<ComicCategoryListViewController>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return list->viewModel()->volumeList().size() == 3 && list->tile(2); }));
    EXPECT_EQ(titleAt(list, 0), QStringLiteral("第3话 终点站"));
    EXPECT_TRUE(list->tile(0)->isDone());
    EXPECT_TRUE(list->tile(1)->isDone());
    EXPECT_FALSE(list->tile(2)->isDone());
    EXPECT_FALSE(list->tile(2)->progressVisible()) << "nothing of c1 on the device yet";
    DirBottomOprateView *bar = list->bottomView();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->rightTitleLabel()->text(), QStringLiteral("一键缓存最新内容"));

    // Continue, and the tile of c1 follows the queue; pause keeps what came.
    const QString left = bar->leftTitleLabel()->text();
    if (left == QStringLiteral("暂停下载")) {
        tap(bar->leftButton());
        step(100ms);
    }
    EXPECT_EQ(bar->leftTitleLabel()->text(), QStringLiteral("继续下载"));
    setNetwork(platform::Reachability::ViaWiFi);
    tap(bar->leftButton());
    step(50ms);
    EXPECT_EQ(bar->leftTitleLabel()->text(), QStringLiteral("暂停下载"));
    ASSERT_TRUE(waitFor([&] { return list->tile(2) && list->tile(2)->progressVisible(); }));
    tap(bar->leftButton());
    step(200ms);
    EXPECT_EQ(bar->leftTitleLabel()->text(), QStringLiteral("继续下载"));
    EXPECT_EQ(queue.getDownloadStatus(501), 2) << "paused";
    const int waiting = queue.comicDownloadTaskCount(501);
    EXPECT_GT(waiting, 0);
    ASSERT_TRUE(list->tile(2));
    EXPECT_TRUE(list->tile(2)->progressVisible());
    shot(QStringLiteral("comic_downloaded_paused_phone.png"));
    step(1s);
    EXPECT_EQ(queue.comicDownloadTaskCount(501), waiting) << "nothing moves while paused";
    tap(bar->leftButton());
    ASSERT_TRUE(waitLong([&] { return queue.comicDownloadTaskCount(501) == 0 && list->tile(2) && list->tile(2)->isDone(); }));
    // The list reads the chapters on the device again once the last one is done: the
    // picture waits for all three and the comic's date over them.
    ASSERT_TRUE(waitFor([&] {
        return list->viewModel()->volumeList().size() == 3 && list->headerView()
               && list->headerView()->timeLabel()->text().startsWith(QStringLiteral("共3话 2"));
    }));
    step(300ms);
    shot(QStringLiteral("comic_downloaded_chapters_phone.png"));
    // Every title is one line at 13 points inside its pill; the label ends a long one.
    for (int row = 0; row < 3; ++row) {
        ComicCategoryDownloadCollectionViewCell *tile = list->tile(row);
        ASSERT_NE(tile, nullptr);
        const platform::Label *title = tile->titleLabel();
        EXPECT_EQ(title->font().pixelSize(), AppFont::hyQiHei(13).pixelSize()) << row;
        EXPECT_EQ(title->numberOfLines(), 1) << row;
        EXPECT_TRUE(tile->bounds().contains(title->frame())) << row;
    }
    EXPECT_EQ(list->viewModel()->volumeList().size(), 3) << "the list keeps all three chapters";
    ASSERT_NE(list->headerView(), nullptr);
    EXPECT_TRUE(list->headerView()->timeLabel()->text().startsWith(QStringLiteral("共3话 2")))
        << list->headerView()->timeLabel()->text().toStdString();

    // The order toggle reverses the tiles, each time.
    ASSERT_NE(list->headerView(), nullptr);
    tap(list->headerView()->orderButton());
    step(200ms);
    EXPECT_EQ(titleAt(list, 0), QStringLiteral("第1话 上车"));
    tap(list->headerView()->orderButton());
    step(200ms);
    EXPECT_EQ(titleAt(list, 0), QStringLiteral("第3话 终点站"));

    // One tap with everything on the device queues nothing new and starts as ever.
    tap(bar->rightButton());
    EXPECT_TRUE(hudSays(list, QStringLiteral("现已开始下载任务")));
    step(1500ms);

    // With the network gone and the service out of reach, a downloaded chapter reads.
    setNetwork(platform::Reachability::NotReachable);
    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("http://127.0.0.1:9"));
    tapTile(list, 1);
    auto *reader = waitForTop<ComicsReaderViewController>();
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(readerSettled(reader));
    EXPECT_EQ(reader->readerViewModel()->model()->comicId, 501);
    shot(QStringLiteral("comic_downloaded_read_offline_phone.png"));
}

TEST_F(ComicDownloadWindow, ChaptersAlreadyOnTheDevicePutTheComicAmongTheDownloads)
{
    shelftest::signIn(server);
    ComicDownloadViewController *page = openChoosePage();
    ASSERT_NE(page, nullptr);
    // The newest chapter was read before: its pictures are all on the device.
    tapTile(page, 0);
    std::optional<QStringList> pictures;
    ASSERT_TRUE(waitFor([&] {
        pictures = ComicsContentService::sharedInstance().chaptersPictureWithComicId(501, "c3");
        return pictures && !pictures->isEmpty();
    }));
    ComicChapterPicturesService &cache = ComicChapterPicturesService::sharedInstance();
    for (const QString &url : *pictures)
        cache.fetchImage(url, 501, QStringLiteral("c3"), false);
    ASSERT_TRUE(waitLong([&] {
        return std::all_of(pictures->begin(), pictures->end(),
                           [&](const QString &url) { return cache.imageExistAt(url, 501, QStringLiteral("c3")); });
    }));
    ASSERT_FALSE(DownloadHistoryService::sharedInstance().getComic(501));

    tap(page->bottomView()->rightButton());
    EXPECT_TRUE(hudSays(page, QStringLiteral("已加入下载队列")));
    EXPECT_EQ(page->downloadCountLabel()->text(), QString()) << "nothing left to fetch";
    step(1500ms);

    // The shelf's downloads list the comic.
    nav()->popToViewController(nav()->viewControllers().first(), false);
    step(600ms);
    TabViewController *root = RootViewController::sharedInstance().currentViewController();
    ASSERT_NE(root, nullptr);
    tap(root->tabView()->button(AppService::kShelfTab));
    BookShelfViewController *shelf = nullptr;
    ASSERT_TRUE(waitFor([&] {
        shelf = qobject_cast<BookShelfViewController *>(RootViewController::sharedInstance().currentViewController());
        return shelf != nullptr;
    }));
    step(300ms);
    ZRSegmentView *segment = shelf->topMenuView();
    ASSERT_NE(segment, nullptr);
    tap(segment->mapTo(delegate.window(), QPoint(segment->width() * 3 / 4, segment->height() / 2)));
    ASSERT_TRUE(waitFor([&] { return shelf->bookShelfViewModel()->channelIndex() == BookShelfViewModel::Downloads; }));
    const auto listed = [&] {
        auto *grid = qobject_cast<BookShelfListViewController *>(shelf->pageVC()->shownPage());
        if (!grid)
            return false;
        for (int item = 0; item < grid->collectionView()->numberOfItemsInSection(0); ++item) {
            BookViewCell *cell = grid->cellAt(item);
            if (cell && cell->isVisible() && cell->bookTitleLabel()->text() == QStringLiteral("星河列车"))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(waitFor(listed));
    shot(QStringLiteral("comic_cached_among_downloads_phone.png"));
}

struct TabletComicDownloadWindow : ComicDownloadWindow {
    void SetUp() override
    {
        platform::Device::setIdiom(platform::Idiom::Tablet);
        ComicDownloadWindow::SetUp();
    }
};

TEST_F(ComicDownloadWindow, TheReadersMenuOpensThePickingPage)
{
    openFromTheReadersMenu(QStringLiteral("phone"));
}

TEST_F(TabletComicDownloadWindow, TheReadersMenuOpensThePickingPageOnTheTablet)
{
    openFromTheReadersMenu(QStringLiteral("tablet"));
}

void ComicDownloadWindow::openFromTheReadersMenu(const QString &form)
{
    AppService::toReadComic(
        ComicsDetailModel::build(QVariantMap{{"comicId", 501}, {"comicName", QStringLiteral("星河列车")}}),
        ComicsChaps::build(QVariantMap{{"pathName", "c3"}, {"chapterTitle", QStringLiteral("第3话 终点站")}, {"serialId", 3}}),
        nullptr);
    auto *reader = waitForTop<ComicsReaderViewController>();
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(readerSettled(reader));
    // A phone reader held sideways: the picking page stands upright.
    const bool phone = form == QStringLiteral("phone");
    if (phone) {
        reader->readerViewModel()->changeReaerScreenOrientationType(1);
        ASSERT_TRUE(waitFor([&] { return delegate.window()->width() > delegate.window()->height(); }));
        ASSERT_TRUE(readerSettled(reader));
    }
    const QSizeF size = reader->view()->bounds().size();
    tap(reader->view()->mapTo(delegate.window(), QPointF(size.width() / 2, size.height() / 2)));
    step(350ms);
    ComicReaderMenuViewController *menu = nullptr;
    ASSERT_TRUE(waitFor([&] { return (menu = qobject_cast<ComicReaderMenuViewController *>(reader->menuVC())) != nullptr; }));
    step(300ms);
    tap(menu->topActionMenuView()->downloadBtn());
    auto *page = waitForTop<ComicDownloadViewController>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->viewModel()->chapterArray().size() == 3; }));
    EXPECT_EQ(page->navTitleLabel()->text(), QStringLiteral("星河列车"));
    if (phone) {
        EXPECT_LT(delegate.window()->width(), delegate.window()->height());
    }
    // The reader's dimming lifts over two seconds once the reader is covered.
    EXPECT_TRUE(waitFor([] { return comicreadershots::dimmingLifted(); }));
    shot(QStringLiteral("comic_download_from_reader_%1.png").arg(form));

    // Picking a chapter and queuing it leads on to the downloaded chapters.
    tapTile(page, 2);
    ASSERT_TRUE(
        waitFor([&] { return ComicsContentService::sharedInstance().chaptersPictureWithComicId(501, "c1").has_value(); }));
    tap(page->bottomView()->rightButton());
    EXPECT_TRUE(hudSays(page, QStringLiteral("已加入下载队列")));
    step(1500ms);
    tap(page->downloadDetailButton());
    auto *list = waitForTop<ComicCategoryListViewController>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitLong([&] { return list->tile(0) && list->tile(0)->isDone(); }));
    // A name of its own: the cases run side by side, each in its own process, and
    // comic_downloaded_chapters_phone.png is the picking case's list of all three.
    shot(QStringLiteral("comic_downloaded_from_reader_%1.png").arg(form));
}

} // namespace comicdownloadwindowtest
