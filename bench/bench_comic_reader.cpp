// The vertical flow of the comic reader over a 100-picture chapter whose pictures are on
// the device: decoding every picture through the reader's own path (ComicPictureDecoder:
// the size it is shown, worker threads, the decoded-picture cache) beside decoding the
// same files with Qt's image reader alone at the same size; and scrolling the whole
// chapter in the flow page mode at phone size, one step of about a screen at a time,
// each step measured until the pictures on screen are shown and the window is drawn
// (pictures decoded ahead for later steps are not waited for). Prints the
// decode ratio, the frame times of the scroll and the peak memory of the process.

#include "BenchRatio.h"

#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/screens/reader/ComicFlowContentReaderViewController.h"
#include "comics/reader/screens/reader/ComicPictureDecoder.h"
#include "comics/reader/screens/reader/ComicReaderCollectionViewCell.h"
#include "comics/reader/screens/reader/ComicsFlowContentViewModel.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comics/reader/store/ComicChapterPicturesService.h"
#include "comics/reader/store/ComicsService.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/MainClock.h"
#include "platform/Sandbox.h"
#include "platform/View.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr qint64 kComicId = 501;
constexpr int kPictures = 100;
const QSizeF kPhone(375, 667);
const int kSizes[4][2] = {{720, 1000}, {720, 1280}, {720, 540}, {960, 1280}};

QStringList theUrls;
QStringList theFiles;
std::vector<double> frameMs;

QString urlFor(int n)
{
    const auto *size = kSizes[n % 4];
    return QStringLiteral("https://pics.example/501/c1/%1.png?w=%2&h=%3").arg(n + 1, 4, 10, QLatin1Char('0')).arg(size[0]).arg(size[1]);
}

// Pictures a comic page might be: a gradient, panels and lines of text.
QImage paintPage(int n)
{
    const auto *size = kSizes[n % 4];
    QImage page(size[0], size[1], QImage::Format_RGB32);
    QPainter painter(&page);
    QLinearGradient gradient(0, 0, size[0], size[1]);
    gradient.setColorAt(0, QColor::fromHsv((n * 37) % 360, 90, 240));
    gradient.setColorAt(1, QColor::fromHsv((n * 37 + 120) % 360, 120, 120));
    painter.fillRect(page.rect(), gradient);
    painter.setPen(QPen(Qt::black, 6));
    for (int panel = 0; panel < 4; ++panel)
        painter.drawRect(20 + (panel % 2) * size[0] / 2, 20 + (panel / 2) * size[1] / 2, size[0] / 2 - 40, size[1] / 2 - 40);
    painter.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 28));
    for (int line = 0; line < 12; ++line)
        painter.drawText(40, 80 + line * 70, QStringLiteral("第%1页 星河列车 %2").arg(n + 1).arg(line));
    return page;
}

void storeChapter()
{
    ComicsService &store = ComicsService::sharedInstance();
    QVariantList chapters;
    for (int c = 2; c >= 1; --c)
        chapters << QVariantMap{{"pathName", QStringLiteral("c%1").arg(c)}, {"chapterTitle", QStringLiteral("第%1话").arg(c)}, {"serialId", c}};
    store.saveComcis(kComicId, chapters);
    for (int n = 0; n < kPictures; ++n) {
        theUrls << urlFor(n);
        const QString path = ComicChapterPicturesService::sharedInstance().filePath(theUrls.last(), kComicId, QStringLiteral("c1"));
        paintPage(n).save(path, "PNG");
        theFiles << path;
    }
    store.saveChapComicsPic(kComicId, QStringLiteral("c1"), theUrls);
    store.saveChapComicsPic(kComicId, QStringLiteral("c2"), {theUrls.first()});
}

// The size the flow shows picture n at, in pixels.
QSize shownPixels(int n)
{
    const auto *size = kSizes[n % 4];
    return (QSizeF(kPhone.width(), kPhone.width() * size[1] / size[0]) * platform::Device::scale()).toSize();
}

bool visiblePicturesShown(ComicFlowContentReaderViewController &flow)
{
    platform::CollectionView *strip = flow.collectionView();
    const QRectF screen(strip->contentOffset(), strip->frame().size());
    for (const platform::IndexPath &path : strip->indexPathsForVisibleItems()) {
        auto *cell = static_cast<ComicReaderCollectionViewCell *>(strip->cellForItemAtIndexPath(path));
        const auto element = strip->collectionViewLayout()->layoutAttributesForItemAtIndexPath(path);
        // A cell without a key has no file on the device to show.
        if (cell && element && element->frame.intersects(screen) && !cell->pictureKey().isEmpty() && !cell->hasImage())
            return false;
    }
    return true;
}

void BM_QtAloneAtTheShownSize(benchmark::State &state)
{
    for (auto _ : state) {
        for (int n = 0; n < kPictures; ++n) {
            QImageReader reader(theFiles.at(n));
            reader.setScaledSize(reader.size().scaled(shownPixels(n), Qt::KeepAspectRatio));
            benchmark::DoNotOptimize(reader.read());
        }
    }
}

void BM_ReaderDecoderAtTheShownSize(benchmark::State &state)
{
    for (auto _ : state) {
        // A fresh cache each time: every picture is decoded, none is only looked up.
        ComicPictureDecoder decoder;
        int done = 0;
        for (int n = 0; n < kPictures; ++n)
            decoder.request(theFiles.at(n), shownPixels(n), ComicPictureDecoder::Priority::Visible, nullptr,
                            [&done](const QImage &) { ++done; });
        // Waiting, not spinning: only the decoding is counted.
        decoder.waitForDone();
        while (done < kPictures)
            QCoreApplication::processEvents();
    }
}

void BM_ScrollTheChapter(benchmark::State &state)
{
    platform::ManualClock clock;
    for (auto _ : state) {
        auto comic = std::make_shared<ComicsDetailModel>();
        comic->comicId = kComicId;
        auto chapter = std::make_shared<ComicsChaps>();
        chapter->pathName = QStringLiteral("c1");
        chapter->chapterTitle = QStringLiteral("第1话");
        chapter->serialId = 1;
        auto model = std::make_shared<ComicsReaderViewModel>(comic, chapter);
        platform::Window window;
        window.resize(kPhone.toSize());
        auto *flow = ComicFlowContentReaderViewController::instanceWithViewModel(model);
        platform::setRootViewController(&window, flow);
        window.show();
        clock.advance(50ms);
        const QImage canvas(window.size(), QImage::Format_ARGB32_Premultiplied);
        for (int step = 0; step < 200 && model->contentViewModel().readingRecord()->pathName == QLatin1String("c1"); ++step) {
            QElapsedTimer frame;
            frame.start();
            flow->pagingNext();
            // Until the pictures on screen are shown; what is decoded ahead for the
            // steps after goes on meanwhile and is not waited for.
            // Sleeping until an answer is posted (the timer only bounds the wait), so that
            // the waiting takes no core from the decoding.
            QTimer wake;
            wake.start(20);
            while (!visiblePicturesShown(*flow) && frame.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            clock.advance(16ms);
            QImage drawn = canvas;
            window.render(&drawn);
            frameMs.push_back(frame.nsecsElapsed() / 1e6);
        }
        platform::setRootViewController(&window, nullptr);
        delete flow;
    }
}

} // namespace

BENCHMARK(BM_QtAloneAtTheShownSize)->Iterations(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderDecoderAtTheShownSize)->Iterations(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollTheChapter)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir sandbox;
    platform::Sandbox::setRoot(sandbox.path());
    storeChapter();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "decoding 100 pictures through the reader's path", "BM_ReaderDecoderAtTheShownSize/iterations:3/process_time",
               "BM_QtAloneAtTheShownSize/iterations:3/process_time");
    if (!frameMs.empty()) {
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double ms : sorted)
            sum += ms;
        std::printf("scrolling the chapter: %zu steps, frame mean %.2f ms, median %.2f ms, p95 %.2f ms, max %.2f ms\n",
                    sorted.size(), sum / sorted.size(), sorted[sorted.size() / 2], sorted[sorted.size() * 95 / 100],
                    sorted.back());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
