// The author's entry in the application: the phone Mine page's "小说管理 / 投稿" opens my
// novels once somebody is signed in, through the opener the composition root installs.

#include "AccountWindowTest.h"

#include "../BookShelf/ShelfTestSupport.h"

#include "account/screens/MineViewController.h"
#include "author/phone/MyNovelViewController.h"
#include "author/phone/MyNovelViewModel.h"
#include "shell/RootViewController.h"

namespace authorentry {

struct AuthorEntry : AccountWindowTest {
    void SetUp() override { launch(platform::Idiom::Phone); }
};

TEST_F(AuthorEntry, TheMinePagesNovelRowOpensMyNovelsOnceSignedIn)
{
    shelftest::signIn(server);
    AppService::changeRootViewControllerTo(AppService::kMineTab);
    testsupport::spinEventLoop(20);
    auto *mine = dynamic_cast<MineViewController *>(RootViewController::sharedInstance().currentViewController());
    ASSERT_NE(mine, nullptr);
    tapRow(mine->tableView(), 2, 0);  // 小说管理 / 投稿
    MyNovelViewController *page = waitForTop<MyNovelViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(testsupport::waitUntil([&] { return page->viewModel()->novelList().size() == 4; }, 10000));
}

} // namespace authorentry
