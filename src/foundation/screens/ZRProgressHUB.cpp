/*
 * Shows and hides progress HUDs and text tips on a host widget. Each show or hide is queued on the
 * main thread, so the calls return before anything changes on screen. A new HUD first clears the
 * host's earlier ones, so they replace one another instead of piling up. The answer and failure
 * checks at the end choose a text, translate it through LocalStringHook and show it as a timed tip
 * by the same path.
 */
#include "foundation/screens/ZRProgressHUB.h"

#include "foundation/values/LocalStringHook.h"

#include "platform/ActivityIndicatorView.h"
#include "platform/Dispatch.h"
#include "platform/MainClock.h"
#include "platform/ProgressHUD.h"
#include "platform/Reachability.h"

#include <QUrl>
#include <QWidget>

using platform::ProgressHUD;

namespace UIViewZRProgressHUB {

namespace {

// Queues `work` on the main thread for `host`, dropped when the host is gone by then.
void onMain(QWidget *host, std::function<void(QWidget *)> work)
{
    // The host is both the context of the queued call and the plain pointer it captures; being the
    // context is what keeps the pointer from being used after the host is gone.
    platform::Dispatch::mainAsync(host, [host, work = std::move(work)] { work(host); });
}

// Hides the tip once the delay has passed, leaving a later one alone; `then` runs then
// whether the tip is still shown or not.
void hideLater(QWidget *host, ProgressHUD *tip, double seconds, std::function<void()> then = {})
{
    tip->hideAfter(hideDelay(seconds));
    if (then)
        platform::MainClock::after(hideDelay(seconds), std::move(then), host);
}

constexpr qreal blackSpinnerSide = 100;

ProgressHUD *freshHUD(QWidget *host)
{
    // Without animation, so the old HUD is not still fading while the new one appears.
    ProgressHUD::hideAllHUDsForView(host, false);
    return ProgressHUD::showHUDAddedTo(host, true);
}

ProgressHUD *showText(QWidget *host, const QString &text, bool details)
{
    ProgressHUD::hideAllHUDsForView(host, false);
    ProgressHUD *hud = ProgressHUD::showTipAddedTo(host, true);
    if (details) {
        hud->setDetailsLabelText(text);
        hud->setMargin(8);
    } else {
        hud->setLabelText(text);
        hud->setMargin(10);
    }
    return hud;
}

} // namespace

// Turns seconds into a delay, with one second for anything below 0.01. The negated comparison also
// sends NaN there, which a plain `seconds < 0.01` would let through to the integer conversion. So
// 0, -3 and 0.005 give one second, and 1.5 gives 1,500,000,000 ns.
std::chrono::nanoseconds hideDelay(double seconds)
{
    if (!(seconds >= 0.01))
        return std::chrono::nanoseconds(1'000'000'000);
    return std::chrono::nanoseconds(qint64(seconds * 1'000'000'000.0));
}

void showHUD(QWidget *host)
{
    onMain(host, [](QWidget *h) { freshHUD(h); });
}

void showHUDWithXOffset(QWidget *host, qreal xOffset, qreal yOffset)
{
    onMain(host, [xOffset, yOffset](QWidget *h) {
        ProgressHUD *hud = freshHUD(h);
        hud->setXOffset(xOffset);
        hud->setYOffset(yOffset);
    });
}

void showBlackIndeterminateHUD(QWidget *host)
{
    onMain(host, [](QWidget *h) {
        ProgressHUD *hud = freshHUD(h);
        hud->setColor(Qt::transparent);
        auto *spinner = new platform::ActivityIndicatorView(platform::ActivityIndicatorView::Style::Large);
        spinner->setFrame(QRectF(0, 0, blackSpinnerSide, blackSpinnerSide));
        spinner->setColor(Qt::black);
        spinner->startAnimating();
        hud->setCustomView(spinner);
        hud->setMode(ProgressHUD::Mode::CustomView);
    });
}

void hideHUD(QWidget *host)
{
    onMain(host, [](QWidget *h) { ProgressHUD::hideAllHUDsForView(h, true); });
}

// Sets no delay: the caller ends the tip with hideHUD, or the next HUD on this host replaces it.
void showHUDWithText(QWidget *host, const QString &text)
{
    onMain(host, [text](QWidget *h) { showText(h, text, false); });
}

void showHUDWithText(QWidget *host, const QString &text, double delayHide)
{
    onMain(host, [text, delayHide](QWidget *h) { hideLater(h, showText(h, text, false), delayHide); });
}

void showHUDWithText(QWidget *host, const QString &text, double delayHide, std::function<void()> lastPop)
{
    // The assertion acts in debug builds only; in a release build hideLater skips an empty
    // completion and the tip is shown and hidden as usual.
    Q_ASSERT_X(lastPop, "showHUDWithText", "the completion must be given");
    onMain(host, [text, delayHide, lastPop = std::move(lastPop)](QWidget *h) {
        hideLater(h, showText(h, text, false), delayHide, lastPop);
    });
}

void showHUDWithDetailText(QWidget *host, const QString &text)
{
    onMain(host, [text](QWidget *h) { showText(h, text, true); });
}

void showHUDWithDetailText(QWidget *host, const QString &text, double delayHide)
{
    onMain(host, [text, delayHide](QWidget *h) { hideLater(h, showText(h, text, true), delayHide); });
}

// Returns whether the answer was accepted, and on a refusal may queue a tip. With no answer and no
// network the network tip appears even when isAlertTip is false; in the other cases the verdict's
// own text appears only if isAlertTip is true. A false result can therefore come without any tip,
// and the caller must act on it.
bool checkResponseData(QWidget *host, const AnswerVerdict &verdict, bool isAlertTip)
{
    if (verdict.accepted())
        return true;
    auto tip = [host](const QString &text) { showHUDWithText(host, LocalStringHook::localString(text), serverTipSeconds); };
    // Only a known outage is blamed on the network; a status not yet known is not one.
    if (!verdict.answered() && platform::Reachability::shared().status() == platform::Reachability::NotReachable)
        tip(QStringLiteral("网络不稳定，请您耐心等待或重试！"));
    else if (isAlertTip)
        tip(verdict.failureText());
    return false;
}

void showRequestFailureWithError(QWidget *host, const QString &errorDescription, const QString &fallback)
{
    // The description may arrive percent-encoded: "Not%20found" is shown as "Not found". The test
    // for an empty text comes after decoding, so the fallback depends on what would really be
    // shown.
    QString text = QUrl::fromPercentEncoding(errorDescription.toUtf8());
    if (text.isEmpty())
        text = fallback;
    showHUDWithText(host, LocalStringHook::localString(text), failureTipSeconds);
}

void showResponseDataError(QWidget *host)
{
    showHUDWithText(host, QStringLiteral("数据出现异常"), failureTipSeconds);
}

// Without a "response" entry the result is an invalid QVariant, which callers can tell by
// isValid().
QVariant responseFromInfo(const QVariantMap &info)
{
    return info.value(QStringLiteral("response"));
}

} // namespace UIViewZRProgressHUB
