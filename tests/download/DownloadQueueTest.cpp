/*
 * Runs the audio and comic download queues against a local HTTP server and checks order, pausing,
 * resuming, retrying and removal. A test registers bodies on the server, puts the shared
 * Reachability into a state, builds a queue over the shared key-value store and lets a Recorder
 * collect what the queue sends. The tests then wait on the code in those dictionaries: 0 while
 * bytes arrive, 1 when an item is stored, -1 when a transfer stops or fails.
 * Reachability::setStatus changes the status silently, while setNetwork also posts the notice, so
 * starting a queue under a status and switching under a running queue are separate cases.
 */
#include "DownloadTestSupport.h"

#include "account/settings/SettingService.h"
#include "comics/reader/store/ComicChapterPicturesService.h"
#include "comics/reader/store/ComicsService.h"
#include "data/store/KeyValueService.h"
#include "download/QKDownloadAudioManager.h"
#include "download/QKDownloadComicManager.h"
#include "download/ResumableTransfer.h"
#include "download/ResumeRecord.h"
#include "platform/MainClock.h"
#include "shell/LocaleService.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

using namespace downloadtest;
using testsupport::ServedFile;
using testsupport::TestHttpServer;

namespace {

// The server is a fixture member and the queues are locals of the test bodies, so a queue is gone
// before the server it downloads from.
class AudioQueueTest : public ::testing::Test {
protected:
    TestHttpServer server;

    // The status is shared by the whole process and some tests end on mobile data, so it is put
    // back to Wi-Fi before each test. No notice is posted, as no queue exists yet.
    void SetUp() override { platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi); }

    // Registers the body before handing out the Audio, so the chapter can be queued at once. The
    // file argument carries pacing, status or a cut, and its body is overwritten. The path comes
    // from the chapter id alone: chapter 70 is served at /audio/70.mp3 whatever its album, so ids
    // must differ within a test.
    Audio chapter(qint64 albumId, qint64 chapterId, const QByteArray &body, ServedFile file = {})
    {
        const QByteArray path = "/audio/" + QByteArray::number(chapterId) + ".mp3";
        file.body = body;
        server.serveFile(path, file);
        Audio audio;
        audio.albumId = albumId;
        audio.chapterId = chapterId;
        audio.fileName = server.baseUrl().toString() + QString::fromLatin1(path);
        return audio;
    }

    // Queues made here share one store, which is how a second queue finds the rows the first one
    // left. Three tries with a 50 ms wait keep the failure tests short.
    static std::unique_ptr<QKDownloadAudioManager> makeQueue()
    {
        auto queue = std::make_unique<QKDownloadAudioManager>(KeyValueService::sharedInstance());
        queue->setRetryPolicy(3, std::chrono::milliseconds(50));
        return queue;
    }

    // Chapter ids in the order in which their code 1 events arrived, which is the order of
    // completion and not the order of queuing.
    static QList<qint64> storedOrder(const Recorder &recorder)
    {
        QList<qint64> ids;
        for (const QVariantMap &info : recorder.withCode(1))
            ids.append(info.value(QStringLiteral("audio")).toMap().value(QStringLiteral("chapterId")).toLongLong());
        return ids;
    }
};

TEST_F(AudioQueueTest, AlbumByAlbumLowestChapterFirstIntoThePlayersFolder)
{
    auto queue = makeQueue();
    Recorder recorder(queue->downloadSignal());
    // Chapter 90 of album 9 is passed before 71 of album 7, and 72 before 70, so neither the order
    // of the list nor plain arrival could give the expected 70, 71, 72, 90.
    const QList<Audio> audios{chapter(7, 72, bodyOf(3000)), chapter(7, 70, bodyOf(2000)), chapter(9, 90, bodyOf(1000)),
                              chapter(7, 71, bodyOf(4000))};
    queue->downloadAudios(audios);
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.withCode(1).size() == 4; }, 10000));
    EXPECT_EQ(storedOrder(recorder), (QList<qint64>{70, 71, 72, 90}));
    for (const Audio &audio : audios)
        EXPECT_TRUE(audio.isDownloaded());
    // Index 3 is chapter 71. The four bodies differ in length, so a file stored under the wrong
    // chapter would show.
    EXPECT_EQ(readAll(audios.at(3).getAudioFilePath()), bodyOf(4000));
    const QVariantMap done = recorder.withCode(1).last();
    EXPECT_DOUBLE_EQ(done.value(QStringLiteral("percent")).toDouble(), 1.0);
    // The album status is 0 once nothing of it is queued. Other tests here see 1 for an album with
    // queued chapters and 2 for a suspended one.
    EXPECT_EQ(queue->getDownloadAlbumStatus(7), 0);
    EXPECT_TRUE(queue->listAllItems().isEmpty());
}

TEST_F(AudioQueueTest, TheNetworkSwitchStartsFromTheCurrentStatus)
{
    // Set before the queue exists and without a notice, so the queue has to read the status itself
    // to know that it must hold back.
    platform::Reachability::shared().setStatus(platform::Reachability::ViaMobileData);
    auto queue = makeQueue();
    EXPECT_FALSE(queue->networkSwitch());
    QStringList tips;
    DownloadQueue::setTipPresenter([&tips](const QString &text) { tips.append(text); });
    const Audio audio = chapter(1, 10, bodyOf(1000));
    queue->downloadAudios({audio});
    // Gives work already posted to the event loop its chance to run, so that a request count of
    // zero means the chapter is held.
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(queue->getDownloadAlbumStatus(1), 1);

    setNetwork(platform::Reachability::ViaWiFi);
    EXPECT_TRUE(testsupport::waitUntil([&] { return audio.isDownloaded(); }, 10000));
    // Exactly one tip: queuing on mobile data showed none, and the Wi-Fi notice showed this one.
    EXPECT_EQ(tips, QStringList{QStringLiteral("当前网络为wifi，继续下载")});

    // The tip speaks the interface language.
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
    setNetwork(platform::Reachability::ViaMobileData); // nothing queued: no tip
    queue->downloadAudios({chapter(1, 11, bodyOf(1000))});
    // The status is mobile data already. The notice alone brings the tip, now that chapter 11 is
    // queued.
    setNetwork(platform::Reachability::ViaMobileData);
    // The setting is shared by later tests, so it is restored before the assertions, one of which
    // can leave the test early.
    SettingService::sharedInstance().saveInteger(0, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
    // The Wi-Fi tip and the one for chapter 11. The notice posted while the queue was empty added
    // none.
    ASSERT_EQ(tips.size(), 2);
    EXPECT_EQ(tips.last(), QStringLiteral("當前網絡非wifi，暫停下載"));
    // The presenter is static and refers to the local list of tips, so it is taken out before that
    // list goes.
    DownloadQueue::setTipPresenter({});
}

TEST_F(AudioQueueTest, MobileDataPausesWithResumeDataAndWiFiContinuesFromThere)
{
    auto queue = makeQueue();
    Recorder recorder(queue->downloadSignal());
    ServedFile slow;
    // 400000 bytes in chunks of 4096 are 98 chunks, about half a second at 5 ms apiece, which
    // leaves time to switch the network in the middle.
    slow.chunkBytes = 4096;
    slow.chunkDelayMs = 5;
    const QByteArray body = bodyOf(400000);
    const Audio audio = chapter(3, 30, body, slow);
    queue->downloadAudios({audio});
    // A progress event shows that bytes have arrived, so the pause has something to keep.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !recorder.withCode(0).isEmpty(); }, 10000));

    setNetwork(platform::Reachability::ViaMobileData);
    // Checked without waiting: the pause has been reported by the time posting the notice returns.
    ASSERT_EQ(recorder.withCode(-1).size(), 1);
    EXPECT_FALSE(audio.isDownloaded());
    // Read now and kept in a local, since the number of bytes at the pause is needed after the
    // download has ended.
    const auto record = ResumeRecord::read(audio.getAudioFileTmpPath());
    ASSERT_TRUE(record);
    EXPECT_GT(record->bytes, 0);
    // A paused chapter still counts as a task of its album.
    EXPECT_EQ(queue->albumDownloadTaskCount(3), 1);

    setNetwork(platform::Reachability::ViaWiFi);
    ASSERT_TRUE(testsupport::waitUntil([&] { return audio.isDownloaded(); }, 20000));
    // The new request starts at the recorded byte: with 8192 bytes recorded the header is
    // bytes=8192-. The last request is the right one, as this test has a single chapter.
    EXPECT_EQ(server.lastRequest().header("range"), "bytes=" + QByteArray::number(record->bytes) + '-');
    // Equality of the whole body shows that the two parts were joined without a gap or an overlap.
    EXPECT_EQ(readAll(audio.getAudioFilePath()), body);
}

TEST_F(AudioQueueTest, ARestartedQueueGoesOnWithItsRowsAndResumeData)
{
    const QByteArray body = bodyOf(100000);
    ServedFile cut;
    // The server breaks off after 40000 of the 100000 bytes, which gives a resume position known
    // in advance.
    cut.cutAfter = 40000;
    const Audio first = chapter(5, 50, body, cut);
    const Audio second = chapter(5, 51, bodyOf(500));
    {
        auto queue = makeQueue();
        // Replaces the 50 ms wait by a minute, so the first queue does not retry the cut chapter
        // before it is destroyed and the record stays at 40000.
        queue->setRetryPolicy(3, std::chrono::seconds(60));
        Recorder recorder(queue->downloadSignal());
        queue->downloadAudios({first, second});
        ASSERT_TRUE(testsupport::waitUntil([&] { return !recorder.withCode(-1).isEmpty(); }, 10000));
        ASSERT_TRUE(ResumeRecord::read(first.getAudioFileTmpPath()).has_value());
    } // the process ends here
    EXPECT_FALSE(first.isDownloaded());
    auto restarted = makeQueue();
    // The new queue knows the album before it is told to start, so its rows were read from the
    // store.
    EXPECT_EQ(restarted->getDownloadAlbumStatus(5), 1);
    restarted->startDownload();
    ASSERT_TRUE(testsupport::waitUntil([&] { return first.isDownloaded() && second.isDownloaded(); }, 10000));
    EXPECT_EQ(readAll(first.getAudioFilePath()), body);
    bool resumed = false;
    // Searches the whole log, because the requests for chapter 51 are in it as well and the last
    // one need not belong to chapter 50.
    for (const auto &request : server.requests())
        resumed = resumed || (request.path == "/audio/50.mp3" && request.header("range") == "bytes=40000-");
    EXPECT_TRUE(resumed);
}

TEST_F(AudioQueueTest, AFailingChapterBacksOffIsTriedABoundedNumberOfTimesAndGoesBehind)
{
    auto queue = makeQueue();
    Recorder recorder(queue->downloadSignal());
    ServedFile broken;
    broken.status = 500;
    const Audio failing = chapter(4, 40, bodyOf(10), broken);
    const Audio fine = chapter(4, 41, bodyOf(900));
    queue->downloadAudios({failing, fine});
    ASSERT_TRUE(testsupport::waitUntil([&] { return fine.isDownloaded(); }, 10000));
    // Waits after its first failure while the next chapter goes ahead.
    EXPECT_EQ(storedOrder(recorder), QList<qint64>{41});
    // One -1 event comes for each failed try, so three of them mean that the limit set in
    // makeQueue is used up.
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.withCode(-1).size() == 3; }, 10000));
    // The condition is never true, so this simply lets 400 ms pass, several times the 50 ms retry
    // wait, in which a fourth try would show.
    testsupport::waitUntil([] { return false; }, 400);
    int attempts = 0;
    for (const auto &request : server.requests())
        attempts += request.path == "/audio/40.mp3" ? 1 : 0;
    EXPECT_EQ(attempts, 3);
    EXPECT_FALSE(failing.isDownloaded());
    EXPECT_EQ(queue->albumDownloadTaskCount(4), 1); // still queued, for the next try
    EXPECT_TRUE(recorder.withCode(-1).first().contains(QStringLiteral("error")));
}

TEST_F(AudioQueueTest, RemovingAnotherChapterLeavesTheRunningTransferAlone)
{
    auto queue = makeQueue();
    Recorder recorder(queue->downloadSignal());
    ServedFile slow;
    // 49 chunks at 5 ms apiece, about a quarter of a second, so the transfer is still running when
    // the other chapter is removed.
    slow.chunkBytes = 2048;
    slow.chunkDelayMs = 5;
    const Audio running = chapter(6, 60, bodyOf(100000), slow);
    const Audio waiting = chapter(6, 61, bodyOf(100));
    queue->downloadAudios({running, waiting});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !recorder.withCode(0).isEmpty(); }, 10000));
    queue->removeAudios({waiting});
    // A -1 event here would mean that the running transfer was stopped to take out its neighbour.
    EXPECT_TRUE(recorder.withCode(-1).isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return running.isDownloaded(); }, 20000));
    EXPECT_FALSE(waiting.isDownloaded());

    const Audio again = chapter(6, 62, bodyOf(100000), slow);
    queue->downloadAudios({again});
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.withCode(0).size() > 1 && queue->currentItem(); }, 10000));
    queue->removeAudios({again});
    // Removing the chapter that runs does stop its transfer, and reports that once.
    EXPECT_EQ(recorder.withCode(-1).size(), 1);
    // Neither the resume record at the temporary path nor the file named by partPath may outlive a
    // removed chapter.
    EXPECT_FALSE(QFile::exists(again.getAudioFileTmpPath()));
    EXPECT_FALSE(QFile::exists(ResumableTransfer::partPath(again.getAudioFileTmpPath())));

    // Removing the running chapter together with the rest starts none of them again.
    const Audio first = chapter(6, 63, bodyOf(100000), slow);
    const Audio second = chapter(6, 64, bodyOf(100));
    queue->downloadAudios({first, second});
    // The recorder still holds the progress of chapters 60 and 62, so the chapter id of the latest
    // event is what shows that 63 itself is running.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            const QList<QVariantMap> progress = recorder.withCode(0);
            return !progress.isEmpty()
                   && progress.last().value(QStringLiteral("audio")).toMap().value(QStringLiteral("chapterId")).toLongLong()
                          == 63;
        },
        10000));
    // Taken while 63 runs. If the queue moved on between the two removals, chapter 64 would be
    // requested and raise the count within the next 300 ms.
    const int requestsBefore = server.requestCount();
    queue->removeAudios({first, second});
    testsupport::waitUntil([] { return false; }, 300);
    EXPECT_EQ(server.requestCount(), requestsBefore);
    EXPECT_FALSE(queue->currentItem().has_value());
    EXPECT_EQ(queue->albumDownloadTaskCount(6), 0);
}

TEST_F(AudioQueueTest, APausedAlbumWaitsWhileAnotherGoes)
{
    // Both chapters are held by mobile data, so album 8 is suspended before either transfer can
    // start.
    platform::Reachability::shared().setStatus(platform::Reachability::ViaMobileData);
    auto queue = makeQueue();
    const Audio paused = chapter(8, 80, bodyOf(100));
    const Audio other = chapter(2, 20, bodyOf(100));
    queue->downloadAudios({paused, other});
    queue->suspendAlbumTask(8);
    setNetwork(platform::Reachability::ViaWiFi);
    ASSERT_TRUE(testsupport::waitUntil([&] { return other.isDownloaded(); }, 10000));
    EXPECT_EQ(queue->getDownloadAlbumStatus(8), 2);
    EXPECT_FALSE(paused.isDownloaded());
    // Resuming is enough to start the chapter; no further network notice is posted.
    queue->resumeAlbumTask(8);
    EXPECT_TRUE(testsupport::waitUntil([&] { return paused.isDownloaded(); }, 10000));
}

// ---- Comic pictures -----------------------------------------------------------------

class ComicQueueTest : public ::testing::Test {
protected:
    TestHttpServer server;
    static constexpr qint64 kComic = 77;

    void SetUp() override { platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi); }

    // Serves a picture whose length depends on its index, 200 bytes for 0 and 201 for 1. Index 1
    // of chapter 10 is at /p/10/1.jpg.
    ComicImageDownload picture(const QString &chapter, int index)
    {
        const QByteArray path = "/p/" + chapter.toLatin1() + '/' + QByteArray::number(index) + ".jpg";
        ServedFile file;
        file.body = bodyOf(200 + index);
        server.serveFile(path, file);
        return {kComic, chapter, server.baseUrl().toString() + QString::fromLatin1(path)};
    }

    // Stores the comic's chapter list in the order given, with serial ids from 1: for 9 and 10 the
    // ids are 1 and 2.
    static void storeChapters(const QStringList &keys)
    {
        QVariantList chaps;
        for (int i = 0; i < keys.size(); ++i)
            chaps.append(QVariantMap{{QStringLiteral("pathName"), keys.at(i)},
                                     {QStringLiteral("chapterTitle"), keys.at(i)},
                                     {QStringLiteral("serialId"), i + 1}});
        ComicsService::sharedInstance().saveComcis(kComic, chaps);
    }
};

TEST_F(ComicQueueTest, PicturesGoInTheTextOrderOfTheirChapterKeysWithCountsAndReferer)
{
    storeChapters({QStringLiteral("9"), QStringLiteral("10")});
    // Keeps the queue still until the counts of untouched chapters have been read.
    platform::Reachability::shared().setStatus(platform::Reachability::ViaMobileData);
    QKDownloadComicManager queue(KeyValueService::sharedInstance());
    Recorder recorder(queue.downloadSignal());
    QList<ComicImageDownload> images;
    // Queues the chapters alternately, 10, 9, 10, 9, so that the grouping by chapter must come
    // from the queue.
    for (int i = 0; i < 2; ++i)
        images << picture(QStringLiteral("10"), i) << picture(QStringLiteral("9"), i);
    queue.downloadImages(images);
    const QVariantMap counts = queue.getDownloadCountInfo(kComic);
    EXPECT_EQ(counts.value(QStringLiteral("9")).toMap().value(QStringLiteral("undownloadCount")).toInt(), 2);
    EXPECT_EQ(counts.value(QStringLiteral("10")).toMap().value(QStringLiteral("downloadCount")).toInt(), 0);

    setNetwork(platform::Reachability::ViaWiFi);
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.withCode(1).size() == 4; }, 10000));
    QStringList chapters;
    QList<double> percents;
    for (const QVariantMap &info : recorder.withCode(1)) {
        chapters << info.value(QStringLiteral("comic")).toMap().value(QStringLiteral("pathName")).toString();
        percents << info.value(QStringLiteral("chappercent")).toDouble();
    }
    // "10" comes before "9" as text, whatever the comic's own order of its chapters.
    EXPECT_EQ(chapters, (QStringList{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("9")}));
    // The share of the chapter's own pictures: 1 of 2, then 2 of 2, starting afresh with the next
    // chapter. These values are exact as doubles, so plain equality works.
    EXPECT_EQ(percents, (QList<double>{0.5, 1.0, 0.5, 1.0}));
    for (const ComicImageDownload &image : images)
        EXPECT_TRUE(image.isDownloaded());
    EXPECT_EQ(server.lastRequest().header("referer"), ComicChapterPicturesService::refererForPictures());
}

TEST_F(ComicQueueTest, RemovingPicturesUpdatesTheCurrentComicsChapterCounts)
{
    storeChapters({QStringLiteral("a1")});
    QKDownloadComicManager queue(KeyValueService::sharedInstance());
    Recorder recorder(queue.downloadSignal());
    QList<ComicImageDownload> images;
    for (int i = 0; i < 3; ++i)
        images << picture(QStringLiteral("a1"), i);
    // The first picture comes slowly, so the comic stays current with its counts kept.
    ServedFile slow;
    slow.body = bodyOf(200000);
    slow.chunkBytes = 1024;
    slow.chunkDelayMs = 5;
    // Serves the same path again, now with the slow body: 196 chunks at 5 ms apiece, about a
    // second.
    server.serveFile("/p/a1/0.jpg", slow);
    queue.downloadImages(images);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !recorder.withCode(0).isEmpty(); }, 10000));
    // The counts read next carry no comic id and belong to the current comic, so the test ends
    // here if that is another one.
    ASSERT_EQ(queue.currentComicId(), kComic);
    EXPECT_EQ(queue.chapsDownloadInfo().value(QStringLiteral("a1")).toMap().value(QStringLiteral("undownloadCount")).toInt(),
              3);

    queue.removeImages({images.at(1), images.at(2)});
    const QVariantMap entry = queue.chapsDownloadInfo().value(QStringLiteral("a1")).toMap();
    // 3 less the 2 removed. The running picture is not yet done, and removed pictures do not turn
    // into downloaded ones.
    EXPECT_EQ(entry.value(QStringLiteral("undownloadCount")).toInt(), 1);
    EXPECT_EQ(entry.value(QStringLiteral("downloadCount")).toInt(), 0);
    EXPECT_TRUE(recorder.withCode(-1).isEmpty()) << "the running picture goes on";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !recorder.withCode(1).isEmpty(); }, 20000));
    // The removed pictures have left the total as well: 1 of 1, where a total of 3 would have
    // given a third.
    EXPECT_DOUBLE_EQ(recorder.withCode(1).first().value(QStringLiteral("chappercent")).toDouble(), 1.0);
}

TEST_F(ComicQueueTest, AServiceTextNeverNamesThePath)
{
    QKDownloadComicManager queue(KeyValueService::sharedInstance());
    // The chapter key climbs through directories, and the last part of the address holds encoded
    // slashes, so both texts that go into a path are tried.
    const ComicImageDownload escaping(kComic, QStringLiteral("../../../../Documents"),
                                      server.baseUrl().toString() + QStringLiteral("/p/..%2F..%2Fx.jpg"));
    const QString path = escaping.getFilePath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).absoluteFilePath().startsWith(ComicChapterPicturesService::sharedInstance().cacheRootDir()));
    // Stricter than the check of the root: two dots in a row may not appear anywhere, not even
    // inside a file name.
    EXPECT_FALSE(path.contains(QStringLiteral("..")));
    // The row id keeps both texts unchanged, joined by underscores after the comic id; the path on
    // disk is what differs.
    EXPECT_EQ(escaping.rowId(), QStringLiteral("77_../../../../Documents_..%2F..%2Fx.jpg"));
}

} // namespace
