// The phone store front in the real window against the fixture service: it opens on the
// recommend channel, a swipe and the segment keep each other in step, a pull refreshes
// from the network, the carousel turns every 5 s on the replaceable clock, and a tile
// opens the novel detail through the hub; the album tiles show rounded covers over names
// of up to two lines. Leaves PNGs of both channels and of the album tiles.

#include "AppWindowTestSupport.h"
#include "ScreenShape.h"

#include "FixtureServer.h"
#include "ScreenshotPath.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "BookShelf/screens/BookShelfListViewController.h"
#include "BookShelf/screens/BookShelfPageViewController.h"
#include "BookShelf/screens/BookShelfViewController.h"
#include "BookShelf/screens/BookViewCell.h"
#include "data/api/ApiContext.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/values/AppFont.h"
#include "foundation/widgets/PageDotsView.h"
#include "foundation/widgets/StoreFrontStyle.h"
#include "library/phone/AudioCommendCollectionViewCell.h"
#include "library/phone/CommendTileCell.h"
#include "library/phone/LibraryCommendPagerViewController.h"
#include "library/phone/LibraryNovelCollectionViewCell.h"
#include "library/phone/LibraryPagerViewController.h"
#include "library/phone/LibrarySelectionCommendPagerViewController.h"
#include "library/phone/LibraryViewController.h"
#include "library/phone/LibraryViewModel.h"
#include "library/phone/TopPushCollectionReusableView.h"
#include "library/records/NovelCoverFile.h"
#include "library/search/SearchPhoneViewController.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/CollectionViewLayout.h"
#include "platform/ImageDownloader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/PictureDecoding.h"
#include "platform/Reachability.h"
#include "platform/ScrollIndicator.h"
#include "platform/TextField.h"
#include "reader/engine/data/Novel.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct StoreFrontWindow : AppWindowTest {
    QList<qint64> detailOpened;

    LibraryViewController *root() const
    {
        return qobject_cast<LibraryViewController *>(RootViewController::sharedInstance().currentViewController());
    }
    platform::ViewController *shownPage() const { return root()->libVC()->viewControllers().value(0); }
    template <class Page>
    Page *page() const
    {
        return qobject_cast<Page *>(shownPage());
    }

    // Every novel tile on screen has its cover (not the placeholder).
    bool coversShown(CommendCollectionPage *onPage) const
    {
        int tiles = 0;
        for (platform::CollectionViewCell *cell : onPage->collectionView()->visibleCells()) {
            auto *tile = dynamic_cast<CommendNovelCollectionViewCell *>(cell);
            if (!tile)
                continue;
            ++tiles;
            if (tile->novelCoverImage()->image() == StoreFrontStyle::defaultCover())
                return false;
        }
        return tiles > 0;
    }
};

TEST_F(StoreFrontWindow, OpensOnTheRecommendChannelAndSwipesInStepWithTheSegment)
{
    ASSERT_NE(root(), nullptr);
    auto *recommend = page<LibraryCommendPagerViewController>();
    ASSERT_NE(recommend, nullptr);
    ASSERT_TRUE(waitFor([&] { return recommend->collectionView()->numberOfItemsInSection(1) == 6; }));
    ASSERT_TRUE(waitFor([&] { return coversShown(recommend); }));
    step(400ms);
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("storefront_recommend_phone.png"))));

    // Swiping right on the first channel shows nothing before it.
    swipe(QPointF(40, 400), QPointF(330, 400));
    EXPECT_EQ(shownPage(), recommend);
    EXPECT_EQ(root()->libraryViewModel()->channelIndex(), 0u);

    // A swipe abandoned half-way changes nothing.
    swipe(QPointF(300, 400), QPointF(250, 400));
    EXPECT_EQ(shownPage(), recommend);
    EXPECT_EQ(root()->topMenuView()->selectBtnIndex(), 0);

    // A finished swipe moves the segment, making the page once.
    const int made = LibraryPagerViewController::pagesMade();
    swipe(QPointF(330, 400), QPointF(20, 400));
    ASSERT_TRUE(waitFor([&] { return page<LibrarySelectionCommendPagerViewController>() != nullptr; }));
    EXPECT_EQ(root()->libraryViewModel()->channelIndex(), 1u);
    ASSERT_TRUE(waitFor([&] { return root()->topMenuView()->selectBtnIndex() == 1; }));
    EXPECT_EQ(LibraryPagerViewController::pagesMade(), made + 1);

    auto *selection = page<LibrarySelectionCommendPagerViewController>();
    ASSERT_TRUE(waitFor([&] { return selection->collectionView()->numberOfItemsInSection(3) == 2; }));
    ASSERT_TRUE(waitFor([&] { return coversShown(selection); }));
    step(400ms);
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("storefront_selection_phone.png"))));
    // The banner is drawn as sharp as its picture decoded for the banner's size: it was
    // filled before it had that size.
    auto *strip = selection->collectionView()->findChild<TopPushCollectionReusableView *>();
    ASSERT_NE(strip, nullptr);
    const QList<platform::IndexPath> banners = strip->collectionView()->indexPathsForVisibleItems();
    ASSERT_FALSE(banners.isEmpty());
    for (const platform::IndexPath &at : banners) {
        auto *banner = static_cast<TopPushHomePushCollectionViewCell *>(strip->collectionView()->cellForItemAtIndexPath(at));
        const QString address = strip->items().value(at.item()).toMap().value(QStringLiteral("imgUrl")).toString();
        EXPECT_GT(screenshape::sharpnessAgainst(banner->bookCover(), CoverImageLoader::cacheFilePath(address)), 0.9)
            << qPrintable(address);
    }

    // Nothing after the last channel; the segment's first button brings channel 0 back.
    swipe(QPointF(330, 400), QPointF(20, 400));
    EXPECT_EQ(shownPage(), selection);
    const int beforeTap = LibraryPagerViewController::pagesMade();
    tap(centreOf(root()->topMenuView()->buttons().at(1))); // already selected: nothing
    EXPECT_EQ(LibraryPagerViewController::pagesMade(), beforeTap);
    tap(centreOf(root()->topMenuView()->buttons().at(0)));
    ASSERT_TRUE(waitFor([&] { return page<LibraryCommendPagerViewController>() != nullptr; }));
    EXPECT_EQ(root()->libraryViewModel()->channelIndex(), 0u);
    EXPECT_EQ(LibraryPagerViewController::pagesMade(), beforeTap + 1);
}

TEST_F(StoreFrontWindow, APullRefreshesEveryListFromTheNetwork)
{
    auto *recommend = page<LibraryCommendPagerViewController>();
    ASSERT_NE(recommend, nullptr);
    ASSERT_TRUE(waitFor([&] { return recommend->collectionView()->numberOfItemsInSection(3) == 3; }));
    step(300ms);
    server.http().clearRequests();
    QKCollectionView *list = recommend->collectionView();
    list->beginDragging();
    for (int y = -10; y >= -90; y -= 10) {
        list->dragTo(QPointF(0, y));
        step(16ms);
    }
    list->endDragging();
    // Covers still on their way count as requests too, so wait for the lists themselves.
    const auto novelsAsked = [&] {
        int novels = 0;
        for (const auto &request : server.http().requests())
            novels += request.path == "/novels";
        return novels;
    };
    ASSERT_TRUE(waitFor([&] { return novelsAsked() >= 4; }));
    // The refresh ends with the answers and the list settles back at the top.
    ASSERT_TRUE(waitFor([&] { return list->contentOffset().y() >= 0 && !list->isDecelerating(); }));
    EXPECT_EQ(novelsAsked(), 4);
}

TEST_F(StoreFrontWindow, AListMovedByAFingerShowsTheThinIndicatorUntilItRests)
{
    auto *recommend = page<LibraryCommendPagerViewController>();
    ASSERT_NE(recommend, nullptr);
    ASSERT_TRUE(waitFor([&] { return recommend->collectionView()->numberOfItemsInSection(3) == 3; }));
    ASSERT_TRUE(waitFor([&] { return coversShown(recommend); }));
    step(400ms);
    QKCollectionView *list = recommend->collectionView();
    ASSERT_GT(list->contentSize().height(), 2 * list->frame().height());
    list->beginDragging();
    for (int y = 0; y <= 400; y += 50) {
        list->dragTo(QPointF(0, y));
        step(16ms);
    }
    platform::ScrollIndicator *bar = list->verticalScrollIndicator();
    ASSERT_TRUE(bar->isShowing());
    EXPECT_FALSE(list->horizontalScrollIndicator()->isShowing());
    // Along the list's right edge, part of the way down its track.
    EXPECT_DOUBLE_EQ(bar->barRect().right(), list->frame().width() - platform::ScrollIndicator::edgeInset);
    EXPECT_GT(bar->barRect().top(), platform::ScrollIndicator::edgeInset);
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("storefront_scrolled_indicator_phone.png"))));
    list->endDragging();
    step(1500ms);
    EXPECT_FALSE(bar->isShowing());
}

TEST_F(StoreFrontWindow, TheCarouselTurnsEveryFiveSecondsWhileShown)
{
    auto *recommend = page<LibraryCommendPagerViewController>();
    ASSERT_NE(recommend, nullptr);
    // Loading runs on the network alone: the clock stands still meanwhile.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            return recommend->topPushCollectionReusableView()
                   && recommend->topPushCollectionReusableView()->pageControl()->numberOfPages() == 5;
        },
        15000));
    TopPushCollectionReusableView *carousel = recommend->topPushCollectionReusableView();
    EXPECT_TRUE(recommend->isTimerRunning());

    // Leaving stops the timer; coming back starts one, counted from then.
    recommend->beginAppearanceTransition(false, false);
    recommend->endAppearanceTransition();
    EXPECT_FALSE(recommend->isTimerRunning());
    recommend->beginAppearanceTransition(true, false);
    recommend->endAppearanceTransition();
    EXPECT_TRUE(recommend->isTimerRunning());
    const qint64 start = carousel->pageControl()->currentPage();

    step(4900ms);
    EXPECT_EQ(carousel->pageControl()->currentPage(), start);
    step(600ms);
    EXPECT_EQ(carousel->pageControl()->currentPage(), (start + 1) % 5) << "one turn, not two";
    EXPECT_FALSE(carousel->collectionView()->horizontalScrollIndicator()->isShowing()) << "the dots alone tell the page";
    for (int turn = 2; turn <= 5; ++turn)
        step(5000ms);
    // Five items: five turns come back to where it started, wrapping past the last.
    EXPECT_EQ(carousel->pageControl()->currentPage(), start);
    EXPECT_EQ(carousel->collectionView()->contentOffset().x(), start * carousel->collectionView()->frame().width());
}

TEST_F(StoreFrontWindow, ATileOpensTheNovelDetailThroughTheHub)
{
    AppService::openers().novelDetail = [this](qint64 novelId, qint64, const QString &) {
        detailOpened << novelId;
        return new platform::ViewController;
    };
    auto *recommend = page<LibraryCommendPagerViewController>();
    ASSERT_NE(recommend, nullptr);
    ASSERT_TRUE(waitFor([&] { return recommend->collectionView()->numberOfItemsInSection(1) == 6; }));
    step(300ms);
    CommendNovelCollectionViewCell *tile = nullptr;
    for (platform::CollectionViewCell *cell : recommend->collectionView()->visibleCells())
        if (auto *novel = dynamic_cast<CommendNovelCollectionViewCell *>(cell); novel && novel->novelId() == 1001)
            tile = novel;
    ASSERT_NE(tile, nullptr);
    tap(centreOf(tile));
    ASSERT_EQ(detailOpened, QList<qint64>{1001});
    step(500ms);
    EXPECT_EQ(AppService::rootController()->viewControllers().size(), 2);
}

TEST_F(StoreFrontWindow, TheAlbumTilesShowRoundedCoversOverNamesOfUpToTwoLines)
{
    auto *recommend = page<LibraryCommendPagerViewController>();
    ASSERT_NE(recommend, nullptr);
    platform::CollectionView *grid = recommend->collectionView();
    constexpr int kAlbums = 4;
    ASSERT_TRUE(waitFor([&] { return grid->numberOfItemsInSection(kAlbums) > 0; }));
    QList<AudioCommendCollectionViewCell *> tiles;
    ASSERT_TRUE(waitFor([&] {
        const auto first = grid->collectionViewLayout()->layoutAttributesForItemAtIndexPath(
            platform::IndexPath::forItem(0, kAlbums));
        if (!first)
            return false;
        grid->setContentOffset(QPointF(0, std::min(first->frame.top() - 60, grid->maximumContentOffset().y())));
        tiles.clear();
        for (platform::CollectionViewCell *cell : grid->visibleCells())
            if (auto *tile = dynamic_cast<AudioCommendCollectionViewCell *>(cell); tile && tile->albumId() != 0)
                tiles << tile;
        // Every album tile on screen has its cover.
        return !tiles.isEmpty() && std::all_of(tiles.begin(), tiles.end(), [](AudioCommendCollectionViewCell *tile) {
            return tile->coverImageView()->image() != StoreFrontStyle::defaultCover();
        });
    }));
    step(400ms);
    for (AudioCommendCollectionViewCell *tile : tiles) {
        EXPECT_EQ(tile->coverImageView()->layer()->cornerRadius(), AudioCommendCollectionViewCell::kCoverRadius);
        EXPECT_EQ(tile->nameLabel()->numberOfLines(), 2);
        EXPECT_EQ(tile->nameLabel()->font(), AppFont::hyQiHei(13));
        // The name's two lines fit under the cover, inside the tile.
        EXPECT_LE(tile->nameLabel()->frame().bottom(), tile->frame().height());
        EXPECT_GE(tile->nameLabel()->frame().height(), 2 * QFontMetricsF(tile->nameLabel()->font()).lineSpacing() - 0.5);
    }
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("storefront_album_tiles_phone.png"))));
}

// A cover is kept as it was downloaded, not as the first view decoded it: covers first
// shown in the store front's small tiles are drawn on the shelf and in the search results
// as sharp as the picture decoded for each of those views.
struct KeptCoversWindow : StoreFrontWindow {
    QTemporaryDir served;

    // The picture at `address` as the service serves it, in a file of the test's own.
    QString servedPicture(const QString &address)
    {
        const QString file = served.filePath(QString::number(qHash(address)));
        if (QFileInfo::exists(file))
            return file;
        QByteArray bytes;
        bool came = false;
        platform::ImageDownloader::shared().download(QUrl(address), true, [&](const QByteArray &data, const QString &) {
            bytes = data;
            came = true;
        });
        if (!waitFor([&] { return came; }))
            return {};
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return {};
        return file;
    }
    // A novel of the fixture, with the cover address its lists give.
    Novel fixtureNovel(qint64 novelId) const
    {
        Novel novel;
        novel.novelId = novelId;
        novel.novelCover = QStringLiteral("%1/covers/%2.png").arg(server.baseUrl().toString()).arg(novelId);
        return novel;
    }
    // Each view drawn as sharp as its novel's served cover decoded for it.
    void expectSharp(const QList<QPair<platform::ImageView *, Novel>> &covers, const char *where)
    {
        ASSERT_FALSE(covers.isEmpty()) << where;
        for (const auto &[view, novel] : covers) {
            EXPECT_TRUE(QFileInfo::exists(NovelCoverFile::path(novel))) << where << " " << novel.novelId;
            const QString picture = servedPicture(novel.novelCover);
            // Not a smaller copy enlarged: at least the picture decoded for the view.
            const bool fits = view->contentMode() == platform::ImageView::ContentMode::ScaleAspectFit;
            const QSize decoded = platform::PictureDecoding::fromFile(
                                      picture, view->pixelSize(), fits ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding)
                                      .size();
            EXPECT_GE(view->image().width(), decoded.width()) << where << " " << novel.novelId;
            EXPECT_GE(view->image().height(), decoded.height()) << where << " " << novel.novelId;
            EXPECT_GT(screenshape::sharpnessAgainst(view, picture), 0.9) << where << " " << novel.novelId;
        }
    }
};

TEST_F(KeptCoversWindow, CoversKeptFromTheStoreFrontAreSharpOnTheShelfAndInTheSearchResults)
{
    ASSERT_TRUE(served.isValid());
    auto *recommend = page<LibraryCommendPagerViewController>();
    ASSERT_NE(recommend, nullptr);
    ASSERT_TRUE(waitFor([&] { return coversShown(recommend); }));
    ASSERT_TRUE(waitFor(picturesLanded));
    QSet<qint64> kept;
    for (platform::CollectionViewCell *cell : recommend->collectionView()->visibleCells())
        if (auto *tile = dynamic_cast<CommendNovelCollectionViewCell *>(cell))
            kept << tile->novelId();
    ASSERT_FALSE(kept.isEmpty());

    signIn();
    AppService::changeRootViewControllerTo(AppService::kShelfTab);
    BookShelfViewController *shelf = nullptr;
    QList<QPair<platform::ImageView *, Novel>> onShelf;
    ASSERT_TRUE(waitFor([&] {
        shelf = qobject_cast<BookShelfViewController *>(RootViewController::sharedInstance().currentViewController());
        auto *grid = shelf ? qobject_cast<BookShelfListViewController *>(shelf->pageVC()->shownPage()) : nullptr;
        if (!grid || !picturesLanded())
            return false;
        onShelf.clear();
        for (int item = 0; item < grid->collectionView()->numberOfItemsInSection(0); ++item) {
            BookViewCell *cell = grid->cellAt(item);
            if (cell && cell->myNovel() && cell->myNovel()->novel && kept.contains(cell->myNovel()->novel->novelId)
                && !cell->bookCoverImageView()->image().isNull())
                onShelf.append({cell->bookCoverImageView(), *cell->myNovel()->novel});
        }
        return !onShelf.isEmpty();
    }));
    step(400ms);
    expectSharp(onShelf, "shelf");

    AppService::changeRootViewControllerTo(AppService::kStoreFrontTab);
    ASSERT_TRUE(waitFor([&] { return root() != nullptr; }));
    step(300ms);
    tap(centreOf(root()->searchButton()));
    auto *search = waitForTop<SearchPhoneViewController>(600ms);
    ASSERT_NE(search, nullptr);
    search->searchTextField()->becomeFirstResponder();
    for (const QChar c : QStringLiteral("岚川"))
        search->searchTextField()->lineEdit()->insert(QString(c));
    QTest::keyClick(search->searchTextField()->lineEdit(), Qt::Key_Return);
    QList<QPair<platform::ImageView *, Novel>> results;
    ASSERT_TRUE(waitFor([&] {
        if (search->searchStatus() != SearchViewModel::Results || !picturesLanded())
            return false;
        results.clear();
        for (platform::CollectionViewCell *cell : search->collectionView()->visibleCells()) {
            auto *row = static_cast<LibraryNovelCollectionViewCell *>(cell);
            if (row->novelCoverImage()->image() == StoreFrontStyle::defaultCover())
                return false;
            if (kept.contains(row->novelId()))
                results.append({row->novelCoverImage(), fixtureNovel(row->novelId())});
        }
        return !results.isEmpty();
    }));
    step(400ms);
    expectSharp(results, "search results");
}

} // namespace
