// The tablet reader's comment panel in the real window against the fixture service,
// driven by taps: the reader's menu opens the novel's comments, the review tab lists the
// reviews, a tapped review opens its panel over the list, the reply box opens the reply
// popup (lifted above the keyboard) whose reply joins the list, the review is liked, and
// a turn of the tablet lays panel and popup out again. Leaves PNGs of each.

#include "AppWindowTestSupport.h"
#include "TextBoxChecks.h"

#include "../../BookShelf/ShelfTestSupport.h"
#include "ScreenshotPath.h"

#include "comments/model/CommentDetailModels.h"
#include "comments/model/NovelCommentViewModel.h"
#include "comments/tablet/AddShortCommentViewController.h"
#include "comments/tablet/LongCommentDetailViewController.h"
#include "comments/tablet/SimpleCmtControllerHD.h"
#include "detail/tablet/NovelDetailRightCmtsListlTableViewCell.h"
#include "detail/tablet/NovelDetailShortCmtTableViewCell.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/lists/QKTableView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/Screen.h"
#include "platform/ScrollIndicator.h"
#include "platform/TextView.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Novel.h"
#include "reader/menus/ReaderMenuViewControllerHD.h"
#include "reader/menus/TopActionMenuView.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QPointer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace tabletcommentswindowtest {

constexpr qint64 kNovel = 1002;
constexpr qint64 kReviewWithReplies = 9201;

struct TabletCommentsWindow : AppWindowTest {
    void SetUp() override
    {
        platform::Device::setIdiom(platform::Idiom::Tablet);
        AppWindowTest::SetUp();
    }
    void TearDown() override
    {
        platform::Screen::setStatusBarOrientation(platform::Screen::Unknown);
        AppWindowTest::TearDown();
    }

    platform::ViewController *top() const { return AppService::rootController()->topViewController(); }
    ReaderViewController *reader() const { return qobject_cast<ReaderViewController *>(top()); }
    ReaderMenuViewControllerHD *menu() const
    {
        return reader() ? qobject_cast<ReaderMenuViewControllerHD *>(reader()->menuVC()) : nullptr;
    }
    SimpleCmtControllerHD *panel() const
    {
        return menu() ? qobject_cast<SimpleCmtControllerHD *>(menu()->simpleCmtVC()) : nullptr;
    }
    void shoot(const QString &name)
    {
        step(400ms);
        EXPECT_TRUE(saveShot(shotPath(name)));
    }
    QPointF middle() const
    {
        const QSizeF size = reader()->view()->bounds().size();
        return reader()->view()->mapTo(delegate.window(), QPointF(size.width() / 2, size.height() / 2));
    }
    template <class Cell>
    Cell *rowWhere(platform::TableView *table, const std::function<bool(Cell *)> &matches) const
    {
        for (platform::TableViewCell *cell : table->visibleCells())
            if (auto *row = qobject_cast<Cell *>(cell); row && matches(row) && touchable(row))
                return row;
        return nullptr;
    }
    bool tipShown(const QString &text) const
    {
        for (platform::ProgressHUD *hud : delegate.window()->findChildren<platform::ProgressHUD *>())
            if (hud->isVisible() && (hud->labelText() == text || hud->detailsLabelText() == text))
                return true;
        return false;
    }
    void openPanel()
    {
        auto novel = std::make_shared<Novel>();
        novel->novelId = kNovel;
        novel->novelName = QStringLiteral("青石巷的猫");
        AppService::toReadNovel(novel, nullptr);
        ASSERT_TRUE(waitFor([&] { return reader() && !AppService::rootController()->isTransitioning(); }));
        step(500ms);
        tap(middle());
        ASSERT_TRUE(waitFor([&] { return menu() != nullptr; }));
        step(300ms);
        tap(menu()->topActionMenuView()->commentBtn());
        ASSERT_TRUE(waitFor([&] { return panel() != nullptr; }));
    }
};

TEST_F(TabletCommentsWindow, TheReadersCommentsOpenAReviewWhoseReplyAndLikeGoThroughAndATurnKeepsThemInPlace)
{
    shelftest::signIn(server);
    openPanel();
    SimpleCmtControllerHD *comments = panel();
    platform::TableView *list = comments->tableView();
    ASSERT_TRUE(waitFor([&] { return rowWhere<NovelDetailShortCmtTableViewCell>(list, [](auto *) { return true; }); }));
    EXPECT_EQ(comments->novelCommentViewModel()->shortStickCmtList().size(), 3);
    shoot(QStringLiteral("tablet_reader_comments_short.png"));

    tap(comments->rightCommentSegment()->buttons().at(1));
    ASSERT_TRUE(waitFor([&] {
        return comments->commentType() == 1 && rowWhere<NovelDetailLongCmtTableViewCell>(list, [](auto *row) {
                   return row->cmtId() == kReviewWithReplies;
               });
    }));
    shoot(QStringLiteral("tablet_reader_comments_reviews.png"));

    // A tap on the review's text opens its panel over the list.
    tapFound([&]() -> QWidget * {
        auto *row = rowWhere<NovelDetailLongCmtTableViewCell>(list, [](auto *r) { return r->cmtId() == kReviewWithReplies; });
        return row ? row->titleLabel() : nullptr;
    });
    ASSERT_TRUE(waitFor([&] { return comments->longCmtDetailVC() != nullptr; }));
    LongCommentDetailViewController *review = comments->longCmtDetailVC();
    ASSERT_TRUE(waitFor([&] { return review->longCmtDetailViewModel()->replayList().size() == 20; }));
    step(300ms);
    shoot(QStringLiteral("tablet_review_panel.png"));

    // The reply box opens the reply popup; typing brings the keyboard, which lifts it.
    tap(review->replayBtn());
    ASSERT_TRUE(waitFor([&] { return review->commentAddView() != nullptr; }));
    AddShortCommentViewController *popup = review->commentAddView();
    step(500ms);
    EXPECT_EQ(popup->titleLabel()->text(), QStringLiteral("回复评论"));
    tap(popup->contentTextView());
    popup->contentTextView()->editor()->setFocus();
    // Chinese arrives from the input method, committed as a whole.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("说得好"));
    QApplication::sendEvent(popup->contentTextView()->editor(), &typed);
    if (!platform::Keyboard::isShown())
        platform::Keyboard::postWillShow();
    step(400ms);
    const QRectF lifted(popup->view()->mapTo(review->view(), QPoint()), popup->view()->size());
    EXPECT_LE(lifted.bottom(), review->view()->height() - 382 - 10 + 1);
    shoot(QStringLiteral("tablet_review_reply_popup_keyboard.png"));

    // A turn while the keyboard is up keeps the popup above it.
    platform::Screen::setStatusBarOrientation(platform::Screen::Portrait);
    delegate.window()->setFixedSize(768, 1024);
    step(400ms);
    ASSERT_TRUE(waitFor([&] { return review->view()->width() == 768; }))
        << menu()->view()->width() << " " << comments->view()->width();
    const QRectF turned(popup->view()->mapTo(review->view(), QPoint()), popup->view()->size());
    EXPECT_LE(turned.bottom(), 1024 - 300 - 10 + 1);
    EXPECT_GE(turned.top(), 0);
    EXPECT_EQ(review->showContentView()->frame().right(), 768) << "the body stays on the right edge";
    shoot(QStringLiteral("tablet_review_reply_popup_portrait.png"));

    tap(popup->sureBtn());
    ASSERT_TRUE(waitFor([&] { return review->commentAddView() == nullptr; }));
    EXPECT_TRUE(waitFor([&] { return tipShown(QStringLiteral("回复评论成功")); }));
    ASSERT_TRUE(waitFor([&] { return review->longCmtDetailViewModel()->replayList().size() == 21; }));
    EXPECT_EQ(review->longCmtDetailViewModel()->replayList().last().toMap().value("content").toString(),
              QStringLiteral("说得好"));

    // The like on the review's own row plays its "+1" and counts on the review.
    step(1500ms);
    const int favBefore = review->longCmtDetailViewModel()->detailCommentDict().value("favCount").toInt();
    tapFound([&]() -> QWidget * {
        auto *row = rowWhere<NovelDetailLongCmtTableViewCell>(review->tableView(), [](auto *) { return true; });
        return row ? row->usefulBtn() : nullptr;
    });
    ASSERT_TRUE(waitFor(
        [&] { return review->longCmtDetailViewModel()->detailCommentDict().value("favCount").toInt() == favBefore + 1; }));
    // The row shows the count once the table has taken the change in.
    EXPECT_TRUE(waitFor([&] {
        auto *head = rowWhere<NovelDetailLongCmtTableViewCell>(review->tableView(), [](auto *) { return true; });
        return head && head->usefulCountLabel()->text() == QString::number(favBefore + 1);
    }));
    shoot(QStringLiteral("tablet_review_panel_liked_portrait.png"));

    // The cross closes the review's panel only; the list stays.
    tap(review->headViewColseBtn());
    ASSERT_TRUE(waitFor([&] { return comments->longCmtDetailVC() == nullptr; }));
    EXPECT_EQ(panel(), comments);
    // The cross asks the menu, which lets the panel go at once: asked again in the same
    // turn, it opens a new one.
    tap(comments->closeBtn());
    EXPECT_EQ(menu()->simpleCmtVC(), nullptr);
    menu()->openSimpleCmtViewController();
    ASSERT_NE(menu()->simpleCmtVC(), nullptr);
    EXPECT_NE(menu()->simpleCmtVC(), static_cast<platform::ViewController *>(comments));
    // The menu's own close of the panel, which the panel's cross reaches through its host.
    const QPointer<platform::View> again = menu()->simpleCmtVC()->view();
    ASSERT_TRUE(menu()->view()->isAncestorOf(again));
    menu()->SimpleCmtControllerHDDelegateClosePress();
    EXPECT_EQ(menu()->simpleCmtVC(), nullptr);
    EXPECT_TRUE(!again || !menu()->view()->isAncestorOf(again));
}

// A comment longer than its box scrolls to the caret as it is typed; the box shows the
// platform's thin indicator while it moves, then nothing, and never a desktop scroll bar.
TEST_F(TabletCommentsWindow, ALongCommentScrollsUnderTheThinIndicatorAndShowsNoDesktopBar)
{
    shelftest::signIn(server);
    openPanel();
    SimpleCmtControllerHD *comments = panel();
    tap(comments->rightCommentBtn());
    ASSERT_TRUE(waitFor([&] { return comments->addShortCmtVC() != nullptr; }));
    AddShortCommentViewController *popup = comments->addShortCmtVC();
    step(500ms);
    platform::TextView *box = popup->contentTextView();
    ASSERT_NE(box, nullptr);
    tap(box);
    box->editor()->setFocus();
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("巷口的猫每天都在青石板上晒太阳，作者把这只猫写得活灵活现。");
    textboxchecks::commitText(box, text);
    step(20ms);

    textboxchecks::expectScrolledUnderTheThinIndicator(box, popup->view());
    EXPECT_EQ(box->editor()->viewport()->width(), qRound(box->frame().width())) << "the text runs to the box's edge";
    EXPECT_TRUE(delegate.window()->saveScreenshot(shotPath(QStringLiteral("tablet_comment_popup_long_text_scrolling.png"))));

    step(1s);
    EXPECT_FALSE(box->scrollIndicator()->isShowing()) << "gone once the text rests";
    EXPECT_TRUE(delegate.window()->saveScreenshot(shotPath(QStringLiteral("tablet_comment_popup_long_text.png"))));
}

} // namespace tabletcommentswindowtest
