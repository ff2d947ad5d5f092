// The offline download queues beside a plain download of the same files from the same
// loopback server: the audio queue fetching 20 files of 5 MB, the comic picture queue
// 500 small pictures. The plain side is one network session fetching the files one
// after another and writing each to disk, which is the least any downloader does; the
// queue side adds its rows, resume records, part files, renames and progress. Each
// iteration times both sides on the wall clock and the ratio (queue / plain) is printed.

#include "TestHttpServer.h"
#include "TestSupport.h"

#include "data/store/KeyValueService.h"
#include "download/QKDownloadAudioManager.h"
#include "download/QKDownloadComicManager.h"
#include "platform/Reachability.h"
#include "platform/Sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The two loads differ in kind: 100 MB in 20 files is mostly transfer, while under 12 MB in 500
// files is mostly work per file. The benchmark names and the printed lines repeat these figures as
// text, so change them together.
constexpr int kAudioFiles = 20;
constexpr qsizetype kAudioSize = 5 * 1024 * 1024;
constexpr int kPictures = 500;
constexpr qsizetype kPictureSize = 24 * 1024;

// Made on the first call, which main() makes after the application object exists, and then shared
// by both benchmarks and both sides.
testsupport::TestHttpServer &server()
{
    static testsupport::TestHttpServer instance;
    return instance;
}

// Registers the files and returns their addresses in order. Each body repeats one letter: picture
// 7 is "/bench/pictures/7.jpg", 24 KB of 'h', and file 26 starts again at 'a'.
QStringList serve(const QByteArray &prefix, int count, qsizetype size, const QByteArray &suffix = {})
{
    QStringList urls;
    for (int i = 0; i < count; ++i) {
        testsupport::ServedFile file;
        file.body = QByteArray(size, static_cast<char>('a' + i % 26));
        const QByteArray path = prefix + QByteArray::number(i) + suffix;
        server().serveFile(path, file);
        urls.append(server().baseUrl().toString() + QString::fromLatin1(path));
    }
    return urls;
}

double plainSeconds(const QStringList &urls, const QString &folder)
{
    // Emptying the folder comes before the timer starts, so clearing the last iteration's files is
    // not counted.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QNetworkAccessManager session;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < urls.size(); ++i) {
        QNetworkReply *reply = session.get(QNetworkRequest(QUrl(urls.at(i))));
        QFile file(folder + QStringLiteral("/%1").arg(i));
        file.open(QIODevice::WriteOnly);
        // Written as it arrives, so a 5 MB file need not be held whole in memory. The references
        // stay valid because the loop below finishes before the file goes out of scope.
        QObject::connect(reply, &QNetworkReply::readyRead, [&] { file.write(reply->readAll()); });
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The request is asynchronous. Waiting here for its end keeps a single transfer running at
        // a time.
        loop.exec();
        // Takes whatever was still unread when the reply finished.
        file.write(reply->readAll());
        reply->deleteLater();
    }
    return timer.nsecsElapsed() / 1e9;
}

// Times a queue from the enqueue call until the expected number of files is reported stored.
// Subscribing comes first, so a file reported during the enqueue call is counted too.
double queueSeconds(DownloadQueue &queue, const std::function<void()> &enqueue, int expected)
{
    int stored = 0;
    // Only code 1 counts as a stored file; other reports leave the count as it is.
    auto subscription = queue.downloadSignal().subscribe(
        [&stored](const QVariantMap &info) { stored += info.value(QStringLiteral("code")).toInt() == 1 ? 1 : 0; });
    QElapsedTimer timer;
    timer.start();
    enqueue();
    testsupport::waitUntil([&] { return stored >= expected; }, 600000);
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The subscriber holds a reference to the local count, so it is removed before the function
    // returns.
    subscription.dispose();
    return seconds;
}

// Seconds summed over all iterations, so the printed ratio is a ratio of sums. Queue times 2, 2, 4
// against plain times 1, 2, 1 give 8 / 4 = 2.00, not the 2.33 that averaging the three ratios
// would give.
struct Totals {
    double queue = 0;
    double plain = 0;
};
Totals audioTotals;
Totals comicTotals;

void BM_AudioQueue20Files5MB(benchmark::State &state)
{
    // Static, so the files are registered once even if the benchmark function is called again.
    static const QStringList urls = serve("/bench/audio/", kAudioFiles, kAudioSize);
    QList<Audio> audios;
    for (int i = 0; i < urls.size(); ++i) {
        Audio audio;
        audio.albumId = 1;
        audio.chapterId = i + 1;
        audio.fileName = urls.at(i);
        audios.append(audio);
    }
    for (auto _ : state) {
        // The last iteration's files are removed before the queue is made and outside both timers.
        for (const Audio &audio : audios)
            QFile::remove(audio.getAudioFilePath());
        QKDownloadAudioManager queue(KeyValueService::sharedInstance());
        const double q = queueSeconds(
            queue, [&] { queue.downloadAudios(audios); }, kAudioFiles);
        const double p = plainSeconds(urls, platform::Sandbox::tmpPath() + QStringLiteral("/plain-audio"));
        audioTotals.queue += q;
        audioTotals.plain += p;
        // Only the queue's time is reported to the library. The plain download runs in the same
        // iteration but goes into the totals alone.
        state.SetIterationTime(q);
    }
}

void BM_ComicQueue500Pictures(benchmark::State &state)
{
    static const QStringList urls = serve("/bench/pictures/", kPictures, kPictureSize, ".jpg");
    QList<ComicImageDownload> images;
    // The pictures share their first two arguments and differ only by address.
    for (const QString &url : urls)
        images.append(ComicImageDownload(1, QStringLiteral("c1"), url));
    for (auto _ : state) {
        for (const ComicImageDownload &image : images)
            QFile::remove(image.getFilePath());
        QKDownloadComicManager queue(KeyValueService::sharedInstance());
        const double q = queueSeconds(
            queue, [&] { queue.downloadImages(images); }, kPictures);
        const double p = plainSeconds(urls, platform::Sandbox::tmpPath() + QStringLiteral("/plain-pictures"));
        comicTotals.queue += q;
        comicTotals.plain += p;
        state.SetIterationTime(q);
    }
}

} // namespace

// Manual time is required here: otherwise the library would time the whole loop body, with the
// file removal and the plain download.
BENCHMARK(BM_AudioQueue20Files5MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ComicQueue500Pictures)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QTemporaryDir home;
    // Set before the benchmarks ask for the key-value service or any file path.
    platform::Sandbox::setRoot(home.path());
    QCoreApplication app(argc, argv);
    // Drops Qt's log messages, so writing them does not weigh on the timings.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
    server().setRecording(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The plain total stays 0 when a command-line filter leaves this benchmark out; the line is
    // then skipped, which also avoids dividing by zero.
    if (audioTotals.plain > 0)
        std::printf("audio queue, 20 files of 5 MB: %.2f x a plain download (%.2f s against %.2f s)\n",
                    audioTotals.queue / audioTotals.plain, audioTotals.queue, audioTotals.plain);
    if (comicTotals.plain > 0)
        std::printf("comic picture queue, 500 pictures of 24 KB: %.2f x a plain download (%.2f s against %.2f s)\n",
                    comicTotals.queue / comicTotals.plain, comicTotals.queue, comicTotals.plain);
    return 0;
}
