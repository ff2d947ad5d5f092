/*
 * Checks how a novel is downloaded and how the download history records, deletes and re-queues
 * items. A task first waits for the novel's directory, then works through its chapters one at a
 * time, moving on when NotificationCenter carries a notice for the chapter it waits for; the
 * manager keeps the tasks and sweeps out idle ones. The history tests work on shared services,
 * from which cacheAll feeds the audio, comic and novel queues. Background work ends in posted
 * events, so tests wait for the global queues and then process events before they count or finish.
 */
#include "../BookShelf/ShelfTestSupport.h"
#include "DownloadTestSupport.h"

#include "audio/AlbumService.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/store/ComicsService.h"
#include "download/DownloadHistoryService.h"
#include "download/QKDownloadAudioManager.h"
#include "download/QKDownloadComicManager.h"
#include "download/QKDownloadNovelTask.h"
#include "platform/Dispatch.h"
#include "platform/MainClock.h"
#include "reader/engine/data/ContentsService.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

using namespace downloadtest;

namespace {

constexpr qint64 kNovel = 1001; // five chapters, the last two VIP with a price

// Reads the rows afresh on each call, so it can be polled while chapters are being stored. The ids
// come in the order in which the service lists the chapters.
QList<qint64> downloadedChapters(qint64 novelId)
{
    QList<qint64> ids;
    for (const Article &article : ContentsService::sharedInstance().articlesWithBook(novelId))
        if (article.isDownload != 0)
            ids.append(article._id);
    return ids;
}

// Stands in for the service's answer to one chapter. Tasks listen to this notice, so a test can
// move them forward without a server; code 1 reports success.
void postChapterNotice(qint64 bookId, qint64 articleId)
{
    platform::NotificationCenter::defaultCenter().post(
        ContentsService::kFetchArticleContentsNotification, nullptr,
        {{QStringLiteral("bookid"), bookId}, {QStringLiteral("artid"), articleId}, {QStringLiteral("code"), 1}});
}

TEST(NovelDownloadTaskTest, FetchesTheDirectoryThenEveryFreeChapterOneAtATime)
{
    fixture::FixtureServer server;
    shelftest::useFixture(server);
    // A manager of the test's own, so the task and the sweep below do not touch the shared
    // registry.
    QKDownloadNovelManager manager;
    const auto task = manager.downloadNovelTask(kNovel);
    QList<QVariantMap> actions;
    auto subscription = task->actionSignal().subscribe([&actions](const QVariantMap &a) { actions.append(a); });
    QHash<qint64, int> answers; // by chapter
    // Declared after the map of answers and so destroyed before it, as the handler writes into
    // that map.
    QObject hearing;
    platform::NotificationCenter::defaultCenter().observe(
        &hearing, ContentsService::kFetchArticleContentsNotification,
        [&answers](const platform::Notification &n) { ++answers[n.userInfo.value(QStringLiteral("artid")).toLongLong()]; });

    task->clickToDownload();
    EXPECT_TRUE(task->isAwaitingDirectory());
    // Busy while it waits: the sweep keeps it.
    EXPECT_FALSE(task->finishAllTask());
    manager.sweep();
    EXPECT_TRUE(manager.hasTask(kNovel));

    ASSERT_TRUE(testsupport::waitUntil([&] { return task->hadLoadOnlineDir(); }, 10000));
    // Five chapters less the two VIP ones.
    EXPECT_EQ(task->totalTaskCount(), 3);
    EXPECT_DOUBLE_EQ(task->percent(), 0.0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return downloadedChapters(kNovel).size() == 3; }, 10000));
    // The rows can be complete before the task has handled the notice for the last chapter, so its
    // end is waited for separately.
    EXPECT_TRUE(testsupport::waitUntil([&] { return task->finishAllTask(); }, 5000));
    EXPECT_DOUBLE_EQ(task->percent(), 1.0);
    // The finished list is emptied, yet percent stays at 1.0: a task with nothing left counts as
    // done, not as 0 of 0.
    EXPECT_EQ(task->totalTaskCount(), 0);
    EXPECT_EQ(downloadedChapters(kNovel), (QList<qint64>{101, 102, 103}));
    // The VIP chapters nobody bought are not asked for.
    for (const auto &request : server.http().requests())
        EXPECT_FALSE(request.decodedPath().endsWith(QStringLiteral("/104"))
                     || request.decodedPath().endsWith(QStringLiteral("/105")))
            << qPrintable(request.decodedPath());
    ASSERT_EQ(actions.size(), 2); // once per clickToDownload
    EXPECT_EQ(actions.first().value(QStringLiteral("msg")).toString(), QStringLiteral("开始处理缓存任务"));
    // Downloading has entered the novel in the history without a separate call.
    EXPECT_TRUE(DownloadHistoryService::sharedInstance().getNovel(kNovel));

    // The first run's other work ends before the second run is counted: the directory's
    // answer has the first two chapters fetched for reading, in the background, and the
    // download history asks for the novel's record.
    platform::Dispatch::waitForGlobalQueues();
    // Work that ended on the global queues may have posted results to this thread; they are
    // handled here.
    QCoreApplication::processEvents();
    // A chapter asked for twice at once may be answered from one request: every chapter
    // the service was asked for has at least as many answers as requests.
    const auto allAnswered = [&] {
        // Counted anew on each poll, since further requests may come in while the test waits.
        QHash<qint64, int> asked;
        // Part 0 of such a path is the empty text before the first slash and part 1 is chaps, so
        // part 2 is the chapter id: /chaps/101 gives 101.
        for (const auto &request : server.http().requests())
            if (request.decodedPath().startsWith(QStringLiteral("/chaps/")))
                ++asked[request.decodedPath().section(u'/', 2, 2).toLongLong()];
        // A chapter with no answer yet reads as 0 and so keeps the wait going.
        for (auto it = asked.cbegin(); it != asked.cend(); ++it)
            if (answers.value(it.key()) < it.value())
                return false;
        return true;
    };
    // The novel's entry exists before the service has answered, so its presence proves nothing
    // here. A filled typeName is the sign that the fetched record has been stored.
    const auto recorded = [] {
        const auto novel = DownloadHistoryService::sharedInstance().getNovel(kNovel);
        return novel && !novel->typeName.isEmpty();
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return allAnswered() && recorded(); }, 10000))
        << server.http().requestLines().join(u' ').toStdString();

    // Everything free is stored: a second run asks for no chapter and no directory. (The
    // download history may refresh the novel's record, from the service when the first
    // answer is not cached yet.)
    server.http().clearRequests();
    // The log was emptied just before, so what it holds from here on belongs to the second run.
    task->clickToDownload();
    QCoreApplication::processEvents();
    QStringList asked = server.http().requestLines();
    // The question mark in the prefix limits this to the request for the novel's record. A longer
    // path under /novels/1001/ would stay in the list and fail the test.
    asked.removeIf([](const QString &line) { return line.startsWith(QStringLiteral("GET /novels/1001?")); });
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u' ').toStdString();
    subscription.dispose();
}

TEST(NovelDownloadTaskTest, CountsOnlyItsOwnChaptersAndWakesOnlyForItsOwnDirectory)
{
    // No service: requests never answer, so every notice below is one the test posts.
    platform::Reachability::shared().setStatus(platform::Reachability::NotReachable);
    QKDownloadNovelManager manager;
    const auto task = manager.downloadNovelTask(42);
    task->clickToDownload();
    ASSERT_TRUE(task->isAwaitingDirectory());
    // A successful directory, but for novel 43: the wait of novel 42 must go on.
    platform::NotificationCenter::defaultCenter().post(ContentsService::kFetchBookChaptersNotification, nullptr,
                                                       {{QStringLiteral("bookid"), 43}, {QStringLiteral("code"), 1}});
    EXPECT_TRUE(task->isAwaitingDirectory());

    QList<Article> articles;
    for (qint64 id : {1, 2, 3}) {
        Article article;
        article._id = id;
        article.bookId = 42;
        articles.append(article);
    }
    // Chapters can be added while the directory is still awaited; the two are tracked apart, as
    // the end of this test shows.
    task->addDownloadTask(articles);
    EXPECT_EQ(task->totalTaskCount(), 3);
    // The reader's answer for another chapter of the same novel, or another novel's.
    postChapterNotice(42, 3);
    // Chapter 1 is the one being waited for, but the notice names another novel, so both ids have
    // to match.
    postChapterNotice(99, 1);
    EXPECT_EQ(task->finishTaskCount(), 0);
    // Now novel and chapter both fit the current item, and the count moves to 1 of 3.
    postChapterNotice(42, 1);
    EXPECT_EQ(task->finishTaskCount(), 1);
    EXPECT_DOUBLE_EQ(task->percent(), 1.0 / 3.0);
    postChapterNotice(42, 2);
    // The same notice was ignored above. It counts now because chapter 2 is done and 3 has become
    // the current one. With it the list is complete and the total falls back to 0.
    postChapterNotice(42, 3);
    EXPECT_EQ(task->totalTaskCount(), 0);
    EXPECT_FALSE(task->finishAllTask()); // still waiting for its directory
    // Code -1 is a failed directory. It ends the wait just as a successful one does, otherwise the
    // task would stay busy and the sweep could not drop it.
    platform::NotificationCenter::defaultCenter().post(ContentsService::kFetchBookChaptersNotification, nullptr,
                                                       {{QStringLiteral("bookid"), 42}, {QStringLiteral("code"), -1}});
    EXPECT_TRUE(task->finishAllTask());
}

TEST(NovelDownloadTaskTest, TheSweepDropsIdleTasksEveryThirtySeconds)
{
    // A service that takes its time: the directory does not come during the test.
    testsupport::TestHttpServer slow;
    // Each answer is held back for a minute of real time, longer than the test runs, so task 8
    // stays busy.
    slow.setHandler([](const testsupport::RecordedRequest &) {
        return testsupport::ScriptedResponse::envelope(200, QVariantList{}).withDelay(60000);
    });
    ApiContext::sharedInstance().setOnlineApiBaseUrl(slow.baseUrl().toString());
    platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
    // Made before the manager, so the sweep runs on time that the test moves by hand, and the
    // clock outlives the manager.
    platform::ManualClock clock;
    QKDownloadNovelManager manager;
    QCoreApplication::processEvents();
    // Never told to download, so this task is idle from the start.
    manager.downloadNovelTask(7);
    const auto busy = manager.downloadNovelTask(8);
    busy->clickToDownload();
    // The request has reached the server, so task 8 is truly waiting for its directory when the
    // clock moves.
    ASSERT_TRUE(slow.waitForRequests(1));
    // One second short of the sweep, so even the idle task is still there.
    clock.advance(std::chrono::seconds(29));
    EXPECT_TRUE(manager.hasTask(7));
    // 29 and 2 make 31 seconds, which passes the sweep at 30. Task 7 goes, and task 8 stays
    // because it is unfinished.
    clock.advance(std::chrono::seconds(2));
    EXPECT_FALSE(manager.hasTask(7));
    EXPECT_TRUE(manager.hasTask(8));
}

// ---- The history ---------------------------------------------------------------------

TEST(DownloadHistoryTest, ListsNewestFirstAndAReAddedItemMovesToTheFront)
{
    DownloadHistoryService &history = DownloadHistoryService::sharedInstance();
    for (qint64 id : {1, 2, 3}) {
        Album album;
        album.albumId = id;
        album.name = QStringLiteral("专辑%1").arg(id);
        history.addAlbum(album);
    }
    // Same id as the first album but without a name: the id alone decides that this is a repeat.
    Album first;
    first.albumId = 1;
    history.addAlbum(first);
    QList<qint64> ids;
    for (const Album &album : history.listDownloadAlbumHistory())
        ids.append(album.albumId);
    // After the loop the order is 3, 2, 1. Adding 1 again moves it to the front and leaves no
    // second entry behind.
    EXPECT_EQ(ids, (QList<qint64>{1, 3, 2}));
    // The test sets no time, so a valid one must come with the history entry.
    EXPECT_TRUE(history.listDownloadAlbumHistory().first().listenTime.isValid());
}

TEST(DownloadHistoryTest, QueuingANovelOfflineRecordsItAtOnceFromTheBook)
{
    // With no network the service cannot supply the novel's record, so the entry can come only
    // from the Novel given to the task.
    platform::Reachability::shared().setStatus(platform::Reachability::NotReachable);
    QKDownloadNovelManager manager;
    const auto task = manager.downloadNovelTask(555);
    Novel novel;
    novel.novelId = 555;
    novel.novelName = QStringLiteral("离线之书");
    task->setNovel(novel);
    Article article;
    article._id = 1;
    article.bookId = 555;
    // Queuing is enough to record the novel; clickToDownload is not called.
    task->addDownloadTask({article});
    // Read straight away, without waiting or processing events, so the entry must have been
    // written during addDownloadTask.
    const auto recorded = DownloadHistoryService::sharedInstance().getNovel(555);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->novelName, QStringLiteral("离线之书"));
}

TEST(DownloadHistoryTest, DeletingANovelRemovesItsTextsButKeepsBookmarksAndReadingRecords)
{
    shelftest::storeBookData(600);
    Novel novel;
    novel.novelId = 600;
    DownloadHistoryService::sharedInstance().addNovel(novel);
    // Deletes the history entry and the chapter rows. The bookmark and the reading record of the
    // same book must each still have their one row.
    DownloadHistoryService::sharedInstance().deleteDownloadNovelHistory({std::make_shared<Novel>(novel)});
    EXPECT_FALSE(shelftest::hasChapters(600));
    EXPECT_EQ(shelftest::rowsOf("Bookmark", 600), 1);
    EXPECT_EQ(shelftest::rowsOf("ReadingRecord", 600), 1);
    EXPECT_FALSE(DownloadHistoryService::sharedInstance().getNovel(600));
}

TEST(DownloadHistoryTest, DeletingThePlayingAlbumEndsItsPlaybackAndDeletesIt)
{
    DownloadHistoryService &history = DownloadHistoryService::sharedInstance();
    Album playing;
    playing.albumId = 5;
    Album other;
    other.albumId = 6;
    history.addAlbum(playing);
    history.addAlbum(other);
    Audio chapter;
    chapter.albumId = 5;
    chapter.chapterId = 50;
    chapter.fileName = QStringLiteral("https://example.org/50.mp3");
    // A file at this path is what makes the chapter count as downloaded.
    testsupport::writeFile(chapter.getAudioFilePath(), "sound");
    bool isPlaying = true;
    int stops = 0;
    // The first function tells which album is playing, the second ends the playback. Deleting has
    // to call the second before it touches the files of that album.
    DownloadHistoryService::setPlayingAlbumId(
        [&]() -> std::optional<qint64> { return isPlaying ? std::optional<qint64>(5) : std::nullopt; },
        [&] {
            ++stops;
            // From now on the first function reports no album, as a player that has stopped would.
            isPlaying = false;
            // The album's files are still there while the player ends.
            EXPECT_TRUE(chapter.isDownloaded());
        });
    history.deleteDownloadAlbumHistory({playing, other});
    // Both functions refer to locals of this test, so they are taken out before those go.
    DownloadHistoryService::setPlayingAlbumId({});
    // Two albums were deleted, but only one of them was playing.
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(history.getAlbum(5));
    EXPECT_FALSE(history.getAlbum(6));
    // The entries are gone at once, while the removal of the files may finish later and is waited
    // for.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !chapter.isDownloaded(); }, 5000));

    // Without a way to end the playback the playing album stays whole.
    Album kept;
    kept.albumId = 7;
    history.addAlbum(kept);
    Audio keptChapter = chapter;
    keptChapter.albumId = 7;
    keptChapter.chapterId = 70;
    testsupport::writeFile(keptChapter.getAudioFilePath(), "sound");
    // Names a playing album but gives no way to stop it, so deleting has to leave out album 7.
    DownloadHistoryService::setPlayingAlbumId([] { return std::optional<qint64>(7); });
    history.deleteDownloadAlbumHistory({kept});
    DownloadHistoryService::setPlayingAlbumId({});
    // Both halves must survive, the history entry and the audio file; losing one would leave the
    // album broken.
    EXPECT_TRUE(history.getAlbum(7));
    EXPECT_TRUE(keptChapter.isDownloaded());
}

TEST(DownloadHistoryTest, CacheLatestQueuesWhatIsStoredAndNotDownloaded)
{
    // Mobile data lets items be queued but keeps them from being transferred, so the counts below
    // stay put and the example addresses are not fetched.
    platform::Reachability::shared().setStatus(platform::Reachability::ViaMobileData);
    DownloadHistoryService &history = DownloadHistoryService::sharedInstance();
    Album album;
    album.albumId = 31;
    history.addAlbum(album);
    QVariantList audios;
    for (qint64 id : {310, 311})
        audios.append(QVariantMap{{QStringLiteral("chapterId"), id},
                                  {QStringLiteral("albumId"), 31},
                                  {QStringLiteral("fileName"), QStringLiteral("https://example.org/%1.mp3").arg(id)}});
    AlbumService::sharedInstance().saveAlbumAudios(31, audios);
    // Chapter 310 gets a file and so counts as downloaded, which leaves 311 as the one audio to
    // queue.
    testsupport::writeFile(Audio::build(audios.first().toMap()).getAudioFilePath(), "already here");

    const auto comic = ComicsDetailModel::build(
        QVariantMap{{QStringLiteral("comicId"), 41}, {QStringLiteral("name"), QStringLiteral("漫")}});
    ASSERT_TRUE(comic);
    history.addComic(*comic);
    ComicsService::sharedInstance().saveComcis(41, {QVariantMap{{QStringLiteral("pathName"), QStringLiteral("c1")}},
                                                    QVariantMap{{QStringLiteral("pathName"), QStringLiteral("c2")}}});
    ComicsService::sharedInstance().saveChapComicsPic(
        41, QStringLiteral("c1"),
        {QStringLiteral("https://example.org/c1/1.jpg"), QStringLiteral("https://example.org/c1/2.jpg")});
    // Chapter c2 is stored with an empty picture list and adds nothing, so the comic's count is
    // the 2 pictures of c1.
    ComicsService::sharedInstance().saveChapComicsPic(41, QStringLiteral("c2"), {});

    Novel novel;
    novel.novelId = 51;
    history.addNovel(novel);

    // Runs the job directly on this thread; clickToCacheAll, tested next, goes through the
    // background queue.
    history.cacheAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(QKDownloadAudioManager::sharedInstance().albumDownloadTaskCount(31), 1);
    EXPECT_EQ(QKDownloadComicManager::sharedInstance().comicDownloadTaskCount(41), 2);
    EXPECT_TRUE(QKDownloadNovelManager::sharedInstance().hasTask(51));
    // The directory request runs on a global queue; it ends before the process does.
    platform::Dispatch::waitForGlobalQueues();
    QCoreApplication::processEvents();
}

TEST(DownloadHistoryTest, CacheLatestRunsOnItsBackgroundQueueAndTheQueuesChangeOnTheMainThread)
{
    platform::Reachability::shared().setStatus(platform::Reachability::ViaMobileData);
    // The audio queue is first asked for here, on the main thread, before the background job can
    // reach it. The novel registry is deliberately left for the job to ask for first.
    QKDownloadAudioManager &audioQueue = QKDownloadAudioManager::sharedInstance();
    DownloadHistoryService &history = DownloadHistoryService::sharedInstance();
    Album album;
    album.albumId = 32;
    history.addAlbum(album);
    AlbumService::sharedInstance().saveAlbumAudios(
        32, {QVariantMap{{QStringLiteral("chapterId"), 320},
                         {QStringLiteral("albumId"), 32},
                         {QStringLiteral("fileName"), QStringLiteral("https://example.org/320.mp3")}}});
    Novel novel;
    novel.novelId = 52;
    history.addNovel(novel);
    // The novel registry is first asked for on the job's queue: it still lives on the
    // main thread, where its tasks and their notices are handled.
    history.clickToCacheAll();
    // The job reports no end of its own, so the test polls for its two effects, one audio and one
    // novel task.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return audioQueue.albumDownloadTaskCount(32) == 1 && QKDownloadNovelManager::sharedInstance().hasTask(52); },
        10000));
    // The test body runs on the main thread, so this compares the registry's thread with that one.
    EXPECT_EQ(QKDownloadNovelManager::sharedInstance().thread(), QThread::currentThread());
    platform::Dispatch::waitForGlobalQueues();
    QCoreApplication::processEvents();
}

// The counts are absolute and taken from shared instances, and nothing here clears them, so the
// history and the three queues have to be empty when this starts.
TEST(DownloadHistoryTest, WithAnEmptyHistoryCacheLatestQueuesNothing)
{
    platform::Reachability::shared().setStatus(platform::Reachability::ViaMobileData);
    DownloadHistoryService::sharedInstance().cacheAll();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QKDownloadAudioManager::sharedInstance().listAllItems().isEmpty());
    EXPECT_TRUE(QKDownloadComicManager::sharedInstance().listAllItems().isEmpty());
    EXPECT_EQ(QKDownloadNovelManager::sharedInstance().taskCount(), 0);
}

} // namespace
