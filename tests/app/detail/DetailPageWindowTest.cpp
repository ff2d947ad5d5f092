// The phone detail page's own rules in the real window: nothing opens from the
// information buttons before the details are there (the page answers with a tip); once
// they are, the buttons open the directory, the download page and the reader; the action
// layer keeps one dialog and replaces it with another; a work of the same novel opens
// nothing, another novel its own page, also when tapped in the author's row.

#include "AppWindowTestSupport.h"

#include "detail/kit/DetailLook.h"
#include "detail/kit/MediaDetailCells.h"
#include "detail/phone/NovelDetailActionDialog.h"
#include "detail/phone/NovelDetailActionPayViewController.h"
#include "detail/phone/NovelDetailActionTicketViewController.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "detail/phone/NovelInfoTableViewCell.h"
#include "detail/web/BookDetailController.h"
#include "download/screens/DownloadViewController.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Book.h"
#include "reader/menus/ContentViewController.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"
#include "shell/TabViewController.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct DetailPageWindow : AppWindowTest {
    NovelDetailPhoneViewController *open(qint64 novelId)
    {
        AppService::toOpenNovelDetailWithNovelId(novelId, 0, QString());
        auto *page = waitForTop<NovelDetailPhoneViewController>();
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_EQ(page->novelDetailViewModel()->novelId(), novelId);
        }
        return page;
    }
    NovelDetailPhoneViewController *openWithDetails(qint64 novelId)
    {
        NovelDetailPhoneViewController *page = open(novelId);
        if (page) {
            EXPECT_TRUE(waitFor([&] { return page->novelDetailViewModel()->novel() != nullptr; }));
        }
        step(300ms);
        return page;
    }
    // Back to `page` from what one of its buttons opened.
    void backTo(NovelDetailPhoneViewController *page)
    {
        nav()->popViewController(false);
        EXPECT_TRUE(waitFor([&] { return nav()->topViewController() == page && !nav()->isTransitioning(); }));
        step(300ms);
    }
};

// A reader may leave the phone in landscape; the detail pages and the reviews tab turn it
// back to portrait once they are on screen.
TEST_F(DetailPageWindow, ThePagesAfterALandscapeReaderTurnThePhoneBackToPortrait)
{
    struct Case {
        const char *name;
        std::function<platform::ViewController *()> open;
    };
    const Case cases[] = {
        {"the novel's page",
         [&]() -> platform::ViewController * {
             AppService::toOpenNovelDetailWithNovelId(1001, 0, QString());
             return waitForTop<NovelDetailPhoneViewController>();
         }},
        {"the web page",
         [&]() -> platform::ViewController * {
             nav()->pushViewController(new BookDetailController, false);
             return waitForTop<BookDetailController>();
         }},
        {"the reviews tab",
         [&]() -> platform::ViewController * {
             nav()->popToViewController(nav()->viewControllers().first(), false);
             AppService::changeRootViewControllerTo(AppService::kCommentsTab);
             step(100ms);
             return RootViewController::sharedInstance().currentViewController();
         }},
    };
    QWidget *window = delegate.window();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UIDeviceOrientation::setLandscape(true, window);
        ASSERT_TRUE(waitFor([&] { return window->width() > window->height(); }));
        platform::ViewController *page = c.open();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(waitFor([&] {
            return platform::Screen::statusBarOrientation() == platform::Screen::Portrait && window->width() == 375
                   && window->height() == 667;
        }));
    }
    platform::Screen::setStatusBarOrientation(platform::Screen::Unknown);
}

TEST_F(DetailPageWindow, BeforeTheDetailsArriveTheButtonsOpenNothingAndSaySo)
{
    // The details never come; everything else answers.
    server.http().route("GET", "/novels/1001", testsupport::ScriptedResponse::dripping(1000));
    NovelDetailPhoneViewController *page = open(1001);
    ASSERT_NE(page, nullptr);
    const int depth = int(nav()->viewControllers().size());
    NovelInfoTableViewCell *info = page->novelInfoTableViewCell();
    // The first fill shows what an empty novel gives, not a blank head.
    EXPECT_EQ(info->mainFinishStatusLabel()->text(), QStringLiteral("连载中"));
    EXPECT_EQ(info->mainAuthorLabel()->text(), QStringLiteral(" / 0字 / 0"));
    EXPECT_EQ(info->mainStarView()->backgroundColor(), QColor(Qt::white)) << "hearts not earned are white";
    // Nothing lies over the buttons while the details load: a finger reaches each of them
    // (once the tip of the one before has gone), and the page's guard answers.
    for (platform::Button *button : {info->mainReadButton(), info->mainCategoryButton(), info->mainCacheButton()}) {
        tap(button);
        EXPECT_TRUE(showsTip(page, QStringLiteral("WTF.Why this branch?")));
    }
    // Whatever a button would open has had the time to come.
    step(600ms);
    EXPECT_EQ(nav()->topViewController(), page);
    EXPECT_EQ(int(nav()->viewControllers().size()), depth);
    EXPECT_EQ(info->mainReadButton()->titleColor(), Palette::greyF(0.7)) << "drawn disabled";
    page->shareButton()->sendTouchUpInside(); // nothing to share yet: nothing happens
    step(600ms);
    EXPECT_EQ(nav()->topViewController(), page);
}

// The type badge keeps two blanks either side of the name between invisible dots.
TEST_F(DetailPageWindow, TheTypeBadgeIsPaddedByInvisibleDots)
{
    NovelDetailPhoneViewController *page = openWithDetails(1001);
    ASSERT_NE(page, nullptr);
    platform::Label *type = page->novelInfoTableViewCell()->mainTypeLabel();
    ASSERT_TRUE(type->attributedText());
    const platform::AttributedString badge = *type->attributedText();
    EXPECT_TRUE(badge.string().startsWith(QStringLiteral(".  ")));
    EXPECT_TRUE(badge.string().endsWith(QStringLiteral("  .")));
    EXPECT_EQ(badge.attributesAt(0).foregroundColor, QColor(Qt::transparent));
    EXPECT_EQ(badge.attributesAt(badge.length() - 1).foregroundColor, QColor(Qt::transparent));
    EXPECT_EQ(badge.attributesAt(3).foregroundColor, QColor(Qt::white));
}

TEST_F(DetailPageWindow, OnceTheDetailsAreThereTheButtonsOpenTheirScreens)
{
    NovelDetailPhoneViewController *page = openWithDetails(1002);
    ASSERT_NE(page, nullptr);
    NovelInfoTableViewCell *info = page->novelInfoTableViewCell();

    tapFound([&]() -> QWidget * { return info->mainCategoryButton(); });
    auto *directory = waitForTop<ContentViewController>();
    ASSERT_NE(directory, nullptr);
    ASSERT_NE(directory->book(), nullptr);
    EXPECT_EQ(directory->book()->novelId, 1002);
    backTo(page);

    tapFound([&]() -> QWidget * { return info->mainCacheButton(); });
    EXPECT_NE(waitForTop<DownloadViewController>(), nullptr);
    backTo(page);

    tapFound([&]() -> QWidget * { return info->mainReadButton(); });
    auto *reader = waitForTop<ReaderViewController>();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->readerViewModel()->model().novelId, 1002);
}

TEST_F(DetailPageWindow, TheActionLayerKeepsOneDialogAndReplacesItWithAnother)
{
    NovelDetailPhoneViewController *page = open(1001);
    ASSERT_NE(page, nullptr);
    page->openActionLayer(NovelDetailAction::Bounty);
    auto *bounty = qobject_cast<NovelDetailActionPayViewController *>(page->actionViewController());
    ASSERT_NE(bounty, nullptr);
    page->openActionLayer(NovelDetailAction::Bounty);
    EXPECT_EQ(page->actionViewController(), bounty) << "the dialog shown stays, no second is made";
    EXPECT_EQ(page->actionLayerType(), NovelDetailAction::Bounty);
    EXPECT_FALSE(page->actionLayerView()->isHidden());
    EXPECT_EQ(bounty->novelDetailViewModel(), page->novelDetailViewModel());

    page->openActionLayer(NovelDetailAction::Ticket);
    auto *ticket = qobject_cast<NovelDetailActionTicketViewController *>(page->actionViewController());
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(page->actionLayerType(), NovelDetailAction::Ticket);
    EXPECT_EQ(ticket->novelDetailViewModel(), page->novelDetailViewModel());
    page->novelDetailViewModel()->closeActionWindow();
    EXPECT_EQ(page->actionLayerType(), 0);
    EXPECT_EQ(page->actionViewController(), nullptr);
    EXPECT_TRUE(page->actionLayerView()->isHidden());
}

TEST_F(DetailPageWindow, AWorkOfTheSameNovelOpensNothing)
{
    NovelDetailPhoneViewController *page = open(1001);
    ASSERT_NE(page, nullptr);
    const int depth = int(nav()->viewControllers().size());
    page->mediaDetailAuthorNovelsTableViewCellItemSelect({{"novelId", 1001}});
    // A page for it would have come within this time.
    step(600ms);
    EXPECT_EQ(nav()->topViewController(), page);
    EXPECT_EQ(int(nav()->viewControllers().size()), depth);
    page->mediaDetailRecommendTableViewCellItemTap({{"novelId", 1004}});
    ASSERT_TRUE(waitFor([&] { return nav()->topViewController() != page && !nav()->isTransitioning(); }));
    auto *other = top<NovelDetailPhoneViewController>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->novelDetailViewModel()->novelId(), 1004);
    EXPECT_EQ(int(nav()->viewControllers().size()), depth + 1);
}

TEST_F(DetailPageWindow, AWorkTappedInTheAuthorsRowOpensItsPage)
{
    NovelDetailPhoneViewController *page = openWithDetails(1001);
    ASSERT_NE(page, nullptr);
    QKTableView *table = page->mainTableView();
    MediaDetailAuthorNovelsTableViewCell *works = nullptr;
    // The author's two novels: this one and 1004, in the last row.
    ASSERT_TRUE(waitFor([&] {
        table->setContentOffset(QPointF(0, table->maximumContentOffset().y()));
        works = nullptr;
        for (platform::TableViewCell *cell : table->visibleCells())
            if (auto *row = dynamic_cast<MediaDetailAuthorNovelsTableViewCell *>(cell))
                works = row;
        return works && works->workLabels().size() == 2;
    }));
    step(300ms);
    platform::Label *other = nullptr;
    for (platform::Label *line : works->workLabels())
        if (line->text().endsWith(QStringLiteral("剑歌行")))
            other = line;
    ASSERT_NE(other, nullptr);
    tap(other);
    ASSERT_TRUE(waitFor([&] { return nav()->topViewController() != page && !nav()->isTransitioning(); }));
    auto *opened = top<NovelDetailPhoneViewController>();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->novelDetailViewModel()->novelId(), 1004);
}

} // namespace
