// The novel download pages in the real window against the fixture service: on the
// phone, from the detail page's "缓存下载", single chapters, a volume and everything are
// picked, the VIP chapters are bought and downloaded and the 3 s poll shows them stored;
// a short balance leaves them out. On the tablet, the reader's directory panel's "下载"
// tab runs its own download with its progress tip over the menu and asks before leaving.
// The tablet Mine page's "离线缓存" lists the downloaded novels, opens and deletes them.
// Leaves PNGs of each page.

#include "../../BookShelf/ShelfTestSupport.h"
#include "AppWindowTestSupport.h"

#include "ScreenshotPath.h"

#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "account/screens/MineMainViewController.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "detail/phone/NovelInfoTableViewCell.h"
#include "download/DownloadHistoryService.h"
#include "download/screens/DownloadHDViewController.h"
#include "download/screens/DownloadViewController.h"
#include "download/screens/MineOfflineCacheView.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/ScreenHelpers.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/ProgressHUD.h"
#include "platform/Screen.h"
#include "platform/TableRowDeletion.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/Novel.h"
#include "reader/menus/BottomActionMenuView.h"
#include "reader/menus/CategoryMainViewController.h"
#include "reader/menus/ChapterTableViewCell.h"
#include "reader/menus/ReaderMenuViewControllerHD.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"

using namespace std::chrono_literals;

namespace noveldownloadwindowtest {

constexpr qint64 kNovel = 1001; // 101..103 free in volume 11; 104 (30) and 105 (20) VIP in volume 12

QList<qint64> storedChapters(qint64 novelId = kNovel)
{
    QList<qint64> ids;
    for (const Article &article : ContentsService::sharedInstance().articlesWithBook(novelId))
        if (article.isDownload != 0)
            ids.append(article._id);
    return ids;
}

struct NovelDownloadWindow : AppWindowTest {
    platform::Idiom idiom = platform::Idiom::Phone;

    void SetUp() override
    {
        platform::Device::setIdiom(idiom);
        AppWindowTest::SetUp();
    }

    platform::ViewController *top() const { return AppService::rootController()->topViewController(); }
    void shot(const QString &name, const QString &tip = {})
    {
        step(400ms);
        EXPECT_TRUE(saveShot(shotPath(name), tip));
    }
    // The balance as the client holds it and as the service reports it, whenever the
    // application asks again.
    void signInWithBalance(qint64 balance)
    {
        server.http().route(
            "GET", "/user/money",
            testsupport::ScriptedResponse::envelope(200, QVariantMap{{QStringLiteral("fireMoneyRemain"), balance},
                                                                     {QStringLiteral("fireMoneyUsed"), 0},
                                                                     {QStringLiteral("vipLevel"), 1}}));
        shelftest::signIn(server);
        AccountMoney money;
        money.fireMoneyRemain = balance;
        AccountService::saveAccountMoney(money);
    }
    // The texts of the tips showing in the window, not fading out.
    QStringList tipsShown() const
    {
        QStringList texts;
        for (platform::ProgressHUD *hud : delegate.window()->findChildren<platform::ProgressHUD *>())
            if (hud->isVisible() && !hud->isHiding() && !hud->labelText().isEmpty())
                texts << hud->labelText();
        return texts;
    }
    bool tipShown(const QString &text) const
    {
        for (platform::ProgressHUD *hud : delegate.window()->findChildren<platform::ProgressHUD *>())
            if (hud->isVisible() && hud->labelText() == text)
                return true;
        return false;
    }
    static ChapterTableViewCell *rowOf(platform::TableView *table, qint64 articleId)
    {
        for (platform::TableViewCell *cell : table->visibleCells()) {
            auto *row = qobject_cast<ChapterTableViewCell *>(cell);
            if (row && row->article()._id == articleId)
                return row;
        }
        return nullptr;
    }
    static VolumeHeaderView *headerOf(platform::TableView *table, qint64 volumeId)
    {
        for (VolumeHeaderView *header : table->findChildren<VolumeHeaderView *>())
            if (header->isVisible() && header->chapter()._id == volumeId)
                return header;
        return nullptr;
    }
    void tapAlertButton(const QString &title)
    {
        platform::Button *button = nullptr;
        ASSERT_TRUE(waitFor([&] {
            const auto alerts = platform::AlertView::visibleAlerts();
            if (alerts.isEmpty())
                return false;
            platform::AlertView *alert = alerts.last();
            for (int i = 0; i < alert->numberOfButtons(); ++i)
                if (alert->buttonTitleAtIndex(i) == title)
                    button = alert->buttonAtIndex(i);
            return button != nullptr && touchable(button);
        }));
        tap(centreOf(button));
        step(400ms);
    }

    DownloadViewController *openPhonePage(bool fromLandscape = false)
    {
        AppService::toOpenNovelDetailWithNovelId(kNovel, 0, QString());
        NovelDetailPhoneViewController *detail = nullptr;
        EXPECT_TRUE(waitFor([&] {
            detail = qobject_cast<NovelDetailPhoneViewController *>(top());
            return detail && detail->novelDetailViewModel()->novel() && !AppService::rootController()->isTransitioning();
        }));
        if (!detail)
            return nullptr;
        step(300ms);
        if (fromLandscape) {
            QWidget *window = delegate.window();
            UIDeviceOrientation::setLandscape(true, window);
            EXPECT_TRUE(waitFor([&] { return window->width() > window->height(); }));
            step(300ms);
        }
        tapFound([&]() -> QWidget * { return detail->novelInfoTableViewCell()->mainCacheButton(); });
        DownloadViewController *page = nullptr;
        EXPECT_TRUE(waitFor([&] {
            page = qobject_cast<DownloadViewController *>(top());
            return page && !AppService::rootController()->isTransitioning() && !page->viewModel().isLoadingOnline()
                   && rowOf(page->tableView(), 105);
        }));
        // The directory's arrival stores the first two chapters; the list shows them so
        // once it is read again, as the next appearance would.
        EXPECT_TRUE(waitFor([] { return storedChapters().contains(101) && storedChapters().contains(102); }));
        if (page)
            page->viewModel().reloadCategoryData();
        step(300ms);
        return page;
    }
};

TEST_F(NovelDownloadWindow, OnThePhoneChaptersAVolumeAndEverythingArePickedBoughtAndDownloaded)
{
    signInWithBalance(100);
    DownloadViewController *page = openPhonePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->navTitleLabel()->text(), QStringLiteral("选择章节"));
    EXPECT_EQ(page->buyLabel()->text(), QStringLiteral("购 买"));
    EXPECT_FALSE(page->priceLabel()->isHidden());
    EXPECT_EQ(rowOf(page->tableView(), 104)->statusLabel()->text(), QStringLiteral("VIP"));
    shot(QStringLiteral("novel_download_phone.png"));

    // A single chapter, then its volume: the chapter is held once.
    QKTableView *table = page->tableView();
    tapFound([&]() -> QWidget * { return rowOf(table, 104); });
    EXPECT_TRUE(rowOf(table, 104)->downloadSelected());
    EXPECT_EQ(page->priceLabel()->attributedText()->string(), QStringLiteral("需30火劵"));
    tapFound([&]() -> QWidget * { return headerOf(table, 12); });
    EXPECT_EQ(page->viewModel().selectCellList().size(), 2);
    EXPECT_EQ(page->priceLabel()->attributedText()->string(), QStringLiteral("需50火劵"));
    tapFound([&]() -> QWidget * { return rowOf(table, 103); });
    shot(QStringLiteral("novel_download_selected_phone.png"));
    // The ticks are the selection lists' check, the volume's over its chapters' column.
    platform::Button *volumeTick = headerOf(table, 12)->selectBtn();
    platform::Button *chapterTick = rowOf(table, 104)->selectBtn();
    EXPECT_EQ(volumeTick->mapTo(delegate.window(), QPoint()).x(), chapterTick->mapTo(delegate.window(), QPoint()).x());
    EXPECT_TRUE(chapterTick->title().isEmpty());
    EXPECT_EQ(chapterTick->currentImage(), platform::imageNamed(QStringLiteral("download_tick_on")));

    // A volume's tick follows its chapters: the first volume's two stored chapters show
    // ticked, so its third ticks it; dropping a chapter clears the volume's tick.
    EXPECT_TRUE(headerOf(table, 11)->downloadSelected());
    tapFound([&]() -> QWidget * { return rowOf(table, 105); });
    EXPECT_FALSE(headerOf(table, 12)->downloadSelected());
    EXPECT_TRUE(headerOf(table, 11)->downloadSelected());
    shot(QStringLiteral("novel_download_volume_by_its_chapters_phone.png"));
    tapFound([&]() -> QWidget * { return rowOf(table, 103); });
    EXPECT_FALSE(headerOf(table, 11)->downloadSelected());
    tapFound([&]() -> QWidget * { return rowOf(table, 103); });
    tapFound([&]() -> QWidget * { return rowOf(table, 105); });
    EXPECT_TRUE(headerOf(table, 11)->downloadSelected());
    EXPECT_TRUE(headerOf(table, 12)->downloadSelected());
    tapFound([&]() -> QWidget * { return headerOf(table, 11); });
    EXPECT_FALSE(headerOf(table, 11)->downloadSelected());
    EXPECT_EQ(page->viewModel().selectCellList().size(), 2) << "the second volume's two are left";

    // Everything, then nothing, from the bar's left half.
    tap(page->selectAllButton());
    EXPECT_EQ(page->seleteLabel()->text(), QStringLiteral("反选"));
    EXPECT_EQ(page->viewModel().selectCellList().size(), 5);
    EXPECT_TRUE(rowOf(table, 102)->downloadSelected());
    shot(QStringLiteral("novel_download_all_phone.png"));
    tap(page->selectAllButton());
    EXPECT_EQ(page->seleteLabel()->text(), QStringLiteral("全选"));
    EXPECT_TRUE(page->viewModel().selectCellList().isEmpty());

    // A volume and a chapter: the VIP ones are bought, then all three download.
    tapFound([&]() -> QWidget * { return headerOf(table, 12); });
    tapFound([&]() -> QWidget * { return rowOf(table, 103); });
    tap(page->actionButton());
    ASSERT_TRUE(waitFor([&] { return page->viewModel().isPolling(); }));
    EXPECT_TRUE(server.service().hasBought(104));
    EXPECT_TRUE(server.service().hasBought(105));
    EXPECT_TRUE(tipShown(QStringLiteral("已经添加到后台下载任务列表.")));
    ASSERT_TRUE(testsupport::waitUntil(
        [] {
            const QList<qint64> stored = storedChapters();
            return stored.contains(103) && stored.contains(104) && stored.contains(105);
        },
        15000));
    // The rows change on the poll's next tick, three seconds on.
    EXPECT_EQ(rowOf(table, 103)->statusLabel()->text(), QString());
    step(3100ms);
    EXPECT_EQ(rowOf(table, 103)->statusLabel()->text(), QStringLiteral("已缓存"));
    EXPECT_TRUE(rowOf(table, 103)->downloadSelected());
    // A paid VIP chapter shows as paid, its tick telling that it is stored.
    EXPECT_EQ(rowOf(table, 104)->statusLabel()->text(), QString());
    EXPECT_EQ(rowOf(table, 104)->titleLabel()->textColor(), rowOf(table, 105)->statusLabel()->textColor());
    EXPECT_TRUE(rowOf(table, 104)->downloadSelected());
    EXPECT_FALSE(page->viewModel().isPolling());
    // Every chapter stored: each volume shows ticked, as its rows do.
    EXPECT_TRUE(headerOf(table, 11)->downloadSelected());
    EXPECT_TRUE(headerOf(table, 12)->downloadSelected());
    shot(QStringLiteral("novel_download_done_phone.png"));
    EXPECT_TRUE(DownloadHistoryService::sharedInstance().getNovel(kNovel));

    tap(page->navLeftBtn());
    EXPECT_TRUE(waitFor([&] { return qobject_cast<NovelDetailPhoneViewController *>(top()) != nullptr; }));
}

TEST_F(NovelDownloadWindow, OnAPhoneLeftInLandscapeThePageStandsUpright)
{
    DownloadViewController *page = openPhonePage(true);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(waitFor([&] {
        return platform::Screen::statusBarOrientation() == platform::Screen::Portrait
               && delegate.window()->size() == QSize(375, 667) && page->view()->width() == 375;
    }));
    shot(QStringLiteral("novel_download_from_landscape_phone.png"));
    platform::Screen::setStatusBarOrientation(platform::Screen::Unknown);
}

TEST_F(NovelDownloadWindow, OnThePhoneAShortBalanceDownloadsOnlyTheFreeChapters)
{
    signInWithBalance(10);
    DownloadViewController *page = openPhonePage();
    ASSERT_NE(page, nullptr);

    // Only VIP chapters: the warning is the one tip, readable for its whole second.
    tapFound([&]() -> QWidget * { return headerOf(page->tableView(), 12); });
    tap(page->actionButton());
    EXPECT_TRUE(waitFor([&] { return tipShown(QStringLiteral("火券不足，只下载非VIP章节")); }));
    const qint64 shown = platform::MainClock::now();
    shot(QStringLiteral("novel_download_short_balance_phone.png"), QStringLiteral("火券不足，只下载非VIP章节"));
    EXPECT_EQ(tipsShown(), QStringList{QStringLiteral("火券不足，只下载非VIP章节")});
    step(std::chrono::milliseconds(900 - (platform::MainClock::now() - shown) / 1'000'000));
    EXPECT_TRUE(tipShown(QStringLiteral("火券不足，只下载非VIP章节")));
    step(100ms + std::chrono::milliseconds(qRound(platform::ProgressHUD::fadeSeconds * 1000)));
    EXPECT_TRUE(tipsShown().isEmpty()) << "nothing was handed over";

    // Everything: the warning is read for its second, then the hand-over's tip follows and
    // stays its own 1.4 s.
    tap(page->selectAllButton());
    tap(page->actionButton());
    EXPECT_TRUE(waitFor([&] { return tipShown(QStringLiteral("火券不足，只下载非VIP章节")); }));
    const qint64 warned = platform::MainClock::now();
    EXPECT_EQ(tipsShown(), QStringList{QStringLiteral("火券不足，只下载非VIP章节")});
    step(std::chrono::milliseconds(900 - (platform::MainClock::now() - warned) / 1'000'000));
    EXPECT_EQ(tipsShown(), QStringList{QStringLiteral("火券不足，只下载非VIP章节")}) << "not replaced while read";
    EXPECT_TRUE(waitFor([&] { return tipShown(QStringLiteral("已经添加到后台下载任务列表.")); }));
    const qint64 handedOver = platform::MainClock::now();
    EXPECT_EQ(tipsShown(), QStringList{QStringLiteral("已经添加到后台下载任务列表.")});
    shot(QStringLiteral("novel_download_short_balance_handed_over_phone.png"),
         QStringLiteral("已经添加到后台下载任务列表."));
    EXPECT_FALSE(headerOf(page->tableView(), 12)->downloadSelected()) << "its chapters were left out";
    EXPECT_TRUE(headerOf(page->tableView(), 11)->downloadSelected());
    EXPECT_EQ(tipsShown(), QStringList{QStringLiteral("已经添加到后台下载任务列表.")}) << "the shot shows the tip";
    step(std::chrono::milliseconds(1300 - (platform::MainClock::now() - handedOver) / 1'000'000));
    EXPECT_EQ(tipsShown(), QStringList{QStringLiteral("已经添加到后台下载任务列表.")});
    ASSERT_TRUE(testsupport::waitUntil([] { return storedChapters().size() == 3; }, 15000));
    EXPECT_EQ(storedChapters(), (QList<qint64>{101, 102, 103}));
    EXPECT_FALSE(server.service().hasBought(104));
}

struct TabletNovelDownloadWindow : NovelDownloadWindow {
    void SetUp() override
    {
        idiom = platform::Idiom::Tablet;
        NovelDownloadWindow::SetUp();
    }
    ReaderViewController *reader() const { return qobject_cast<ReaderViewController *>(top()); }
    ReaderMenuViewControllerHD *menu() const
    {
        return reader() ? qobject_cast<ReaderMenuViewControllerHD *>(reader()->menuVC()) : nullptr;
    }
};

TEST_F(TabletNovelDownloadWindow, TheDownloadTabRunsWithItsTipAndAsksBeforeLeaving)
{
    auto novel = std::make_shared<Novel>();
    novel->novelId = kNovel;
    novel->novelName = QStringLiteral("星海拾光录");
    AppService::toReadNovel(novel, nullptr);
    ASSERT_TRUE(waitFor([&] { return reader() && !AppService::rootController()->isTransitioning(); }));
    step(500ms);
    const QSizeF size = reader()->view()->bounds().size();
    tap(reader()->view()->mapTo(delegate.window(), QPointF(size.width() / 2, size.height() / 2)));
    ASSERT_TRUE(waitFor([&] { return menu() != nullptr; }));
    step(300ms);
    ReaderMenuViewControllerHD *shown = menu();
    tap(centreOf(shown->bottomActionMenuBar()->categoryBtn()));
    CategoryMainViewController *panel = shown->categoryMainVC();
    ASSERT_NE(panel, nullptr);
    step(300ms);
    tap(centreOf(panel->segmentView()->buttons().at(CategoryMainViewController::Download)));
    auto *page = qobject_cast<DownloadHDViewController *>(panel->downLoadViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->fromVC(), shown);
    ASSERT_TRUE(waitFor([&] { return !page->viewModel().isLoadingOnline() && rowOf(page->tableView(), 103); }));
    // The first volume's three chapters are stored: it shows ticked with them.
    ASSERT_NE(headerOf(page->tableView(), 11), nullptr);
    EXPECT_TRUE(headerOf(page->tableView(), 11)->downloadSelected());
    shot(QStringLiteral("novel_download_tablet.png"));

    // The second chapter's text is held back, so the run is seen under way.
    server.http().route("GET", "/Chaps/102", testsupport::ScriptedResponse::envelope(500, {}, 500, {}, 500).withDelay(6000));
    // The volume's first tap clears the tick its stored chapters gave it; the second
    // picks its chapters.
    tapFound([&]() -> QWidget * { return headerOf(page->tableView(), 11); });
    EXPECT_FALSE(headerOf(page->tableView(), 11)->downloadSelected());
    tapFound([&]() -> QWidget * { return headerOf(page->tableView(), 11); });
    EXPECT_EQ(page->viewModel().selectCellList().size(), 3);
    tap(page->actionButton());
    EXPECT_TRUE(page->runModel().isDownloading());
    ASSERT_TRUE(waitFor([&] { return page->runModel().finishArticle() >= 1; }));
    EXPECT_EQ(page->downloadTipsContainView()->parentWidget(), shown->view()) << "the tip lies over the opener";
    EXPECT_TRUE(page->downloadTipsContainView()->isVisible());
    EXPECT_EQ(page->downloadPercentLabel()->text(), QStringLiteral("33%"));
    shot(QStringLiteral("novel_download_run_tablet.png"));

    // The bar is inert during the run; leaving asks, "等等吧" stays.
    tap(page->selectAllButton());
    EXPECT_FALSE(page->viewModel().allSelected());
    tap(page->navLeftBtn());
    ASSERT_NE(page->exitAlert(), nullptr);
    EXPECT_EQ(page->exitAlert()->message(), QStringLiteral("正在下载离线内容，确定退出？"));
    shot(QStringLiteral("novel_download_exit_question_tablet.png"));
    tapAlertButton(QStringLiteral("等等吧"));
    EXPECT_TRUE(page->downloadTipsContainView()->isVisible());
    EXPECT_TRUE(page->runModel().isDownloading());
    tap(page->navLeftBtn());
    tapAlertButton(QStringLiteral("真的要离开"));
    EXPECT_FALSE(page->downloadTipsContainView()->isVisible()) << "hosted, leaving only hides the tip";
    EXPECT_EQ(panel->downLoadViewController(), page);

    // The run ends on its own requests' answers, and the bar works again.
    ASSERT_TRUE(waitFor([&] { return !page->runModel().isDownloading(); }));
    EXPECT_EQ(page->runModel().finishArticle(), 3);
    EXPECT_TRUE(storedChapters().contains(101));
    EXPECT_TRUE(storedChapters().contains(103));
    tap(page->selectAllButton());
    EXPECT_TRUE(page->viewModel().allSelected());
    shot(QStringLiteral("novel_download_after_run_tablet.png"));
}

TEST_F(TabletNovelDownloadWindow, TheOfflinePanelListsOpensAndDeletesDownloadedNovels)
{
    // One after the other: the service's answer about a novel stores its row again, and the
    // newest row is listed first, so the second novel is added once the first one's answer is in.
    for (qint64 id : {qint64(1002), kNovel}) {
        DownloadHistoryService::sharedInstance().addNovelId(id, nullptr);
        ASSERT_TRUE(waitFor([id] {
            const std::shared_ptr<Novel> novel = DownloadHistoryService::sharedInstance().getNovel(id);
            return novel && !novel->novelName.isEmpty();
        }));
    }
    // The first novel's chapters are stored, as a finished download leaves them.
    ContentsService::sharedInstance().fetchBookChaptersWithNovelId(kNovel);
    ASSERT_TRUE(waitFor([] { return ContentsService::sharedInstance().articlesWithBook(kNovel).size() == 5; }));
    for (const Article &article : ContentsService::sharedInstance().articlesWithBook(kNovel))
        if (article.isVip == 0)
            ContentsService::sharedInstance().fetchArticleContent(article);
    ASSERT_TRUE(waitFor([] { return storedChapters().size() == 3; }));
    ASSERT_TRUE(waitFor([] {
        const auto novels = DownloadHistoryService::sharedInstance().listDownloadNovelHistory();
        return novels.size() == 2 && !novels.first()->novelName.isEmpty() && !novels.last()->novelName.isEmpty();
    }));

    AppService::changeRootViewControllerTo(AppService::kMineTab);
    step(300ms);
    auto *mine = qobject_cast<MineMainViewController *>(RootViewController::sharedInstance().currentViewController());
    ASSERT_NE(mine, nullptr);
    const QRectF entry = mine->tableView()->rectForRowAtIndexPath({0, 4});
    tap(mine->tableView()->mapTo(delegate.window(), (entry.center() - mine->tableView()->contentOffset()).toPoint()));
    auto *panel = dynamic_cast<MineOfflineCacheView *>(mine->currentPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->headTitleLabel()->text(), QStringLiteral("离线缓存"));
    ASSERT_EQ(panel->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(panel->novels().first()->novelId, kNovel) << "newest first";
    auto *first = qobject_cast<MineOffLineCacheTableViewCell *>(panel->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nameLabel()->text(), QStringLiteral("星海拾光录"));
    EXPECT_TRUE(first->readInfoLabel()->text().endsWith(QStringLiteral("阅读")));
    // A disclosure mark at the row's end, the reading date clear of it.
    EXPECT_TRUE(first->disclosure()->isVisible());
    EXPECT_LE(first->readInfoLabel()->frame().right(), first->disclosure()->frame().left());
    shot(QStringLiteral("offline_cache_tablet.png"));

    // A swipe offers the deletion; "取消" keeps the novel.
    const QRectF row = panel->tableView()->rectForRowAtIndexPath({0, 0});
    const QPointF rowCentre = panel->tableView()->mapTo(delegate.window(), row.center().toPoint());
    swipe(rowCentre + QPointF(150, 0), rowCentre - QPointF(150, 0));
    platform::Button *remove = panel->rowDeletion()->deleteButtonForRowAtIndexPath({0, 0});
    ASSERT_NE(remove, nullptr);
    // The row's content slid aside: its reading date stands whole beside the button.
    auto *swiped = qobject_cast<MineOffLineCacheTableViewCell *>(panel->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(swiped, nullptr);
    const qreal dateRight = swiped->readInfoLabel()->mapTo(delegate.window(), QPoint()).x() + swiped->readInfoLabel()->width();
    EXPECT_LE(dateRight, remove->mapTo(delegate.window(), QPoint()).x());
    EXPECT_EQ(swiped->contentView()->mapTo(panel->tableView(), QPoint()).x(), -platform::TableRowDeletion::deleteButtonWidth);
    shot(QStringLiteral("offline_cache_swiped_tablet.png"));
    tap(centreOf(remove));
    tapAlertButton(QStringLiteral("取消"));
    EXPECT_EQ(panel->tableView()->numberOfRowsInSection(0), 2);
    step(500ms);
    EXPECT_EQ(swiped->contentView()->mapTo(panel->tableView(), QPoint()).x(), 0) << "the content is back";
    EXPECT_EQ(storedChapters().size(), 3);

    swipe(rowCentre + QPointF(150, 0), rowCentre - QPointF(150, 0));
    remove = panel->rowDeletion()->deleteButtonForRowAtIndexPath({0, 0});
    ASSERT_NE(remove, nullptr);
    tap(centreOf(remove));
    tapAlertButton(QStringLiteral("确定"));
    EXPECT_EQ(panel->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(DownloadHistoryService::sharedInstance().getNovel(kNovel));
    EXPECT_TRUE(waitFor([] { return storedChapters().isEmpty(); })) << "its downloaded chapters go with it";

    // A tap opens the remaining novel in the reader.
    const QRectF left = panel->tableView()->rectForRowAtIndexPath({0, 0});
    tap(panel->tableView()->mapTo(delegate.window(), left.center().toPoint()));
    ASSERT_TRUE(waitFor([&] { return reader() != nullptr; }));
    EXPECT_EQ(reader()->readerViewModel()->model()._id, 1002);
}

} // namespace noveldownloadwindowtest
