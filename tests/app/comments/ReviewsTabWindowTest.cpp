// The third tab, "精彩书评", in the real window against the fixture service, on the phone
// and on the tablet: the tab loads its first page and the novels of its cards; selected
// again it shows the stored list without a request; scrolling brings the next page; a card
// likes its review once, and the card showing the review rises even when a reload came
// between the press and the answer; a card opens its review and its novel; the bar's
// button opens search. The tablet lying shows two cards a row, one upright, and a turn
// lays the open review panel out again. Leaves a PNG of the tab on each form.

#include "AppWindowTestSupport.h"

#include "ScreenshotPath.h"

#include "comments/model/CmtDetailViewModel.h"
#include "comments/model/CommentDetailModels.h"
#include "comments/model/WonderfulCmtViewModel.h"
#include "comments/screens/CmtDetailViewController.h"
#include "comments/screens/CommentViewController.h"
#include "comments/screens/WonderfulCmtCollectionViewCell.h"
#include "comments/tablet/LongCommentDetailViewController.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "detail/tablet/NovelDetailViewController.h"
#include "library/search/SearchViewController.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"
#include "shell/TabView.h"

#include <QUrlQuery>

#include <algorithm>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace reviewstabtest {

using Card = WonderfulCmtCollectionViewCell;

const QString kFirstPage = QStringLiteral("GET /novels/0/lcmts?charlen=248&order=desc&size=10&sort=ticket");

struct ReviewsTab : AppWindowTest {
    static TabViewController *shownTab() { return RootViewController::sharedInstance().currentViewController(); }
    static CommentViewController *tab() { return qobject_cast<CommentViewController *>(shownTab()); }
    static platform::ViewController *top() { return AppService::rootController()->topViewController(); }
    static void backToTheTab()
    {
        QKNavigationController *nav = AppService::rootController();
        nav->popToViewController(nav->viewControllers().first(), false);
    }

    QStringList requests() const { return server.requestLines(); }
    int listRequests()
    {
        const QStringList lines = requests();
        return int(std::count_if(lines.cbegin(), lines.cend(),
                                 [](const QString &line) { return line.startsWith(QStringLiteral("GET /novels/0/lcmts")); }));
    }
    void selectTab(int index)
    {
        tap(shownTab()->tabView()->button(index));
        step(100ms);
    }
    Card *card(int row) const { return qobject_cast<Card *>(tab()->collectionView()->cellForItemAtIndexPath({0, row})); }
    // Every card in sight shows its novel.
    bool novelsShown() const
    {
        const QList<platform::CollectionViewCell *> cells = tab()->collectionView()->visibleCells();
        return !cells.isEmpty() && std::all_of(cells.cbegin(), cells.cend(), [](platform::CollectionViewCell *cell) {
            auto *shown = qobject_cast<Card *>(cell);
            return shown && !shown->authorName().isEmpty();
        });
    }
    void shot(const QString &name)
    {
        step(400ms);
        EXPECT_TRUE(saveShot(shotPath(name)));
    }

    // The story both forms share, up to the review's opening.
    void tabThenStoredListThenPageTwoThenLike(const QString &screenshot)
    {
        selectTab(AppService::kCommentsTab);
        QPointer<CommentViewController> first = tab();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->navTitleLabel()->text(), QStringLiteral("精彩书评"));
        // The first page, and on the tablet, whose six cards in sight reach into the last
        // five, the second one too.
        ASSERT_TRUE(waitFor([&] { return first->viewModel()->dataArray().size() >= 10 && novelsShown(); }));
        EXPECT_EQ(requests().count(kFirstPage), 1);
        EXPECT_EQ(card(0)->nameLabel()->text(), first->viewModel()->dataArray().at(0).toMap().value("displayName"));
        ASSERT_TRUE(waitFor([&] { return !first->viewModel()->isLoadingPage(); }));
        const qsizetype loaded = first->viewModel()->dataArray().size();
        shot(screenshot);

        // Selected again: a new tab shows the stored list and its novels, asking nothing.
        selectTab(AppService::kStoreFrontTab);
        server.http().clearRequests();
        selectTab(AppService::kCommentsTab);
        CommentViewController *again = tab();
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(waitFor([&] { return first.isNull(); })) << "every selection makes a new tab";
        EXPECT_EQ(again->viewModel()->dataArray().size(), loaded);
        step(300ms);
        EXPECT_TRUE(novelsShown());
        EXPECT_EQ(listRequests(), 0);
        EXPECT_TRUE(requests().filter(QStringLiteral("GET /novels/10")).isEmpty());

        // Scrolling to the end brings the next page.
        platform::CollectionView *list = again->collectionView();
        ASSERT_TRUE(waitFor([&] {
            list->setContentOffset(QPointF(0, list->maximumContentOffset().y()));
            return again->viewModel()->dataArray().size() > loaded;
        }));
        EXPECT_EQ(
            requests().count(
                QStringLiteral("GET /novels/0/lcmts?charlen=248&order=desc&page=%1&size=10&sort=ticket").arg(loaded / 10)),
            1);
        list->setContentOffset(QPointF(0, 0));
        step(300ms);

        // The first card's like: its count rises once, a second press sends nothing.
        const QVariantMap liked = again->viewModel()->dataArray().at(0).toMap();
        const qint64 count = liked.value("favCount").toLongLong();
        tapFound([&]() -> QWidget * { return card(0) ? card(0)->usefulBtn() : nullptr; });
        ASSERT_TRUE(waitFor(
            [&] { return again->viewModel()->dataArray().at(0).toMap().value("favCount").toLongLong() == count + 1; }));
        ASSERT_TRUE(waitFor([&] { return card(0)->usefulBtn()->title() == QStringLiteral("  %1").arg(count + 1); }));
        const QString like = QStringLiteral("PUT /lcmts/%1/action/fav").arg(liked.value("commentId").toLongLong());
        EXPECT_EQ(requests().count(like), 1);
        tap(card(0)->usefulBtn());
        step(500ms);
        EXPECT_EQ(requests().count(like), 1);
    }
};

struct PhoneReviewsTab : ReviewsTab {};

struct TabletReviewsTab : ReviewsTab {
    void SetUp() override
    {
        platform::Device::setIdiom(platform::Idiom::Tablet);
        ReviewsTab::SetUp();
    }
    void TearDown() override
    {
        platform::Screen::setStatusBarOrientation(platform::Screen::Unknown);
        ReviewsTab::TearDown();
    }
};

TEST_F(PhoneReviewsTab, ListsLikesAndOpensReviewsNovelsAndSearch)
{
    ASSERT_NO_FATAL_FAILURE(tabThenStoredListThenPageTwoThenLike(QStringLiteral("reviews_tab_phone.png")));
    CommentViewController *shown = tab();
    EXPECT_EQ(card(0)->frame().width(), shown->view()->frame().width());
    EXPECT_EQ(card(0)->frame().height(), CommentViewController::kPhoneCardHeight);

    // The reply button opens the review's own page.
    const qint64 reviewId = shown->viewModel()->dataArray().at(0).toMap().value("commentId").toLongLong();
    tapFound([&]() -> QWidget * { return card(0) ? card(0)->replayBtn() : nullptr; });
    CmtDetailViewController *page = nullptr;
    ASSERT_TRUE(waitFor([&] { return (page = qobject_cast<CmtDetailViewController *>(top())) != nullptr; }));
    EXPECT_TRUE(page->cmtViewModel()->isReview());
    EXPECT_EQ(page->cmtViewModel()->cmtId(), reviewId);
    EXPECT_TRUE(waitFor([&] { return !page->cmtViewModel()->cmtDict().isEmpty(); }));
    backToTheTab();
    step(300ms);

    // The novel's box opens the novel's page.
    const qint64 novelId = card(0)->noverId();
    tapFound([&]() -> QWidget * { return card(0) ? card(0)->novelCoverImageView() : nullptr; });
    NovelDetailPhoneViewController *novel = nullptr;
    ASSERT_TRUE(waitFor([&] { return (novel = qobject_cast<NovelDetailPhoneViewController *>(top())) != nullptr; }));
    EXPECT_EQ(novel->novelDetailViewModel()->novelId(), novelId);
    backToTheTab();
    step(300ms);

    tap(tab()->navRightBtn());
    EXPECT_TRUE(waitFor([&] { return qobject_cast<SearchViewController *>(top()) != nullptr; }));
}

// A reload between the press and the answer (the next page's novels arriving) may hand
// the review to another card; the card that shows it when the like is taken rises.
TEST_F(PhoneReviewsTab, ALikeAnsweredAfterAReloadRaisesTheCardThatShowsTheReview)
{
    const auto held = std::make_shared<std::atomic_bool>(true);
    server.http().setHold([held](const testsupport::RecordedRequest &request) {
        return request.method == "PUT" && request.path.endsWith("/action/fav") && held->load();
    });
    selectTab(AppService::kCommentsTab);
    CommentViewController *shown = tab();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(waitFor([&] { return shown->viewModel()->dataArray().size() >= 2 && novelsShown(); }));
    const QVariantMap review = shown->viewModel()->dataArray().at(0).toMap();
    const qint64 count = review.value("favCount").toLongLong();
    const QString like = QStringLiteral("PUT /lcmts/%1/action/fav").arg(review.value("commentId").toLongLong());
    tapFound([&]() -> QWidget * { return card(0) ? card(0)->usefulBtn() : nullptr; });
    ASSERT_TRUE(waitFor([&] { return requests().contains(like); }));
    shown->collectionView()->reloadData();
    step(100ms);
    ASSERT_EQ(card(0)->usefulBtn()->title(), QStringLiteral("  %1").arg(count));
    held->store(false);
    EXPECT_TRUE(waitFor([&] { return card(0)->usefulBtn()->title() == QStringLiteral("  %1").arg(count + 1); }));
    EXPECT_EQ(card(1)->usefulBtn()->title(), QStringLiteral("  %1").arg(card(1)->usefulCount()));
}

TEST_F(TabletReviewsTab, TwoCardsARowLyingOneUprightAndTheReviewOpensOverTheTab)
{
    ASSERT_NO_FATAL_FAILURE(tabThenStoredListThenPageTwoThenLike(QStringLiteral("reviews_tab_tablet_landscape.png")));
    CommentViewController *shown = tab();
    ASSERT_EQ(shown->view()->frame().width(), 1024);
    EXPECT_EQ(card(0)->frame(), QRectF(10, 10, 497, 320));
    EXPECT_EQ(card(1)->frame(), QRectF(517, 10, 497, 320));

    // Upright: one card a row. The window here does not turn; the tab's turn is what runs.
    shown->reLayoutAllViews(platform::Screen::Portrait);
    step(200ms);
    EXPECT_EQ(card(0)->frame().size(), QSizeF(1004, 280));
    EXPECT_EQ(card(1)->frame().y(), 10 + 280 + 10);
    shown->reLayoutAllViews(platform::Screen::LandscapeLeft);
    step(200ms);
    EXPECT_EQ(card(1)->frame(), QRectF(517, 10, 497, 320));

    // A card opens its review over the tab when the application has the panel, else on
    // its own page.
    const QVariantMap review = shown->viewModel()->dataArray().at(1).toMap();
    tapFound([&]() -> QWidget * { return card(1) ? card(1)->replayBtn() : nullptr; });
    if (AppService::openers().screens.contains(HubScreenNames::tabletLongCommentDetail)) {
        ASSERT_TRUE(waitFor([&] { return shown->longCmtDetailVC() != nullptr; }));
        platform::ViewController *panel = shown->longCmtDetailVC();
        EXPECT_TRUE(panel->view()->isVisible());
        // One panel at a time.
        shown->openLongCommentDetailViewController(shown->viewModel()->dataArray().at(0).toMap());
        EXPECT_EQ(shown->longCmtDetailVC(), panel);
        // The picture shows the review with its first page of replies.
        auto *reviewPanel = dynamic_cast<LongCommentDetailViewController *>(panel);
        ASSERT_NE(reviewPanel, nullptr);
        const qint64 replies = std::min<qint64>(review.value("replyNum").toLongLong(), CommentDetailModel::kPageCount);
        ASSERT_TRUE(waitFor([&] { return reviewPanel->longCmtDetailViewModel()->replayList().size() == replies; }));
        shot(QStringLiteral("reviews_tab_tablet_review_panel.png"));
        shown->closePanel(panel);
        EXPECT_EQ(shown->longCmtDetailVC(), nullptr);
    } else {
        CmtDetailViewController *page = nullptr;
        ASSERT_TRUE(waitFor([&] { return (page = qobject_cast<CmtDetailViewController *>(top())) != nullptr; }));
        EXPECT_EQ(page->cmtViewModel()->cmtId(), review.value("commentId").toLongLong());
        backToTheTab();
    }
    step(300ms);

    // The novel's box opens the tablet's novel page.
    const qint64 novelId = card(1)->noverId();
    tapFound([&]() -> QWidget * { return card(1) ? card(1)->novelCoverImageView() : nullptr; });
    NovelDetailViewController *novel = nullptr;
    ASSERT_TRUE(waitFor([&] { return (novel = qobject_cast<NovelDetailViewController *>(top())) != nullptr; }));
    EXPECT_EQ(novel->nid(), novelId);
    backToTheTab();
    step(300ms);

    tap(tab()->navRightBtn());
    EXPECT_TRUE(waitFor([&] { return qobject_cast<SearchViewController *>(top()) != nullptr; }));
}

// A turn of the tab lays its open review panel out again for the tab's orientation: the
// body keeps to the right edge and the reply popup is placed again for the new width.
TEST_F(TabletReviewsTab, ATurnLaysTheOpenReviewPanelOutAgain)
{
    selectTab(AppService::kCommentsTab);
    CommentViewController *shown = tab();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(waitFor([&] { return shown->viewModel()->dataArray().size() >= 2 && novelsShown(); }));
    tapFound([&]() -> QWidget * { return card(1) ? card(1)->replayBtn() : nullptr; });
    ASSERT_TRUE(waitFor([&] { return shown->longCmtDetailVC() != nullptr; }));
    auto *panel = dynamic_cast<LongCommentDetailViewController *>(shown->longCmtDetailVC());
    ASSERT_NE(panel, nullptr);
    tapFound([&]() -> QWidget * { return panel->replayBtn(); });
    ASSERT_TRUE(waitFor([&] { return panel->commentAddView() != nullptr; }));
    step(500ms);
    const platform::View *popup = panel->commentAddView()->view();
    const qreal popupWidth = popup->frame().width();
    ASSERT_EQ(popup->frame().x(), (1024 - popupWidth) / 2);

    // The tab alone turns upright (its window stays): the panel hears the tab's orientation.
    shown->reLayoutAllViews(platform::Screen::Portrait);
    EXPECT_EQ(popup->frame().x(), (768 - popupWidth) / 2);
    shown->reLayoutAllViews(platform::Screen::LandscapeLeft);
    EXPECT_EQ(popup->frame().x(), (1024 - popupWidth) / 2);

    // The window turns upright: the panel covers the tab again, its body on the right edge.
    platform::Screen::setStatusBarOrientation(platform::Screen::Portrait);
    delegate.window()->setFixedSize(768, 1024);
    ASSERT_TRUE(waitFor([&] { return shown->view()->width() == 768; }));
    const qreal height = shown->view()->height();
    EXPECT_EQ(panel->view()->frame(), QRectF(0, 0, 768, height));
    EXPECT_EQ(panel->showContentView()->frame(),
              QRectF(768 - TabletCommentDetailPanel::kBodyWidth, 0, TabletCommentDetailPanel::kBodyWidth, height));
    EXPECT_EQ(panel->backdropBtn()->frame().width(), 768 - TabletCommentDetailPanel::kBodyWidth);
    EXPECT_EQ(popup->frame().x(), (768 - popupWidth) / 2);
    // It stays in front of the tab's bar, which the tab's layout raised.
    const QPoint box = panel->replayBtn()->mapTo(shown->view(), panel->replayBtn()->rect().center());
    EXPECT_TRUE(panel->view()->isAncestorOf(shown->view()->childAt(box)));
    shot(QStringLiteral("reviews_tab_tablet_review_panel_turned.png"));
}

} // namespace reviewstabtest
