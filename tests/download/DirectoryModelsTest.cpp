/*
 * Checks the models behind the download pages, from the bottom bar's look up to album lists
 * working on a real queue. A tap on the bar reaches the list that made it, and the list's type
 * picks the operation; in return the list hands its type and its size sums to the bar. Type 1 is a
 * queue at rest, 2 and 3 are selecting to delete and to download, 4 is a running queue, and 5 is
 * the single-button bar. The plain list tests replace the operations with a recorder, while the
 * album tests share the service singletons and must wait for the first load before they read a
 * list.
 */
#include "../BookShelf/ShelfTestSupport.h"
#include "DownloadTestSupport.h"

#include "audio/AlbumService.h"
#include "data/store/KeyValueService.h"
#include "download/AlbumCategoryListViewModel.h"
#include "download/DirBottomOprateViewModel.h"
#include "download/DownloadHistoryService.h"
#include "download/MediaCategoryListViewModel.h"
#include "download/QKDownloadAudioManager.h"
#include "platform/Dispatch.h"
#include "platform/MainClock.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

using namespace downloadtest;

namespace {

constexpr quint64 kMiB = 1024 * 1024;

// The bar's look per type, for an album list (content 1) and a novel list (content 0).
struct BarCase {
    qint64 type;
    qint64 content;
    // Exactly one of the two is set in each case: the bar shows either a pair of buttons or a
    // single one.
    bool two, one;
    const char *leftIcon, *leftTitle, *rightIcon, *rightTitle, *oneTitle;
    bool leftSize, rightSize;
    const char *leftOrange, *leftWhite, *rightOrange;
};

// All cases get the same sizes, so the texts show which one each type picks. Types 1 and 4 show
// downloaded over total, 3 of 10 MiB; type 2 shows the selection's downloaded part, 1 MiB; type 3
// the part still to be fetched, 2 MiB. Contents other than 1 show no size although all are set.
TEST(DirBottomOprateViewModelTest, TitlesIconsAndSizeLinesPerTypeAndContent)
{
    const BarCase cases[] = {
        {1, 1, true, false, "download_download_icon", "继续下载", "mouse", "一键缓存最新内容", "", true, false, "3.0 M",
         " / 10.0 M", ""},
        {2, 1, true, false, "download_selete_icon", "全选", "mouse", "删除", "", false, true, "", "", "1.0 M"},
        {3, 1, true, false, "download_selete_icon", "全选", "download_download_icon", "下载", "", false, true, "", "", "2.0 M"},
        {4, 1, true, false, "download_download_icon", "暂停下载", "mouse", "一键缓存最新内容", "", true, false, "3.0 M",
         " / 10.0 M", ""},
        {5, 1, false, true, "", "", "", "", "一键缓存最新内容", false, false, "", "", ""},
        {1, 0, true, false, "download_download_icon", "继续下载", "mouse", "一键缓存最新内容", "", false, false, "", "", ""},
        {2, 0, true, false, "download_selete_icon", "全选", "mouse", "删除", "", false, false, "", "", ""},
        {3, 2, true, false, "download_selete_icon", "全选", "download_download_icon", "下载", "", false, false, "", "", ""},
        {4, 0, true, false, "download_download_icon", "暂停下载", "mouse", "一键缓存最新内容", "", false, false, "", "", ""},
        {5, 0, false, true, "", "", "", "", "一键缓存最新内容", false, false, "", "", ""},
    };
    for (const BarCase &c : cases) {
        DirBottomOprateViewModel bar;
        bar.changeContent(c.content);
        bar.changeType(c.type);
        bar.setAllSize(10 * kMiB);
        bar.setDownloadedSize(3 * kMiB);
        bar.setSelectSize(3 * kMiB);
        bar.setSelectDownloadedSize(1 * kMiB);
        bar.setSelectUnDownloadedSize(2 * kMiB);
        const DirBottomOprateViewModel::Look look = bar.look();
        SCOPED_TRACE(testing::Message() << "type " << c.type << " content " << c.content);
        EXPECT_EQ(look.twoButtons, c.two);
        EXPECT_EQ(look.oneButton, c.one);
        EXPECT_EQ(look.leftIcon, QString::fromUtf8(c.leftIcon));
        EXPECT_EQ(look.leftTitle, QString::fromUtf8(c.leftTitle));
        EXPECT_EQ(look.rightIcon, QString::fromUtf8(c.rightIcon));
        EXPECT_EQ(look.rightTitle, QString::fromUtf8(c.rightTitle));
        EXPECT_EQ(look.oneTitle, QString::fromUtf8(c.oneTitle));
        EXPECT_EQ(look.left.shown, c.leftSize);
        EXPECT_EQ(look.right.shown, c.rightSize);
        // The texts of a size line are compared only where it is shown; a hidden line may hold
        // anything.
        if (c.leftSize) {
            EXPECT_EQ(look.left.orange, QString::fromUtf8(c.leftOrange));
            EXPECT_EQ(look.left.white, QString::fromUtf8(c.leftWhite));
        }
        if (c.rightSize) {
            EXPECT_EQ(look.right.white, QStringLiteral("共"));
            EXPECT_TRUE(look.right.whiteFirst);
            EXPECT_EQ(look.right.orange, QString::fromUtf8(c.rightOrange));
        }
    }
}

// A new bar has type 1 but not content 1, so it shows no size line until changeContent(1).
TEST(DirBottomOprateViewModelTest, ANewBarIsIdleWithoutSizeLinesAndTheOldestPhonesLoseTheLeftLine)
{
    DirBottomOprateViewModel bar;
    EXPECT_EQ(bar.type(), 1);
    const auto fresh = bar.look();
    EXPECT_TRUE(fresh.twoButtons);
    EXPECT_FALSE(fresh.left.shown);
    EXPECT_FALSE(fresh.right.shown);

    bar.changeContent(1);
    EXPECT_TRUE(bar.look(true).left.shown);
    // The argument says whether the device has room for the left line. False removes that line
    // only; the right one of type 3 stays. greaterIOS6 decides by the device's model name.
    EXPECT_FALSE(bar.look(false).left.shown);
    bar.changeType(3);
    EXPECT_TRUE(bar.look(false).right.shown);
    EXPECT_FALSE(DirBottomOprateViewModel::greaterIOS6(QStringLiteral("iPhone4,1")));
    EXPECT_TRUE(DirBottomOprateViewModel::greaterIOS6(QStringLiteral("iPhone7,2")));
}

// 1.998 MiB has 9.98 tenths. Rounding would carry to "2.0 M" or print a two-digit tenth, and the
// expected text is "1.9 M". 1536 KiB is exactly 1.5 MiB, and 512 is small enough to be shown in
// bytes.
TEST(DirBottomOprateViewModelTest, SizeLinesCutTheTenthsDigitAtNine)
{
    DirBottomOprateViewModel bar;
    bar.changeContent(1);
    bar.changeType(3);
    // About 1.998 MiB: the tenths digit stays a single digit.
    bar.setSelectUnDownloadedSize(quint64(1.998 * kMiB));
    EXPECT_EQ(bar.look().right.orange, QStringLiteral("1.9 M"));
    bar.setSelectUnDownloadedSize(1536 * 1024);
    EXPECT_EQ(bar.look().right.orange, QStringLiteral("1.5 M"));
    bar.setSelectUnDownloadedSize(512);
    EXPECT_EQ(bar.look().right.orange, QStringLiteral("512 Bytes"));
}

// The numbers name the button, not its operation; the meaning depends on the list's type at the
// time of the tap.
TEST(DirBottomOprateViewModelTest, TapsGoOutAsOneTwoAndThree)
{
    DirBottomOprateViewModel bar;
    QStringList clicks;
    auto subscription = bar.clickSignal().subscribe([&clicks](const QString &click) { clicks << click; });
    bar.tapLeftButton();
    bar.tapRightButton();
    bar.tapOneButton();
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    subscription.dispose();
}

// A list that records which operation a tap reached.
struct Probe {
    using Volume = AlbumVolume;
    using Chapter = Audio;
    // These three functions are all the list template needs to tell records apart: a volume's key,
    // a chapter's key, and the volume a chapter belongs to.
    static qint64 volumeKey(const AlbumVolume &volume) { return volume.volumeId; }
    static qint64 chapterKey(const Audio &audio) { return audio.chapterId; }
    static qint64 volumeOf(const Audio &audio) { return audio.volumeId; }
};

// Overrides the operations so that a tap leaves only its name in calls. Selection, edit mode and
// the bar stay those of the base class, which is what the tests examine.
class RecordingList : public MediaCategoryLists<Probe> {
public:
    QStringList calls;
    // The answer typeAfterEditing gives, in place of a real queue's state.
    qint64 afterEditing = Idle;
    int sizeCounts = 0;
    void continueDownload() override { calls << QStringLiteral("continueDownload"); }
    void suspendDownload() override { calls << QStringLiteral("suspendDownload"); }
    void clickDownloadAll() override { calls << QStringLiteral("clickDownloadAll"); }
    void selectAll() override { calls << QStringLiteral("selectAll"); }
    void deleteSelect() override { calls << QStringLiteral("deleteSelect"); }
    void downloadSelect() override { calls << QStringLiteral("downloadSelect"); }
    void countSelectSize() override { ++sizeCounts; }
    // Clears first, so a second call acts as a reload and not as an addition. All chapters go
    // under volume 7, whatever volume they name themselves.
    void fill(const QList<Audio> &chapters)
    {
        clearLists();
        AlbumVolume volume;
        volume.volumeId = 7;
        appendVolume(volume, chapters);
        setAllChapsList(chapters);
    }

protected:
    qint64 typeAfterEditing() override { return afterEditing; }
};

// Type 0 answers no tap, and type 5 answers only the single button. Left and right change their
// operation with the type, for example left resumes at 1 and pauses at 4.
TEST(MediaCategoryListViewModelTest, BarTapsReachTheOperationOfTheListType)
{
    struct Case {
        qint64 type;
        const char *left, *right, *one;
    };
    const Case cases[] = {
        {0, "", "", ""},
        {1, "continueDownload", "clickDownloadAll", ""},
        {2, "selectAll", "deleteSelect", ""},
        {3, "selectAll", "downloadSelect", ""},
        {4, "suspendDownload", "clickDownloadAll", ""},
        {5, "", "", "clickDownloadAll"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        RecordingList list;
        list.changeType(c.type);
        DirBottomOprateViewModel &bar = list.getDirBottomOprateViewModel();
        // Clears the record before each tap and joins whatever follows, so an operation called
        // twice would show up as two names.
        const auto tapped = [&](void (DirBottomOprateViewModel::*tap)()) {
            list.calls.clear();
            (bar.*tap)();
            return list.calls.isEmpty() ? QString() : list.calls.join(QLatin1Char(','));
        };
        EXPECT_EQ(tapped(&DirBottomOprateViewModel::tapLeftButton), QString::fromUtf8(c.left));
        EXPECT_EQ(tapped(&DirBottomOprateViewModel::tapRightButton), QString::fromUtf8(c.right));
        EXPECT_EQ(tapped(&DirBottomOprateViewModel::tapOneButton), QString::fromUtf8(c.one));
    }
}

// The bar is made on the first request and kept, so both calls give the same object. A later type
// change is passed on to it, except 0: the list goes to 0 while the bar stays at 4.
TEST(MediaCategoryListViewModelTest, TheBarFollowsTheTypeButNeverTakesZero)
{
    RecordingList list;
    // Asked at type 0, the bar is made with type 0.
    EXPECT_EQ(list.getDirBottomOprateViewModel().type(), 0);
    EXPECT_EQ(&list.getDirBottomOprateViewModel(), &list.getDirBottomOprateViewModel());
    list.changeType(4);
    EXPECT_EQ(list.getDirBottomOprateViewModel().type(), 4);
    list.changeType(0);
    EXPECT_EQ(list.type(), 0);
    EXPECT_EQ(list.getDirBottomOprateViewModel().type(), 4);
    // A list with no volumes has no sections and no rows.
    EXPECT_EQ(list.sections(), 0);
    // A section index beyond the end gives 0 rows instead of a failure.
    EXPECT_EQ(list.rowsOfSections(3), 0);
}

// Makes a chapter with just the fields the lists compare and sum up; its title stays empty.
Audio audioOf(qint64 chapterId, qint64 volumeId = 7, qint64 size = 100)
{
    Audio audio;
    audio.albumId = 77;
    audio.chapterId = chapterId;
    audio.volumeId = volumeId;
    audio.fileSize = size;
    return audio;
}

TEST(MediaCategoryListViewModelTest, EditModeClearsTheSelectionAndLeavesForTheQueuesType)
{
    RecordingList list;
    list.changeType(4);
    // The select type chooses which edit mode is entered next: 0 leads to type 2, delete, and 1 to
    // type 3, download.
    list.changeSelectTyep(0);
    list.toggleEditing();
    EXPECT_TRUE(list.editing());
    EXPECT_EQ(list.type(), 2);
    list.addSelectCells({audioOf(1)});
    // Leaving keeps the selection and goes back to what the queue is doing.
    list.afterEditing = 4;
    list.toggleEditing();
    EXPECT_FALSE(list.editing());
    EXPECT_EQ(list.type(), 4);
    EXPECT_EQ(list.selectCellList().size(), 1);
    // Entering for download clears both selections and counts the sizes again.
    list.changeSelectTyep(1);
    // Kept as a baseline, since earlier steps may have counted already. Only a rise is required,
    // not an exact number of recounts.
    const int counted = list.sizeCounts;
    list.toggleEditing();
    EXPECT_EQ(list.type(), 3);
    EXPECT_TRUE(list.selectCellList().isEmpty());
    EXPECT_TRUE(list.selectHeaderList().isEmpty());
    EXPECT_GT(list.sizeCounts, counted);
}

// Chapter 1 is ticked alone and then again with its whole volume: the selection holds 2 chapters,
// not 3. The volume passed twice is held once.
TEST(MediaCategoryListViewModelTest, TheSelectionHoldsEachChapterOnceAndForgetsItAcrossAReload)
{
    RecordingList list;
    list.fill({audioOf(1), audioOf(2)});
    list.addSelectCells({audioOf(1)});
    // Ticking the whole volume adds the chapter ticked alone no second time.
    AlbumVolume volume;
    volume.volumeId = 7;
    list.addSelectHeaders({volume, volume});
    list.addSelectCells(list.chaptersOfVolume(7));
    EXPECT_EQ(list.selectCellList().size(), 2);
    EXPECT_EQ(list.selectHeaderList().size(), 1);

    // New records after a reload: unticking one by its id takes it out.
    Audio refreshed = audioOf(1);
    // The new title makes this record differ from the selected one in more than its place in
    // memory, so it can only be found by its chapterId.
    refreshed.chapterTitle = QStringLiteral("新");
    list.fill({refreshed, audioOf(2)});
    list.removeSelectCells({refreshed});
    EXPECT_FALSE(list.isChapterSelected(1));
    ASSERT_EQ(list.selectCellList().size(), 1);
    EXPECT_EQ(list.selectCellList().first().chapterId, 2);
    list.removeSelectHeaders({volume});
    EXPECT_TRUE(list.selectHeaderList().isEmpty());
}

// Album lists against the fixture service's album 5001 (two volumes, four chapters).
class AlbumListTest : public ::testing::Test {
protected:
    static constexpr qint64 kAlbum = 5001;
    fixture::FixtureServer server;
    // Made anew for each test in SetUp, after useFixture has run.
    std::unique_ptr<QKDownloadAudioManager> queue;
    std::optional<qint64> playing;

    void SetUp() override
    {
        shelftest::useFixture(server);
        queue = std::make_unique<QKDownloadAudioManager>(KeyValueService::sharedInstance());
    }
    // Jobs on the global queues may still use the download queue and this object. They have to
    // finish before the members are destroyed, which happens after TearDown.
    void TearDown() override { platform::Dispatch::waitForGlobalQueues(); }

    AlbumCategoryListViewModel::Services services()
    {
        AlbumCategoryListViewModel::Services s;
        s.store = &AlbumService::sharedInstance();
        s.queue = queue.get();
        s.history = &DownloadHistoryService::sharedInstance();
        // The function is asked at the time of an operation, so a test can change the playing
        // album after the list was built.
        s.playingAlbumId = [this] { return playing; };
        return s;
    }
    Album album() const
    {
        Album a;
        a.albumId = kAlbum;
        a.name = QStringLiteral("雾港来信");
        return a;
    }
    // Waits up to ten seconds for the online data and then runs the events still pending. A failed
    // assertion here leaves only this helper, not the test that called it.
    static void waitLoaded(AlbumCategoryListViewModel &list)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return list.hasLoadOnlineData(); }, 10000));
        QCoreApplication::processEvents();
    }
};

// Two lists over the same album differ only in their view. The default one leaves out volumes
// without a downloaded or queued chapter, while view type 1 shows both volumes with all four
// chapters.
TEST_F(AlbumListTest, ANewListShowsOnlyDownloadedOrQueuedChaptersAndTheDirectoryPageEveryOne)
{
    AlbumCategoryListViewModel managed(album(), services());
    waitLoaded(managed);
    // Nothing downloaded or queued: an album with volumes shows no section.
    EXPECT_EQ(managed.sections(), 0);
    EXPECT_TRUE(managed.allChapsList().isEmpty());

    AlbumCategoryListViewModel directory(album(), services());
    directory.setViewType(1);
    directory.changeType(0);
    // The lists can be read directly after load(), without a wait, because the first list has
    // already brought the album into the shared store.
    directory.load();
    ASSERT_EQ(directory.sections(), 2);
    EXPECT_EQ(directory.volumeList().at(0).volumeTitle, QStringLiteral("第一卷 雾起"));
    EXPECT_EQ(directory.rowsOfSections(0), 2);
    EXPECT_EQ(directory.rowsOfSections(1), 2);
    EXPECT_EQ(directory.allChapsList().size(), 4);
    EXPECT_EQ(directory.chapterAt({1, 1})->chapterId, 50104);

    // A chapter on the device shows in the managed list under its own volume only.
    const Audio third = directory.chapterAt({1, 0}) ? *directory.chapterAt({1, 0}) : Audio();
    // One byte at the chapter's path is enough for it to count as downloaded. The next load() of
    // the managed list then has one section, volume 5102, with chapter 50103 in it.
    QFile file(third.getAudioFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    managed.load();
    ASSERT_EQ(managed.sections(), 1);
    EXPECT_EQ(managed.volumeList().first().volumeId, 5102);
    EXPECT_EQ(managed.allChapsList().first().chapterId, 50103);
}

// initType takes the given type only while the album is not downloading; otherwise the queue wins
// and the type becomes 4. In the queue's status 1 means downloading and 2 suspended.
TEST_F(AlbumListTest, TheFirstTypeFollowsTheQueueAndSoDoesLeavingEditMode)
{
    AlbumCategoryListViewModel list(album(), services());
    waitLoaded(list);
    list.initType(1);
    EXPECT_EQ(list.type(), 1);
    list.initType(5);
    EXPECT_EQ(list.type(), 5);

    // Queued while the network is off: the album counts as downloading.
    setNetwork(0);
    // With the network off the chapters stay queued, so the status cannot change to finished in
    // the middle of the test.
    queue->downloadAudios(AlbumService::sharedInstance().albumAudios(kAlbum));
    ASSERT_EQ(queue->getDownloadAlbumStatus(kAlbum), 1);
    list.initType(1);
    EXPECT_EQ(list.type(), 4);
    list.toggleEditing();
    EXPECT_EQ(list.type(), 2);
    list.toggleEditing();
    EXPECT_EQ(list.type(), 4);

    list.suspendDownload();
    EXPECT_EQ(list.type(), 1);
    EXPECT_EQ(queue->getDownloadAlbumStatus(kAlbum), 2);
    // Entering and leaving edit mode after the pause must come back to type 1, as the queue is
    // still suspended, and must not restore the earlier 4.
    list.toggleEditing();
    list.toggleEditing();
    EXPECT_EQ(list.type(), 1);
    list.continueDownload();
    EXPECT_EQ(list.type(), 4);
    EXPECT_EQ(queue->getDownloadAlbumStatus(kAlbum), 1);
}

// The queuing runs as a background job on a copy of the selection taken at the tap. Chapters of
// volume 5102 ticked right afterwards must not be in the queue, so the count is 2 and not 4.
TEST_F(AlbumListTest, DownloadSelectedQueuesTheSelectionAsItWasAtTheTap)
{
    AlbumCategoryListViewModel list(album(), services());
    list.setViewType(1);
    waitLoaded(list);
    setNetwork(0);
    list.changeSelectTyep(1);
    list.toggleEditing();
    QStringList tips;
    auto subscription = list.actionSignal().subscribe(
        [&tips](const QVariantMap &m) { tips << m.value(QStringLiteral("msg")).toString(); });

    // With nothing selected the hint comes before the call returns, and takeLast removes it so
    // that the next check sees only newer messages.
    list.downloadSelect();
    EXPECT_EQ(tips.takeLast(), QStringLiteral("请选择要下载的音频。"));

    list.addSelectCells(list.chaptersOfVolume(5101));
    list.downloadSelect();
    // A tick after the tap does not reach the job.
    list.addSelectCells(list.chaptersOfVolume(5102));
    // First the background job has to end; then the events it posted to this thread are run, and
    // only those deliver the message.
    platform::Dispatch::waitForGlobalQueues();
    QCoreApplication::processEvents();
    EXPECT_EQ(tips.takeLast(), QStringLiteral("现已开始下载任务"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return queue->albumDownloadTaskCount(kAlbum) == 2; }, 5000));
    QList<qint64> queued;
    for (const Audio &audio : queue->listAudiosForDownloadOfAlbum(kAlbum))
        queued << audio.chapterId;
    // Sorted, so the comparison does not depend on the queue's own order.
    std::sort(queued.begin(), queued.end());
    EXPECT_EQ(queued, (QList<qint64>{50101, 50102}));
    // Starting the download does not leave edit mode; the type is still selecting to download.
    EXPECT_EQ(list.type(), 3);
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return DownloadHistoryService::sharedInstance().listDownloadAlbumHistory().size() == 1; }, 5000));
    subscription.dispose();
}

// Sizes come from the records and not from the disk: the file written here has one byte, yet the
// downloaded part of the selection equals that chapter's fileSize.
TEST_F(AlbumListTest, SizesSelectAllAndDeletionRefusedWhileThisAlbumPlays)
{
    AlbumCategoryListViewModel list(album(), services());
    list.setViewType(1);
    waitLoaded(list);
    const Audio first = list.allChapsList().first();
    QFile file(first.getAudioFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    list.toggleEditing(); // select to delete
    ASSERT_EQ(list.type(), 2);
    list.selectAll();
    EXPECT_EQ(list.selectCellList().size(), 4);
    EXPECT_EQ(list.selectHeaderList().size(), 2);

    DirBottomOprateViewModel &bar = list.getDirBottomOprateViewModel();
    quint64 all = 0;
    for (const Audio &audio : list.allChapsList())
        all += audio.fileSize;
    EXPECT_EQ(bar.allSize(), all);
    EXPECT_EQ(bar.selectSize(), all);
    EXPECT_EQ(bar.selectDownloadedSize(), quint64(first.fileSize));
    EXPECT_EQ(bar.selectUnDownloadedSize(), all - first.fileSize);

    QStringList tips;
    auto subscription = list.actionSignal().subscribe(
        [&tips](const QVariantMap &m) { tips << m.value(QStringLiteral("msg")).toString(); });
    // Deletion is refused only while this very album plays. The file must still exist after the
    // refusal, and with album 5002 playing the same call goes through.
    playing = kAlbum;
    list.deleteSelect();
    EXPECT_EQ(tips.takeLast(), QStringLiteral("专辑播放中，不能进行音频删除操作。"));
    EXPECT_TRUE(QFile::exists(first.getAudioFilePath()));

    playing = 5002;
    list.deleteSelect();
    EXPECT_EQ(tips.takeLast(), QStringLiteral("正在删除..."));
    // The deletion runs in the background, and the end of edit mode marks its completion. Nothing
    // is queued, so the list comes back to type 1.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !list.editing(); }, 5000));
    EXPECT_FALSE(QFile::exists(first.getAudioFilePath()));
    EXPECT_EQ(list.type(), 1);
    subscription.dispose();
}

// No visit gives no position. After chapter 50104 is visited it is looked up by id and found as
// the second row of the second volume, {1, 1}. Selecting to delete hides the position although the
// visit is still recorded.
TEST_F(AlbumListTest, TheCurrentRowIsTheLastVisitedChapterFoundById)
{
    AlbumCategoryListViewModel list(album(), services());
    list.setViewType(1);
    waitLoaded(list);
    EXPECT_FALSE(list.currentIndexPath());
    AlbumService::sharedInstance().visitAudio(50104, kAlbum);
    ASSERT_TRUE(list.currentIndexPath());
    EXPECT_EQ(*list.currentIndexPath(), (platform::IndexPath{1, 1}));
    list.toggleEditing(); // select to delete: no position
    EXPECT_FALSE(list.currentIndexPath());
}

} // namespace
