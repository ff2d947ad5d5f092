// The comic's chapter directory in the real window, opened through the hub as the
// reader's menu opens it, over comics stored on the device: the header's order toggle
// and the reload after a fetched list, a pull that finds no chapters, and a chosen
// chapter stored and the reader redrawn, asked first on mobile data.

#include "../../comics/reader/screens/ComicReaderTestSupport.h"
#include "AppWindowTestSupport.h"

#include "comics/menus/ComicDirectoryViewController.h"
#include "comics/menus/ComicDirectoryViewModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comics/reader/store/ComicsContentService.h"
#include "comics/reader/store/ComicsReadingRecordService.h"
#include "foundation/lists/OPHTableController.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/ScreenHelpers.h"
#include "platform/AlertView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/PullToRefreshView.h"
#include "platform/Screen.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"

#include <gtest/gtest.h>

#include <memory>

namespace comicdirectorywindowtest {

using comicreadertest::chapter;
using comicreadertest::comic;
using comicreadertest::key;
using comicreadertest::storeComic;

// Runs the directory page against comics written to storage first, then checks what the page's
// view model, header and shared reading record hold. A test calls storeComic, then open(), which
// pushes the page by its hub name and keeps it in `page` for the later steps. From there it acts
// either through taps or through postChapters, which stands in for a finished fetch, so no list
// has to come over the network. Stored chapters show newest first, so with six of them key(5)
// leads the grid until the order is turned.
QString firstPathName(const QVariantList &chapters)
{
    return chapters.isEmpty() ? QString() : chapters.first().toMap().value(QStringLiteral("pathName")).toString();
}

// A list fetched for the comic, as the content service announces it.
void postChapters(qint64 comicId, int code, const QString &msg = QString())
{
    // The checks after a post of code 1 run with no wait, so the page has to take the list in
    // while post() is still running. Code 1 stands for a list that arrived; -1 goes with a
    // message.
    platform::NotificationCenter::defaultCenter().post(
        ComicsContentService::kChaptersNotification, &ComicsContentService::sharedInstance(),
        {{QStringLiteral("comicId"), comicId}, {QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}});
}

struct ComicDirectoryScreen : AppWindowTest {
    ComicDirectoryViewController *page = nullptr;

    // The directory on top of the stack, with the arguments the reader's menu gives it.
    void open(qint64 comicId, std::shared_ptr<ComicsReaderViewModel> reader = nullptr)
    {
        // The comic's name and JSON come from the same fixture that storeComic's callers use by
        // id, so the id passed here must be one already stored.
        const std::shared_ptr<ComicsDetailModel> shown = comic(comicId);
        QVariantMap arguments{{QStringLiteral("comicId"), comicId},
                              {QStringLiteral("comicName"), shown->comicName},
                              {QStringLiteral("comic"), shown->json()}};
        // The reader's view model is shared, not copied, so a chapter chosen in the directory
        // reaches the very object the test is watching. Without one the key is left out
        // altogether.
        if (reader)
            arguments.insert(QStringLiteral("readerViewModel"), QVariant::fromValue(reader));
        // ASSERT_ macros return without a value, which is why this helper is void.
        ASSERT_TRUE(AppService::pushScreenNamed(HubScreenNames::comicDirectory, nullptr, arguments));
        page = waitForTop<ComicDirectoryViewController>();
        ASSERT_NE(page, nullptr);
    }
    // Taps the tile of the chapter in the grid's place `item`.
    void tapTile(int item)
    {
        // The tiles are in section 1, and `item` counts from zero in the order shown, not in the
        // order of key().
        tapFound([&]() -> QWidget * {
            return page->collectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(item, 1));
        });
    }
};

TEST_F(ComicDirectoryScreen, HeaderTogglesTheOrderAndAReloadShowsTheStoredOrderAgain)
{
    storeComic(985, 6, 1);
    open(985);
    // The page can be on top before its header exists, so the header is waited for before its
    // labels are read.
    ASSERT_TRUE(waitFor([&] { return page->headerView() != nullptr; }));
    EXPECT_EQ(page->headerView()->timeLabel()->text(), QStringLiteral("共6话 "));
    EXPECT_EQ(page->headerView()->descLabel()->text(), QStringLiteral("正序"));

    // The label changes along with the order: "正序" goes with isAsc() false and key(5) first, "倒序"
    // with isAsc() true and key(0) first.
    tap(page->headerView()->orderButton());
    EXPECT_TRUE(page->viewModel()->isAsc());
    EXPECT_EQ(page->headerView()->descLabel()->text(), QStringLiteral("倒序"));
    EXPECT_EQ(firstPathName(page->viewModel()->chapterArray()), key(0));

    // A reload drops the reader's chosen order: flag, list and label must all return to newest
    // first together.
    postChapters(985, 1);
    EXPECT_FALSE(page->viewModel()->isAsc());
    EXPECT_EQ(firstPathName(page->viewModel()->chapterArray()), key(5));
    EXPECT_EQ(page->headerView()->descLabel()->text(), QStringLiteral("正序")) << "the header says what the grid shows";
    // Catches the flag and the list drifting apart, since a press must turn key(5) first into
    // key(0) first at once.
    tap(page->headerView()->orderButton());
    EXPECT_EQ(firstPathName(page->viewModel()->chapterArray()), key(0)) << "one press reverses again";
}

TEST_F(ComicDirectoryScreen, APullThatFindsNoChaptersEndsWithoutAMessage)
{
    storeComic(986, 2, 1);
    open(986);
    // A value copy, so later changes to the view model's list can't alter what the last check
    // compares with.
    const QVariantList before = page->viewModel()->chapterArray();
    platform::PullToRefreshView *pull = page->collectionView()->tableController()->pullToRefreshView();
    page->collectionView()->startLoadingAndExpand(true, false);
    // Proves the pull really began; otherwise the wait for it to leave Loading would pass at once.
    ASSERT_EQ(pull->state(), platform::PullToRefreshView::Loading);
    postChapters(986, -1, ComicsContentService::kEmptyChaptersMessage);
    EXPECT_TRUE(waitFor([&] { return pull->state() != platform::PullToRefreshView::Loading; }));
    // Gives a late tip time to appear. The loop accepts having no tips at all, or ones already on
    // their way out.
    step(std::chrono::milliseconds(300));
    for (platform::ProgressHUD *hud : platform::ProgressHUD::allHUDsForView(page->view()))
        EXPECT_TRUE(hud->isHiding()) << hud->labelText().toStdString();
    EXPECT_EQ(page->viewModel()->chapterArray(), before) << "the grid keeps what it showed";
}

TEST_F(ComicDirectoryScreen, OpenedOverALandscapeReaderItTurnsThePhoneToPortrait)
{
    storeComic(988, 2, 1);
    UIDeviceOrientation::setLandscape(true);
    // Pins the sideways start, without which the wait for portrait could pass with nothing having
    // turned.
    ASSERT_EQ(platform::Screen::statusBarOrientation(), platform::Screen::LandscapeLeft);
    open(988);
    EXPECT_TRUE(waitFor([&] { return platform::Screen::statusBarOrientation() == platform::Screen::Portrait; }));
}

TEST_F(ComicDirectoryScreen, ChoosingAChapterStoresItsStartAndRedrawsTheReader)
{
    storeComic(987, 3, 2);
    // The reader starts on the oldest chapter, so a record of key(2) can only come from the tap.
    auto reader = std::make_shared<ComicsReaderViewModel>(comic(987), chapter(0));
    int reloads = 0;
    // Counts redraw requests through a reference to a local, so the subscription is disposed of
    // before the test ends.
    const auto counting = reader->reloadSignal().subscribe([&](const ComicsReaderViewModel::Empty &) { ++reloads; });
    ComicsReadingRecordService &records = ComicsReadingRecordService::sharedInstance();
    open(987, reader);
    // Stored order is newest first: the first tile is the third chapter.
    ComicDirectoryViewController *const first = page;
    tapTile(0);
    EXPECT_EQ(first->curChaperDict().value(QStringLiteral("pathName")).toString(), key(2));
    EXPECT_EQ(records.readingRecord()->pathName, key(2));
    // The record points at the chapter's first picture.
    EXPECT_EQ(records.readingRecord()->picIndex, 0);
    EXPECT_EQ(reloads, 1);
    // Waits for the transition too, so the second open() pushes onto a settled stack. `first` is
    // only compared, as open() will give `page` a new value.
    EXPECT_TRUE(waitFor([&] { return nav()->topViewController() != first && !nav()->isTransitioning(); }))
        << "the directory goes back to the reader";

    // On mobile data it asks first; until answered nothing moves.
    comictest::setNetwork(platform::Reachability::ViaMobileData);
    open(987, reader);
    // A fresh directory is newest first again, so of three chapters tile 2 is key(0).
    tapTile(2);
    EXPECT_EQ(records.readingRecord()->pathName, key(2));
    EXPECT_EQ(reloads, 1);
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1);
    platform::AlertView *alert = platform::AlertView::visibleAlerts().first();
    EXPECT_EQ(alert->tag(), 1);
    // Button 1 is the one that agrees: only after it do the record move to key(0) and the count go
    // from 1 to 2.
    tapAlertButton(1);
    EXPECT_EQ(records.readingRecord()->pathName, key(0));
    EXPECT_EQ(reloads, 2);
    comictest::setNetwork(platform::Reachability::ViaWiFi);
    counting.dispose();
}

} // namespace comicdirectorywindowtest
