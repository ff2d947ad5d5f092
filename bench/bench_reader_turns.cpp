// A page turn in each page-turn mode of the reader screen, from the tap in the forward
// zone to the picture of the page now shown: the tap, the turn's animation stepped
// through frame by frame on the replaceable clock (so the wall clock counts the work,
// never the waiting), the report that saves the position, and the mode's picture.
// Beside it the least a turn can cost: the next page laid out and its page screen
// pictured. A 200-chapter book stored in the object database of a fresh sandbox, on a
// phone, on a tablet in landscape (where the page curl is the two-page curl) and on a
// tablet in portrait (the single page curl at tablet size). Prints per mode and form
// the CPU time of a turn, the 95th percentile of its animation's frames (the main
// thread's CPU time of one 16 ms step of the clock, the painting included, from the
// tap until the turn rests) and the ratio to that form's baseline.

#include "BenchRatio.h"
#include "BenchText.h"

#include "data/store/DBService.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/MainClock.h"
#include "platform/Sandbox.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Chapter.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/modes/PageTurnMode.h"
#include "reader/engine/pages/SinglePagerViewController.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <time.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr qint64 kBookId = 77;
constexpr int kChapters = 200;
constexpr int kChapterLength = 3000;
// Fewer turns than the book has pages (spreads) in every mode.
constexpr int kTurns = 40;

platform::ManualClock *theClock = nullptr;

enum Form : int64_t { Phone = 0, TabletLandscape = 1, TabletPortrait = 2 };

struct FormSize {
    const char *name;
    QSize window;
};

FormSize formOf(int64_t form)
{
    switch (form) {
    case TabletLandscape: return {"tablet landscape", QSize(1024, 768)};
    case TabletPortrait: return {"tablet portrait", QSize(768, 1024)};
    default: return {"phone", QSize(375, 667)};
    }
}

// The device the reader is built for: idiom, orientation and the window's size.
void useForm(int64_t form)
{
    platform::Device::setIdiom(form == Phone ? platform::Idiom::Phone : platform::Idiom::Tablet);
    platform::Screen::setStatusBarOrientation(form == TabletLandscape ? platform::Screen::LandscapeRight
                                                                      : platform::Screen::Portrait);
}

// The frames of every turn's animation, in milliseconds of the main thread's CPU, by
// form and mode.
std::map<std::pair<int64_t, qint64>, std::vector<double>> frameTimes;

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double percentile95(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * 0.95))];
}

void storeBook()
{
    QList<Chapter> volumes;
    Chapter volume;
    volume._id = 1;
    volume.bookId = kBookId;
    volume.sno = 1;
    volume.title = QStringLiteral("第一卷");
    volumes << volume;
    QList<Article> articles;
    QList<ArticleContent> contents;
    for (int i = 0; i < kChapters; ++i) {
        Article article;
        article._id = 1000 + i;
        article.bookId = kBookId;
        article.chapterId = volume._id;
        article.csno = 1;
        article.sno = float(i + 1);
        article.title = QStringLiteral("第%1章 风起").arg(i + 1);
        articles << article;
        ArticleContent content;
        content._id = article._id;
        content.bookId = kBookId;
        content.chapterId = volume._id;
        content.content = chineseText(kChapterLength, unsigned(i));
        content.charCount = content.content.size();
        contents << content;
    }
    DBService &db = DBService::sharedDefaultInstance();
    db.batchCreate(volumes);
    db.batchCreate(articles);
    db.batchCreate(contents);
}

Book book()
{
    Book book;
    book._id = kBookId;
    book.novelId = kBookId;
    book.novelName = QStringLiteral("测试之书");
    return book;
}

// The reader in a window of its own, at the book's first page.
struct OpenReader {
    platform::Window window;
    ReaderViewController *screen = nullptr;

    QSize size;

    OpenReader(qint64 type, int64_t form) : size(formOf(form).window)
    {
        useForm(form);
        Configurationer::sharedInstance().changePagerFlipTypt(type);
        window.resize(size);
        screen = ReaderViewController::instanceWithBook(book());
        platform::setRootViewController(&window, screen);
        window.show();
        theClock->advance(0ms);
    }
    PageTurnMode &mode() const { return *dynamic_cast<PageTurnMode *>(screen->pagerVC()); }

    void tapForward()
    {
        // The forward zone: the right third of the reader, half way down.
        QWidget *reader = screen->view();
        const QPoint at(reader->width() - 35, reader->height() / 2);
        QWidget *target = reader->childAt(at);
        if (!target)
            target = reader;
        const QPointF local = target->mapFrom(reader, at);
        QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, target->mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
};

void BM_Turn(benchmark::State &state)
{
    const qint64 type = state.range(0);
    const int64_t form = state.range(1);
    OpenReader reader(type, form);
    std::vector<double> &frames = frameTimes[{form, type}];
    frames.clear();
    constexpr auto kFrame = 16ms;
    // The longest turn (the curl) rests within 0.6 s.
    constexpr int kTurnFrames = 600ms / kFrame;
    for (auto _ : state) {
        reader.tapForward();
        // Frame by frame until the turn rests; then the rest of the time at once, and
        // what the turn queued for its end on the next turn of the event loop.
        int frame = 0;
        do {
            const double start = threadCpuMs();
            theClock->advance(kFrame);
            frames.push_back(threadCpuMs() - start);
        } while (++frame < kTurnFrames && reader.mode().pageIsAnimating());
        theClock->advance(kFrame * (kTurnFrames - frame));
        theClock->advance(0ms);
        benchmark::DoNotOptimize(reader.screen->pagerVC()->view()->snapshot());
    }
    const qint64 after = reader.screen->readerViewModel()->contentViewModel().readingRecord()->articleId;
    state.counters["chapter"] = double(after - 1000 + 1);
    state.counters["p95 frame ms"] = percentile95(frames);
}

// The next page laid out and its page screen pictured, nothing else.
void BM_NextPageOnly(benchmark::State &state)
{
    const int64_t form = state.range(0);
    OpenReader reader(ReaderViewModel::NoAnimation, form);
    ContentViewModel &pages = reader.screen->readerViewModel()->contentViewModel();
    std::unique_ptr<SinglePagerVieModel> page = pages.currentPageViewModelForSize(reader.mode().pageTextSize());
    for (auto _ : state) {
        page = pages.nextPageViewModelOf(*page);
        SinglePagerViewController *screen = SinglePagerViewController::noDecoratorInstanceWithViewModel(
            std::make_unique<SinglePagerVieModel>(*page));
        screen->view()->setFrame(QRectF(QPointF(), QSizeF(reader.size)));
        benchmark::DoNotOptimize(screen->view()->snapshot());
        delete screen;
    }
}

void turnArguments(benchmark::internal::Benchmark *bench)
{
    for (int64_t form : {Phone, TabletLandscape})
        for (qint64 type : {ReaderViewModel::PageCurl, ReaderViewModel::LeftRight, ReaderViewModel::Scroll,
                            ReaderViewModel::NoAnimation, ReaderViewModel::BookCurl, ReaderViewModel::WholeChapter})
            bench->Args({type, form});
    // The single page curl at tablet size.
    bench->Args({ReaderViewModel::PageCurl, TabletPortrait});
}

BENCHMARK(BM_NextPageOnly)
    ->ArgName("form")
    ->Arg(Phone)
    ->Arg(TabletLandscape)
    ->Arg(TabletPortrait)
    ->Iterations(kTurns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Turn)->ArgNames({"type", "form"})->Apply(turnArguments)->Iterations(kTurns)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir sandbox;
    platform::Sandbox::setRoot(sandbox.path());
    platform::ManualClock clock;
    theClock = &clock;
    storeBook();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto nameOf = [](qint64 type, int64_t form) -> const char * {
        switch (type) {
        case ReaderViewModel::PageCurl:
            return form == TabletLandscape ? "page curl (two-page curl in landscape)" : "page curl";
        case ReaderViewModel::LeftRight: return "left-right";
        case ReaderViewModel::Scroll: return "continuous scroll";
        case ReaderViewModel::NoAnimation: return "no animation";
        case ReaderViewModel::BookCurl: return "two-page curl";
        default: return "whole chapter";
        }
    };
    for (int64_t form : {Phone, TabletLandscape, TabletPortrait}) {
        const auto base = reporter.times.find("BM_NextPageOnly/form:" + std::to_string(form)
                                              + "/iterations:" + std::to_string(kTurns));
        if (base == reporter.times.end() || base->second <= 0)
            continue;
        std::printf("%s: the next page alone (the no-animation baseline): %.3f ms of CPU\n", formOf(form).name, base->second);
        for (qint64 type = ReaderViewModel::PageCurl; type <= ReaderViewModel::WholeChapter; ++type) {
            const auto turn = reporter.times.find("BM_Turn/type:" + std::to_string(type) + "/form:" + std::to_string(form)
                                                  + "/iterations:" + std::to_string(kTurns));
            if (turn == reporter.times.end())
                continue;
            const std::vector<double> &frames = frameTimes[{form, type}];
            std::printf("  a turn in the %s mode: %.3f ms of CPU (%.2f x the baseline), p95 frame %.3f ms over %zu "
                        "frames\n",
                        nameOf(type, form), turn->second, turn->second / base->second, percentile95(frames), frames.size());
        }
    }
    benchmark::Shutdown();
    return 0;
}
