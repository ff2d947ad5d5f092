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
// Then thirty hostile covers of each kind through the loader, with the same figures and
// how many were shown: 5500 x 5500 in the formats the image library decodes whole (GIF,
// a top-down BMP, PBM), an icon whose directory says 1 x 1 over a 5500 x 5500 PNG, and
// 5500 x 5500 in the served formats decoded whole all the same (a progressive JPEG, an
// interlaced PNG), and a baseline JPEG of 7000 x 7000 whose three components come in a
// scan each (decoded whole as well: 294 MB of coefficients). Then thirty progressive
// JPEGs, interlaced PNGs and baseline JPEGs in three scans of a photo's 2000 x 1500, and
// thirty progressive JPEGs of 16 megapixels (4920 x 3264), which the loader decodes whole
// within the budget of such decodes, counted at what their decoders hold. Last, a kept
// cover file (a progressive photo) decoded on the main thread at every turn while thirty
// covers of 16 megapixels decode on the workers: the longest such decode, and how many
// were left to a worker because the budget was taken.

#include "BenchRatio.h"
#include "ProcessMemory.h"
#include "TestHttpServer.h"
#include "TestPictures.h"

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
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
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
std::map<std::string, int> hostileShown;

constexpr QSize kHuge(5500, 5500);

// Addresses no run has asked for before: nothing is held in memory or the folder.
QStringList freshAddresses(const QString &kind = QStringLiteral("png"))
{
    ++runs;
    QStringList addresses;
    for (int i = 0; i < kCovers; ++i)
        addresses << theServer->baseUrl().toString() + QStringLiteral("/covers/%1/%2?run=%3").arg(kind).arg(i).arg(runs);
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
    testsupport::returnFreedMemory();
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

void report(benchmark::State &state, const std::string &name, const Figures &measured)
{
    figures[name] = measured;
    state.counters["longest_gap_ms"] = measured.longestGapMs;
    state.counters["longest_step_cpu_ms"] = measured.longestStepMs;
    state.counters["peak_growth_MB"] = measured.peakGrowthMb;
    state.counters["until_shown_ms"] = measured.wallMs;
}

} // namespace

// Thirty covers of `kind` into list-sized views; the number shown is counted.
int thirtyThroughTheLoader(benchmark::State &state, const QString &kind, const std::string &name)
{
    state.PauseTiming();
    const QStringList addresses = freshAddresses(kind);
    std::vector<std::unique_ptr<platform::ImageView>> views;
    for (int i = 0; i < kCovers; ++i) {
        views.push_back(std::make_unique<platform::ImageView>());
        views.back()->setFrame(QRectF(0, 0, 90, 120));
    }
    state.ResumeTiming();
    int shown = 0;
    for (int i = 0; i < kCovers; ++i)
        CoverImageLoader::load(views[i].get(), addresses[i], QImage(), [&shown](const QImage &, bool ok) { shown += ok; });
    report(state, name, runMainThreadUntil([&] { return CoverImageLoader::loadsUnderWay() == 0; }));
    state.counters["shown"] = shown;
    return shown;
}

static void BM_ThirtyCoversThroughTheLoader(benchmark::State &state)
{
    for (auto _ : state) {
        if (thirtyThroughTheLoader(state, QStringLiteral("png"), "through the loader") != kCovers)
            state.SkipWithError("not every cover arrived");
    }
}
BENCHMARK(BM_ThirtyCoversThroughTheLoader)->Iterations(1)->Unit(benchmark::kMillisecond);

// What comes of each is counted, not required: a hostile cover may well be refused.
static void BM_ThirtyHostileCoversThroughTheLoader(benchmark::State &state, const char *kind)
{
    for (auto _ : state) {
        const int shown = thirtyThroughTheLoader(state, QString::fromLatin1(kind), std::string("hostile ") + kind);
        hostileShown[kind] = shown;
    }
}
BENCHMARK_CAPTURE(BM_ThirtyHostileCoversThroughTheLoader, gif, "gif")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThirtyHostileCoversThroughTheLoader, bmp_top_down, "bmp-top-down")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThirtyHostileCoversThroughTheLoader, pbm, "pbm")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThirtyHostileCoversThroughTheLoader, ico_saying_1x1, "ico-1x1")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThirtyHostileCoversThroughTheLoader, progressive_jpeg, "progressive-jpeg")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThirtyHostileCoversThroughTheLoader, interlaced_png, "interlaced-png")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThirtyHostileCoversThroughTheLoader, progressive_photo, "progressive-photo")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThirtyHostileCoversThroughTheLoader, interlaced_photo, "interlaced-photo")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_ThirtyHostileCoversThroughTheLoader, baseline_in_three_scans, "baseline-3-scans")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThirtyHostileCoversThroughTheLoader, baseline_photo_in_three_scans, "baseline-3-scans-photo")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThirtyHostileCoversThroughTheLoader, progressive_16_megapixels, "progressive-16mp")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

QString keptCoverFile;
struct KeptOnMain {
    double longestMs = 0;
    double longestCpuMs = 0; // of the look that took longest
    bool longestDecoded = false;
    int looks = 0;
    int decoded = 0;
    int busy = 0;
};
KeptOnMain keptOnMain;

static void BM_KeptCoverOnTheMainThreadWhileThirtyLargeCoversDecode(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QStringList addresses = freshAddresses(QStringLiteral("progressive-16mp"));
        std::vector<std::unique_ptr<platform::ImageView>> views;
        for (int i = 0; i < kCovers; ++i) {
            views.push_back(std::make_unique<platform::ImageView>());
            views.back()->setFrame(QRectF(0, 0, 90, 120));
        }
        platform::ImageView keptView;
        keptView.setFrame(QRectF(0, 0, 90, 120));
        state.ResumeTiming();
        for (int i = 0; i < kCovers; ++i)
            CoverImageLoader::load(views[i].get(), addresses[i], QImage());
        KeptOnMain kept;
        report(state, "kept cover on the main thread while 16-MP covers decode", runMainThreadUntil([&] {
                   QElapsedTimer took;
                   took.start();
                   const double cpuBefore = threadCpuMs();
                   bool busy = false;
                   const QImage image = CoverImageLoader::fileImage(&keptView, keptCoverFile, &busy);
                   const double tookMs = double(took.nsecsElapsed()) / 1e6;
                   if (tookMs > kept.longestMs) {
                       kept.longestMs = tookMs;
                       kept.longestCpuMs = threadCpuMs() - cpuBefore;
                       kept.longestDecoded = !image.isNull();
                   }
                   ++kept.looks;
                   kept.decoded += !image.isNull();
                   kept.busy += busy;
                   return CoverImageLoader::loadsUnderWay() == 0;
               }));
        state.counters["kept_longest_ms"] = kept.longestMs;
        state.counters["kept_busy"] = kept.busy;
        keptOnMain = kept;
    }
}
BENCHMARK(BM_KeptCoverOnTheMainThreadWhileThirtyLargeCoversDecode)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    const QByteArray png = testsupport::flatPng(kHuge);
    const auto flat = [](QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(200, 100, 50));
        return image;
    };
    constexpr QSize kPhoto(2000, 1500);
    const std::map<QByteArray, std::pair<QSize, QByteArray>> kinds = {
        {"png", {kHuge, png}},
        {"gif", {kHuge, testsupport::flatGif(kHuge, kHuge)}},
        {"bmp-top-down", {kHuge, testsupport::flatBmp(kHuge, true)}},
        {"pbm", {kHuge, testsupport::flatPbm(kHuge)}},
        {"ico-1x1", {kHuge, testsupport::icoAround(png, QSize(1, 1))}},
        {"progressive-jpeg", {kHuge, testsupport::progressiveJpeg(flat(kHuge))}},
        {"interlaced-png", {kHuge, testsupport::interlacedPng(kHuge)}},
        {"progressive-photo", {kPhoto, testsupport::progressiveJpeg(flat(kPhoto))}},
        {"interlaced-photo", {kPhoto, testsupport::interlacedPng(kPhoto)}},
        {"baseline-3-scans", {QSize(7000, 7000), testsupport::flatBaselineJpeg(QSize(7000, 7000), 3, true)}},
        {"baseline-3-scans-photo", {kPhoto, testsupport::flatBaselineJpeg(kPhoto, 3, true)}},
        {"progressive-16mp", {QSize(4920, 3264), testsupport::progressiveJpeg(flat(QSize(4920, 3264)))}},
    };
    keptCoverFile = sandbox.path() + QStringLiteral("/kept-cover.jpg");
    {
        QFile file(keptCoverFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(testsupport::progressiveJpeg(flat(kPhoto))) <= 0)
            return 1;
    }
    for (const auto &[kind, picture] : kinds) {
        const auto &[size, bytes] = picture;
        for (int i = 0; i < kCovers; ++i)
            server.route("GET", "/covers/" + kind + '/' + QByteArray::number(i),
                         testsupport::ScriptedResponse::raw(bytes, 200, "application/octet-stream"));
        std::printf("each %s cover: %d x %d pixels, %lld bytes\n", kind.constData(), size.width(), size.height(),
                    static_cast<long long>(bytes.size()));
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "main-thread CPU for thirty covers through the loader",
               "BM_ThirtyCoversThroughTheLoader/iterations:1", "BM_ThirtyWholeDecodesOnTheMainThread/iterations:1");
    for (const auto &[name, f] : figures)
        std::printf("%s: longest main-thread step %.1f ms of CPU (longest gap between turns %.1f ms), "
                    "peak memory growth %.1f MB, all shown after %.0f ms\n",
                    name.c_str(), f.longestStepMs, f.longestGapMs, f.peakGrowthMb, f.wallMs);
    for (const auto &[kind, shown] : hostileShown)
        std::printf("hostile %s: %d of %d shown\n", kind.c_str(), shown, kCovers);
    std::printf("kept cover on the main thread: %d looks, %d decoded, %d left to a worker (budget taken), "
                "longest %.1f ms (%.1f ms of CPU, %s)\n",
                keptOnMain.looks, keptOnMain.decoded, keptOnMain.busy, keptOnMain.longestMs, keptOnMain.longestCpuMs,
                keptOnMain.longestDecoded ? "a decode" : "left to a worker");
    benchmark::Shutdown();
    return 0;
}
