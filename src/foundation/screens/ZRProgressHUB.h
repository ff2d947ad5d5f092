#pragma once
// HUD operations over a host widget that first clear every HUD of the host, so they
// leave at most one on it; the server-result check of content-API answers; and the tip
// for a failed request. Every operation may be called from any thread: the HUD work runs
// on the main thread, in call order, and is dropped if the host has gone by then.

#include "foundation/values/AnswerVerdict.h"

#include <QString>
#include <QVariantMap>

#include <chrono>
#include <functional>

class QWidget;

namespace UIViewZRProgressHUB {

// How long server-result tips and failure tips stay, in seconds.
inline constexpr double serverTipSeconds = 2.0;
inline constexpr double failureTipSeconds = 1.0;

// The wait of a delayed hide: the seconds in nanoseconds, truncated; below 0.01 s, 1 s.
std::chrono::nanoseconds hideDelay(double seconds);

void showHUD(QWidget *host);
// As showHUD, the HUD moved by the offsets from the host's centre.
void showHUDWithXOffset(QWidget *host, qreal xOffset, qreal yOffset);
// As showHUD, a large black spinner, 100 by 100, on no box of its own.
void showBlackIndeterminateHUD(QWidget *host);
void hideHUD(QWidget *host);
// A text-only tip that stays until something hides it.
void showHUDWithText(QWidget *host, const QString &text);
void showHUDWithText(QWidget *host, const QString &text, double delayHide);
// `lastPop` runs right after the delayed hide.
void showHUDWithText(QWidget *host, const QString &text, double delayHide, std::function<void()> lastPop);
void showHUDWithDetailText(QWidget *host, const QString &text);
void showHUDWithDetailText(QWidget *host, const QString &text, double delayHide);

// Tells the request layer's verdict on an answer (data/api/ApiVerdict.h) and answers
// whether it was accepted. On a refusal, with `isAlertTip`, a tip says why for 2 s; no
// answer while the network is down is reported whatever the flag says. Runs on the
// calling thread; only the tip is queued.
bool checkResponseData(QWidget *host, const AnswerVerdict &verdict, bool isAlertTip);

// The error's description, percent-decoding undone, as a 1 s tip; `fallback` when it
// is empty.
void showRequestFailureWithError(QWidget *host, const QString &errorDescription,
                                 const QString &fallback = QStringLiteral("网络不给力，请稍后再试"));
void showResponseDataError(QWidget *host);

// The value of `info` under "response".
QVariant responseFromInfo(const QVariantMap &info);

} // namespace UIViewZRProgressHUB
