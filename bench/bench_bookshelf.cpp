// The shelf's local data at size.
//
// A 10 MB GB18030 text book (generated: repeated Chinese text under chapter headings)
// dropped into Documents/, registered by the local book registry, detected, decoded and
// split into chapters by the content service, beside the `uchardet` and `iconv`
// command-line tools run over the same file: both sides are timed in the same iteration,
// by the wall clock and by the CPU time spent (this process's, the tools'), and the
// medians of each iteration's two ratios (ours / tools) are printed. Our side decodes on several threads, so on an idle
// machine its wall-clock time is below its CPU time.
//
// A shelf of 1,000 novels (and a few local books) stored as a pocket answer, then
// loaded cold by the shelf list model into the list of its first screen: the time, and
// the process's resident and peak memory before and after, are printed.
//
// The transfer page's book list at 5,000 local books: one request over the running
// server's socket, as the page makes it after every upload and at every opening.

#include "BenchText.h"
#include "BookShelf/BookShelfListViewModel.h"
#include "BookShelf/BookcaseService.h"
#include "BookShelf/ShelfRecords.h"
#include "BookShelf/Transfer/LocalNovelService.h"
#include "BookShelf/Transfer/TransferService.h"
#include "data/store/SandboxDirInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/Sandbox.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/ContentsService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <random>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// 10 MB of GB18030: about 5 million characters in chapters of 3,000.
const QByteArray &gb18030Book()
{
    static const QByteArray bytes = [] {
        QString text;
        for (int chapter = 1; text.size() < 5 * 1024 * 1024; ++chapter)
            text += QStringLiteral("\n第%1章 远行\n").arg(chapter) + chineseText(3000, unsigned(chapter));
        QStringEncoder encoder("GB18030");
        return QByteArray(encoder.encode(text));
    }();
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// CPU time (user and system) of this process, or of its waited-for children, in ns.
double cpuNs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto ns = [](const timeval &t) { return double(t.tv_sec) * 1e9 + double(t.tv_usec) * 1e3; };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

// Runs a command with its output to /dev/null and waits for it; false when it failed.
bool run(std::vector<std::string> argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> args;
    for (std::string &arg : argv)
        args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Registers the new file and splits it, as the shelf and the reader's directory do;
// the number of chapter entries stored.
qint64 registerAndSplit(const QString &fileName)
{
    std::shared_ptr<LocalNovel> registered;
    for (const std::shared_ptr<LocalNovel> &novel : LocalNovelService::sharedInstance().localNovels())
        if (novel->name == fileName)
            registered = novel;
    if (!registered)
        qFatal("the book was not registered");
    const Book book = Book::bookWithLocalNovel(registered);
    QEventLoop loop;
    int done = 0;
    platform::NotificationCenter::defaultCenter().addObserver(&done, ContentsService::kFetchLocalBookArticlesNotification,
                                                              [&](const platform::Notification &) {
                                                                  ++done;
                                                                  loop.quit();
                                                              });
    ContentsService::sharedInstance().fetchLocalBookArticles(book);
    if (done == 0)
        loop.exec();
    platform::NotificationCenter::defaultCenter().removeObserver(&done);
    return ContentsService::sharedInstance().articleCountWithBook(book._id);
}

void BM_TxtBook10MB_SideBySideWithTools(benchmark::State &state)
{
    const QString documents = SandboxDirInfo::docPath();
    QDir().mkpath(documents);
    const QString tools = QDir(QDir::tempPath()).filePath(QStringLiteral("lintrove-bench-book.txt"));
    writeFile(tools, gb18030Book());
    double ours = 0;
    double theirs = 0;
    double oursCpu = 0;
    double theirsCpu = 0;
    // Each iteration's own ratios: their medians are what a moment of another process's
    // load, falling on one side of one iteration, cannot move.
    std::vector<double> ratios;
    std::vector<double> cpuRatios;
    qint64 chapters = 0;
    int n = 0;
    for (auto _ : state) {
        // A new file each time, so that it is registered anew; the previous one's
        // removal (and the purge of its rows) happens outside the timing.
        QFile::remove(QDir(documents).filePath(QStringLiteral("book%1.txt").arg(n)));
        LocalNovelService::sharedInstance().refreshLocalNovel();
        const QString name = QStringLiteral("book%1.txt").arg(++n);
        writeFile(QDir(documents).filePath(name), gb18030Book());

        QElapsedTimer timer;
        double cpu = cpuNs(RUSAGE_SELF);
        timer.start();
        chapters = registerAndSplit(name);
        const qint64 ourTime = timer.nsecsElapsed();
        const double ourCpu = cpuNs(RUSAGE_SELF) - cpu;
        oursCpu += ourCpu;

        cpu = cpuNs(RUSAGE_CHILDREN);
        timer.restart();
        if (!run({"uchardet", tools.toStdString()}))
            state.SkipWithError("the uchardet command failed (is the uchardet package installed?)");
        if (!run({"iconv", "-f", "GB18030", "-t", "UTF-8", tools.toStdString()}))
            state.SkipWithError("the iconv command failed");
        const qint64 toolTime = timer.nsecsElapsed();
        const double toolCpu = cpuNs(RUSAGE_CHILDREN) - cpu;
        theirsCpu += toolCpu;
        if (toolTime > 0 && toolCpu > 0) {
            ratios.push_back(double(ourTime) / double(toolTime));
            cpuRatios.push_back(ourCpu / toolCpu);
        }

        ours += double(ourTime);
        theirs += double(toolTime);
        state.SetIterationTime(double(ourTime + toolTime) / 1e9);
    }
    QFile::remove(tools);
    state.counters["MB"] = double(gb18030Book().size()) / (1024 * 1024);
    state.counters["chapters"] = double(chapters);
    state.counters["ours_ms"] = benchmark::Counter(ours / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["tools_ms"] = benchmark::Counter(theirs / 1e6, benchmark::Counter::kAvgIterations);
    const auto median = [](std::vector<double> values) {
        if (values.empty())
            return 0.0;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    state.counters["ratio"] = median(ratios);
    state.counters["cpu_ratio"] = median(cpuRatios);
    const double runs = double(state.iterations());
    std::printf("10 MB GB18030 book registered, decoded and split: %.1f ms (CPU %.1f ms), uchardet + iconv: %.1f ms "
                "(CPU %.1f ms) on average; median ratio of the %zu iterations %.2f, CPU ratio %.2f (goal 1.3 at most)\n",
                ours / 1e6 / runs, oursCpu / 1e6 / runs, theirs / 1e6 / runs, theirsCpu / 1e6 / runs, ratios.size(),
                median(ratios), median(cpuRatios));
}

// One kB-precise figure from /proc/self/status ("VmRSS", "VmHWM").
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

QVariantList thousandNovelShelf()
{
    QVariantList pockets;
    qint64 novelId = 1;
    for (int p = 0; p < 10; ++p) {
        QVariantList novels;
        for (int i = 0; i < 100; ++i, ++novelId) {
            novels << QVariantMap{
                {"novelId", novelId},
                {"novelName", QStringLiteral("书架上的第%1本书").arg(novelId)},
                {"authorId", 100 + novelId % 50},
                {"authorName", QStringLiteral("作者%1").arg(novelId % 50)},
                {"charCount", 123456 + novelId},
                {"isFinish", novelId % 2 == 0},
                {"lastUpdateTime", QStringLiteral("2016-05-01T12:00:00")},
                {"novelCover", QStringLiteral("http://img.example/NovelCover/Big/%1.jpg").arg(novelId)},
                {"point", QStringLiteral("8.5")},
                {"typeId", 3},
                {"viewTimes", 99999},
                {"expand", QVariantMap{{"fav", 12},
                                       {"ticket", 3},
                                       {"typeName", QStringLiteral("玄幻")},
                                       {"tags", QVariantList{QStringLiteral("热血"), QStringLiteral("升级")}},
                                       {"intro", chineseText(200, unsigned(novelId))},
                                       {"unlockHours", 0}}},
            };
        }
        pockets << QVariantMap{{"pocketId", 10 + p},
                               {"accountId", 1},
                               {"name", QStringLiteral("书架%1").arg(p)},
                               {"createTime", "2016-01-01T00:00:00"},
                               {"typeId", 2},
                               {"expand", QVariantMap{{"novels", novels}}}};
    }
    return pockets;
}

void BM_Shelf1000_FirstScreenList(benchmark::State &state)
{
    const long rssBefore = statusKb("VmRSS:");
    const QString documents = SandboxDirInfo::docPath();
    for (int i = 0; i < 20; ++i)
        writeFile(QDir(documents).filePath(QStringLiteral("local%1.txt").arg(i)), QByteArray("第一章\n"));
    if (!BookcaseService::sharedInstance().saveMyPocketNovels(thousandNovelShelf()))
        state.SkipWithError("the shelf was not stored");
    qsizetype entries = 0;
    double elapsed = 0;
    for (auto _ : state) {
        // Cold: the shelf's novels are read from their table again.
        BookcaseService::sharedInstance().clearCacheAllNovels();
        QElapsedTimer timer;
        timer.start();
        BookShelfListViewModel model(BookShelfListViewModel::Favourites, BookcaseService::getAllPocket());
        bool reloaded = false;
        model.reloadSignal().subscribe([&](const QString &) { reloaded = true; });
        model.reloadData(false);
        while (!reloaded)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        entries = model.datalist().size();
        const qint64 ns = timer.nsecsElapsed();
        elapsed += double(ns);
        state.SetIterationTime(double(ns) / 1e9);
    }
    const long rssAfter = statusKb("VmRSS:");
    const long peak = statusKb("VmHWM:");
    state.counters["entries"] = double(entries);
    state.counters["rss_growth_MB"] = double(rssAfter - rssBefore) / 1024;
    state.counters["peak_MB"] = double(peak) / 1024;
    std::printf("Shelf of 1,000 novels and 20 local books to the first screen's list: %.1f ms, %lld entries; "
                "resident memory %.1f MB -> %.1f MB, peak %.1f MB\n",
                elapsed / 1e6 / double(state.iterations()), qlonglong(entries), double(rssBefore) / 1024,
                double(rssAfter) / 1024, double(peak) / 1024);
}

// The registry's scan (the shelf's listing) that finds 100 new small books at once and
// registers them.
void BM_TransferList_100NewBooks(benchmark::State &state)
{
    const QString documents = SandboxDirInfo::docPath();
    QDir().mkpath(documents);
    int round = 0;
    double elapsed = 0;
    for (auto _ : state) {
        // The previous round's books go outside the timing.
        for (const QString &name : QDir(documents).entryList({QStringLiteral("upload*.txt")}, QDir::Files))
            QFile::remove(QDir(documents).filePath(name));
        LocalNovelService::sharedInstance().refreshLocalNovel();
        ++round;
        for (int i = 0; i < 100; ++i)
            writeFile(QDir(documents).filePath(QStringLiteral("upload%1-%2.txt").arg(round).arg(i)), QByteArray("一行\n"));
        QElapsedTimer timer;
        timer.start();
        const qsizetype books = LocalNovelService::sharedInstance().localNovels().size();
        const qint64 ns = timer.nsecsElapsed();
        if (books < 100)
            state.SkipWithError("the books were not registered");
        elapsed += double(ns);
        state.SetIterationTime(double(ns) / 1e9);
    }
    std::printf("Book list registering 100 new books: %.1f ms\n", elapsed / 1e6 / double(state.iterations()));
}

// One request to a loopback server, "Connection: close"; the reply's bytes as read to
// the server's close.
QByteArray exchange(quint16 port, const QByteArray &request)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QByteArray reply;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == ssize_t(request.size())) {
        char buffer[64 * 1024];
        for (ssize_t n = 0; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            reply.append(buffer, qsizetype(n));
    }
    ::close(fd);
    return reply;
}

void BM_TransferPage_BookList5000(benchmark::State &state)
{
    constexpr int kBooks = 5000;
    const QString documents = SandboxDirInfo::docPath();
    QDir().mkpath(QDir(documents).filePath(QStringLiteral("shelf")));
    for (int i = 0; i < kBooks; ++i)
        writeFile(QDir(documents).filePath(QStringLiteral("shelf/本地书%1.txt").arg(i)), QByteArray("第一章\n正文\n"));
    // Registered once, as the shelf does when it lists them.
    LocalNovelService::sharedInstance().refreshLocalNovel();

    TransferService service;
    TransferService::Options options;
    options.port = 0;
    options.advertise = false;
    service.setOptions(options);
    if (!service.start()) {
        state.SkipWithError("the transfer server did not start");
        return;
    }
    const QByteArray request = "GET /upload.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nX-Transfer-Code: "
                               + service.code().toLatin1() + "\r\n\r\n";
    double elapsed = 0;
    qsizetype listed = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray reply = exchange(service.port(), request);
        const qint64 ns = timer.nsecsElapsed();
        const qsizetype body = reply.indexOf("\r\n\r\n");
        listed = body < 0 ? 0 : QJsonDocument::fromJson(reply.mid(body + 4)).array().size();
        elapsed += double(ns);
        state.SetIterationTime(double(ns) / 1e9);
    }
    service.stop();
    if (listed < kBooks)
        state.SkipWithError("the list did not hold every book");
    state.counters["books"] = double(listed);
    std::printf("Transfer page's book list at %lld books, one request over the socket: %.1f ms\n", qlonglong(listed),
                elapsed / 1e6 / double(state.iterations()));
}

// The shelf first, so that its peak memory is its own and not the book's.
BENCHMARK(BM_Shelf1000_FirstScreenList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TxtBook10MB_SideBySideWithTools)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_TransferList_100NewBooks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TransferPage_BookList5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    platform::Sandbox::setRoot(home.path());
    QGuiApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
