// The author's comment tab of a novel on the tablet, in the real window against the
// fixture service, opened by name the way the novel page opens it and laid over the
// Mine hub: a comment is stuck, shown in "置顶评论" above the older sticky one,
// unstuck back into "最新评论" in time order, another deleted; a reader is answered in
// the reply popup above the keyboard; a turn lays tab and popup out again; a new comment
// comes first with its own id; a sign-out empties the tab. Leaves PNGs.

#include "AppWindowTestSupport.h"

#include "../../BookShelf/ShelfTestSupport.h"
#include "ScreenshotPath.h"

#include "FixtureAuthor.h"

#include "account/AccountService.h"
#include "account/screens/MineMainViewController.h"
#include "author/tablet/MineNovelCommentLists.h"
#include "author/tablet/MineNovelCommentTableViewCell.h"
#include "author/tablet/MineNovelEditComment.h"
#include "comments/tablet/AddShortCommentViewController.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/lists/ZRBaseRefreshTableView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/Screen.h"
#include "platform/TextView.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/RootViewController.h"
#include "shell/TabView.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace tabletauthorcommentswindowtest {

constexpr qint64 kApproved = 9104;

struct TabletAuthorCommentsWindow : AppWindowTest {
    MineMainViewController *mine = nullptr;
    QPointer<MineNovelEditComment> tab;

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

    // Where the novel page puts its tabs: right of the space it leaves, under its head,
    // above the window's tab bar.
    QRectF tabFrame() const
    {
        const QSizeF size = mine->view()->bounds().size();
        return QRectF(size.width() * 0.3, 88, size.width() * 0.7, size.height() - 88 - TabView::kHeight);
    }
    void openTab()
    {
        AppService::changeRootViewControllerTo(AppService::kMineTab);
        ASSERT_TRUE(waitFor([&] {
            mine = dynamic_cast<MineMainViewController *>(RootViewController::sharedInstance().currentViewController());
            return mine != nullptr;
        }));
        tab = qobject_cast<MineNovelEditComment *>(AppService::screenNamed(
            HubScreenNames::tabletCommentTab, {{"novelId", kApproved}, {"host", QVariant::fromValue<QObject *>(mine)}}));
        ASSERT_TRUE(tab);
        mine->addChildViewController(tab);
        mine->view()->addSubview(tab->view());
        tab->view()->setFrame(tabFrame());
        tab->view()->show();
        tab->view()->raise();
    }
    void shoot(const QString &name)
    {
        step(400ms);
        EXPECT_TRUE(saveShot(shotPath(name)));
    }
    QList<qint64> shownIds() const
    {
        QList<qint64> ids;
        const auto type = tab->selectType() == 0 ? MineNovelCommentLists::Latest : MineNovelCommentLists::Sticky;
        for (const QVariant &row : tab->lists().list(type))
            ids << MineNovelCommentLists::idOf(row);
        return ids;
    }
    MineNovelCommentTableViewCell *rowOf(qint64 commentId) const
    {
        for (platform::TableViewCell *cell : tab->tableView()->visibleCells())
            if (auto *row = qobject_cast<MineNovelCommentTableViewCell *>(cell);
                row && row->commendId() == commentId && touchable(row))
                return row;
        return nullptr;
    }
    void tapButtonOf(qint64 commentId, platform::Button *(MineNovelCommentTableViewCell::*button)() const)
    {
        tapFound([&]() -> QWidget * {
            MineNovelCommentTableViewCell *row = rowOf(commentId);
            return row ? (row->*button)() : nullptr;
        });
    }
    // The bar builds its titles again on every layout pass: the title is found at the tap.
    void tapList(int index)
    {
        tapFound([&]() -> QWidget * { return tab->headSegmentView()->buttons().value(index); });
    }
    bool tipShown(const QString &text) const
    {
        for (platform::ProgressHUD *hud : delegate.window()->findChildren<platform::ProgressHUD *>())
            if (hud->isVisible() && (hud->labelText() == text || hud->detailsLabelText() == text))
                return true;
        return false;
    }
    QStringList writes()
    {
        QStringList out;
        server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) { out = desk.writes(); });
        return out;
    }
};

TEST_F(TabletAuthorCommentsWindow, CommentsMoveBetweenTheListsInTimeOrderAndAReaderIsAnsweredAboveTheKeyboard)
{
    shelftest::signIn(server);
    openTab();
    ASSERT_TRUE(waitFor([&] { return rowOf(95003) != nullptr; }));
    EXPECT_EQ(shownIds(), (QList<qint64>{95001, 95002, 95003}));
    MineNovelCommentTableViewCell *first = rowOf(95001);
    EXPECT_EQ(first->nickName()->text(), QStringLiteral("听潮"));
    EXPECT_EQ(first->timeLabel()->text(), QStringLiteral("2026-12-12 21:30"));
    EXPECT_EQ(first->stickBtn()->title(), QStringLiteral("  置顶  "));
    shoot(QStringLiteral("tablet_author_comments_latest.png"));

    // Stuck: it leaves the latest list only once the service has taken it.
    tapButtonOf(95002, &MineNovelCommentTableViewCell::stickBtn);
    ASSERT_TRUE(waitFor([&] { return shownIds() == QList<qint64>{95001, 95003}; }));
    EXPECT_EQ(writes(), QStringList{"PUT /cmts/95002/action/stick"});

    tapList(1);
    ASSERT_TRUE(waitFor([&] { return tab->selectType() == 1 && rowOf(95004) != nullptr && rowOf(95002) != nullptr; }));
    EXPECT_EQ(shownIds(), (QList<qint64>{95002, 95004})) << "above the older sticky comment";
    EXPECT_EQ(rowOf(95002)->stickBtn()->title(), QStringLiteral("  去顶  "));
    shoot(QStringLiteral("tablet_author_comments_sticky.png"));

    // Unstuck: back into the latest list, between the newer and the older comment.
    tapButtonOf(95002, &MineNovelCommentTableViewCell::stickBtn);
    ASSERT_TRUE(waitFor([&] { return shownIds() == QList<qint64>{95004}; }));
    tapList(0);
    ASSERT_TRUE(waitFor([&] { return tab->selectType() == 0 && rowOf(95003) != nullptr; }));
    EXPECT_EQ(shownIds(), (QList<qint64>{95001, 95002, 95003}));

    // A refused delete leaves the row; an accepted one takes it away.
    server.service().withAuthorDesk([](fixture::AuthorDesk &desk) { desk.setRefuseCommentActions(true); });
    tapButtonOf(95003, &MineNovelCommentTableViewCell::deleteBtn);
    EXPECT_TRUE(waitFor([&] { return tipShown(QStringLiteral("无权操作")); }));
    ASSERT_TRUE(waitFor([&] { return !tab->lists().isActing(95003); }));
    EXPECT_EQ(shownIds(), (QList<qint64>{95001, 95002, 95003}));
    server.service().withAuthorDesk([](fixture::AuthorDesk &desk) { desk.setRefuseCommentActions(false); });
    step(2500ms);
    tapButtonOf(95003, &MineNovelCommentTableViewCell::deleteBtn);
    ASSERT_TRUE(waitFor([&] { return shownIds() == QList<qint64>{95001, 95002}; }));
    EXPECT_TRUE(writes().contains(QStringLiteral("DELETE /cmts/95003")));

    // The reply button opens the popup over the page, addressed to the reader.
    tapButtonOf(95001, &MineNovelCommentTableViewCell::replayBtn);
    ASSERT_TRUE(waitFor([&] { return tab->addShortCommentVC() != nullptr; }));
    AddShortCommentViewController *popup = tab->addShortCommentVC();
    step(500ms);
    EXPECT_EQ(popup->titleLabel()->text(), QStringLiteral("回复评论"));
    EXPECT_EQ(popup->contentTextView()->text(), QStringLiteral("@听潮: "));
    tap(popup->contentTextView());
    popup->contentTextView()->editor()->setFocus();
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("谢谢喜欢"));
    QApplication::sendEvent(popup->contentTextView()->editor(), &typed);
    if (!platform::Keyboard::isShown())
        platform::Keyboard::postWillShow();
    step(400ms);
    const QRectF lifted(popup->view()->mapTo(mine->view(), QPoint()), popup->view()->size());
    EXPECT_LE(lifted.bottom(), mine->view()->height() - 382 - 10 + 1);
    EXPECT_GE(lifted.top(), 0);
    shoot(QStringLiteral("tablet_author_comment_reply_keyboard.png"));

    // A turn while the keyboard is up: the tab takes the page's new width, the popup
    // stays above the keyboard.
    platform::Screen::setStatusBarOrientation(platform::Screen::Portrait);
    delegate.window()->setFixedSize(768, 1024);
    ASSERT_TRUE(waitFor([&] { return mine->view()->width() == 768; }));
    tab->view()->setFrame(tabFrame());
    step(400ms);
    EXPECT_DOUBLE_EQ(tab->tableView()->frame().width(), tabFrame().width());
    EXPECT_DOUBLE_EQ(tab->footerBtn()->frame().right(), tabFrame().width() - 15);
    const QRectF turned(popup->view()->mapTo(mine->view(), QPoint()), popup->view()->size());
    EXPECT_LE(turned.bottom(), 1024 - 300 - 10 + 1);
    EXPECT_GE(turned.top(), 0);
    shoot(QStringLiteral("tablet_author_comment_reply_portrait.png"));

    tap(popup->sureBtn());
    ASSERT_TRUE(waitFor([&] { return tab->addShortCommentVC() == nullptr; }));
    EXPECT_TRUE(waitFor([&] { return tipShown(QStringLiteral("回复评论成功")); }));
    EXPECT_TRUE(writes().contains(QStringLiteral("POST /cmts/95001/replys @听潮: 谢谢喜欢")));
    EXPECT_EQ(shownIds(), (QList<qint64>{95001, 95002})) << "a reply is not a comment of the list";
    shoot(QStringLiteral("tablet_author_comments_portrait.png"));
}

TEST_F(TabletAuthorCommentsWindow, TheFooterWritesANewCommentThatComesFirstWithItsOwnId)
{
    shelftest::signIn(server);
    openTab();
    ASSERT_TRUE(waitFor([&] { return rowOf(95001) != nullptr; }));
    tap(tab->footerBtn());
    ASSERT_TRUE(waitFor([&] { return tab->addShortCommentVC() != nullptr; }));
    AddShortCommentViewController *popup = tab->addShortCommentVC();
    step(500ms);
    EXPECT_TRUE(popup->contentTextView()->text().isEmpty());
    tap(popup->contentTextView());
    popup->contentTextView()->editor()->setFocus();
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("下周开始日更"));
    QApplication::sendEvent(popup->contentTextView()->editor(), &typed);
    tap(popup->sureBtn());
    ASSERT_TRUE(waitFor([&] { return tab->addShortCommentVC() == nullptr; }));
    EXPECT_TRUE(waitFor([&] { return tipShown(QStringLiteral("发表评论成功")); }));
    ASSERT_TRUE(waitFor([&] { return shownIds().value(0) == 95500; }));
    EXPECT_EQ(shownIds(), (QList<qint64>{95500, 95001, 95002, 95003}));
    ASSERT_TRUE(waitFor([&] { return rowOf(95500) != nullptr; }));
    EXPECT_EQ(rowOf(95500)->contentLabel()->text(), QStringLiteral("下周开始日更"));

    // Its own id: sticking it sticks that comment, not another.
    tapButtonOf(95500, &MineNovelCommentTableViewCell::stickBtn);
    ASSERT_TRUE(waitFor([&] { return shownIds() == QList<qint64>{95001, 95002, 95003}; }));
    EXPECT_TRUE(writes().contains(QStringLiteral("PUT /cmts/95500/action/stick")));

    // Signed out: the tab shows none of the account's comments, and none are kept.
    const qint64 author = AccountService::currentAccountId();
    AccountService::lostAccountSessions();
    ASSERT_TRUE(waitFor([&] { return tab->tableView()->visibleCells().isEmpty(); }));
    for (const auto type : {MineNovelCommentLists::Latest, MineNovelCommentLists::Sticky})
        EXPECT_TRUE(QKCache::accountCache().objectForKey(MineNovelCommentLists::cacheKey(kApproved, type, author)).isNull());
}

} // namespace tabletauthorcommentswindowtest
