// The tablet store front in the real window, in the tablet form, against the fixture
// service: each page loads when its title is first tapped (and not again when shown
// again), the rankings and the categories ask for the values of the row, tab and
// category chosen, the banner carousel turns under a swipe and opens the novel it
// shows, and a card opens its novel with its type and author; the ranking menus draw
// their glyphs from the icon font. Leaves a PNG of each page.

#include "AppWindowTestSupport.h"

#include "ScreenShape.h"
#include "ScreenshotPath.h"
#include "TestHttpServer.h"

#include "foundation/bars/ZRCircleContentView.h"
#include "foundation/bars/ZRCircleHeaderBarView.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "foundation/widgets/PageDotsView.h"
#include "library/tablet/CircularScrollView.h"
#include "library/tablet/LibCategoryContentView.h"
#include "library/tablet/LibCategoryContentViewModel.h"
#include "library/tablet/LibCommendContentView.h"
#include "library/tablet/LibCommendContentViewModel.h"
#include "library/tablet/LibCommentCollectionReusableView.h"
#include "library/tablet/LibNewestCollectionViewCell.h"
#include "library/tablet/LibNewestContentView.h"
#include "library/tablet/LibNewestContentViewModel.h"
#include "library/tablet/LibRankingsContentView.h"
#include "library/tablet/LibViewController.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"
#include "shell/views/LibCommendCollectionViewCell.h"
#include "shell/views/LibTopsTableViewCell.h"

#include <QUrlQuery>

using namespace std::chrono_literals;

namespace tabletstorefronttest {

const QString kFields = QStringLiteral(
    "expand=intro,typeName,tags&fields=novelId,novelName,novelCover,typeId,point,authorName");

struct Opened {
    qint64 novelId;
    qint64 typeId;
    QString authorName;
    friend bool operator==(const Opened &, const Opened &) = default;
};

struct TabletStoreFront : AppWindowTest {
    QList<Opened> opened;

    void SetUp() override
    {
        platform::Device::setIdiom(platform::Idiom::Tablet);
        AppWindowTest::SetUp();
    }
    LibViewController *root() const
    {
        return qobject_cast<LibViewController *>(RootViewController::sharedInstance().currentViewController());
    }
    template <class Page>
    Page *page(int index) const
    {
        return dynamic_cast<Page *>(root()->page(index));
    }
    void openTab(int index) { tap(root()->circleHeaderBarView()->buttons().at(index)); }
    void recordOpenings()
    {
        AppService::openers().novelDetail = [this](qint64 novelId, qint64 typeId, const QString &author) {
            opened << Opened{novelId, typeId, author};
            return new platform::ViewController;
        };
    }
    // "GET /path?sorted&query" lines the service saw.
    QStringList requests() const { return server.requestLines(); }
    int asked(const QString &line) { return int(requests().count(line)); }
    // The cards of a list all show their covers.
    static bool cardsShown(QKCollectionView *list)
    {
        int cards = 0;
        for (platform::CollectionViewCell *cell : list->visibleCells()) {
            auto *card = dynamic_cast<LibNewestCollectionViewCell *>(cell);
            if (!card)
                continue;
            ++cards;
            if (card->coverImageView()->image() == LibNewestCollectionViewCell::placeholder())
                return false;
        }
        return cards > 0;
    }
    void shot(const QString &name)
    {
        step(400ms);
        EXPECT_TRUE(saveShot(shotPath(name)));
    }
    static void backToTheStoreFront()
    {
        QKNavigationController *nav = AppService::rootController();
        nav->popToViewController(nav->viewControllers().first(), false);
    }
    void tapItem(platform::CollectionView *list, int item)
    {
        const auto attributes = list->collectionViewLayout()->layoutAttributesForItemAtIndexPath({0, item});
        ASSERT_TRUE(attributes.has_value());
        const QPointF local = attributes->frame.center() - list->contentOffset();
        const QPointF at = list->mapTo(delegate.window(), local.toPoint());
        EXPECT_TRUE(waitFor([&] { return list->isAncestorOf(widgetAt(at)); }))
            << "a tap there would touch " << widgetAt(at)->metaObject()->className();
        tap(at);
    }
    // A tip or the loading indicator takes taps until it has gone: a button is ready once
    // it is what a finger there would touch.
    bool waitUntilTouchable(QWidget *button)
    {
        return waitFor([&] {
            for (platform::ProgressHUD *hud : delegate.window()->findChildren<platform::ProgressHUD *>())
                if (hud->isVisible())
                    return false;
            return touchable(button);
        });
    }
    // Once a finger there would touch the row (a loading indicator over it takes taps).
    void tapRow(platform::TableView *table, int row) { AppWindowTest::tapRow(table, 0, row); }
};

TEST_F(TabletStoreFront, EachPageLoadsWhenFirstShownWithTheValuesChosen)
{
    ASSERT_NE(root(), nullptr);
    auto *recommend = page<LibCommendContentView>(0);
    ASSERT_NE(recommend, nullptr);
    ASSERT_TRUE(waitFor([&] { return recommend->collectionView()->numberOfItemsInSection(1) == 6; }));
    ASSERT_TRUE(waitFor([&] {
        LibCommentCollectionReusableView *banner = recommend->carousel();
        return banner && banner->getConfigItemsCount() == 2;
    }));
    ASSERT_TRUE(waitFor([&] {
        for (platform::CollectionViewCell *cell : recommend->collectionView()->visibleCells())
            // The placeholder shows until the cover comes: wait for the cover itself.
            if (auto *cover = dynamic_cast<LibCommendCollectionViewCell *>(cell);
                cover && (cover->coverImageView()->image().isNull() || CoverImageLoader::isLoading(cover->coverImageView())))
                return false;
        return !recommend->collectionView()->visibleCells().isEmpty();
    }));
    step(1200ms); // the banners' blur fades in
    shot(QStringLiteral("storefront_recommend_tablet.png"));
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(root()->page(i)->isVisible()) << i;

    // "最新": the newest page loads once; showing it again loads nothing.
    const QString newest = "GET /novels?" + kFields + "&filter=latest&page=0&size=20";
    openTab(1);
    auto *latest = page<LibNewestContentView>(1);
    ASSERT_TRUE(waitFor([&] { return latest->collectionView()->numberOfItemsInSection(0) == 6; }));
    ASSERT_TRUE(waitFor([&] { return cardsShown(latest->collectionView()); }));
    EXPECT_EQ(root()->circleContentView()->contentscroll()->contentOffset().x(), 1024);
    step(300ms);
    const qreal sliderCentre = root()->circleHeaderBarView()->sliderView()->frame().center().x();
    EXPECT_GT(sliderCentre, 100);
    EXPECT_LT(sliderCentre, 200);
    shot(QStringLiteral("storefront_newest_tablet.png"));
    openTab(0);
    step(300ms);
    openTab(1);
    step(300ms);
    EXPECT_EQ(asked(newest), 1);

    // "榜单": the week's popularity ranking of original novels, then the monthly tickets.
    openTab(2);
    auto *tops = page<LibTopsContentView>(2);
    const QString popularity = "GET /ranks/week/novels?" + kFields + "&ntype=origin&rtype=view&size=14&timeRange=week";
    ASSERT_TRUE(waitFor([&] { return asked(popularity) == 1 && tops->collectionView()->numberOfItemsInSection(0) > 0; }));
    tapRow(tops->tableView(), 2);
    const QString tickets = "GET /ranks/month/novels?" + kFields + "&ntype=origin&rtype=ticket&size=14&timeRange=month";
    ASSERT_TRUE(waitFor([&] { return asked(tickets) == 1; }));
    EXPECT_FALSE(tops->rightHeaderBGView()->isVisibleTo(tops));
    EXPECT_EQ(tops->collectionView()->frame().y(), 0);
    // The new-book ranking shows its own tabs; its second asks for the comments.
    tapRow(tops->tableView(), 3);
    ASSERT_TRUE(waitFor([&] {
        return tops->headSegmentView()->buttons().size() == 3
               && tops->headSegmentView()->buttons().at(1)->title() == QStringLiteral("评论");
    }));
    EXPECT_TRUE(tops->rightHeaderBGView()->isVisibleTo(tops));
    tap(tops->headSegmentView()->buttons().at(1));
    const QString newComments = "GET /ranks/all/novels?" + kFields + "&ntype=origin&rtype=newcmt&size=14&timeRange=all";
    ASSERT_TRUE(waitFor([&] { return asked(newComments) == 1 && cardsShown(tops->collectionView()); }));
    shot(QStringLiteral("storefront_rankings_tablet.png"));
    step(500ms); // layout passes of the tab bar load nothing more
    EXPECT_EQ(asked(newComments), 1);

    // "日轻": the Japanese light novels' popularity ranking.
    openTab(3);
    auto *jp = page<LibJapNovelContentView>(3);
    const QString japanese = "GET /ranks/week/novels?" + kFields + "&ntype=jp&rtype=view&size=14&timeRange=week";
    ASSERT_TRUE(waitFor([&] { return asked(japanese) == 1 && cardsShown(jp->collectionView()); }));
    shot(QStringLiteral("storefront_japanese_tablet.png"));

    // "分类": the categories' grid, then a category's latest updates and its week.
    openTab(4);
    auto *categories = page<LibCategoryContentView>(4);
    ASSERT_TRUE(waitFor([&] { return categories->categoryCollectionView()->numberOfItemsInSection(0) == 9; }));
    EXPECT_EQ(asked("GET /novels?" + kFields + "&filter=latest&ntype=all&page=0&size=20&tid=1"), 1);
    shot(QStringLiteral("storefront_categories_grid_tablet.png"));
    tapItem(categories->categoryCollectionView(), 2);
    const QString third = "GET /novels?" + kFields + "&filter=latest&ntype=all&page=0&size=20&tid=3";
    // The category's list is in before its order is changed.
    ASSERT_TRUE(waitFor([&] { return asked(third) == 1 && cardsShown(categories->collectionView()); }));
    EXPECT_TRUE(categories->categoryCollectionView()->isHidden());
    EXPECT_EQ(categories->selectRow(), 2);
    QWidget *weekButton = categories->headSegmentView()->buttons().at(1);
    ASSERT_TRUE(waitUntilTouchable(weekButton));
    tap(weekButton);
    const QString week = "GET /ranks/week/novels?" + kFields + "&rtype=view&tid=3&timeRange=week";
    ASSERT_TRUE(waitFor([&] { return asked(week) == 1 && cardsShown(categories->collectionView()); }));
    shot(QStringLiteral("storefront_category_tablet.png"));

    // Another category remembers its own order: the latest updates.
    tapItem(categories->leftCollectionView(), 0);
    ASSERT_TRUE(waitFor([&] { return categories->selectRow() == 0 && categories->viewModel()->tid() == 1; }));
    EXPECT_EQ(categories->viewModel()->listType(), QStringLiteral("latest"));
}

// The menus of the rankings and of the Japanese light novels set their glyphs in the
// icon font, not in the names' font, and draw them whole.
TEST_F(TabletStoreFront, TheRankingMenusDrawTheirGlyphsFromTheIconFont)
{
    ASSERT_NE(root(), nullptr);
    for (const auto &[tab, rows] : {std::pair{2, 7}, std::pair{3, 3}}) {
        SCOPED_TRACE(tab);
        openTab(tab);
        auto *menu = page<LibRankingsContentView>(tab);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(waitFor([&] { return menu->tableView()->visibleCells().size() == rows; }));
        step(300ms);
        int glyphs = 0;
        for (platform::TableViewCell *cell : menu->tableView()->visibleCells()) {
            auto *row = dynamic_cast<LibTopsTableViewCell *>(cell);
            ASSERT_NE(row, nullptr);
            // The menu's lines run from edge to edge of the column.
            EXPECT_EQ(row->separatorInset(), QMarginsF());
            if (row->iconLabel()->isHidden())
                continue;
            SCOPED_TRACE(row->nameLabel()->text().toStdString());
            ++glyphs;
            EXPECT_EQ(row->iconLabel()->font().family(), IcomoonIcon::fontName);
            EXPECT_NEAR(screenshape::shareOfTextDrawn(row->iconLabel()), 1.0, 0.05);
        }
        // Every row of the rankings but the new books' shows a glyph, as does every row of
        // the Japanese light novels beside its picture.
        EXPECT_EQ(glyphs, rows == 7 ? 6 : 3);
        EXPECT_TRUE(screenshape::faultyIconTexts(delegate.window()).isEmpty())
            << qPrintable(screenshape::faultyIconTexts(delegate.window()).join(QLatin1Char('\n')));
    }
}

// A tap on the ranking or the tab already shown rebuilds the tab bar, which loads the
// list again from its copy and brings it back to the top.
TEST_F(TabletStoreFront, ARebuildForTheRowOrTabShownLoadsTheListAgainAndScrollsToTheTop)
{
    ASSERT_NE(root(), nullptr);
    openTab(2);
    auto *tops = page<LibTopsContentView>(2);
    ASSERT_TRUE(waitFor([&] { return cardsShown(tops->collectionView()); }));
    int rankings = 0;
    const auto ranked = tops->viewModel()->reloadSignal().subscribe([&](const QString &text) { rankings += text == "200"; });
    const int asked = int(requests().size());
    tops->collectionView()->setContentOffset(QPointF(0, 40));
    tapRow(tops->tableView(), 0);
    ASSERT_TRUE(waitFor([&] { return rankings >= 1; })) << "the row shown loads again";
    EXPECT_EQ(tops->collectionView()->contentOffset(), tops->collectionView()->minimumContentOffset());
    EXPECT_EQ(int(requests().size()), asked) << "from the copy";
    ranked.dispose();

    openTab(4);
    auto *categories = page<LibCategoryContentView>(4);
    ASSERT_TRUE(waitFor([&] { return categories->categoryCollectionView()->numberOfItemsInSection(0) == 9; }));
    tapItem(categories->categoryCollectionView(), 0);
    ASSERT_TRUE(waitFor(
        [&] { return categories->categoryCollectionView()->isHidden() && cardsShown(categories->collectionView()); }));
    int novels = 0;
    const auto listed = categories->viewModel()->reloadSignal().subscribe(
        [&](const QString &text) { novels += text == "200"; });
    // The category already shown, chosen again from the list at the left.
    ASSERT_EQ(categories->selectRow(), 0);
    ASSERT_TRUE(waitUntilTouchable(categories->leftCollectionView()));
    tapItem(categories->leftCollectionView(), 0);
    ASSERT_TRUE(waitFor([&] { return novels >= 1; })) << "the category and tab shown load again";
    EXPECT_EQ(categories->collectionView()->contentOffset(), categories->collectionView()->minimumContentOffset());
    listed.dispose();
}

TEST_F(TabletStoreFront, TheCarouselTurnsAndOpensTheNovelItShowsAndACardOpensItsNovel)
{
    recordOpenings();
    auto *recommend = page<LibCommendContentView>(0);
    ASSERT_TRUE(waitFor([&] {
        LibCommentCollectionReusableView *banner = recommend->carousel();
        return banner && banner->getConfigItemsCount() == 2;
    }));
    LibCommentCollectionReusableView *banner = recommend->carousel();
    const QVariantList novels = banner->items();
    // Two banners do not turn by themselves.
    step(5000ms);
    EXPECT_EQ(banner->currentPage(), 0);
    CircularScrollView *strip = banner->circularScrollView();
    // Two banners leave room at the right, where the first comes round again: a tap
    // there opens it too.
    EXPECT_TRUE(screenshape::unfilledStrips(delegate.window()).isEmpty());
    tap(strip->mapTo(delegate.window(), QPoint(900, 90)));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().novelId, novels.at(0).toMap().value("novelId").toLongLong());
    backToTheStoreFront();
    step(300ms);
    const QPointF shown = strip->mapTo(delegate.window(), QPoint(200, 90));
    swipe(shown, shown - QPointF(250, 0));
    ASSERT_TRUE(waitFor([&] { return banner->currentPage() == 1; }));
    tap(shown);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.last().novelId, novels.at(1).toMap().value("novelId").toLongLong());
    backToTheStoreFront();
    step(300ms);
    // Turned by hand once, it turns by itself from then on, wrapping to the first.
    step(4500ms);
    ASSERT_TRUE(waitFor([&] { return banner->currentPage() == 0; }));
    tap(shown);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened.last().novelId, novels.at(0).toMap().value("novelId").toLongLong());
    backToTheStoreFront();
    step(300ms);

    // A touch on the right half of the dots turns to the next page; it opens nothing.
    PageDotsView *dots = banner->pageControl();
    const QRectF dotsFrame = dots->frame();
    tap(dots->mapTo(delegate.window(), QPoint(int(dotsFrame.width() * 3 / 4), int(dotsFrame.height() / 2))));
    ASSERT_TRUE(waitFor([&] { return banner->currentPage() == 1; }));
    EXPECT_EQ(dots->currentPage(), 1);
    EXPECT_EQ(opened.size(), 3);

    // A card of the newest page opens its novel with its type and author.
    openTab(1);
    auto *latest = page<LibNewestContentView>(1);
    ASSERT_TRUE(waitFor([&] { return cardsShown(latest->collectionView()); }));
    const QVariantMap first = latest->viewModel()->dataList().first().toMap();
    tapItem(latest->collectionView(), 0);
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened.last(), (Opened{first.value("novelId").toLongLong(), first.value("typeId").toLongLong(),
                                     first.value("authorName").toString()}));
}

TEST_F(TabletStoreFront, ASizeChangeShowsTheSelectedPageAgainAndTheSearchButtonPushesSearch)
{
    openTab(2);
    auto *tops = page<LibTopsContentView>(2);
    const QString popularity = "GET /ranks/week/novels?" + kFields + "&ntype=origin&rtype=view&size=14&timeRange=week";
    ASSERT_TRUE(waitFor([&] { return asked(popularity) == 1 && cardsShown(tops->collectionView()); }));
    ASSERT_TRUE(root()->page(0)->isVisible());
    // Upright: the pages are laid out again at the new width, only the selected one shown.
    // The window here does not turn; the root's layout pass is what a turn runs.
    root()->reLayoutAllViews(platform::Screen::Portrait, QSizeF(768, 1024));
    ASSERT_EQ(root()->circleContentView()->getScreenWidth(), 768);
    step(300ms);
    for (int i : {0, 1, 3, 4})
        EXPECT_FALSE(root()->page(i)->isVisible()) << i;
    EXPECT_TRUE(tops->isVisible());
    EXPECT_EQ(root()->circleContentView()->contentscroll()->contentOffset().x(), 2 * 768);
    // One card to a line upright.
    EXPECT_EQ(tops->sizeForItemAtIndexPath(tops->collectionView(), nullptr, {0, 0}).width(), 768 - 270);

    tap(root()->navRightBtn());
    step(600ms);
    EXPECT_EQ(AppService::rootController()->viewControllers().size(), 2);
}

// The tab bars of the two ranking pages take the width of the store front less the menu,
// when first shown and again after the window turns upright.
TEST_F(TabletStoreFront, TheRankingTabBarsTakeTheWidthLessTheMenuAfterATurn)
{
    openTab(2);
    auto *tops = page<LibTopsContentView>(2);
    ASSERT_TRUE(waitFor([&] { return cardsShown(tops->collectionView()); }));
    EXPECT_EQ(tops->headSegmentView()->frame(), QRectF(10, 0, 1024 - 250, LibMenuListPage::kTabBarHeight));

    platform::Screen::setStatusBarOrientation(platform::Screen::Portrait);
    delegate.window()->setFixedSize(768, 1024);
    ASSERT_TRUE(waitFor([&] { return root()->view()->width() == 768; }));
    ASSERT_TRUE(waitFor([&] { return tops->headSegmentView()->frame().width() == 768 - 250; }));
    EXPECT_EQ(tops->headSegmentView()->frame().topLeft(), QPointF(10, 0));
    EXPECT_EQ(tops->headSegmentView()->frame().height(), LibMenuListPage::kTabBarHeight);
    // The bar was rebuilt at that width: its three tabs share it.
    ASSERT_EQ(tops->headSegmentView()->buttons().size(), 3);
    EXPECT_NEAR(tops->headSegmentView()->buttons().at(2)->frame().right(), 768 - 250, 0.5);
    ASSERT_TRUE(waitFor([&] { return cardsShown(tops->collectionView()); }));
    shot(QStringLiteral("storefront_rankings_portrait_tablet.png"));

    openTab(3);
    auto *jp = page<LibJapNovelContentView>(3);
    ASSERT_TRUE(waitFor([&] { return cardsShown(jp->collectionView()); }));
    EXPECT_EQ(jp->headSegmentView()->frame(), QRectF(10, 0, 768 - 250, LibMenuListPage::kTabBarHeight));
    shot(QStringLiteral("storefront_japanese_portrait_tablet.png"));
}

} // namespace tabletstorefronttest
