// The author's entry in the application: the phone Mine page's "小说管理 / 投稿" opens my
// novels once somebody is signed in, and its tiles open the create form and an approved
// novel's pager, through the openers the composition root installs; the pager's comment
// page opens a comment on the application's own comment page.

#include "AppWindowTestSupport.h"
#include "AuthorPagesWindowSupport.h"
#include "ScreenshotPath.h"

#include "../../BookShelf/ShelfTestSupport.h"

#include "account/screens/MineViewController.h"
#include "author/phone/CreateMyNovelViewController.h"
#include "author/phone/ManagerNovelCommetViewController.h"
#include "author/phone/ManagerNovelInfoViewController.h"
#include "author/phone/ManagerNovelViewModel.h"
#include "author/phone/MyNovelCollectionViewCell.h"
#include "author/phone/MyNovelViewController.h"
#include "author/phone/MyNovelViewModel.h"
#include "comments/model/CmtDetailViewModel.h"
#include "comments/screens/CmtDetailViewController.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/BasePagerContainerViewController.h"
#include "foundation/screens/BasePagerViewController.h"
#include "platform/Label.h"
#include "shell/RootViewController.h"
#include "shell/web/WebPageTrust.h"
#include "shell/web/WebView.h"

#include <QElapsedTimer>

using namespace std::chrono_literals;

namespace authorentry {

struct AuthorEntry : AppWindowTest {
    MyNovelViewController *openMyNovels()
    {
        shelftest::signIn(server);
        AppService::changeRootViewControllerTo(AppService::kMineTab);
        step(20ms);
        auto *mine = dynamic_cast<MineViewController *>(RootViewController::sharedInstance().currentViewController());
        EXPECT_NE(mine, nullptr);
        if (!mine)
            return nullptr;
        tapRow(mine->tableView(), 2, 0); // 小说管理 / 投稿
        MyNovelViewController *page = waitForTop<MyNovelViewController>();
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(waitFor([&] { return page->viewModel()->novelList().size() == 4 && page->tileAt(4); }));
        }
        return page;
    }
    BasePagerContainerViewController *openApprovedPager(MyNovelViewController *page)
    {
        for (int i = 0; i < 4; ++i) {
            if (page->tileAt(i) && page->tileAt(i)->applyStatus() == 2) {
                tapTile(page, i);
                return waitForTop<BasePagerContainerViewController>();
            }
        }
        ADD_FAILURE() << "no approved novel";
        return nullptr;
    }
    // Looked up again right before the tap: a reload hands a cell to another novel.
    void tapTile(MyNovelViewController *page, int item)
    {
        tapFound([&]() -> QWidget * { return page->tileAt(item); });
    }
};

TEST_F(AuthorEntry, TheMinePagesNovelRowOpensMyNovelsOnceSignedIn)
{
    shelftest::signIn(server);
    AppService::changeRootViewControllerTo(AppService::kMineTab);
    step(20ms);
    auto *mine = dynamic_cast<MineViewController *>(RootViewController::sharedInstance().currentViewController());
    ASSERT_NE(mine, nullptr);
    tapRow(mine->tableView(), 2, 0); // 小说管理 / 投稿
    MyNovelViewController *page = waitForTop<MyNovelViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(waitFor([&] { return page->viewModel()->novelList().size() == 4; }));
}

TEST_F(AuthorEntry, TheCreateTileOpensTheFormAndAnApprovedNovelItsPager)
{
    MyNovelViewController *page = openMyNovels();
    ASSERT_NE(page, nullptr);
    tapTile(page, 4);
    auto *form = waitForTop<CreateMyNovelViewController>();
    ASSERT_NE(form, nullptr);
    tap(form->backButton());
    ASSERT_EQ(waitForTop<MyNovelViewController>(), page);

    int approved = -1;
    for (int i = 0; i < 4; ++i)
        if (page->tileAt(i) && page->tileAt(i)->applyStatus() == 2)
            approved = i;
    ASSERT_GE(approved, 0);
    tapTile(page, approved);
    auto *pager = waitForTop<BasePagerContainerViewController>();
    ASSERT_NE(pager, nullptr);
    ManagerNovelInfoViewController *info = nullptr;
    ASSERT_TRUE(waitFor([&] {
        const auto pages = pager->libVC() ? pager->libVC()->viewControllers() : QList<platform::ViewController *>();
        info = pages.isEmpty() ? nullptr : dynamic_cast<ManagerNovelInfoViewController *>(pages.first());
        return info && !info->novelNameLabel()->text().isEmpty();
    }));
    EXPECT_EQ(info->novelNameLabel()->text(), page->tileAt(approved)->novelName());
}

TEST_F(AuthorEntry, TheCommentTabOpensAChosenCommentOnTheCommentPage)
{
    MyNovelViewController *page = openMyNovels();
    ASSERT_NE(page, nullptr);
    BasePagerContainerViewController *pager = openApprovedPager(page);
    ASSERT_NE(pager, nullptr);
    ASSERT_TRUE(serveWebPagesFromFixture(pager, server));
    tap(pager->nav()->buttons().at(2));
    ManagerNovelCommetViewController *comments = nullptr;
    ASSERT_TRUE(waitFor([&] {
        const auto pages = pager->libVC() ? pager->libVC()->viewControllers() : QList<platform::ViewController *>();
        comments = pages.isEmpty() ? nullptr : dynamic_cast<ManagerNovelCommetViewController *>(pages.first());
        return comments && comments->isViewLoaded();
    }));

    // The page's text of a comment, once its bridge has connected, opens that comment.
    CmtDetailViewController *detail = nullptr;
    // The page loads and connects on the web engine's own time: a click a second until one opens it.
    QElapsedTimer sinceClick;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            if (!sinceClick.isValid() || sinceClick.elapsed() >= 1000) {
                comments->webView()->evaluateJavaScript(
                    QStringLiteral("document.querySelector('#c95001 .text').click(); true"));
                sinceClick.restart();
            }
            step(20ms);
            detail = qobject_cast<CmtDetailViewController *>(nav()->topViewController());
            return detail && !nav()->isTransitioning();
        },
        30000));
    step(20ms);
    EXPECT_EQ(detail->cmtViewModel()->novelId(), 9104);
    EXPECT_EQ(detail->cmtViewModel()->cmtId(), 95001);
    EXPECT_FALSE(detail->cmtViewModel()->isReview());
    EXPECT_TRUE(waitFor([&] {
        return detail->cmtViewModel()->cmtDict().value(QStringLiteral("content")).toString()
               == QStringLiteral("满月那一章写得真好，茶香都要飘出屏幕了。");
    }));
    step(50ms);
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("app_author_comment_detail.png"))));
    WebPageTrust::clearTrustedOrigins();
}

} // namespace authorentry
