// The comic's chapter directory over the reader: its model over the comic store, the
// order toggle, the reload after a fetched list, storing the chosen chapter, and the
// page's grid, header and pull-to-refresh messages.

#include "../reader/screens/ComicReaderTestSupport.h"

#include "comics/menus/ComicDirectoryViewController.h"
#include "comics/menus/ComicDirectoryViewModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comics/reader/store/ComicsContentService.h"
#include "comics/reader/store/ComicsReadingRecordService.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "platform/AlertView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/Application.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace comictest;
using namespace comicreadertest;

namespace {

QStringList pathNames(const QVariantList &chapters)
{
    QStringList names;
    for (const QVariant &chapter : chapters)
        names << chapter.toMap().value(QStringLiteral("pathName")).toString();
    return names;
}

void postChapters(qint64 comicId, int code, const QString &msg = QString())
{
    platform::NotificationCenter::defaultCenter().post(
        ComicsContentService::kChaptersNotification, &ComicsContentService::sharedInstance(),
        {{QStringLiteral("comicId"), comicId}, {QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}});
}

struct Recorded {
    QList<ComicDirectoryViewModel::Reload> reloads;
    QList<int> remote;
    platform::reactive::Disposable a, b;
    explicit Recorded(ComicDirectoryViewModel &model)
    {
        a = model.reloadSignal().subscribe([this](const ComicDirectoryViewModel::Reload &r) { reloads << r; });
        b = model.reladFromRemoteSignal().subscribe([this](int v) { remote << v; });
    }
    ~Recorded()
    {
        a.dispose();
        b.dispose();
    }
};

} // namespace

TEST(ComicDirectoryModel, StoredChaptersLoadWithoutAFetchAndMarkTheLastVisit)
{
    fixture::FixtureServer server;
    useFixture(server);
    storeComic(980, 4, 5);
    ComicsReadingRecordService::sharedInstance().loadReadingRecord(*comic(980));
    ComicsReadingRecordService::sharedInstance().savePos(2, key(2), QStringLiteral("3"), *comic(980));

    ComicDirectoryViewModel model(comic(980));
    Recorded seen(model);
    model.loadData();
    EXPECT_EQ(pathNames(model.chapterArray()), (QStringList{"k4", "k3", "k2", "k1"})) << "the stored order";
    EXPECT_FALSE(model.isAsc());
    EXPECT_EQ(model.curPathName(), QStringLiteral("k3"));
    EXPECT_TRUE(seen.remote.isEmpty());
    EXPECT_TRUE(seen.reloads.isEmpty());
}

TEST(ComicDirectoryModel, OrderReversesOnceAndAFetchedListBringsBackTheStoredOrder)
{
    storeComic(981, 3, 1);
    ComicDirectoryViewModel model(comic(981));
    Recorded seen(model);
    model.loadData();

    model.changeOrderByType(false);
    EXPECT_TRUE(seen.reloads.isEmpty()) << "the order it already has";
    model.changeOrderByType(true);
    ASSERT_EQ(seen.reloads.size(), 1);
    EXPECT_EQ(seen.reloads.last().status, QStringLiteral("201"));
    EXPECT_EQ(pathNames(model.chapterArray()), (QStringList{"k1", "k2", "k3"}));

    // A list fetched for any comic reloads this one from the store, in stored order.
    postChapters(4242, 1);
    ASSERT_EQ(seen.reloads.size(), 2);
    EXPECT_EQ(seen.reloads.last().status, QStringLiteral("200"));
    EXPECT_TRUE(seen.reloads.last().failure.isEmpty());
    EXPECT_EQ(pathNames(model.chapterArray()), (QStringList{"k3", "k2", "k1"}));
    EXPECT_FALSE(model.isAsc());
}

TEST(ComicDirectoryModel, NothingStoredFetchesAndAFailureCarriesTheMessage)
{
    ComicDirectoryViewModel model(comic(982));
    Recorded seen(model);
    fixture::FixtureServer server;
    useFixture(server);
    model.loadData();
    EXPECT_EQ(seen.remote, QList<int>{1});
    EXPECT_TRUE(model.chapterArray().isEmpty());

    const struct {
        qint64 comicId;
        int code;
        QString msg;
        QString failure;
    } cases[] = {
        {982, -1, QStringLiteral("暂无章节"), QStringLiteral("暂无章节")},
        {982, 1, QString(), QString()},
        {983, -1, QStringLiteral("网络错误"), QString()},  // another comic's failure is not ours
    };
    for (const auto &c : cases) {
        postChapters(c.comicId, c.code, c.msg);
        ASSERT_FALSE(seen.reloads.isEmpty());
        EXPECT_EQ(seen.reloads.last().status, QStringLiteral("200"));
        EXPECT_EQ(seen.reloads.last().failure, c.failure) << c.comicId << " " << c.code;
    }
}

TEST(ComicDirectoryModel, ChoosingStoresTheChaptersFirstPictureUnlessItIsCurrent)
{
    storeComic(984, 3, 4);
    ComicsReadingRecordService &records = ComicsReadingRecordService::sharedInstance();
    records.loadReadingRecord(*comic(984));
    records.savePos(3, key(0), QStringLiteral("1"), *comic(984));

    ComicDirectoryViewModel model(comic(984));
    model.loadData();
    ASSERT_EQ(model.curPathName(), key(0));
    model.saveVisitAndRecord(*chapter(0));
    EXPECT_EQ(records.readingRecord()->picIndex, 3) << "the current chapter keeps its place";

    model.saveVisitAndRecord(*chapter(2));
    EXPECT_EQ(records.readingRecord()->pathName, key(2));
    EXPECT_EQ(records.readingRecord()->picIndex, 0);
    EXPECT_EQ(model.curPathName(), key(2));
}

TEST(ComicDirectoryPage, FooterFillsTheScreenBelowTheRows)
{
    const struct {
        qint64 count;
        int columns;
        qreal screen;
        qreal expected;
    } cases[] = {
        {9, 4, 667, 667 - (2 * 60 + 74)},
        {0, 4, 667, 667 - (1 * 60 + 74)},
        {3, 5, 667, 667 - 74},  // fewer chapters than a line count no whole row
        {200, 4, 667, 10},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ComicDirectoryViewController::sectionFooterHeight(c.count, c.columns, c.screen), c.expected) << c.count;
}

namespace {

struct ComicDirectoryScreen : ::testing::Test {
    fixture::FixtureServer server;
    ComicDirectoryViewController *page = nullptr;

    void open(qint64 comicId, std::shared_ptr<ComicsReaderViewModel> reader = nullptr)
    {
        useFixture(server);
        page = new ComicDirectoryViewController(comic(comicId), std::move(reader));
        page->view()->setFrame(QRectF(0, 0, 375, 667));
        page->beginAppearanceTransition(true, false);
        page->endAppearanceTransition();
        page->view()->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override { delete page; }
    QString tip()
    {
        platform::ProgressHUD *shown = nullptr;
        testsupport::waitUntil([&] {
            for (platform::ProgressHUD *hud : platform::ProgressHUD::allHUDsForView(page->view()))
                if (!hud->isHiding())
                    shown = hud;
            return shown != nullptr;
        }, 3000);
        return shown ? shown->labelText() : QString();
    }
};

} // namespace

TEST_F(ComicDirectoryScreen, HeaderTogglesTheOrderAndAReloadShowsTheStoredOrderAgain)
{
    storeComic(985, 6, 1);
    open(985);
    ASSERT_NE(page->headerView(), nullptr);
    EXPECT_EQ(page->headerView()->timeLabel()->text(), QStringLiteral("共6话 "));
    EXPECT_EQ(page->headerView()->descLabel()->text(), QStringLiteral("正序"));

    page->headerView()->myBtnPress();
    EXPECT_TRUE(page->viewModel()->isAsc());
    EXPECT_EQ(page->headerView()->descLabel()->text(), QStringLiteral("倒序"));
    EXPECT_EQ(pathNames(page->viewModel()->chapterArray()).first(), key(0));

    postChapters(985, 1);
    EXPECT_FALSE(page->viewModel()->isAsc());
    EXPECT_EQ(pathNames(page->viewModel()->chapterArray()).first(), key(5));
    EXPECT_EQ(page->headerView()->descLabel()->text(), QStringLiteral("正序")) << "the header says what the grid shows";
    page->headerView()->myBtnPress();
    EXPECT_EQ(pathNames(page->viewModel()->chapterArray()).first(), key(0)) << "one press reverses again";
}

TEST_F(ComicDirectoryScreen, APullThatFindsNoChaptersEndsWithAMessage)
{
    storeComic(986, 2, 1);
    open(986);
    const QVariantList before = page->viewModel()->chapterArray();
    page->collectionView()->startLoadingAndExpand(true, false);
    postChapters(986, -1, ComicsContentService::kEmptyChaptersMessage);
    EXPECT_EQ(tip(), ComicsContentService::kEmptyChaptersMessage);
    EXPECT_EQ(page->viewModel()->chapterArray(), before) << "the grid keeps what it showed";
}

TEST_F(ComicDirectoryScreen, ChoosingAChapterStoresItsStartAndRedrawsTheReader)
{
    storeComic(987, 3, 2);
    auto reader = std::make_shared<ComicsReaderViewModel>(comic(987), chapter(0));
    int reloads = 0;
    const auto counting = reader->reloadSignal().subscribe([&](const ComicsReaderViewModel::Empty &) { ++reloads; });
    open(987, reader);
    // Stored order is newest first: row 0 is the third chapter.
    page->didSelectItemAtIndexPath(page->collectionView(), platform::IndexPath::forItem(0, 1));
    EXPECT_EQ(page->curChaperDict().value(QStringLiteral("pathName")).toString(), key(2));
    EXPECT_EQ(ComicsReadingRecordService::sharedInstance().readingRecord()->pathName, key(2));
    EXPECT_EQ(ComicsReadingRecordService::sharedInstance().readingRecord()->picIndex, 0);
    EXPECT_EQ(reloads, 1);

    // On mobile data it asks first; until answered nothing moves.
    platform::Window window;
    window.resize(375, 667);
    window.makeKeyAndVisible();
    setNetwork(1);
    page->didSelectItemAtIndexPath(page->collectionView(), platform::IndexPath::forItem(2, 1));
    EXPECT_EQ(ComicsReadingRecordService::sharedInstance().readingRecord()->pathName, key(2));
    EXPECT_EQ(reloads, 1);
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1);
    platform::AlertView *alert = platform::AlertView::visibleAlerts().first();
    EXPECT_EQ(alert->tag(), 1);
    alert->dismissWithClickedButtonIndex(1);
    EXPECT_EQ(ComicsReadingRecordService::sharedInstance().readingRecord()->pathName, key(0));
    EXPECT_EQ(reloads, 2);
    setNetwork(platform::Reachability::ViaWiFi);
    counting.dispose();
}
