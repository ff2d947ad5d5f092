#pragma once
// The commonest tips: HUDs laid over a host (a widget, or a screen's root view) on top of
// the others, but a text-only tip takes the place of the host's tip. Callable from any
// thread; the work runs on the main thread in call order, dropped if the host has gone.

#include <QString>

class QWidget;

namespace platform {
class ProgressHUD;
class ViewController;
} // namespace platform

namespace UIViewHudTips {

inline constexpr double slowTipSeconds = 1.4;
inline constexpr double normalTipSeconds = 1.0;
inline constexpr double fastTipSeconds = 0.6;

void hud_show(QWidget *host);
void hud_showMessage(QWidget *host, const QString &text);
void hud_showTextOnly(QWidget *host, const QString &text);
// Every HUD of the host, at once.
void hud_hide(QWidget *host);
// Every HUD of the host once the delay has passed (below 0.01 s: 1 s), animated; the
// delay of a tip (hud_showTips and the tips below) hides that tip alone.
void hud_hideDelay(QWidget *host, double seconds);
// hud_show, then hud_hideDelay.
void hud_showThenHideDelay(QWidget *host, double seconds);
void hud_showMessage(QWidget *host, const QString &text, double thenHideDelay);
void hud_showTips(QWidget *host, const QString &text, double thenHideDelay);
void hud_showSlowTips(QWidget *host, const QString &text);
void hud_showNormalTips(QWidget *host, const QString &text);
void hud_showFastTips(QWidget *host, const QString &text);
// The lowest HUD among the host's direct children; main thread only.
platform::ProgressHUD *hud_currentHUD(QWidget *host);

} // namespace UIViewHudTips

namespace UIViewControllerHudTips {

void hud_show(platform::ViewController *controller);
void hud_showMessage(platform::ViewController *controller, const QString &text);
void hud_showTextOnly(platform::ViewController *controller, const QString &text);
void hud_hide(platform::ViewController *controller);
void hud_hideDelay(platform::ViewController *controller, double seconds);
void hud_showThenHideDelay(platform::ViewController *controller, double seconds);
void hud_showMessage(platform::ViewController *controller, const QString &text, double thenHideDelay);
void hud_showTips(platform::ViewController *controller, const QString &text, double thenHideDelay);
void hud_showSlowTips(platform::ViewController *controller, const QString &text);
void hud_showNormalTips(platform::ViewController *controller, const QString &text);
void hud_showFastTips(platform::ViewController *controller, const QString &text);
platform::ProgressHUD *hud_currentHUD(platform::ViewController *controller);

} // namespace UIViewControllerHudTips
