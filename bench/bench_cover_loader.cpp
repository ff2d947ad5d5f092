// Thirty covers of 5500 x 5500 pixels (a flat PNG of about 100 KB each, served over
// loopback) into thirty image views of a list's cover size (90 x 120 points), two ways:
// - through the cover loader: downloaded, decoded off the main thread at the size of
//   the view, kept in the loader's memory and folder;
// - the baseline: each cover decoded whole on the main thread as it arrives, as the
//   loader once did (each dropped at once here, where the views then held all thirty:
//   3.6 GB).
// For each: the CPU time of the main thread (the ratio), the longest step of the main
// thread (the longest gap between two turns of a 1 ms timer), the peak memory growth
// of the process and the time until every view shows its picture.

#include "BenchRatio.h"
#include "ProcessMemory.h"
#include "TestHttpServer.h"

#include "foundation/widgets/CoverImageLoader.h"
#include "platform/ImageDownloader.h"
#include "platform/ImageView.h"
#include "platform/PictureDecoding.h"
#include "platform/Sandbox.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCovers = 30;
testsupport::TestHttpServer *theServer = nullptr;
int runs = 0;

struct Figures {
    double longestGapMs = 0;
    double longestStepMs = 0;
    double peakGrowthMb = 0;
    double wallMs = 0;
};
std::map<std::string, Figures> figures;

QByteArray hugeCoverPng()
{
    QImage cover(5500, 5500, QImage::Format_RGB32);
    cover.fill(QColor(200, 100, 50));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    cover.save(&buffer, "PNG");
    return bytes;
}

// Addresses no run has asked for before: nothing is held in memory or the folder.
QStringList freshAddresses()
{
    ++runs;
    QStringList addresses;
    for (int i = 0; i < kCovers; ++i)
        addresses << theServer->baseUrl().toString() + QStringLiteral("/covers/%1.png?run=%2").arg(i).arg(runs);
    return addresses;
}

// The CPU time the calling thread has used, in milliseconds.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Runs the event loop until `finished` holds, noting the gaps between two turns of a
// 1 ms timer: the longest by the clock (on a loaded machine that counts the time the
// thread waited for a core) and the most CPU the main thread spent in one gap (the
// longest step it was busy with).
Figures runMainThreadUntil(const std::function<bool()> &finished)
{
    testsupport::MemoryGrowth memory;
    Figures measured;
    QElapsedTimer wall;
    wall.start();
    QElapsedTimer sinceTurn;
    sinceTurn.start();
    double cpuAtTurn = threadCpuMs();
    QEventLoop loop;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, &loop, [&] {
        const double cpu = threadCpuMs();
        measured.longestGapMs = std::max(measured.longestGapMs, double(sinceTurn.nsecsElapsed()) / 1e6);
        measured.longestStepMs = std::max(measured.longestStepMs, cpu - cpuAtTurn);
        memory.sample();
        if (finished())
            loop.quit();
        sinceTurn.restart();
        cpuAtTurn = threadCpuMs();
    });
    ticks.start(1);
    loop.exec();
    measured.peakGrowthMb = memory.peakMb();
    measured.wallMs = double(wall.elapsed());
    return measured;
}

void report(benchmark::State &state, const char *name, const Figures &measured)
{
    figures[name] = measured;
    state.counters["longest_gap_ms"] = measured.longestGapMs;
    state.counters["longest_step_cpu_ms"] = measured.longestStepMs;
    state.counters["peak_growth_MB"] = measured.peakGrowthMb;
    state.counters["until_shown_ms"] = measured.wallMs;
}

} // namespace

static void BM_ThirtyCoversThroughTheLoader(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QStringList addresses = freshAddresses();
        std::vector<std::unique_ptr<platform::ImageView>> views;
        for (int i = 0; i < kCovers; ++i) {
            views.push_back(std::make_unique<platform::ImageView>());
            views.back()->setFrame(QRectF(0, 0, 90, 120));
        }
        state.ResumeTiming();
        int shown = 0;
        for (int i = 0; i < kCovers; ++i)
            CoverImageLoader::load(views[i].get(), addresses[i], QImage(), [&shown](const QImage &, bool ok) { shown += ok; });
        report(state, "through the loader", runMainThreadUntil([&] { return CoverImageLoader::loadsUnderWay() == 0; }));
        if (shown != kCovers)
            state.SkipWithError("not every cover arrived");
    }
}
BENCHMARK(BM_ThirtyCoversThroughTheLoader)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_ThirtyWholeDecodesOnTheMainThread(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QStringList addresses = freshAddresses();
        state.ResumeTiming();
        int shown = 0;
        int answered = 0;
        for (const QString &address : addresses) {
            platform::ImageDownloader::shared().download(QUrl(address), false, [&](const QByteArray &data, const QString &) {
                ++answered;
                shown += !platform::PictureDecoding::fromData(data).isNull();
            });
        }
        report(state, "decoded whole on the main thread", runMainThreadUntil([&] { return answered == kCovers; }));
        if (shown != kCovers)
            state.SkipWithError("not every cover arrived");
    }
}
BENCHMARK(BM_ThirtyWholeDecodesOnTheMainThread)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir sandbox;
    platform::Sandbox::setRoot(sandbox.path());
    testsupport::TestHttpServer server;
    server.setRecording(false);
    theServer = &server;
    const QByteArray png = hugeCoverPng();
    for (int i = 0; i < kCovers; ++i)
        server.route("GET", "/covers/" + QByteArray::number(i) + ".png",
                     testsupport::ScriptedResponse::raw(png, 200, "image/png"));
    std::printf("each cover: 5500 x 5500 pixels, %lld bytes of PNG\n", static_cast<long long>(png.size()));

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "main-thread CPU for thirty covers through the loader",
               "BM_ThirtyCoversThroughTheLoader/iterations:1", "BM_ThirtyWholeDecodesOnTheMainThread/iterations:1");
    for (const auto &[name, f] : figures)
        std::printf("%s: longest main-thread step %.1f ms of CPU (longest gap between turns %.1f ms), "
                    "peak memory growth %.1f MB, all shown after %.0f ms\n",
                    name.c_str(), f.longestStepMs, f.longestGapMs, f.peakGrowthMb, f.wallMs);
    benchmark::Shutdown();
    return 0;
}
