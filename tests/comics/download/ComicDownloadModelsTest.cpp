// The comic download pages' models: picking chapters and queuing their pictures with an
// honest count, and the downloaded chapters of a comic with their listing rules,
// fractions, pause and continue, the one-tap download that queues at once and then each
// picture list as it arrives, and chapter-list answers that always end a pull.

#include "../reader/screens/ComicReaderTestSupport.h"

#include "comics/download/ComicCategoryListViewModel.h"
#include "comics/download/ComicDownloadViewModel.h"
#include "comics/download/ComicPictureListWaits.h"
#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/store/ComicsContentService.h"
#include "data/store/KeyValueService.h"
#include "download/DirBottomOprateViewModel.h"
#include "download/DownloadHistoryService.h"
#include "download/QKDownloadComicManager.h"
#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"
#include "shell/AppConfig.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace comictest;
using namespace comicreadertest;

namespace {

// The queue holds its pictures: no transfer starts off Wi-Fi.
QKDownloadComicManager &heldQueue()
{
    setNetwork(platform::Reachability::ViaMobileData);
    // The queue is one instance for the whole process, so pictures queued by one test would still
    // be waiting in the next. That is why the tests that queue clear their comic from it before
    // they end.
    return QKDownloadComicManager::sharedInstance();
}

bool inHistory(qint64 comicId)
{
    return DownloadHistoryService::sharedInstance().getComic(comicId) != nullptr;
}

// Plays the content service's answer to a chapter request, with the service itself as the sender.
// Callers check what a model heard right after this returns, without running the event loop, so
// they count on observers being called inside the post.
void postChapters(qint64 comicId, int code, const QString &msg = QString())
{
    platform::NotificationCenter::defaultCenter().post(
        ComicsContentService::kChaptersNotification, &ComicsContentService::sharedInstance(),
        {{QStringLiteral("comicId"), comicId}, {QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}});
}

// Keeps order and repeats, so a comparison with the result checks how the chapters are sorted as
// well as which ones are there.
QStringList keysOf(const QList<ComicsChaps> &chapters)
{
    QStringList keys;
    for (const ComicsChaps &chapter : chapters)
        keys << chapter.pathName;
    return keys;
}

// Records what a model sends from here on. Both lambdas hold this, so the object has to stay where
// it was built, and it is declared after its model so that it unsubscribes while the model still
// exists.
struct Heard {
    QList<QVariantMap> loads, actions;
    platform::reactive::Disposable a, b;
    explicit Heard(MediaCategoryListViewModel &model)
    {
        a = model.loadSignal().subscribe([this](const QVariantMap &v) { loads << v; });
        b = model.actionSignal().subscribe([this](const QVariantMap &v) { actions << v; });
    }
    ~Heard()
    {
        a.dispose();
        b.dispose();
    }
    // An action without a "msg" adds an empty text instead of being skipped, so comparing the
    // whole list also checks how many actions were sent.
    QStringList messages() const
    {
        QStringList texts;
        for (const QVariantMap &action : actions)
            texts << action.value(QStringLiteral("msg")).toString();
        return texts;
    }
};

} // namespace

// --- Picking chapters ---------------------------------------------------------------------------

TEST(ComicDownloadModel, TogglingSelectAllAndATapLeaveEveryChapterButThatOne)
{
    storeComic(700, 4, 3);
    ComicDownloadViewModel model(comic(700), heldQueue(), DownloadHistoryService::sharedInstance());
    model.loadData();
    model.addSelectComicsChaps(*chapter(1));
    EXPECT_TRUE(model.isInSelect(key(1)));
    model.addSelectComicsChaps(*chapter(1));
    EXPECT_FALSE(model.isInSelect(key(1))) << "a second tap takes it out";

    model.addSelectAllComicsChaps();
    EXPECT_EQ(model.selectedPathNames().size(), 4);
    // All four chapters are selected at this point, so the tap takes chapter 2 out again. The
    // three left are compared in list order, newest first, not in the order they were tapped.
    model.addSelectComicsChaps(*chapter(2));
    EXPECT_EQ(model.selectedPathNames(), (QStringList{key(3), key(1), key(0)}));
}

TEST(ComicDownloadModel, SelectAllSelectsAChapterTheListHoldsTwice)
{
    storeComic(701, 3, 2);
    // The service listed chapter 1 twice.
    ComicsService::sharedInstance().saveComcis(
        701, {chapter(2)->json(), chapter(1)->json(), chapter(1)->json(), chapter(0)->json()});
    ComicDownloadViewModel model(comic(701), heldQueue(), DownloadHistoryService::sharedInstance());
    model.loadData();
    // The list has four entries but only three keys. Selecting by toggling entry by entry would
    // put chapter 1 in at its first entry and take it out at the second, leaving two keys.
    model.addSelectAllComicsChaps();
    EXPECT_TRUE(model.isInSelect(key(1)));
    EXPECT_EQ(model.selectedPathNames().size(), 3);
}

TEST(ComicDownloadModel, DownloadQueuesTheListedPicturesNotOnTheDeviceAndRecordsEveryChoice)
{
    // Chapter 0 has no stored picture list; chapter 2's pictures are all on the device.
    storeComic(702, 3, 4, [](int i) { return i != 0; });
    for (int p = 0; p < 4; ++p)
        putPicture(702, 2, p);
    QKDownloadComicManager &queue = heldQueue();
    ComicDownloadViewModel model(comic(702), queue, DownloadHistoryService::sharedInstance());
    model.loadData();
    QList<qint64> counts;
    auto seen = model.downloadCountSignal().subscribe([&](qint64 c) { counts << c; });

    // With nothing selected the call only reports that. It must not put the comic among the
    // downloads, and it sends no count, as the list of counts further down shows.
    ComicDownloadViewModel::Queued queued = model.downloadSelectChaps();
    EXPECT_TRUE(queued.selectionEmpty);
    EXPECT_FALSE(inHistory(702));

    model.addSelectComicsChaps(*chapter(0));
    model.addSelectComicsChaps(*chapter(2));
    queued = model.downloadSelectChaps();
    EXPECT_FALSE(queued.selectionEmpty);
    EXPECT_EQ(queued.pictures, 0) << "no list yet, and the rest is on the device";
    EXPECT_TRUE(inHistory(702)) << "chosen chapters list the comic among the downloads";

    // A download does not empty the selection, so the next tap covers chapters 0, 2 and 1. Tapping
    // chapter 0 or 2 again here would take it out. Only chapter 1 has a stored list with pictures
    // still to fetch, which gives the four.
    model.addSelectComicsChaps(*chapter(1));
    queued = model.downloadSelectChaps();
    EXPECT_EQ(queued.pictures, 4);
    EXPECT_EQ(model.downloadCount(), 4);
    EXPECT_TRUE(inHistory(702));

    // The same selection again adds nothing.
    queued = model.downloadSelectChaps();
    // The two numbers differ in kind: pictures is what this one tap added, while downloadCount is
    // everything waiting for the comic. Repeating the tap gives 0 for the first and leaves the
    // second at 4.
    EXPECT_EQ(queued.pictures, 0);
    EXPECT_EQ(model.downloadCount(), 4);
    // Four taps have been made so far. The first had no selection and sent nothing; the others
    // sent 0, 4 and 4, so a count is sent even when it has not changed.
    EXPECT_EQ(counts, (QList<qint64>{0, 4, 4})) << "each tap with a selection re-reads the count";

    // The list arriving later lets the next tap queue that chapter too.
    QStringList urls;
    for (int p = 0; p < 2; ++p)
        urls << pictureUrl(702, 0, p);
    ComicsService::sharedInstance().saveChapComicsPic(702, key(0), urls);
    // Chapter 0 has been selected since before its list existed. The tap reads the stored lists
    // afresh, finds these two pictures and brings the total from 4 to 6, without the chapter being
    // chosen again.
    EXPECT_EQ(model.downloadSelectChaps().pictures, 2);
    EXPECT_EQ(model.downloadCount(), 6);
    // The subscription writes into a local list by reference, so it ends before the queue is
    // changed once more.
    seen.dispose();
    queue.clearDownloadTaskWhenDelete(702);
}

TEST(ComicDownloadModel, TheBadgeShowsZeroOnlyWhenThePageIsBuilt)
{
    // The flag matters for zero: " 0 " while the page is being built, an empty text afterwards.
    // The counts 7 and 12 show between single spaces, one with the flag set and one without.
    const struct {
        qint64 count;
        bool first;
        QString text;
    } cases[] = {{0, true, " 0 "}, {0, false, ""}, {7, true, " 7 "}, {12, false, " 12 "}};
    for (const auto &c : cases)
        EXPECT_EQ(ComicDownloadViewModel::badgeText(c.count, c.first), c.text) << c.count << c.first;
}

// --- Downloaded chapters ------------------------------------------------------------------------

TEST(ComicCategoryListModel, ListsChaptersByTheirFilesAndWaitingPictures)
{
    // k1: all 4 files, nothing waiting; k2: 2 files, 2 waiting; k3: 2 files, nothing waiting;
    // k4: no file, 4 waiting; k5: no file, nothing waiting; k6: files but no stored list.
    storeComic(710, 6, 4, [](int i) { return i != 5; });
    QKDownloadComicManager &queue = heldQueue();
    // The helpers count chapters from 0 while the folder names count from 1, so chapter 0 here is
    // k1 in the note above and index 5 is k6.
    for (int p = 0; p < 4; ++p)
        putPicture(710, 0, p);
    // Chapters 1 and 2 get the same two files out of four. What sets them apart is the queue: only
    // chapter 1 has its other two pictures waiting, so only chapter 1 is listed.
    for (int p = 0; p < 2; ++p) {
        putPicture(710, 1, p);
        putPicture(710, 2, p);
    }
    // A file alone does not list a chapter. Without a stored picture list there is no total to
    // measure it against, and the load leaves k6 out.
    QImage(4, 4, QImage::Format_RGB32).save(AppConfig::comicDirFor(QStringLiteral("710/k6")) + QStringLiteral("/0.png"), "PNG");
    queue.downloadImages(
        {ComicImageDownload(710, key(1), pictureUrl(710, 1, 2)), ComicImageDownload(710, key(1), pictureUrl(710, 1, 3)),
         ComicImageDownload(710, key(3), pictureUrl(710, 3, 0)), ComicImageDownload(710, key(3), pictureUrl(710, 3, 1)),
         ComicImageDownload(710, key(3), pictureUrl(710, 3, 2)), ComicImageDownload(710, key(3), pictureUrl(710, 3, 3))});

    ComicCategoryListViewModel model(comic(710), queue, DownloadHistoryService::sharedInstance());
    Heard heard(model);
    model.load();
    // A chapter is listed when it is complete or has pictures waiting. That keeps k4 with no file
    // at all, and drops k3 (half there, nothing waiting), k5 (nothing either way) and k6 (no
    // stored list).
    EXPECT_EQ(keysOf(model.volumeList()), (QStringList{key(3), key(1), key(0)})) << "stored order, newest first";
    ASSERT_EQ(heard.loads.size(), 1);
    EXPECT_EQ(heard.loads.first().value(QStringLiteral("code")).toInt(), 1);
    // The fraction is files on the device over pictures in the stored list: 4 of 4, 2 of 4 and 0
    // of 4. A key the comic does not have gives 0 as well.
    EXPECT_DOUBLE_EQ(model.getPathDownloadPercent(key(0)), 1.0);
    EXPECT_DOUBLE_EQ(model.getPathDownloadPercent(key(1)), 0.5);
    EXPECT_DOUBLE_EQ(model.getPathDownloadPercent(key(3)), 0.0);
    EXPECT_DOUBLE_EQ(model.getPathDownloadPercent(QStringLiteral("none")), 0.0);
    // Every stored chapter got its folder.
    EXPECT_TRUE(QDir(AppConfig::comicDir() + QStringLiteral("/710/k5")).exists());

    // The argument does not name an order. The same true is passed in each call here, and each one
    // turns the list round from how it stands.
    model.changeOrderByType(true);
    EXPECT_EQ(keysOf(model.volumeList()), (QStringList{key(0), key(1), key(3)}));
    model.changeOrderByType(true);
    EXPECT_EQ(keysOf(model.volumeList()), (QStringList{key(3), key(1), key(0)})) << "every call reverses";
    // Reversed, then loaded again (a chapter list or a download arrives): the tiles keep
    // the order the header shows.
    model.changeOrderByType(true);
    model.load();
    EXPECT_EQ(keysOf(model.volumeList()), (QStringList{key(0), key(1), key(3)})) << "a load keeps the order";
    queue.clearDownloadTaskWhenDelete(710);
}

TEST(ComicCategoryListModel, ChaptersOfAnyKeyAreCountedInTheFolderTheQueueFillsAndNoOtherFolderIsMade)
{
    // Keys the cache must not use as folder names as they stand, and a plain one.
    const QStringList keys{QStringLiteral("第1话"), QStringLiteral("c 2"), QStringLiteral("v1.5"), QStringLiteral("c-3")};
    const qint64 comicId = 715;
    QVariantList list;
    for (const QString &pathName : keys) {
        ComicsChaps record;
        record.pathName = pathName;
        record.chapterTitle = pathName;
        list << record.json();
    }
    ComicsService::sharedInstance().saveComcis(comicId, list);
    QKDownloadComicManager &queue = heldQueue();
    for (const QString &pathName : keys) {
        const QStringList urls{QStringLiteral("https://pics.example/715/a.png"),
                               QStringLiteral("https://pics.example/715/b.png")};
        ComicsService::sharedInstance().saveChapComicsPic(comicId, pathName, urls);
        // Every picture on the device where a finished download leaves it.
        for (const QString &url : urls) {
            // The path is asked of the download record instead of being built here, so the files
            // lie exactly where the queue would put them. The model reaches 1.0 below only if it
            // looks in the same folder for the same key.
            const QString path = ComicImageDownload(comicId, pathName, url).getFilePath();
            ASSERT_FALSE(path.isEmpty()) << pathName.toStdString();
            ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(path, "PNG")) << pathName.toStdString();
        }
    }

    ComicCategoryListViewModel model(comic(comicId), queue, DownloadHistoryService::sharedInstance());
    model.load();
    EXPECT_EQ(keysOf(model.volumeList()), keys);
    for (const QString &pathName : keys)
        EXPECT_DOUBLE_EQ(model.getPathDownloadPercent(pathName), 1.0) << pathName.toStdString();
    // Loading makes the chapters' folders, so a second load checks that it finds the ones already
    // there and adds none beside them.
    model.load();
    const QStringList folders =
        QDir(AppConfig::comicDir() + QStringLiteral("/715")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList expected;
    for (const QString &pathName : keys)
        expected << ComicChapterPicturesService::chapterFolder(pathName);
    // Compared as sets because the directory listing comes sorted by name while the expected
    // folders follow the order of the keys. An extra folder named after a raw key would make the
    // sets differ.
    EXPECT_EQ(QSet<QString>(folders.cbegin(), folders.cend()), QSet<QString>(expected.cbegin(), expected.cend()))
        << folders.join(u',').toStdString();
}

TEST(ComicCategoryListModel, PauseAndContinueSwitchTheComicAndTheBar)
{
    storeComic(711, 2, 2);
    QKDownloadComicManager &queue = heldQueue();
    ComicCategoryListViewModel model(comic(711), queue, DownloadHistoryService::sharedInstance());
    EXPECT_EQ(model.type(), MediaCategoryListViewModel::Idle) << "nothing queued";
    // A reference to the model's own bar, so look() shows the new state after each tap without
    // fetching the bar again.
    DirBottomOprateViewModel &bar = model.getDirBottomOprateViewModel();
    EXPECT_EQ(bar.look().leftTitle, QStringLiteral("继续下载"));
    EXPECT_EQ(bar.look().rightTitle, QStringLiteral("一键缓存最新内容"));
    EXPECT_FALSE(bar.look().left.shown) << "no sizes for comics";

    bar.tapLeftButton();
    EXPECT_EQ(model.type(), MediaCategoryListViewModel::Downloading) << "even with nothing queued";
    EXPECT_EQ(bar.look().leftTitle, QStringLiteral("暂停下载"));

    queue.downloadImages({ComicImageDownload(711, key(0), pictureUrl(711, 0, 0))});
    // The model has been in the downloading state since the first tap, so this tap pauses. Now
    // that a picture is queued, the pause also shows in the queue's status for the comic.
    bar.tapLeftButton();
    EXPECT_EQ(model.type(), MediaCategoryListViewModel::Idle);
    EXPECT_EQ(queue.getDownloadStatus(711), 2) << "paused";
    // A newly built model takes its state from the queue and not from the earlier page. It starts
    // idle while the comic's status is 2, and downloading once the next tap has brought the status
    // to 1.
    ComicCategoryListViewModel reopened(comic(711), queue, DownloadHistoryService::sharedInstance());
    EXPECT_EQ(reopened.type(), MediaCategoryListViewModel::Idle);
    bar.tapLeftButton();
    EXPECT_EQ(queue.getDownloadStatus(711), 1);
    ComicCategoryListViewModel again(comic(711), queue, DownloadHistoryService::sharedInstance());
    EXPECT_EQ(again.type(), MediaCategoryListViewModel::Downloading);
    queue.clearDownloadTaskWhenDelete(711);
}

TEST(ComicCategoryListModel, AChapterListAnswerAlwaysEndsThePullAndFailsOnlyWithoutThisComicsChapters)
{
    QKDownloadComicManager &queue = heldQueue();
    // Another comic on the shelf must not hide this one's failure.
    Pocket pocket;
    pocket.pocketId = 1;
    ComicsService::sharedInstance().saveComics({comic(799)->json()}, pocket);
    // Makes sure the shelf really holds another comic. With an empty shelf the failures below
    // would also come from a model that looks at the total number of comics instead of its own
    // chapters.
    ASSERT_GT(ComicsService::sharedInstance().getComicsCount(), 0u);

    ComicCategoryListViewModel empty(comic(712), queue, DownloadHistoryService::sharedInstance());
    Heard heard(empty);
    postChapters(712, -1, QStringLiteral("暂无章节"));
    postChapters(712, -1);
    postChapters(4242, -1, QStringLiteral("别的漫画"));
    // Three answers were posted but only two count, because the one for comic 4242 is not this
    // model's. The answer without a text gets the model's own message, so a failed pull has
    // something to show.
    ASSERT_EQ(heard.loads.size(), 2);
    EXPECT_EQ(heard.loads.at(0), (QVariantMap{{"code", -1}, {"msg", QStringLiteral("暂无章节")}}));
    EXPECT_EQ(heard.loads.at(1), (QVariantMap{{"code", -1}, {"msg", QStringLiteral("读取目录出错")}}));
    EXPECT_FALSE(empty.hasLoadOnlineData());

    storeComic(713, 2, 2);
    ComicCategoryListViewModel stored(comic(713), queue, DownloadHistoryService::sharedInstance());
    Heard storedHeard(stored);
    // The same failure code as above, but this comic has stored chapters, so the model reports 1
    // and the error text does not turn the load into a failure.
    postChapters(713, -1, QStringLiteral("网络错误"));
    ASSERT_EQ(storedHeard.loads.size(), 1);
    EXPECT_EQ(storedHeard.loads.first().value(QStringLiteral("code")).toInt(), 1) << "the pull ends on what is stored";
    EXPECT_TRUE(stored.hasLoadOnlineData());
    postChapters(713, 1);
    EXPECT_EQ(storedHeard.loads.size(), 2);
}

TEST(ComicCategoryListModel, OneTapQueuesAChapterTheListHoldsTwice)
{
    QKDownloadComicManager &queue = heldQueue();
    storeComic(715, 3, 2);
    ComicsService::sharedInstance().saveComcis(
        715, {chapter(2)->json(), chapter(1)->json(), chapter(1)->json(), chapter(0)->json()});
    ComicCategoryListViewModel model(comic(715), queue, DownloadHistoryService::sharedInstance());
    model.clickDownloadAll();
    // The stored list has four entries for three chapters of two pictures each. Losing the
    // repeated chapter would give 4, and queuing it twice would give 8.
    EXPECT_EQ(queue.comicDownloadTaskCount(715), 6) << "two pictures of each of the three chapters";
    queue.clearDownloadTaskWhenDelete(715);
}

TEST(ComicCategoryListModel, OneTapWithoutStoredChaptersSaysSoAndStillRecordsTheComic)
{
    ComicCategoryListViewModel model(comic(714), heldQueue(), DownloadHistoryService::sharedInstance());
    Heard heard(model);
    model.clickDownloadAll();
    // The start message goes out before the model knows whether there is anything to queue; the
    // second message carries the result. The state stays at downloading even though nothing was
    // selected.
    EXPECT_EQ(heard.messages(), (QStringList{QStringLiteral("现已开始下载任务"), QStringLiteral("请选择要下载的漫画。")}));
    EXPECT_EQ(model.type(), MediaCategoryListViewModel::Downloading);
    EXPECT_TRUE(inHistory(714)) << "the one tap records the comic, also with nothing selected";
}

TEST(ComicCategoryListModel, OneTapQueuesAndRecordsAtOnceThenQueuesEachListThatArrivesAfterThePageIsGone)
{
    fixture::FixtureServer server;
    useFixture(server);
    // Both listeners are set up before the first request, so an answer cannot arrive unheard.
    Notices chapters(ComicsContentService::kChaptersNotification);
    Notices lists(ComicsContentService::kPicturesNotification);
    ComicsContentService &content = ComicsContentService::sharedInstance();
    content.fetchComicChapterWithComicId(501);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !chapters.received.isEmpty(); }, 10000));
    // The newest chapter's list is stored; the other two are not.
    content.fetchComicChapterPictureWithComicId(501, QStringLiteral("c3"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !lists.received.isEmpty(); }, 10000));
    // The test needs a list that is still missing. If c2 were already stored, the tap would have
    // less to wait for and the checks on waiting would prove nothing.
    ASSERT_FALSE(content.chaptersPictureWithComicId(501, QStringLiteral("c2")));
    QKDownloadComicManager &queue = heldQueue();
    // Starts the comic from an empty queue, so the exact counts below come from the taps in this
    // test alone.
    queue.clearDownloadTaskWhenDelete(501);

    {
        ComicCategoryListViewModel page(comic(501), queue, DownloadHistoryService::sharedInstance());
        Heard heard(page);
        page.clickDownloadAll();
        EXPECT_EQ(queue.comicDownloadTaskCount(501), 8) << "the stored list is queued at once";
        EXPECT_TRUE(inHistory(501)) << "and the comic recorded";
        EXPECT_EQ(heard.messages(), (QStringList{QStringLiteral("现已开始下载任务"), QStringLiteral("现已开始下载任务")}));
        EXPECT_TRUE(page.downloadingAll());
        // The tap does not load the page's list again, and load() was not called on this page, so
        // the list is still empty although eight pictures are waiting.
        EXPECT_TRUE(page.volumeList().isEmpty()) << "what the tap queued shows at the next load";

        heard.actions.clear();
        // While lists are still on their way a tap only says so. It sends one message instead of
        // two and queues nothing, so the count stays at 8.
        page.clickDownloadAll();
        EXPECT_EQ(heard.messages(), (QStringList{QStringLiteral("正在获取最新内容，请稍候")}))
            << "a second tap while lists come";
        EXPECT_EQ(queue.comicDownloadTaskCount(501), 8);
    } // the page is left before the lists arrive

    // The wait for lists is kept by a shared object and not by the page, which is why it can be
    // followed here after the page is gone. Once it ends, the two late lists have added 100 and 12
    // pictures to the 8 queued at once.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !ComicPictureListWaits::sharedInstance().isWaiting(501); }, 15000));
    EXPECT_EQ(queue.comicDownloadTaskCount(501), 100 + 12 + 8);

    // Everything waits already: a new tap starts as ever and adds nothing.
    ComicCategoryListViewModel again(comic(501), queue, DownloadHistoryService::sharedInstance());
    EXPECT_EQ(keysOf(again.volumeList()).size(), 0);
    again.load();
    EXPECT_EQ(keysOf(again.volumeList()).size(), 3) << "the queued chapters show at the next load";
    Heard heard(again);
    again.clickDownloadAll();
    // Every list is stored by now, so there is nothing to wait for and the one-tap state is not
    // held, unlike after the first tap. The two messages are the same as then.
    EXPECT_FALSE(again.downloadingAll());
    EXPECT_EQ(heard.messages(), (QStringList{QStringLiteral("现已开始下载任务"), QStringLiteral("现已开始下载任务")}));
    EXPECT_EQ(queue.comicDownloadTaskCount(501), 100 + 12 + 8);
    queue.clearDownloadTaskWhenDelete(501);
    // Work still running in the background may post back to this thread. It is waited for first
    // and its events are delivered second, while the fixture server still exists.
    platform::Dispatch::waitForGlobalQueues();
    QCoreApplication::processEvents();
}
