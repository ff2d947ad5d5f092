#pragma once
// What the web pages' window tests share: the web engine loads, runs and paints its
// pages in its own process, on the real clock, while the application's clock steps.

#include "AppWindowTestSupport.h"

#include "foundation/screens/HudTips.h"
#include "platform/ProgressHUD.h"
#include "shell/web/WebView.h"

#include <QElapsedTimer>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

struct WebWindowTest : AppWindowTest {
    // Whether the condition came true within the engine's time, the application's clock
    // stepping along.
    bool waitForEngine(const std::function<bool()> &condition, int ms = 30000)
    {
        using namespace std::chrono_literals;
        return testsupport::waitUntil(
            [&] {
                step(20ms);
                return condition();
            },
            ms);
    }
    // Lets `ms` of the engine's time pass while the application's clock keeps pace with
    // it, so that what the application times (a tip that hides itself) sees as much.
    void passEngineTime(int ms)
    {
        QElapsedTimer real;
        real.start();
        qint64 stepped = 0;
        testsupport::waitUntil(
            [&] {
                const qint64 now = real.elapsed();
                step(std::chrono::milliseconds(now - stepped));
                stepped = now;
                return false;
            },
            ms);
        step(std::chrono::milliseconds(qMax<qint64>(0, ms - stepped)));
    }
    static void push(platform::ViewController *screen)
    {
        ASSERT_NE(screen, nullptr);
        AppService::rootController()->pushViewController(screen, false);
    }
    // The text of the lowest tip over `host`; empty when none shows.
    static QString shownTip(QWidget *host)
    {
        platform::ProgressHUD *hud = UIViewHudTips::hud_currentHUD(host);
        return hud ? hud->labelText() : QString();
    }
    // The value of a script in the page, waited for (invalid when it never came).
    QVariant evaluate(WebView *view, const QString &script)
    {
        const auto result = std::make_shared<std::optional<QVariant>>();
        view->evaluateJavaScript(script, [result](const QVariant &value) { *result = value; });
        waitForEngine([&] { return result->has_value(); }, 10000);
        return result->value_or(QVariant());
    }
    // Whether the page shows `text`, once its text has come.
    bool pageShows(WebView *view, const QString &text)
    {
        return testsupport::waitUntil(
            [&] {
                return evaluate(view, QStringLiteral("document.body ? document.body.innerText : ''")).toString().contains(text);
            },
            20000);
    }
};
