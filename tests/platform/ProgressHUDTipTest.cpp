// Tips over one view: a new tip takes the place of the one shown, and each tip's delayed
// hide ends that tip alone.

#include "platform/MainClock.h"
#include "platform/ProgressHUD.h"
#include "platform/View.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;
using platform::ManualClock;
using platform::ProgressHUD;
using platform::View;

namespace {

// Collects the label of each HUD on the host that is visible and not yet hiding. A tip that is
// fading out is therefore left out here even while allHUDsForView still lists it, so the tests can
// tell "no longer shown" from "gone from the view".
QStringList tipsShown(QWidget *host)
{
    QStringList texts;
    for (ProgressHUD *hud : ProgressHUD::allHUDsForView(host)) {
        if (!hud->isHiding() && hud->isVisible())
            texts << hud->labelText();
    }
    return texts;
}

// Shows a tip and starts its hide delay at once, so the delay counts from the clock's time at this
// call. The returned pointer is for use only while the HUD lives.
ProgressHUD *tip(QWidget *host, const QString &text, std::chrono::milliseconds stays)
{
    ProgressHUD *shown = ProgressHUD::showTipAddedTo(host, true);
    shown->setLabelText(text);
    shown->hideAfter(stays);
    return shown;
}

} // namespace

TEST(Tips, ASecondTipReplacesTheFirstAndTheFirstsDelayDoesNotEndIt)
{
    ManualClock clock;
    View host(QRectF(0, 0, 320, 480));
    host.show();
    tip(&host, QStringLiteral("火券不足"), 1000ms);
    tip(&host, QStringLiteral("已经添加"), 1400ms);
    // Moves no time, but lets work that is already due run before the view is checked.
    clock.advance(0ms);
    EXPECT_EQ(tipsShown(&host), QStringList{QStringLiteral("已经添加")});
    EXPECT_EQ(ProgressHUD::allHUDsForView(&host).size(), 1) << "the first left its host";

    // Reaches the end of the first tip's 1000 ms. The second stays for 1400 ms, so it must outlast
    // this step and the next (1000 + 399 = 1399) and start hiding at the final millisecond.
    clock.advance(1000ms);
    EXPECT_EQ(tipsShown(&host), QStringList{QStringLiteral("已经添加")}) << "the first tip's time is not the second's";
    clock.advance(399ms);
    EXPECT_EQ(tipsShown(&host), QStringList{QStringLiteral("已经添加")});
    clock.advance(1ms);
    EXPECT_TRUE(tipsShown(&host).isEmpty());
    // Hiding starts a fade, and the HUD leaves its host only after it. The fade is given in
    // seconds, hence the conversion to whole milliseconds.
    clock.advance(std::chrono::milliseconds(qRound(ProgressHUD::fadeSeconds * 1000)));
    EXPECT_TRUE(ProgressHUD::allHUDsForView(&host).isEmpty());
}

TEST(Tips, ATipReplacesOnlyATipOfTheSameView)
{
    ManualClock clock;
    View host(QRectF(0, 0, 320, 480));
    // A child of the host, which deletes it. Its tip must not count among the host's own HUDs, so
    // the host has two below and not three.
    auto *other = new View(QRectF(0, 0, 100, 100), &host);
    host.show();
    ProgressHUD *loading = ProgressHUD::showHUDAddedTo(&host, false);
    tip(other, QStringLiteral("别处"), 1000ms);
    tip(&host, QStringLiteral("这里"), 1000ms);
    clock.advance(0ms);
    EXPECT_EQ(ProgressHUD::allHUDsForView(&host).size(), 2) << "the loading HUD and the tip";
    EXPECT_EQ(ProgressHUD::allHUDsForView(&host).first(), loading);
    EXPECT_EQ(tipsShown(other), QStringList{QStringLiteral("别处")});

    // The tips' delays leave the loading HUD alone.
    clock.advance(1000ms + std::chrono::milliseconds(qRound(ProgressHUD::fadeSeconds * 1000)));
    EXPECT_EQ(ProgressHUD::allHUDsForView(&host), QList<ProgressHUD *>{loading});
    EXPECT_FALSE(loading->isHiding());
}

TEST(Tips, ADelayedHideOfATipGoneMeanwhileDoesNothing)
{
    ManualClock clock;
    View host(QRectF(0, 0, 320, 480));
    host.show();
    tip(&host, QStringLiteral("一"), 500ms);
    // Takes the tip away at 0 ms while its 500 ms delay is still pending; advancing by a second
    // then passes the moment that delay would have acted.
    ProgressHUD::hideAllHUDsForView(&host, false);
    clock.advance(1s);
    EXPECT_TRUE(ProgressHUD::allHUDsForView(&host).isEmpty());
}
