// The reviews tab told a refusal inside a 2xx: the check's tip takes the loading HUD's
// place and stays its two seconds, and the list stays as it was.

#include "TestHttpServer.h"
#include "TestSupport.h"

#include "comments/model/WonderfulCmtViewModel.h"
#include "comments/screens/CommentViewController.h"
#include "data/api/ApiContext.h"
#include "platform/MainClock.h"
#include "platform/ProgressHUD.h"
#include "platform/Reachability.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Gathers the texts of the visible HUDs on a view, leaving out those without a text, and follows
// one refusal through the reviews tab with them. The server answers the tab's request with the
// refusal, the test waits for its tip, and then a manual clock is moved in two steps, 1.5 seconds
// with the tip still up and one more to pass its time.
QStringList shownTips(QWidget *host)
{
    QStringList tips;
    for (platform::ProgressHUD *hud : platform::ProgressHUD::allHUDsForView(host))
        if (hud->isVisible() && !hud->labelText().isEmpty())
            tips << hud->labelText();
    return tips;
}

TEST(ReviewsTabRefusal, TheChecksTipStaysItsTimeAfterTheAnswer)
{
    testsupport::TestHttpServer server;
    server.setHandler([](const testsupport::RecordedRequest &) {
        return testsupport::ScriptedResponse::envelope(400, {}, 400, QStringLiteral("请求不对"), 200);
    });
    // The address must be set before the tab is built and shown, since showing it leads to the
    // request the handler answers.
    ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
    platform::Reachability::shared().setStatus(2);

    platform::ManualClock clock;
    CommentViewController tab;
    tab.view()->setFrame(QRectF(0, 0, 375, 667));
    tab.view()->show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.requestLines().size() >= 1; }, 10000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownTips(tab.view()).contains(QStringLiteral("请求不对")); }, 10000));
    // Real event loop time lets work queued behind the answer run while the manual clock stands
    // still, so a tip taken away by that work would be missed at the next check.
    testsupport::spinEventLoop(100);
    clock.advance(1500ms);
    testsupport::spinEventLoop(50);
    EXPECT_TRUE(shownTips(tab.view()).contains(QStringLiteral("请求不对")));
    clock.advance(1000ms);
    testsupport::spinEventLoop(50);
    EXPECT_TRUE(tab.viewModel()->dataArray().isEmpty());
}

} // namespace
