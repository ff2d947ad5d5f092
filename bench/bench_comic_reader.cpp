// The vertical flow of the comic reader over a 100-picture chapter whose pictures are on
// the device: decoding every picture through the reader's own path (ComicPictureDecoder:
// the size it is shown, worker threads, the decoded-picture cache) beside decoding the
// same files with Qt's image reader alone at the same size, each kept as the reader
// keeps it; and going through the whole chapter in the flow page mode at phone size
// three ways:
// - paging by taps, a step of about a screen at a time, four taps a second (a fast
//   reader), each step measured until the pictures on screen are shown and the window is
//   drawn;
// - the same steps back to back with no time between them, which no finger can do: this
//   measures how far decoding keeps up, not a frame a reader sees;
// - a fling at 3,000 points a second, a frame each 16 ms, each frame measured as it is
//   moved and drawn (a picture still being decoded shows its placeholder), with the
//   count of frames that showed a placeholder.
// Prints the decode ratio, the frame times of each and the peak memory of the process.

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

QString urlFor(int n)
{
    const auto *size = kSizes[n % 4];
    return QStringLiteral("https://pics.example/501/c1/%1.png?w=%2&h=%3")
        .arg(n + 1, 4, 10, QLatin1Char('0'))
        .arg(size[0])
        .arg(size[1]);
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
        chapters << QVariantMap{
            {"pathName", QStringLiteral("c%1").arg(c)}, {"chapterTitle", QStringLiteral("第%1话").arg(c)}, {"serialId", c}};
    store.saveComcis(kComicId, chapters);
    for (int n = 0; n < kPictures; ++n) {
        theUrls << urlFor(n);
        const QString path = ComicChapterPicturesService::sharedInstance().filePath(theUrls.last(), kComicId,
                                                                                    QStringLiteral("c1"));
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

// Qt's reader alone, keeping each picture to the end of the pass as the reader's cache
// keeps what it decoded: a picture kept is memory the system hands out afresh, page by
// page, where one dropped at once leaves its block to the next. That costs as much as
// the decoding's scaling, so the baseline pays it too; the one dropping its pictures
// shows how much.
void decodeWithQtAlone(benchmark::State &state, bool keep)
{
    for (auto _ : state) {
        QList<QImage> kept;
        for (int n = 0; n < kPictures; ++n) {
            QImageReader reader(theFiles.at(n));
            reader.setScaledSize(reader.size().scaled(shownPixels(n), Qt::KeepAspectRatio));
            QImage picture = reader.read();
            benchmark::DoNotOptimize(picture);
            if (keep)
                kept.append(std::move(picture));
        }
    }
}

void BM_QtAloneAtTheShownSize(benchmark::State &state)
{
    decodeWithQtAlone(state, true);
}

void BM_QtAloneDroppingEachPicture(benchmark::State &state)
{
    decodeWithQtAlone(state, false);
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

// The chapter open in the flow at phone size, shown in a window.
struct OpenFlow {
    // Every picture is decoded afresh: none is left from an earlier run.
    OpenFlow()
    {
        ComicPictureDecoder::shared().waitForDone();
        QCoreApplication::processEvents();
        ComicPictureDecoder::shared().clear();
        auto comic = std::make_shared<ComicsDetailModel>();
        comic->comicId = kComicId;
        auto chapter = std::make_shared<ComicsChaps>();
        chapter->pathName = QStringLiteral("c1");
        chapter->chapterTitle = QStringLiteral("第1话");
        chapter->serialId = 1;
        model = std::make_shared<ComicsReaderViewModel>(comic, chapter);
        window.resize(kPhone.toSize());
        flow = ComicFlowContentReaderViewController::instanceWithViewModel(model);
        platform::setRootViewController(&window, flow);
        window.show();
    }
    ~OpenFlow()
    {
        platform::setRootViewController(&window, nullptr);
        delete flow;
    }
    bool inFirstChapter() const { return model->contentViewModel().readingRecord()->pathName == QLatin1String("c1"); }
    void draw()
    {
        QImage drawn = canvas;
        window.render(&drawn);
    }

    std::shared_ptr<ComicsReaderViewModel> model;
    platform::Window window;
    ComicFlowContentReaderViewController *flow = nullptr;
    const QImage canvas{kPhone.toSize(), QImage::Format_ARGB32_Premultiplied};
};

// Runs the event loop for `ms` of real time, sleeping while nothing is posted.
void idle(int ms)
{
    QElapsedTimer idle;
    idle.start();
    QTimer wake;
    wake.start(5);
    while (idle.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::vector<double> tapFrameMs;
// Where the tap frames' time went: the step itself (the strip moved and laid out, the
// position stored), waiting for pictures still being decoded, drawing the window.
std::vector<double> tapStepMs;
std::vector<double> tapWaitMs;
std::vector<double> tapDrawMs;
int tapFramesWaitingForDecode = 0;
std::vector<double> backToBackFrameMs;
std::vector<double> flingFrameMs;
int flingPlaceholderFrames = 0;

// Steps through the chapter a screen at a time, `pauseMs` of real time between taps.
void BM_PageTheChapter(benchmark::State &state)
{
    const int pauseMs = int(state.range(0));
    std::vector<double> &frames = pauseMs > 0 ? tapFrameMs : backToBackFrameMs;
    platform::ManualClock clock;
    for (auto _ : state) {
        OpenFlow open;
        clock.advance(50ms);
        idle(pauseMs);
        for (int step = 0; step < 200 && open.inFirstChapter(); ++step) {
            QElapsedTimer frame;
            frame.start();
            open.flow->pagingNext();
            const qint64 stepped = frame.nsecsElapsed();
            const bool waits = !visiblePicturesShown(*open.flow);
            // Until the pictures on screen are shown; what is decoded ahead for the
            // steps after goes on meanwhile and is not waited for.
            // Sleeping until an answer is posted (the timer only bounds the wait), so that
            // the waiting takes no core from the decoding.
            QTimer wake;
            wake.start(20);
            while (!visiblePicturesShown(*open.flow) && frame.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const qint64 shown = frame.nsecsElapsed();
            clock.advance(16ms);
            open.draw();
            const qint64 drawn = frame.nsecsElapsed();
            frames.push_back(drawn / 1e6);
            if (pauseMs > 0) {
                tapStepMs.push_back(stepped / 1e6);
                tapWaitMs.push_back((shown - stepped) / 1e6);
                tapDrawMs.push_back((drawn - shown) / 1e6);
                tapFramesWaitingForDecode += waits ? 1 : 0;
                idle(std::max(0, pauseMs - int(frame.elapsed())));
            }
        }
    }
}

// A fling down the chapter at 3,000 points a second: a frame each 16 ms moves the strip
// 48 points and is drawn at once, whatever is still being decoded.
void BM_FlingTheChapter(benchmark::State &state)
{
    constexpr qreal kPointsPerFrame = 48;
    platform::ManualClock clock;
    for (auto _ : state) {
        OpenFlow open;
        clock.advance(50ms);
        idle(250);
        platform::CollectionView *strip = open.flow->collectionView();
        const qreal end = strip->contentSize().height() - strip->frame().height();
        QElapsedTimer sinceStart;
        sinceStart.start();
        for (int n = 1; strip->contentOffset().y() < end && n < 10000; ++n) {
            QElapsedTimer frame;
            frame.start();
            strip->setContentOffset(QPointF(0, std::min(end, strip->contentOffset().y() + kPointsPerFrame)));
            QCoreApplication::processEvents();
            clock.advance(16ms);
            open.draw();
            flingFrameMs.push_back(frame.nsecsElapsed() / 1e6);
            if (!visiblePicturesShown(*open.flow))
                ++flingPlaceholderFrames;
            // The next frame is due 16 ms after this one began.
            idle(std::max<int>(0, n * 16 - int(sinceStart.elapsed())));
        }
    }
}

void printFrames(const char *what, const std::vector<double> &frames)
{
    if (frames.empty())
        return;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double ms : sorted)
        sum += ms;
    std::printf("%s: %zu frames, mean %.2f ms, median %.2f ms, p95 %.2f ms, max %.2f ms\n", what, sorted.size(),
                sum / sorted.size(), sorted[sorted.size() / 2], sorted[sorted.size() * 95 / 100], sorted.back());
}

} // namespace

BENCHMARK(BM_QtAloneAtTheShownSize)->Iterations(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderDecoderAtTheShownSize)->Iterations(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtAloneDroppingEachPicture)->Iterations(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTheChapter)->Arg(250)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlingTheChapter)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    printRatio(reporter, "decoding 100 pictures through the reader's path",
               "BM_ReaderDecoderAtTheShownSize/iterations:3/process_time",
               "BM_QtAloneAtTheShownSize/iterations:3/process_time");
    printRatio(reporter, "  the same against Qt alone dropping each picture at once",
               "BM_ReaderDecoderAtTheShownSize/iterations:3/process_time",
               "BM_QtAloneDroppingEachPicture/iterations:3/process_time");
    printFrames("paging by taps, four a second", tapFrameMs);
    printFrames("  of which the step (strip moved, position stored)", tapStepMs);
    printFrames("  of which waiting for a picture being decoded", tapWaitMs);
    printFrames("  of which drawing", tapDrawMs);
    std::printf("paging by taps: %d of %zu frames waited for a picture being decoded\n", tapFramesWaitingForDecode,
                tapFrameMs.size());
    printFrames("paging back to back (no time between taps: how far decoding keeps up)", backToBackFrameMs);
    printFrames("flinging at 3,000 points a second", flingFrameMs);
    std::printf("flinging: %d of %zu frames showed a picture still being decoded\n", flingPlaceholderFrames,
                flingFrameMs.size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
