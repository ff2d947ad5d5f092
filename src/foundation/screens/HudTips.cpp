#include "foundation/screens/HudTips.h"

#include "foundation/screens/ZRProgressHUB.h"

#include "platform/Dispatch.h"
#include "platform/MainClock.h"
#include "platform/ProgressHUD.h"
#include "platform/View.h"
#include "platform/ViewController.h"

#include <QPointer>

#include <optional>

using platform::ProgressHUD;

namespace {

// The host as found on the main thread; null once the receiver has gone.
using HostRef = std::function<QWidget *()>;

HostRef refTo(QWidget *host)
{
    QPointer<QWidget> weak(host);
    return [weak] { return weak.data(); };
}

HostRef refTo(platform::ViewController *controller)
{
    QPointer<platform::ViewController> weak(controller);
    return [weak]() -> QWidget * { return weak ? weak->view() : nullptr; };
}

void onMain(HostRef host, std::function<void(QWidget *)> work)
{
    platform::Dispatch::mainAsync([host = std::move(host), work = std::move(work)] {
        if (QWidget *h = host())
            work(h);
    });
}

void show(HostRef host, const QString &text)
{
    onMain(std::move(host), [text](QWidget *h) {
        ProgressHUD *hud = ProgressHUD::showHUDAddedTo(h, true);
        if (!text.isNull())
            hud->setLabelText(text);
    });
}

// A tip in place of the host's tip; with a delay, hidden once it has passed, counted from
// this call on the caller's thread, leaving any later tip alone.
void showTextOnly(HostRef host, const QString &text, std::optional<double> hideAfterSeconds = std::nullopt)
{
    const qint64 asked = platform::MainClock::now();
    onMain(std::move(host), [text, hideAfterSeconds, asked](QWidget *h) {
        ProgressHUD *tip = ProgressHUD::showTipAddedTo(h, true);
        tip->setLabelText(text);
        if (hideAfterSeconds) {
            const std::chrono::nanoseconds waited(platform::MainClock::now() - asked);
            tip->hideAfter(UIViewZRProgressHUB::hideDelay(*hideAfterSeconds) - waited);
        }
    });
}

void hide(HostRef host)
{
    onMain(std::move(host), [](QWidget *h) { ProgressHUD::hideAllHUDsForView(h, false); });
}

void hideDelay(HostRef host, double seconds)
{
    // The wait starts now, on the caller's thread, not when the main thread gets to it.
    platform::MainClock::after(UIViewZRProgressHUB::hideDelay(seconds), [host = std::move(host)] {
        if (QWidget *h = host())
            ProgressHUD::hideAllHUDsForView(h, true);
    });
}

ProgressHUD *currentHUD(QWidget *host)
{
    // The last met walking from the top down: the lowest one.
    const auto huds = ProgressHUD::allHUDsForView(host);
    return huds.isEmpty() ? nullptr : huds.first();
}

} // namespace

namespace UIViewHudTips {

void hud_show(QWidget *host)
{
    show(refTo(host), QString());
}
void hud_showMessage(QWidget *host, const QString &text)
{
    show(refTo(host), text.isNull() ? QStringLiteral("") : text);
}
void hud_showTextOnly(QWidget *host, const QString &text)
{
    showTextOnly(refTo(host), text);
}
void hud_hide(QWidget *host)
{
    hide(refTo(host));
}
void hud_hideDelay(QWidget *host, double seconds)
{
    hideDelay(refTo(host), seconds);
}

void hud_showThenHideDelay(QWidget *host, double seconds)
{
    hud_show(host);
    hud_hideDelay(host, seconds);
}

void hud_showMessage(QWidget *host, const QString &text, double thenHideDelay)
{
    hud_showMessage(host, text);
    hud_hideDelay(host, thenHideDelay);
}

void hud_showTips(QWidget *host, const QString &text, double thenHideDelay)
{
    showTextOnly(refTo(host), text, thenHideDelay);
}

void hud_showSlowTips(QWidget *host, const QString &text)
{
    hud_showTips(host, text, slowTipSeconds);
}
void hud_showNormalTips(QWidget *host, const QString &text)
{
    hud_showTips(host, text, normalTipSeconds);
}
void hud_showFastTips(QWidget *host, const QString &text)
{
    hud_showTips(host, text, fastTipSeconds);
}
ProgressHUD *hud_currentHUD(QWidget *host)
{
    return currentHUD(host);
}

} // namespace UIViewHudTips

namespace UIViewControllerHudTips {

using UIViewHudTips::fastTipSeconds;
using UIViewHudTips::normalTipSeconds;
using UIViewHudTips::slowTipSeconds;

void hud_show(platform::ViewController *c)
{
    show(refTo(c), QString());
}
void hud_showMessage(platform::ViewController *c, const QString &text)
{
    show(refTo(c), text.isNull() ? QStringLiteral("") : text);
}
void hud_showTextOnly(platform::ViewController *c, const QString &text)
{
    showTextOnly(refTo(c), text);
}
void hud_hide(platform::ViewController *c)
{
    hide(refTo(c));
}
void hud_hideDelay(platform::ViewController *c, double seconds)
{
    hideDelay(refTo(c), seconds);
}

void hud_showThenHideDelay(platform::ViewController *c, double seconds)
{
    hud_show(c);
    hud_hideDelay(c, seconds);
}

void hud_showMessage(platform::ViewController *c, const QString &text, double thenHideDelay)
{
    hud_showMessage(c, text);
    hud_hideDelay(c, thenHideDelay);
}

void hud_showTips(platform::ViewController *c, const QString &text, double thenHideDelay)
{
    showTextOnly(refTo(c), text, thenHideDelay);
}

void hud_showSlowTips(platform::ViewController *c, const QString &text)
{
    hud_showTips(c, text, slowTipSeconds);
}
void hud_showNormalTips(platform::ViewController *c, const QString &text)
{
    hud_showTips(c, text, normalTipSeconds);
}
void hud_showFastTips(platform::ViewController *c, const QString &text)
{
    hud_showTips(c, text, fastTipSeconds);
}

ProgressHUD *hud_currentHUD(platform::ViewController *c)
{
    return c && c->isViewLoaded() ? currentHUD(c->view()) : nullptr;
}

} // namespace UIViewControllerHudTips
