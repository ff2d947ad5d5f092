// Rows that a tap leaves as they were: on each screen below a tapped row shows no grey,
// neither as the tap lands nor once a deselection would have faded, and a screen that
// opens something over the list shows the row unmarked when it closes again.

#include "AppWindowTestSupport.h"
#include "FixtureService.h"
#include "FixtureWallet.h"

#include "account/screens/MineMainViewController.h"
#include "account/screens/MineSettingView.h"
#include "comics/detail/screens/ComicsListViewController.h"
#include "comments/tablet/LongCommentDetailViewController.h"
#include "comments/tablet/ShortCommentDetailViewController.h"
#include "comments/tablet/SimpleCmtControllerHD.h"
#include "detail/phone/NovelDetailFansRankViewController.h"
#include "detail/tablet/NovelAddCollectViewController.h"
#include "detail/tablet/NovelDetailMainViewModel.h"
#include "detail/tablet/NovelDetailViewController.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/ZRPopupViewController.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/data/Novel.h"
#include "reader/menus/ReaderMenuViewControllerHD.h"
#include "reader/menus/TopActionMenuView.h"
#include "shell/HubScreenNames.h"
#include "wallet/AutoBuyManageViewController.h"
#include "wallet/MineConsumerView.h"

#include <memory>

using namespace std::chrono_literals;

namespace {

// Declared ahead because RowCase names the fixture in its opener's signature, while the fixture in
// turn takes RowCase as its parameter type.
struct RowSelectionWindow;

// The row a case taps, and what closes what the tap opened over the list.
struct TappedRow {
    // Stays null when the screen could not be reached; the test asserts on it before it looks at
    // the row.
    platform::TableView *table = nullptr;
    platform::IndexPath path;
    // Left empty when the case has nothing to close; the test then skips its third comparison.
    std::function<void()> closeWhatOpened;
};

// One screen of the suite. The test launches with `idiom`, signs in if asked, and then calls
// `open`, so an opener can count on a running application.
struct RowCase {
    const char *name;
    platform::Idiom idiom;
    bool signedIn;
    std::function<TappedRow(RowSelectionWindow &)> open;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in RowCase's own namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const RowCase &c, std::ostream *os)
{
    *os << c.name;
}

// Stands in as the collect page's delegate and drops what it reports. As a fixture member declared
// before `dialog`, it outlives the page that points to it.
struct CollectReports : NovelAddCollectViewControllerDelegate {
    void novelAddCollectViewControllerDelegateCollect(qint64) override {}
};

struct RowSelectionWindow : AppWindowTest, ::testing::WithParamInterface<RowCase> {
    CollectReports collectReports;
    // Owns the popup page of tabletPockets; null in the other cases.
    std::unique_ptr<platform::ViewController> dialog;

    // Replaces the base set-up, because the idiom differs by case: the test body launches the
    // application once it has read its parameter.
    void SetUp() override {}
    // The base goes first, while the presented page still exists; freeing `dialog` before that
    // would pull a page from under the screen that presents it.
    void TearDown() override
    {
        AppWindowTest::TearDown();
        dialog.reset();
    }

    void push(platform::ViewController *screen)
    {
        nav()->pushViewController(screen, false);
        step(20ms);
    }
    // What the row shows over the table's own ground, as the table paints it.
    static QImage rowImage(const TappedRow &row)
    {
        // The row's rectangle is in content coordinates and grab() wants the table's own, so the
        // scroll offset is taken off: a row at 600 in a list scrolled by 500 is grabbed at 100.
        const QRectF rect = row.table->rectForRowAtIndexPath(row.path).translated(-row.table->contentOffset());
        // grab() renders the table and its children, not a panel or page lying over it, so the row
        // can be compared even while what the tap opened covers the list. The fixed format gives
        // both pictures the same pixel layout.
        return row.table->grab(rect.toAlignedRect()).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // The share of the row's pixels that changed visibly from `before`, 0 to 1.
    static double changed(const QImage &before, const QImage &after)
    {
        // A row that changed its size or could not be grabbed counts as wholly changed, so it
        // fails the check. This also keeps the loop inside both pictures and the division away
        // from zero.
        if (before.size() != after.size() || before.isNull())
            return 1;
        qint64 count = 0;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                const QRgb a = before.pixel(x, y);
                const QRgb b = after.pixel(x, y);
                // The channel that moved furthest decides, so a tint in one colour counts as much
                // as a grey. From white 255 to 247 is a difference of 8 and still passes as
                // unchanged; 255 to 217 is 38 and counts.
                const int most = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                           std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                count += most > 8;
            }
        }
        // Against the test's limit of 0.02, a row of 400 by 60 pixels, 24000 in all, must have
        // fewer than 480 changed ones.
        return double(count) / (double(before.width()) * before.height());
    }

    // --- The screens ---------------------------------------------------------------------

    SimpleCmtControllerHD *readerComments()
    {
        auto novel = std::make_shared<Novel>();
        novel->novelId = 1002;
        novel->novelName = QStringLiteral("青石巷的猫");
        AppService::toReadNovel(novel, nullptr);
        ReaderViewController *reader = nullptr;
        // The reader is on top of the stack before its transition ends, so both are waited for;
        // the tap below needs the page in its final place.
        EXPECT_TRUE(waitFor([&] {
            reader = qobject_cast<ReaderViewController *>(nav()->topViewController());
            return reader && !nav()->isTransitioning();
        }));
        if (!reader)
            return nullptr;
        step(500ms);
        tap(centreOf(reader->view()));
        ReaderMenuViewControllerHD *menu = nullptr;
        EXPECT_TRUE(waitFor([&] { return (menu = qobject_cast<ReaderMenuViewControllerHD *>(reader->menuVC())) != nullptr; }));
        if (!menu)
            return nullptr;
        step(300ms);
        tap(menu->topActionMenuView()->commentBtn());
        SimpleCmtControllerHD *panel = nullptr;
        EXPECT_TRUE(waitFor([&] { return (panel = qobject_cast<SimpleCmtControllerHD *>(menu->simpleCmtVC())) != nullptr; }));
        return panel;
    }
    // The comment panel's row, whose tap opens a comment's panel over the list; closing
    // that panel by its button shows the list again.
    TappedRow commentRow(SimpleCmtControllerHD *panel, const platform::IndexPath &path)
    {
        // The closure runs long after this method has returned, so it holds the panel weakly. A
        // panel that is gone reads as nothing open, which also satisfies the wait for closing.
        QPointer<SimpleCmtControllerHD> held(panel);
        const auto opened = [held]() -> TabletCommentDetailPanel * {
            if (!held)
                return nullptr;
            if (held->shortCmtDetailVC())
                return held->shortCmtDetailVC();
            return held->longCmtDetailVC();
        };
        // The detail panel is waited for first, since looking straight away could find none and
        // leave it open. If it never appears, the failure is recorded and the tap is skipped.
        return {panel->tableView(), path, [this, opened] {
                    EXPECT_TRUE(waitFor([&] { return opened() != nullptr; }));
                    if (TabletCommentDetailPanel *detail = opened())
                        tap(detail->headViewColseBtn());
                    EXPECT_TRUE(waitFor([&] { return opened() == nullptr; }));
                }};
    }
    TappedRow readerShortComment()
    {
        SimpleCmtControllerHD *panel = readerComments();
        if (!panel)
            return {};
        // Index paths are section first: {1, 0} below is the first row of section 1, so that
        // section must have rows before the path is handed on.
        EXPECT_TRUE(waitFor([&] { return panel->tableView()->numberOfRowsInSection(1) > 0; }));
        return commentRow(panel, {1, 0});
    }
    TappedRow readerReview()
    {
        SimpleCmtControllerHD *panel = readerComments();
        if (!panel)
            return {};
        tap(panel->rightCommentSegment()->buttons().at(1));
        // The row count alone could be met by the list shown before the switch, so the comment
        // type must have changed as well.
        EXPECT_TRUE(waitFor([&] { return panel->commentType() == 1 && panel->tableView()->numberOfRowsInSection(0) > 0; }));
        return commentRow(panel, {0, 0});
    }
    TappedRow autoSubscribe()
    {
        push(AppService::screenNamed(HubScreenNames::autoBuyManage));
        auto *page = waitForTop<AutoBuyManageViewController>();
        if (!page)
            return {};
        // A cell for the path means the row is laid out and can be tapped, which a row count would
        // not tell.
        EXPECT_TRUE(waitFor([&] { return page->myTableView()->cellForRowAtIndexPath({0, 1}) != nullptr; }));
        return {page->myTableView(), {0, 1}, {}};
    }
    // Serves two cases, with section 1 and section 2 of the left table.
    TappedRow tabletDetailLeftRow(int section)
    {
        AppService::toOpenNovelDetailWithNovelId(1002, 0, QString());
        auto *page = waitForTop<NovelDetailViewController>();
        if (!page)
            return {};
        // Waits for the detail and the author's novels together: data arriving after the first
        // picture could alter the row and pass for a mark left by the tap.
        EXPECT_TRUE(waitFor([&] {
            return page->detailLoaded() && !page->novelDetailMainViewModel()->authorNovelList().isEmpty()
                   && page->leftTableView()->cellForRowAtIndexPath({section, 0}) != nullptr;
        }));
        return {page->leftTableView(), {section, 0}, {}};
    }
    TappedRow tabletSettingsSwitch()
    {
        AppService::changeRootViewControllerTo(AppService::kMineTab);
        step(20ms);
        auto *mine = dynamic_cast<MineMainViewController *>(RootViewController::sharedInstance().currentViewController());
        if (!mine)
            return {};
        // Settings are reached by position; should another panel open there, the cast below gives
        // null and the case fails on its missing table.
        tapRow(mine->tableView(), 0, 5);
        auto *settings = dynamic_cast<MineSettingView *>(mine->currentPanel());
        if (!settings)
            return {};
        step(300ms);
        return {settings->tableView(), {0, 1}, {}};
    }
    TappedRow tabletRechargeRecord()
    {
        // The records are seeded before the tab opens, so the panel's first request already finds
        // them.
        server.service().withWallet([](fixture::WalletFixture &w) { w.seedRecords(25, 30); });
        AppService::changeRootViewControllerTo(AppService::kMineTab);
        step(20ms);
        auto *mine = dynamic_cast<MineMainViewController *>(RootViewController::sharedInstance().currentViewController());
        if (!mine)
            return {};
        // The row is looked up by its title and not by a fixed position; -1 means no such title
        // and fails the check below.
        int records = -1;
        for (int r = 0; r < mine->leftDictData().size(); ++r)
            if (mine->leftDictData().at(r).name == QStringLiteral("充值/消费记录"))
                records = r;
        EXPECT_GE(records, 0);
        tapRow(mine->tableView(), 0, records);
        MineConsumerView *panel = nullptr;
        EXPECT_TRUE(waitFor([&] {
            panel = dynamic_cast<MineConsumerView *>(mine->currentPanel());
            return panel && panel->list(MineConsumerView::Recharge).size() >= 20
                   && panel->tableView()->cellForRowAtIndexPath({0, 0}) != nullptr;
        }));
        if (!panel)
            return {};
        return {panel->tableView(), {0, 0}, {}};
    }
    TappedRow comicList()
    {
        push(new ComicsListViewController);
        auto *list = waitForTop<ComicsListViewController>();
        if (!list)
            return {};
        EXPECT_TRUE(waitFor([&] { return list->tableView()->cellForRowAtIndexPath({0, 0}) != nullptr; }));
        step(300ms);
        // The tap opens the comic's page; going back shows the list again.
        QPointer<ComicsListViewController> held(list);
        // Waits for the push to finish before going back, as a pop in mid-transition would not
        // start from a settled stack, and then for the pop, so the last picture is taken with the
        // list on top again.
        return {list->tableView(), {0, 0}, [this, held] {
                    EXPECT_TRUE(
                        waitFor([&] { return held && nav()->topViewController() != held && !nav()->isTransitioning(); }));
                    nav()->popViewController(true);
                    EXPECT_TRUE(waitFor([&] { return nav()->topViewController() == held && !nav()->isTransitioning(); }));
                }};
    }
    TappedRow tabletPockets()
    {
        auto *pockets = new NovelAddCollectViewController;
        // Ownership is taken at once, so the page is freed in TearDown however the case ends.
        dialog.reset(pockets);
        // The novel and the delegate are set before presenting, so the page has both by the time
        // it is shown.
        pockets->setNovelId(1003);
        pockets->setDelegate(&collectReports);
        UIViewControllerZRPopupViewController::presentPopupViewController(nav()->topViewController(), pockets,
                                                                          UIViewControllerZRPopupViewController::Fade);
        step(500ms);
        EXPECT_TRUE(waitFor([&] { return pockets->tableView()->cellForRowAtIndexPath({0, 0}) != nullptr; }));
        return {pockets->tableView(), {0, 0}, {}};
    }
    TappedRow fansRanking()
    {
        push(new NovelDetailFansRankViewController(1001));
        auto *ranking = waitForTop<NovelDetailFansRankViewController>();
        if (!ranking)
            return {};
        EXPECT_TRUE(waitFor([&] { return ranking->tableView()->cellForRowAtIndexPath({0, 1}) != nullptr; }));
        step(300ms);
        return {ranking->tableView(), {0, 1}, {}};
    }
};

} // namespace

TEST_P(RowSelectionWindow, ATappedRowKeepsItsGround)
{
    const RowCase &c = GetParam();
    launch(c.idiom);
    if (c.signedIn)
        signIn();
    const TappedRow row = c.open(*this);
    // Stops here on a null table, since what follows dereferences it.
    ASSERT_NE(row.table, nullptr);
    step(300ms);
    // Waits in real time, up to three seconds: a cover landing between two pictures would count as
    // a change of the row.
    testsupport::waitUntil(picturesLanded, 3000);
    // The one picture that all the comparisons below are made against, so small changes cannot add
    // up unseen from check to check.
    const QImage before = rowImage(row);

    tapRow(row.table, row.path.section, row.path.row);
    // No clock step comes between the tap and this picture, so a mark that soon fades is still
    // caught.
    EXPECT_LT(changed(before, rowImage(row)), 0.02) << "as the tap lands";
    step(400ms);
    EXPECT_LT(changed(before, rowImage(row)), 0.02) << "once a deselection would have faded";
    if (row.closeWhatOpened) {
        row.closeWhatOpened();
        step(400ms);
        EXPECT_LT(changed(before, rowImage(row)), 0.02) << "once what the tap opened has closed";
    }
    shot(QStringLiteral("row_selection_%1.png").arg(QString::fromLatin1(c.name)));
}

namespace {

// A case's name becomes part of both the test's name and its picture's file name, so it must be
// unique and keep to letters, digits and underscores.
const RowCase kScreens[] = {
    RowCase{"reader_comments_short", platform::Idiom::Tablet, false,
            [](RowSelectionWindow &w) { return w.readerShortComment(); }},
    RowCase{"reader_comments_review", platform::Idiom::Tablet, false, [](RowSelectionWindow &w) { return w.readerReview(); }},
    RowCase{"wallet_auto_subscribe", platform::Idiom::Phone, true, [](RowSelectionWindow &w) { return w.autoSubscribe(); }},
    RowCase{"tablet_detail_author", platform::Idiom::Tablet, false,
            [](RowSelectionWindow &w) { return w.tabletDetailLeftRow(1); }},
    RowCase{"tablet_detail_works", platform::Idiom::Tablet, false,
            [](RowSelectionWindow &w) { return w.tabletDetailLeftRow(2); }},
    RowCase{"tablet_settings_switch", platform::Idiom::Tablet, false,
            [](RowSelectionWindow &w) { return w.tabletSettingsSwitch(); }},
    RowCase{"tablet_recharge_record", platform::Idiom::Tablet, true,
            [](RowSelectionWindow &w) { return w.tabletRechargeRecord(); }},
    RowCase{"comic_list", platform::Idiom::Phone, false, [](RowSelectionWindow &w) { return w.comicList(); }},
    RowCase{"tablet_pockets", platform::Idiom::Tablet, true, [](RowSelectionWindow &w) { return w.tabletPockets(); }},
    RowCase{"phone_fans_ranking", platform::Idiom::Phone, false, [](RowSelectionWindow &w) { return w.fansRanking(); }},
};

// Gives tests readable names in place of indexes, such as
// Screens/RowSelectionWindow.ATappedRowKeepsItsGround/comic_list.
std::string screenName(const ::testing::TestParamInfo<RowCase> &param)
{
    return param.param.name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Screens, RowSelectionWindow, ::testing::ValuesIn(kScreens), screenName);
