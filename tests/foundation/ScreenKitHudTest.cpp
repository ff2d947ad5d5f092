#include "foundation/screens/HudTips.h"
#include "foundation/screens/ZRBaseView.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/LocalStringHook.h"

#include "platform/ActivityIndicatorView.h"
#include "platform/MainClock.h"
#include "platform/ProgressHUD.h"
#include "platform/Reachability.h"
#include "platform/View.h"

#include <QApplication>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;
using platform::ProgressHUD;

namespace {

QStringList shownTips(QWidget *host)
{
    QStringList texts;
    for (ProgressHUD *hud : ProgressHUD::allHUDsForView(host)) {
        if (!hud->isHiding())
            texts << hud->labelText();
    }
    return texts;
}

int liveHUDs(QWidget *host)
{
    int count = 0;
    for (ProgressHUD *hud : ProgressHUD::allHUDsForView(host))
        count += hud->isHiding() ? 0 : 1;
    return count;
}

struct HookReset {
    ~HookReset()
    {
        LocalStringHook::install({});
        platform::Reachability::shared().setStatus(platform::Reachability::Unknown);
    }
};

} // namespace

TEST(ServerResultCheck, AnswersAndTips)
{
    HookReset reset;
    // The words of a refusal are the request layer's (data/api/ApiVerdict.h); the screen
    // tells them, or blames a known outage when nothing came back.
    const AnswerVerdict accepted = AnswerVerdict::accept();
    const AnswerVerdict refused = AnswerVerdict::refuse(QStringLiteral("太多了"));
    const AnswerVerdict none;
    const struct {
        const char *what;
        AnswerVerdict verdict;
        bool tips;
        int network; // reachability status
        bool ok;
        QString tip; // empty: no tip
    } rows[] = {
        {"accepted", accepted, true, 2, true, {}},
        {"accepted while down", accepted, true, 0, true, {}},
        {"refused", refused, true, 2, false, "太多了"},
        {"refused without tips", refused, false, 2, false, {}},
        {"refused while down", refused, true, 0, false, "太多了"},
        {"no answer", none, true, 2, false, "很遗憾，服务器开小差了，请您耐心等待或重试！"},
        {"no answer without tips", none, false, 2, false, {}},
        {"no answer while down", none, false, 0, false, "网络不稳定，请您耐心等待或重试！"},
        {"no answer while the network is not yet known", none, true, -1, false, "很遗憾，服务器开小差了，请您耐心等待或重试！"},
        {"no answer while down, with tips", none, true, 0, false, "网络不稳定，请您耐心等待或重试！"},
    };
    // Tips go through the interface language; mark them to see that they did.
    LocalStringHook::install([](const QString &text) -> QString { return QStringLiteral("«") + text + QStringLiteral("»"); });
    for (const auto &row : rows) {
        platform::ManualClock clock;
        platform::Reachability::shared().setStatus(row.network);
        platform::View host(QRectF(0, 0, 375, 667));
        EXPECT_EQ(UIViewZRProgressHUB::checkResponseData(&host, row.verdict, row.tips), row.ok) << row.what;
        clock.advance(0ms);
        const QStringList expected = row.tip.isEmpty() ? QStringList() : QStringList{"«" + row.tip + "»"};
        EXPECT_EQ(shownTips(&host), expected) << row.what;
        // Server tips stay two seconds.
        clock.advance(1999ms);
        EXPECT_EQ(shownTips(&host), expected);
        clock.advance(1ms);
        EXPECT_TRUE(shownTips(&host).isEmpty());
    }
}

TEST(ServerResultCheck, RunsOnTheCallingThreadAndQueuesOnlyTheTip)
{
    platform::ManualClock clock;
    platform::View host(QRectF(0, 0, 375, 667));
    bool ok = true;
    std::thread worker([&] {
        ok = UIViewZRProgressHUB::checkResponseData(&host, AnswerVerdict::refuse("服务器开小差了，请稍后重试！"), true);
    });
    worker.join();
    EXPECT_FALSE(ok);
    EXPECT_TRUE(ProgressHUD::allHUDsForView(&host).isEmpty());
    clock.advance(0ms);
    EXPECT_EQ(shownTips(&host), QStringList{"服务器开小差了，请稍后重试！"});
}

TEST(FailureTips, DescriptionDecodedOrFallbackForOneSecond)
{
    const struct {
        QString description, fallback, shown;
    } rows[] = {
        {"%E6%97%A0%E6%B3%95%E8%BF%9E%E6%8E%A5", "网络不给力，请稍后再试", "无法连接"},
        {"", "网络不给力，请稍后再试", "网络不给力，请稍后再试"},
        {"", "网络不稳定，请稍后再试", "网络不稳定，请稍后再试"},
    };
    for (const auto &row : rows) {
        platform::ManualClock clock;
        platform::View host(QRectF(0, 0, 375, 667));
        UIViewZRProgressHUB::showRequestFailureWithError(&host, row.description, row.fallback);
        clock.advance(999ms);
        EXPECT_EQ(shownTips(&host), QStringList{row.shown});
        clock.advance(1ms);
        EXPECT_TRUE(shownTips(&host).isEmpty());
    }
}

TEST(HudTips, TipsHideAfterTheirTimes)
{
    const struct {
        std::function<void(QWidget *)> show;
        std::chrono::milliseconds stays;
    } rows[] = {
        {[](QWidget *h) { UIViewHudTips::hud_showSlowTips(h, "慢"); }, 1400ms},
        {[](QWidget *h) { UIViewHudTips::hud_showNormalTips(h, "中"); }, 1000ms},
        {[](QWidget *h) { UIViewHudTips::hud_showFastTips(h, "快"); }, 600ms},
        {[](QWidget *h) { UIViewZRProgressHUB::showResponseDataError(h); }, 1000ms},
        {[](QWidget *h) { UIViewZRProgressHUB::showHUDWithText(h, "零", 0); }, 1000ms},
        {[](QWidget *h) { UIViewZRProgressHUB::showHUDWithText(h, "短", 0.01); }, 10ms},
        {[](QWidget *h) { UIViewZRProgressHUB::showHUDWithText(h, "负", -3); }, 1000ms},
        {[](QWidget *h) { UIViewHudTips::hud_showMessage(h, "载入", 0.5); }, 500ms},
        {[](QWidget *h) { UIViewHudTips::hud_showThenHideDelay(h, 0.8); }, 800ms},
        {[](QWidget *h) { UIViewHudTips::hud_showThenHideDelay(h, 0); }, 1000ms},
    };
    for (const auto &row : rows) {
        platform::ManualClock clock;
        platform::View host(QRectF(0, 0, 375, 667));
        row.show(&host);
        clock.advance(row.stays - 1ms);
        EXPECT_EQ(liveHUDs(&host), 1) << row.stays.count();
        clock.advance(1ms);
        EXPECT_EQ(liveHUDs(&host), 0) << row.stays.count();
        // Then the fade, and the HUD leaves its host.
        clock.advance(std::chrono::milliseconds(qRound(ProgressHUD::fadeSeconds * 1000)));
        EXPECT_TRUE(ProgressHUD::allHUDsForView(&host).isEmpty());
    }
}

TEST(HudTips, ALaterTipTakesThePlaceOfTheShownOneAndKeepsItsOwnTime)
{
    const struct {
        const char *name;
        std::function<void(QWidget *, const char *)> show;
        std::chrono::milliseconds stays;
    } rows[] = {
        {"tips", [](QWidget *h, const char *text) { UIViewHudTips::hud_showFastTips(h, text); }, 600ms},
        {"text HUDs", [](QWidget *h, const char *text) { UIViewZRProgressHUB::showHUDWithText(h, text, 0.6); }, 600ms},
    };
    for (const auto &row : rows) {
        platform::ManualClock clock;
        platform::View host(QRectF(0, 0, 375, 667));
        row.show(&host, "第一");
        clock.advance(300ms);
        row.show(&host, "第二");
        clock.advance(0ms);
        EXPECT_EQ(shownTips(&host), QStringList{"第二"}) << row.name;
        EXPECT_EQ(ProgressHUD::allHUDsForView(&host).size(), 1) << row.name;
        // The first tip's time runs out; the second stays for the whole of its own.
        clock.advance(row.stays - 300ms);
        EXPECT_EQ(shownTips(&host), QStringList{"第二"}) << row.name;
        clock.advance(300ms - 1ms);
        EXPECT_EQ(shownTips(&host), QStringList{"第二"}) << row.name;
        clock.advance(1ms);
        EXPECT_TRUE(shownTips(&host).isEmpty()) << row.name;
    }
}

TEST(HudTips, ATipLeavesALoadingHudAndItsDelayLeavesIt)
{
    platform::ManualClock clock;
    platform::View host(QRectF(0, 0, 375, 667));
    UIViewHudTips::hud_show(&host);
    UIViewHudTips::hud_showFastTips(&host, "提示");
    clock.advance(0ms);
    EXPECT_EQ(liveHUDs(&host), 2);
    clock.advance(600ms);
    ASSERT_EQ(liveHUDs(&host), 1);
    EXPECT_EQ(UIViewHudTips::hud_currentHUD(&host)->mode(), ProgressHUD::Mode::Indeterminate);
}

TEST(HudTips, StackWhileProgressHudOperationsLeaveOne)
{
    platform::ManualClock clock;
    platform::View host(QRectF(0, 0, 375, 667));
    UIViewHudTips::hud_show(&host);
    UIViewHudTips::hud_showTextOnly(&host, "文字");
    clock.advance(0ms);
    EXPECT_EQ(liveHUDs(&host), 2);
    // The current HUD is the lowest one.
    EXPECT_EQ(UIViewHudTips::hud_currentHUD(&host), ProgressHUD::allHUDsForView(&host).first());
    EXPECT_EQ(UIViewHudTips::hud_currentHUD(&host)->mode(), ProgressHUD::Mode::Indeterminate);

    UIViewZRProgressHUB::showHUD(&host);
    clock.advance(0ms);
    EXPECT_EQ(ProgressHUD::allHUDsForView(&host).size(), 1);

    UIViewZRProgressHUB::showHUDWithDetailText(&host, "细节");
    clock.advance(0ms);
    ASSERT_EQ(ProgressHUD::allHUDsForView(&host).size(), 1);
    ProgressHUD *hud = ProgressHUD::allHUDsForView(&host).first();
    EXPECT_EQ(hud->detailsLabelText(), QStringLiteral("细节"));
    EXPECT_EQ(hud->margin(), 8);
    clock.advance(10s);
    EXPECT_EQ(liveHUDs(&host), 1); // no delay: it stays

    UIViewHudTips::hud_hide(&host);
    clock.advance(0ms);
    EXPECT_TRUE(ProgressHUD::allHUDsForView(&host).isEmpty());
    EXPECT_EQ(UIViewHudTips::hud_currentHUD(&host), nullptr);
}

TEST(HudTips, WorkForAGoneHostIsDropped)
{
    platform::ManualClock clock;
    auto *host = new platform::View(QRectF(0, 0, 100, 100));
    int completions = 0;
    UIViewHudTips::hud_showSlowTips(host, "走了");
    UIViewZRProgressHUB::showHUDWithText(host, "走了", 1, [&] { ++completions; });
    UIViewHudTips::hud_hideDelay(host, 1);
    delete host;
    clock.advance(3s);
    // No HUD was made for the gone host and none of its delayed work ran or waits.
    int huds = 0;
    for (QWidget *widget : QApplication::allWidgets())
        huds += qobject_cast<ProgressHUD *>(widget) != nullptr;
    EXPECT_EQ(huds, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(clock.pendingCount(), 0);
}

namespace {
// The box of what the HUD over a white host draws darker than the host.
QRect drawnBox(QWidget *host)
{
    const QImage shot = host->grab().toImage();
    QRect box;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 200)
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

TEST(ProgressHudOperations, TheOffsetHudStandsMovedFromTheCentreAndClearsTheOthers)
{
    platform::ManualClock clock;
    platform::View host(QRectF(0, 0, 375, 667));
    host.setBackgroundColor(Qt::white);
    UIViewZRProgressHUB::showHUD(&host);
    UIViewZRProgressHUB::showHUD(&host);
    clock.advance(1s);
    const QRect centred = drawnBox(&host);
    ASSERT_FALSE(centred.isEmpty());
    EXPECT_NEAR(centred.center().x(), 187.5, 1);
    EXPECT_NEAR(centred.center().y(), 333.5, 1);

    UIViewHudTips::hud_show(&host);
    UIViewZRProgressHUB::showHUDWithXOffset(&host, -40, 120);
    clock.advance(1s);
    ASSERT_EQ(liveHUDs(&host), 1);
    ProgressHUD *hud = ProgressHUD::allHUDsForView(&host).first();
    EXPECT_EQ(hud->mode(), ProgressHUD::Mode::Indeterminate);
    EXPECT_EQ(hud->xOffset(), -40);
    EXPECT_EQ(hud->yOffset(), 120);
    const QRect moved = drawnBox(&host);
    EXPECT_EQ(moved.size(), centred.size());
    EXPECT_EQ(moved.center(), centred.center() + QPoint(-40, 120));
}

TEST(ProgressHudOperations, TheBlackHudIsALargeBlackSpinnerOnNoBox)
{
    platform::ManualClock clock;
    platform::View host(QRectF(0, 0, 375, 667));
    host.setBackgroundColor(Qt::white);
    UIViewZRProgressHUB::showHUDWithText(&host, "文字");
    UIViewZRProgressHUB::showBlackIndeterminateHUD(&host);
    clock.advance(1s);
    ASSERT_EQ(liveHUDs(&host), 1);
    ProgressHUD *hud = ProgressHUD::allHUDsForView(&host).first();
    EXPECT_EQ(hud->mode(), ProgressHUD::Mode::CustomView);
    EXPECT_EQ(hud->color().alpha(), 0);
    auto spinners = hud->findChildren<platform::ActivityIndicatorView *>();
    platform::ActivityIndicatorView *spinner = nullptr;
    for (auto *candidate : spinners)
        if (!candidate->isHidden())
            spinner = candidate;
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->frame().size(), QSizeF(100, 100));
    EXPECT_EQ(spinner->color(), QColor(Qt::black));
    EXPECT_TRUE(spinner->isAnimating());
    // Only the spokes darken the host: no box around them, and they are black, not grey.
    const QRect drawn = drawnBox(&host);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_LE(drawn.width(), 40);
    EXPECT_LE(drawn.height(), 40);
    EXPECT_NEAR(drawn.center().x(), 187.5, 1.5);
    EXPECT_NEAR(drawn.center().y(), 333.5, 1.5);
    int darkest = 255;
    const QImage shot = host.grab().toImage();
    for (int y = drawn.top(); y <= drawn.bottom(); ++y)
        for (int x = drawn.left(); x <= drawn.right(); ++x)
            darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    EXPECT_LT(darkest, 40);
}

TEST(ProgressHudOperations, TheResponseIsTheInfosResponseValue)
{
    const QVariantMap answer{{"status", QVariantMap{{"httpCode", 200}}}};
    EXPECT_EQ(UIViewZRProgressHUB::responseFromInfo({{"response", answer}, {"error", "x"}}), QVariant(answer));
    EXPECT_FALSE(UIViewZRProgressHUB::responseFromInfo({{"error", "x"}}).isValid());
}

TEST(HudTips, CompletionRunsRightAfterTheHide)
{
    platform::ManualClock clock;
    platform::View host(QRectF(0, 0, 375, 667));
    int calls = 0;
    UIViewZRProgressHUB::showHUDWithText(&host, "完成", 0.5, [&] {
        ++calls;
        EXPECT_EQ(liveHUDs(&host), 0);
    });
    clock.advance(499ms);
    EXPECT_EQ(calls, 0);
    clock.advance(1ms);
    EXPECT_EQ(calls, 1);
}

TEST(BasePanel, HudAndPageNumbersLikeTheBaseScreen)
{
    platform::ManualClock clock;
    ZRBaseView panel(QRectF(0, 0, 600, 700));
    panel.showHUD();
    panel.showHUD();
    clock.advance(0ms);
    EXPECT_EQ(ProgressHUD::allHUDsForView(&panel).size(), 1);
    panel.showHUDWithText("面板", 0.001);
    clock.advance(999ms);
    EXPECT_EQ(shownTips(&panel), QStringList{"面板"});
    clock.advance(1ms);
    EXPECT_EQ(liveHUDs(&panel), 0);

    EXPECT_TRUE(ZRBaseView::checkHasNextPage(40, 20));
    EXPECT_EQ(ZRBaseView::getCurPageNo(40, 20), 1);
    EXPECT_FALSE(ZRBaseView::checkHasNextPage(45, 20));
    EXPECT_EQ(ZRBaseView::getCurPageNo(45, 20), 2);

    auto *owner = new platform::ViewController;
    panel.setFromVC(owner);
    EXPECT_EQ(panel.fromVC(), owner);
    delete owner;
    EXPECT_EQ(panel.fromVC(), nullptr);
}
