// Costs of the platform layer's hot paths: posting notices, running serial work and
// showing a text tip over a screen.

#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <benchmark/benchmark.h>

static void BM_PostToTenObservers(benchmark::State &state)
{
    platform::NotificationCenter center;
    int keys[10];
    int calls = 0;
    for (int &k : keys)
        center.addObserver(&k, QStringLiteral("n"), [&](const platform::Notification &) { ++calls; });
    for (auto _ : state)
        center.post(QStringLiteral("n"));
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_PostToTenObservers);

static void BM_SerialQueueSync(benchmark::State &state)
{
    platform::SerialQueue queue("bench");
    int value = 0;
    for (auto _ : state)
        queue.sync([&] { ++value; });
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_SerialQueueSync);

namespace {

// One text tip as the screens show it: a text-only HUD laid over a phone-sized screen,
// given its text, shown and drawn in the screen's next frame, then taken away.
void showAndDrawTip(QWidget &screen, QImage &frame, int n)
{
    auto *hud = new platform::ProgressHUD(&screen);
    hud->setMode(platform::ProgressHUD::Mode::Text);
    hud->setLabelText(QStringLiteral("网络连接失败，请稍后重试 %1").arg(n));
    hud->show(false);
    screen.render(&frame);
    delete hud;
}

// A phone-sized screen with a bold title, as every screen's navigation bar has: the
// screen's own fonts are up before any tip.
struct Screen {
    Screen()
    {
        widget.resize(375, 667);
        text.setGeometry(10, 10, 355, 30);
        text.setFont(platform::Font::boldSystemFont(18));
        widget.show();
    }
    QWidget widget;
    QLabel text{QStringLiteral("书架 阅读记录"), &widget};
    QImage frame{QSize(375, 667), QImage::Format_ARGB32_Premultiplied};
};

} // namespace

// The first tip of the process, over a screen already drawn once: nothing of the HUD
// has been made or drawn before.
static void BM_FirstTextTip(benchmark::State &state)
{
    Screen screen;
    screen.widget.render(&screen.frame);
    for (auto _ : state)
        showAndDrawTip(screen.widget, screen.frame, 0);
}
BENCHMARK(BM_FirstTextTip)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_TextTip(benchmark::State &state)
{
    Screen screen;
    int n = 0;
    for (auto _ : state)
        showAndDrawTip(screen.widget, screen.frame, ++n);
}
BENCHMARK(BM_TextTip)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
