/*
 * Decides when a window has come to rest and drives a manual clock until it has. stillMoving takes
 * one snapshot of animations, tips and pictures as a list of phrases; settle takes it again and
 * again, chooses from the phrases how to wait, and hands the last ones back as the reason for a
 * failure.
 */
#include "ScreenSettle.h"

#include "TestSupport.h"

#include "foundation/widgets/CoverImageLoader.h"
#include "platform/Animation.h"
#include "platform/ImageDownloader.h"
#include "platform/MainClock.h"
#include "platform/ProgressHUD.h"

#include <QWidget>

#include <chrono>

namespace windowtest {

namespace {

// Shared because settle compares the whole list with this one phrase to tell that only pictures
// are left.
const QString kPictures = QStringLiteral("pictures on their way");

} // namespace

bool picturesLanded()
{
    return platform::ImageDownloader::shared().running() == 0 && CoverImageLoader::loadsUnderWay() == 0;
}

QStringList stillMoving(QWidget *window, const QString &tip, bool pictures)
{
    QStringList moving;
    if (const int running = platform::Animation::runningCount())
        moving << QStringLiteral("%1 view animation(s)").arg(running);
    bool tipWhole = tip.isEmpty();
    if (window) {
        for (platform::ProgressHUD *hud : window->findChildren<platform::ProgressHUD *>()) {
            if (!hud->isVisible())
                continue;
            if (!tip.isEmpty() && (hud->labelText() == tip || hud->detailsLabelText() == tip)) {
                // One showing at full opacity is enough; a named tip still fading in leaves this
                // false and is reported below.
                tipWhole = tipWhole || hud->alpha() >= 1;
                continue;
            }
            // A spinner stays while its work runs; a tip goes by itself.
            if (hud->mode() == platform::ProgressHUD::Mode::Text)
                moving << QStringLiteral("the tip \"%1\"")
                              .arg(hud->labelText().isEmpty() ? hud->detailsLabelText() : hud->labelText());
        }
    }
    if (!tipWhole)
        moving << QStringLiteral("the tip \"%1\" not shown whole").arg(tip);
    if (pictures && !picturesLanded())
        moving << kPictures;
    return moving;
}

bool settle(platform::ManualClock &clock, QWidget *window, const QString &tip, QString *why, bool pictures)
{
    using namespace std::chrono_literals;
    constexpr int kMostSteps = 500; // ten seconds of the clock
    int steps = 0;
    QStringList moving;
    testsupport::waitUntil(
        [&] {
            moving = stillMoving(window, tip, pictures);
            if (moving.isEmpty() || steps >= kMostSteps)
                return true;
            // Pictures come over the loopback in real time and land through the run loop;
            // what moves, moves on the clock.
            if (moving == QStringList{kPictures}) {
                // Lets the run loop's work land without moving time or using up a step; otherwise
                // slow pictures could spend the 500 steps of 20 ms.
                clock.advance(0ms);
            } else {
                clock.advance(20ms);
                ++steps;
            }
            return false;
        },
        15000);
    // Looked at afresh, since the wait may have ended by its real-time limit just after the clock
    // moved.
    moving = stillMoving(window, tip, pictures);
    if (why)
        *why = moving.join(QStringLiteral(", "));
    return moving.isEmpty();
}

} // namespace windowtest
