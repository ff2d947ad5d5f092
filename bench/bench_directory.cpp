// The chapter directory of a 3,000-chapter novel (30 volumes of 100 chapters): opening
// the directory screen over its list model (reading the stored directory, the reading
// position, the bar) and scrolling it end to end, about a screen at a time with the
// window drawn at each step, while the novel's download runs: its task's message (a tip,
// once per "download all", as the task sends it) at the start and a stored-chapter notice
// at every step; beside the same rows in a plain table view of the platform layer,
// scrolled the same way with no messages. Prints the ratio.

#include "BenchRatio.h"

#include "data/store/DBService.h"
#include "download/MediaCategoryListViewModel.h"
#include "download/NovelCategoryListViewModel.h"
#include "download/screens/MediaCategoryListViewController.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/NotificationCenter.h"
#include "platform/Sandbox.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/Chapter.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/Novel.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The same ids are used in three places: storeDirectory() writes them, BM_DirectoryScreen opens
// kNovelId and its notices name article ids. Volumes take 100000 to 100029 and chapters 200000 to
// 202999, so the two ranges do not meet.
constexpr qint64 kNovelId = 7001;
constexpr int kVolumes = 30;
constexpr int kChaptersPerVolume = 100;
const QSizeF kPhone(375, 667);

// Chapter titles by volume, filled by storeDirectory() and read by PlainRows, so the plain table
// shows the very strings that were stored. It has to be filled before the benchmarks run.
QList<QList<QString>> theTitles;

// Stores the volumes in one batch and the chapters in a second, and rebuilds theTitles from empty,
// so a repeated call does not double the plain table's rows.
void storeDirectory()
{
    DBService &db = DBService::sharedDefaultInstance();
    QList<Chapter> volumes;
    for (int v = 0; v < kVolumes; ++v) {
        Chapter volume;
        volume._id = 100000 + v;
        volume.bookId = kNovelId;
        volume.sno = float(v + 1);
        volume.title = QStringLiteral("第%1卷 远行").arg(v + 1);
        volumes << volume;
    }
    db.batchCreate(volumes);
    QList<Article> articles;
    theTitles.clear();
    for (int v = 0; v < kVolumes; ++v) {
        QList<QString> titles;
        for (int c = 0; c < kChaptersPerVolume; ++c) {
            Article article;
            // Ids run on across volumes: the fifth chapter of volume 2 (v = 1, c = 4) is 200104.
            // The notices in BM_DirectoryScreen rely on this unbroken run.
            article._id = 200000 + v * kChaptersPerVolume + c;
            article.bookId = kNovelId;
            article.chapterId = 100000 + v;
            article.csno = float(v + 1);
            article.sno = float(c + 1);
            article.title = QStringLiteral("第%1章 星海里的第%2夜").arg(v * kChaptersPerVolume + c + 1).arg(c + 1);
            // Mixes row states within each volume: of 100 chapters, 34 are marked downloaded, 20
            // are VIP, and 7 are both (c = 9, 24, ... 99).
            article.isDownload = c % 3 == 0;
            article.isVip = c % 5 == 4;
            article.needFireMoney = article.isVip ? 10 : 0;
            articles << article;
            titles << article.title;
        }
        theTitles << titles;
    }
    db.batchCreate(articles);
}

// Scrolls the table from top to bottom, a screen at a time, drawing the window at each
// step; `atStep` runs before each step.
int scrollEndToEnd(platform::Window &window, platform::TableView *table, platform::ManualClock &clock,
                   const std::function<void(int)> &atStep)
{
    // One canvas serves every step. It takes the window's size, so the window must be resized
    // before the call.
    QImage canvas(window.size(), QImage::Format_ARGB32_Premultiplied);
    int steps = 0;
    // The table must already have a height above zero, since y grows by a share of it and the loop
    // ends only when y reaches the bottom.
    const qreal page = table->bounds().height();
    // Steps of nine tenths of a page leave a tenth of overlap. A table 627 high moves 564.3 a
    // step, so 121,200 of content takes 215 steps.
    for (qreal y = 0;; y += page * 0.9) {
        // Read again at each step, because the content height may change while scrolling. Content
        // shorter than a page gives 0, so the table is drawn once and the loop ends.
        const qreal highest = qMax<qreal>(0, table->contentSize().height() - page);
        if (atStep)
            atStep(steps);
        // Clamping puts the last step exactly at the bottom, and the end test comes after the
        // drawing, so the last rows are drawn too.
        table->setContentOffset({0, qMin(y, highest)}, false);
        clock.advance(16ms);
        window.render(&canvas);
        ++steps;
        if (y >= highest)
            break;
    }
    return steps;
}

// Model, screen and window are built anew in each iteration, so the cost of opening is timed along
// with the scrolling. Only the clock carries over.
void BM_DirectoryScreen(benchmark::State &state)
{
    platform::ManualClock clock;
    int steps = 0;
    for (auto _ : state) {
        auto novel = std::make_shared<Novel>();
        novel->novelId = kNovelId;
        novel->novelName = QStringLiteral("星海拾光录");
        platform::Window window;
        window.resize(kPhone.toSize());
        auto model = std::make_shared<NovelCategoryListViewModel>(novel);
        model->changeType(MediaCategoryListViewModel::CacheLatest);
        auto *screen = new MediaCategoryListViewController(model);
        platform::setRootViewController(&window, screen);
        window.show();
        clock.advance(150ms);
        // The callback runs before the offset moves and the window is drawn, so handling the
        // messages is part of the timed work.
        steps = scrollEndToEnd(window, screen->tableView(), clock, [&model](int step) {
            if (step == 0)
                model->sendActionMessage(QStringLiteral("开始处理缓存任务"));
            // The step number picks the chapter: step 7 names article 200007, the eighth chapter
            // of volume 1.
            platform::NotificationCenter::defaultCenter().post(
                ContentsService::kFetchArticleContentsNotification, nullptr,
                {{QStringLiteral("bookid"), kNovelId}, {QStringLiteral("artid"), 200000 + step}, {QStringLiteral("code"), 1}});
        });
        // Detached before it is deleted, so the window, which lives until the end of the
        // iteration, is not left with a deleted controller.
        platform::setRootViewController(&window, nullptr);
        delete screen;
    }
    state.counters["steps"] = steps;
}

// Rows for the plain side. It keeps no state beyond theTitles, so one object serves all
// iterations, and it is declared outside the loop to outlive each table that points to it.
class PlainRows : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    int numberOfSectionsInTableView(platform::TableView *) override { return int(theTitles.size()); }
    int numberOfRowsInSection(platform::TableView *, int section) override { return int(theTitles.at(section).size()); }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &path) override
    {
        platform::TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("row"), path);
        // Set on every call, since a reused cell still carries the text of its former row.
        cell->textLabel()->setText(theTitles.at(path.section).at(path.row));
        return cell;
    }
    qreal heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &) override { return 40; }
    qreal heightForHeaderInSection(platform::TableView *, int) override { return 40; }
    platform::View *viewForHeaderInSection(platform::TableView *table, int section) override
    {
        platform::TableViewHeaderFooterView *header = table->dequeueReusableHeaderFooterView(QStringLiteral("header"));
        // A reused header already has its label. Looking for it first keeps labels from piling up,
        // one more with each reuse.
        auto *label = header->findChild<platform::Label *>();
        if (!label)
            label = new platform::Label(header->contentView());
        label->setFrame({10, 0, 300, 40});
        label->setText(QStringLiteral("第%1卷 远行").arg(section + 1));
        return header;
    }
};

void BM_PlainTableView(benchmark::State &state)
{
    platform::ManualClock clock;
    PlainRows rows;
    for (auto _ : state) {
        platform::Window window;
        window.resize(kPhone.toSize());
        auto *screen = new platform::ViewController();
        platform::setRootViewController(&window, screen);
        auto *table = new platform::TableView(QRectF(QPointF(), kPhone - QSizeF(0, 40)));
        // Both names must be registered before reloadData(), as PlainRows dequeues cells and
        // headers by them.
        table->registerClass<platform::TableViewCell>(QStringLiteral("row"));
        table->registerHeaderFooterClass<platform::TableViewHeaderFooterView>(QStringLiteral("header"));
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        screen->view()->addSubview(table);
        table->reloadData();
        window.show();
        clock.advance(150ms);
        // The empty callback is tested for in scrollEndToEnd(), so this side scrolls with no
        // messages.
        scrollEndToEnd(window, table, clock, {});
        platform::setRootViewController(&window, nullptr);
        delete screen;
    }
}

} // namespace

// The iteration count and the processor-time setting become part of the reported name, which
// main() looks up as "/iterations:3/process_time". Change them together.
BENCHMARK(BM_PlainTableView)->Iterations(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectoryScreen)->Iterations(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Qt reads this when the application object is made, so it must be set first. The offscreen
    // platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir sandbox;
    platform::Sandbox::setRoot(sandbox.path());
    // Runs after the sandbox root is set, so the store is first used with that root in place, and
    // before the benchmarks, so storing is not timed.
    storeDirectory();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "opening and scrolling the 3,000-chapter directory with progress messages",
               "BM_DirectoryScreen/iterations:3/process_time", "BM_PlainTableView/iterations:3/process_time");
    return 0;
}
