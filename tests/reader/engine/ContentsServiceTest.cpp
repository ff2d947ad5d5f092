// The content service against the loopback service: the directory into rows, chapter
// texts into rows, their notices, preloading, pictures and every way a fetch can fail.

#include "ReaderDataTestSupport.h"

#include "account/settings/SettingService.h"
#include "data/store/DBService.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Chapter.h"
#include "reader/engine/data/PrefetchImageService.h"

#include <QDir>
#include <QFileInfo>

using namespace readertest;

namespace {

// The tests route an answer on the loopback server, call the shared content service and wait for
// its notice, then read the stored rows back through the same service. The fixture collects
// directory and text notices in lists that grow during a test, so a repeated fetch is awaited by
// its number and not by its mere presence. Storing a directory also starts fetches of its first
// two chapters, and many tests wait for those texts before they clear tables or requests. That
// something is not fetched is checked by letting the queues and the event loop run for a while.
ContentsService &contents()
{
    return ContentsService::sharedInstance();
}

// Keeps the order of the rows, so comparing the ids also checks the reading order.
QList<qint64> idsOf(const QList<Article> &articles)
{
    QList<qint64> ids;
    for (const Article &a : articles)
        ids << a._id;
    return ids;
}

// The row queries need only the ids, so no Novel object is attached. With an id that was never
// stored it stands for an unknown book.
Book onlineBook(qint64 id = kNovelId)
{
    Book book;
    book._id = id;
    book.novelId = id;
    return book;
}

} // namespace

using ContentsServiceTest = ReaderDataFixture;

TEST_F(ContentsServiceTest, DirectoryBecomesVolumeAndChapterRowsInReadingOrderAndIsAnnounced)
{
    loadDirectory();

    const platform::Notification notice = directoryNotices.last();
    EXPECT_EQ(notice.sender, &contents());
    EXPECT_EQ(notice.userInfo.value("bookid").toLongLong(), kNovelId);
    EXPECT_EQ(notice.userInfo.value("code").toLongLong(), 1);
    EXPECT_EQ(notice.userInfo.value("msg").toString(), QString(""));
    // The id is 5000000001, more than 32 bits can hold, so it has to travel in the notice as a
    // 64-bit value.
    EXPECT_EQ(notice.userInfo.value("bookid").typeId(), QMetaType::LongLong);

    const QList<Chapter> volumes = contents().chaptersWithBook(onlineBook());
    // An assertion and not an expectation, since the lines below index into the list.
    ASSERT_EQ(volumes.size(), 2);
    EXPECT_EQ(volumes[0]._id, kVolume1);
    EXPECT_EQ(volumes[0].title, QString::fromUtf8("第一卷 春"));
    EXPECT_EQ(volumes[1]._id, kVolume2);

    // The second volume's first chapter follows the first volume's last, though its own
    // order number is smaller.
    const QList<Article> entries = contents().articlesWithBook(kNovelId);
    EXPECT_EQ(idsOf(entries), (QList<qint64>{kChapter1, kChapter2, kChapter3, kVipChapter}));
    EXPECT_EQ(entries[2].chapterId, kVolume2);
    // Rows sort by the volume's number first and the chapter's own number second. This one has
    // volume number 2 and own number 0.5, so it follows the first volume's chapters.
    EXPECT_FLOAT_EQ(entries[2].csno, 2.0f);
    EXPECT_FLOAT_EQ(entries[2].sno, 0.5f);
    EXPECT_EQ(entries[3].isVip, 1);
    EXPECT_EQ(entries[3].needFireMoney, 10);
    EXPECT_EQ(entries[0].title, QString::fromUtf8("第一章 开端"));
    EXPECT_EQ(contents().articleCountWithBook(kNovelId), 4);
    EXPECT_EQ(idsOf(contents().articlesWithChapter(volumes[1])), (QList<qint64>{kChapter3, kVipChapter}));
    EXPECT_EQ(contents().firstArticlesWithBook(onlineBook())->_id, kChapter1);
    // A book without rows gives an empty optional, so callers have to test the result before using
    // it.
    EXPECT_FALSE(contents().firstArticlesWithBook(onlineBook(42)));

    // The first two chapters are fetched right after; nothing else is.
    ASSERT_TRUE(waitForTextNotice(kChapter1));
    ASSERT_TRUE(waitForTextNotice(kChapter2));
    testsupport::spinEventLoop(100); // nothing else is asked for within this time
    EXPECT_TRUE(requestsTo("/Chaps/7000000003").isEmpty());
    EXPECT_TRUE(contents().articleContentWithId(kChapter2));
    // The mark is set when the chapter's text is stored, not by the directory: chapter 3 has a row
    // but no text, and its mark stays 0.
    EXPECT_EQ(contents().articleWithId(kChapter1)->isDownload, 1);
    EXPECT_EQ(contents().articleWithId(kChapter3)->isDownload, 0);

    const RecordedRequest request = requestsTo("/Chaps/7000000001").first();
    EXPECT_EQ(request.query().queryItemValue("novelId"), "5000000001");
    EXPECT_EQ(request.query().queryItemValue("volumeId"), "6000000001");
    EXPECT_EQ(request.query().queryItemValue("chapsId"), "7000000001");
    // Decoded fully, so the comparison does not depend on whether the comma was sent
    // percent-encoded.
    EXPECT_EQ(request.query().queryItemValue("expand", QUrl::FullyDecoded), "content,needFireMoney");
}

TEST_F(ContentsServiceTest, ChapterTextIsFormattedStoredAndAnnouncedWithItsIds)
{
    loadDirectory();
    // No fetch is called for here: the directory load starts this one.
    ASSERT_TRUE(waitForTextNotice(kChapter1));

    const platform::Notification notice = textNoticesOf(kChapter1).first();
    EXPECT_EQ(notice.userInfo.value("bookid").toLongLong(), kNovelId);
    EXPECT_EQ(notice.userInfo.value("chapterid").toLongLong(), kVolume1);
    EXPECT_EQ(notice.userInfo.value("code").toLongLong(), 1);
    EXPECT_EQ(notice.userInfo.value("msg").toString(), QString(""));
    // The key is there only when a preview was stored in place of the full text, so its absence
    // tells the reader that the chapter is complete.
    EXPECT_FALSE(notice.userInfo.contains("errorCode"));

    const std::optional<ArticleContent> text = contents().articleContentWithId(kChapter1);
    ASSERT_TRUE(text);
    // Each line gets an indent of two full-width spaces. The blank line inside the text stays as a
    // line holding just the indent, and the picture keeps its tag on a line of its own.
    EXPECT_EQ(text->content, QString::fromUtf8("　　春天来了。\n　　\n　　她推开窗。\n　　[img]") + pictureUrl()
                                 + QString::fromUtf8("[/img]\n"));
    EXPECT_EQ(text->bookId, kNovelId);
    EXPECT_EQ(text->chapterId, kVolume1);
    // 1 goes with a full text. The preview of a locked chapter is stored with 0.
    EXPECT_EQ(text->buy, 1);
    EXPECT_FALSE(text->isConverting);
}

TEST_F(ContentsServiceTest, LineFormatting)
{
    const QString blankLine = QString::fromUtf8("　　\n");
    struct Case {
        const char *text;
        const char *formatted;
    } cases[] = {
        {"一行\n\n  两边有空格  ", "　　一行\n　　\n　　两边有空格\n"},
        {"\r\n　　缩进的一行\r\n", "　　缩进的一行\n"},
        {"", "　　\n"},
        {" \n\t ", "　　\n"},
    };
    // The text is trimmed as a whole, then line by line, and each line is indented afresh. A line
    // that already had an indent therefore does not get two, and blank lines at either end vanish
    // while one in the middle stays. A text with nothing in it still gives one indented line.
    for (const Case &c : cases)
        EXPECT_EQ(ContentsService::processContent(QString::fromUtf8(c.text)), QString::fromUtf8(c.formatted)) << c.text;
    // A null string is handled like an empty one.
    EXPECT_EQ(ContentsService::processContent(QString()), blankLine);
}

TEST_F(ContentsServiceTest, EmptyTextsOfFreeAndVipChapters)
{
    route("GET", "/Chaps/7000000002", ScriptedResponse::envelope(200, chapterTextData(kChapter2, kVolume1, " \n ")));
    QVariantMap vipData = chapterTextData(kVipChapter, kVolume2, QString(), true);
    // Replaces the price in the answer with 0, so this is a VIP chapter with nothing due whose
    // text is simply empty, not a locked one with a preview.
    vipData.insert("expand", QVariantMap{{"needFireMoney", 0}});
    route("GET", "/Chaps/7000000004", ScriptedResponse::envelope(200, vipData));
    Article free;
    free._id = kChapter2;
    free.bookId = kNovelId;
    free.chapterId = kVolume1;
    // Copied from the free chapter, so it also asks with the first volume's id. The checks below
    // go by the chapter id alone.
    Article vip = free;
    vip._id = kVipChapter;
    contents().fetchArticleContent(free);
    contents().fetchArticleContent(vip);
    ASSERT_TRUE(waitForTextNotice(kChapter2));
    ASSERT_TRUE(waitForTextNotice(kVipChapter));
    // Only a free chapter gets the placeholder sentence. An empty VIP text is stored as the
    // formatter leaves it, as one indented blank line.
    EXPECT_EQ(contents().articleContentWithId(kChapter2)->content, QString::fromUtf8("(空白章节，无内容)"));
    EXPECT_EQ(contents().articleContentWithId(kVipChapter)->content, QString::fromUtf8("　　\n"));
}

TEST_F(ContentsServiceTest, TwoFetchesBeforeTheAnswerSendOneRequestAndGiveOneNotice)
{
    // The delay keeps the first request open while the second call is made. With an instant answer
    // the two fetches might not overlap.
    route("GET", "/novels/5000000001/dirs", ScriptedResponse::envelope(200, directoryData()).withDelay(300));
    contents().fetchBookChaptersWithNovelId(kNovelId);
    contents().fetchBookChaptersWithNovelId(kNovelId);
    ASSERT_TRUE(testsupport::waitUntil([&] { return directoryNotices.size() == 1; }));
    testsupport::spinEventLoop(300); // no second request or notice follows within this time
    EXPECT_EQ(directoryNotices.size(), 1);
    EXPECT_EQ(requestsTo("/novels/5000000001/dirs").size(), 1);
    // The book has to leave the set of running loads once it is answered. If it stayed, later
    // fetches would be taken for duplicates and dropped.
    EXPECT_EQ(contents().loadingDirectoryCount(), 0);

    // Once answered, the next fetch asks again.
    loadDirectory();
    EXPECT_EQ(requestsTo("/novels/5000000001/dirs").size(), 2);
}

TEST_F(ContentsServiceTest, RefreshUpdatesVolumesKeepsDownloadMarksAndKeepsWhatTheServiceNoLongerLists)
{
    loadDirectory();
    // Chapter 1 has to carry its download mark before the refresh, or the check that the mark
    // survives would prove nothing.
    ASSERT_TRUE(waitForTextNotice(kChapter1));

    QVariantMap changed = directoryData();
    // Qt's variant containers are copied by value, so a change made at one level has to be put
    // back into the level above: chapter into list, list into volume, volume into directory.
    QVariantList volumes = changed.value("volumeList").toList();
    QVariantMap first = volumes[0].toMap();
    first.insert("title", QString::fromUtf8("第一卷 新春"));
    QVariantList firstChapters = first.value("chapterList").toList();
    QVariantMap renamed = firstChapters[0].toMap();
    renamed.insert("title", QString::fromUtf8("第一章 新的开端"));
    firstChapters[0] = renamed;
    first.insert("chapterList", firstChapters);
    // The second volume is no longer listed, and with it chapter 3 and the VIP chapter.
    changed.insert("volumeList", QVariantList{first});
    route("GET", "/novels/5000000001/dirs", ScriptedResponse::envelope(200, changed));
    loadDirectory();

    const QList<Chapter> storedVolumes = contents().chaptersWithBook(onlineBook());
    // The refresh updates the rows it finds in the answer and deletes none, so the second volume
    // stays with its old title.
    ASSERT_EQ(storedVolumes.size(), 2);
    EXPECT_EQ(storedVolumes[0].title, QString::fromUtf8("第一卷 新春"));
    EXPECT_EQ(storedVolumes[1].title, QString::fromUtf8("第二卷 夏"));
    const QList<Article> entries = contents().articlesWithBook(kNovelId);
    EXPECT_EQ(idsOf(entries), (QList<qint64>{kChapter1, kChapter2, kChapter3, kVipChapter}));
    EXPECT_EQ(entries[0].title, QString::fromUtf8("第一章 新的开端"));
    // The row took the new title without losing its mark. Were it replaced outright, a text
    // already stored would count as not downloaded.
    EXPECT_EQ(entries[0].isDownload, 1);
    // The price of 10 belongs to the VIP chapter, which is no longer listed but still stored, so
    // it still counts.
    EXPECT_EQ(contents().totalPriceForNovel(kNovelId), 10);
}

TEST_F(ContentsServiceTest, EmptyDirectoryStoresNothingFetchesNothingAndSucceeds)
{
    route("GET", "/novels/5000000001/dirs",
          ScriptedResponse::envelope(200, QVariantMap{{"novelId", kNovelId}, {"volumeList", QVariantList{}}}));
    loadDirectory();
    testsupport::spinEventLoop(200); // no chapter is fetched within this time
    // A directory without volumes is a success for the service. Telling the reader that there is
    // nothing to read yet is left to the page model.
    EXPECT_EQ(directoryNotices.last().userInfo.value("code").toLongLong(), 1);
    EXPECT_EQ(contents().articleCountWithBook(kNovelId), 0);
    EXPECT_TRUE(requestsTo("/Chaps/7000000001").isEmpty());
}

TEST_F(ContentsServiceTest, DirectoryFailuresAnnounceCodeMinusOneWithAMessage)
{
    struct Case {
        const char *name;
        ScriptedResponse response;
        QString msg;
    };
    // The service's own message is passed on when there is one. A body that is no envelope, an
    // envelope with a blank message and a dropped connection have none and share the network
    // message.
    const QList<Case> cases{
        {"status message", ScriptedResponse::envelope(500, {}, 500, QString::fromUtf8("小说不存在"), 500),
         QString::fromUtf8("小说不存在")},
        {"no status object", ScriptedResponse::raw("gateway down", 502), ContentsService::kNetworkErrorMessage},
        {"blank message", ScriptedResponse::envelope(404, {}, 404, QString(), 404), ContentsService::kNetworkErrorMessage},
        {"connection dropped", ScriptedResponse::dropped(), ContentsService::kNetworkErrorMessage},
    };
    for (const Case &c : cases) {
        route("GET", "/novels/5000000001/dirs", c.response);
        loadDirectory();
        const QVariantMap info = directoryNotices.last().userInfo;
        EXPECT_EQ(info.value("code").toLongLong(), -1) << c.name;
        EXPECT_EQ(info.value("bookid").toLongLong(), kNovelId) << c.name;
        EXPECT_EQ(info.value("msg").toString(), c.msg) << c.name;
    }
    // Checked after all four failures, so none of them left rows behind.
    EXPECT_EQ(contents().articleCountWithBook(kNovelId), 0);

    // Offline with no copy kept.
    setNetwork(platform::Reachability::NotReachable);
    // No earlier answer in this test succeeded, so there is no copy to fall back on. The failure
    // is still announced, which is what ends the wait in the reader.
    loadDirectory();
    EXPECT_EQ(directoryNotices.last().userInfo.value("code").toLongLong(), -1);
    EXPECT_EQ(directoryNotices.last().userInfo.value("msg").toString(), ContentsService::kNetworkErrorMessage);
    EXPECT_EQ(contents().loadingDirectoryCount(), 0);
}

TEST_F(ContentsServiceTest, DirectoryKeptFromTheLastAnswerIsStoredLikeANetworkAnswerWhileOffline)
{
    loadDirectory();
    // Both texts are awaited because storing one also marks its chapter's row. A text arriving
    // after the deletes would mix with what the test sets up.
    ASSERT_TRUE(waitForTextNotice(kChapter1));
    ASSERT_TRUE(waitForTextNotice(kChapter2));
    // With the tables empty, the four chapters counted at the end can only come from the kept
    // answer.
    DBService::sharedDefaultInstance().exeUpdate("delete from Article");
    DBService::sharedDefaultInstance().exeUpdate("delete from Chapter");

    // The first chapter's picture may still be on its way; only the directory counts here.
    const QByteArray directory("/novels/5000000001/dirs");
    setNetwork(platform::Reachability::NotReachable);
    // Counted after going offline, so the comparison covers exactly the load that follows.
    const qsizetype asked = requestsTo(directory).size();
    loadDirectory();
    EXPECT_EQ(requestsTo(directory).size(), asked);
    EXPECT_EQ(directoryNotices.last().userInfo.value("code").toLongLong(), 1);
    EXPECT_EQ(contents().articleCountWithBook(kNovelId), 4);
}

TEST_F(ContentsServiceTest, LockedVipChapterStoresItsPreviewAndAnnouncesThePreviewCode)
{
    loadDirectory();
    ASSERT_TRUE(waitForTextNotice(kChapter2));
    for (int code : {643, 644}) {
        // Code 643 comes with HTTP status 403 and 644 with 401. In both cases it is the code in
        // the body that makes the answer a preview.
        route("GET", "/Chaps/7000000004", vipPreview(code, code == 643 ? 403 : 401));
        // The second round finds the first round's notice in the list, so each round waits for one
        // more than it started with.
        const int before = int(textNoticesOf(kVipChapter).size());
        contents().fetchArticleContent(*contents().articleWithId(kVipChapter));
        ASSERT_TRUE(waitForTextNotice(kVipChapter, before + 1));
        const QVariantMap info = textNoticesOf(kVipChapter).last().userInfo;
        // The fetch counts as a success because there is text to show. The extra errorCode is what
        // tells the reader that it is only a preview.
        EXPECT_EQ(info.value("code").toLongLong(), 1);
        EXPECT_EQ(info.value("errorCode").toLongLong(), code);
        EXPECT_EQ(info.value("chapterid").toLongLong(), kVolume2);
    }
    const std::optional<ArticleContent> preview = contents().articleContentWithId(kVipChapter);
    ASSERT_TRUE(preview);
    // The preview is stored without the indent and closing newline that a full text gets.
    EXPECT_EQ(preview->content, QString::fromUtf8("秘密的开头……"));
    EXPECT_EQ(preview->buy, 0);
    EXPECT_EQ(preview->needFireMoney, 10);
    // The entry is left as the directory gave it.
    const std::optional<Article> entry = contents().articleWithId(kVipChapter);
    // A preview does not count as a download, so the chapter remains one whose full text is still
    // to be fetched.
    EXPECT_EQ(entry->isDownload, 0);
    EXPECT_EQ(entry->needFireMoney, 10);
}

TEST_F(ContentsServiceTest, EveryFailedTextFetchIsAnnouncedWithTheRequestedIdsAndStoresNothing)
{
    struct Case {
        const char *name;
        ScriptedResponse response;
        QString msg;
    };
    // A 401 or 403 that is not a preview must be announced too, or the reader waits for ever.
    const QList<Case> cases{
        {"403 without a preview code", vipPreview(600, 403), QString::fromUtf8("请先订阅")},
        {"401 without a preview code", ScriptedResponse::envelope(401, {}, 401, QString::fromUtf8("请先登录"), 401),
         QString::fromUtf8("请先登录")},
        {"server error", ScriptedResponse::envelope(500, {}, 500, QString(), 500), ContentsService::kNetworkErrorMessage},
        {"answer naming no chapter", ScriptedResponse::envelope(200, QVariantMap{}), ContentsService::kNetworkErrorMessage},
    };
    // Built by hand, without a stored directory. The ids in the failure notices can then come only
    // from this request.
    Article vip;
    vip._id = kVipChapter;
    vip.bookId = kNovelId;
    vip.chapterId = kVolume2;
    int expected = 0;
    for (const Case &c : cases) {
        route("GET", "/Chaps/7000000004", c.response);
        contents().fetchArticleContent(vip);
        // The expected number rises by one per case, so a case that announced nothing would time
        // out here instead of passing on an earlier notice.
        ASSERT_TRUE(waitForTextNotice(kVipChapter, ++expected)) << c.name;
        const QVariantMap info = textNoticesOf(kVipChapter).last().userInfo;
        EXPECT_EQ(info.value("code").toLongLong(), -1) << c.name;
        EXPECT_EQ(info.value("bookid").toLongLong(), kNovelId) << c.name;
        // The last case's answer names no chapter at all, so the notice has to take its ids from
        // the request for the waiting page to recognise it.
        EXPECT_EQ(info.value("chapterid").toLongLong(), kVolume2) << c.name;
        EXPECT_EQ(info.value("msg").toString(), c.msg) << c.name;
    }
    EXPECT_FALSE(contents().articleContentWithId(kVipChapter));
    // Counts the whole table, since a row written from the answer without ids would not be found
    // under the VIP chapter's id.
    EXPECT_EQ(DBService::sharedDefaultInstance().exeQueryForInt("select count(*) from ArticleContent"), 0);
}

TEST_F(ContentsServiceTest, NeighboursOfAChapterArePreloadedButNotLockedVipChapters)
{
    loadDirectory();
    ASSERT_TRUE(waitForTextNotice(kChapter2));
    const QList<Article> entries = contents().articlesWithBook(kNovelId);

    // The last free chapter: only the one before it is missing; the locked VIP chapter
    // after it is skipped while nobody is signed in.
    DBService::sharedDefaultInstance().exeUpdate("delete from ArticleContent");
    server.clearRequests();
    contents().loadBothSidesArticleContentsOf(kChapter3);
    // Chapter 2 was already announced once after the directory load, so the preload's notice is
    // the second.
    ASSERT_TRUE(waitForTextNotice(kChapter2, 2));
    platform::Dispatch::waitForGlobalQueues();
    testsupport::spinEventLoop(150); // nothing else is asked for within this time
    EXPECT_EQ(requestsTo("/Chaps/7000000002").size(), 1);
    EXPECT_TRUE(requestsTo("/Chaps/7000000004").isEmpty());
    EXPECT_TRUE(requestsTo("/Chaps/7000000001").isEmpty());

    // The first chapter: only the second, which is stored now, so nothing goes out.
    server.clearRequests();
    // This overload takes the list of entries from the caller, while the one above gets only a
    // chapter id. The first entry has no neighbour before it.
    contents().loadBothSidesArticleContentsOf(entries.first(), entries);
    platform::Dispatch::waitForGlobalQueues();
    testsupport::spinEventLoop(150); // nothing is sent within this time
    EXPECT_EQ(server.requestCount(), 0);

    // The VIP chapter, signed in with nothing due: it is fetched as the neighbour.
    signIn(7);
    Article unlocked = entries.last();
    // Changed only in the list handed over, while the stored row still has its price of 10. The
    // choice to fetch is thus made from the caller's entries.
    unlocked.needFireMoney = 0;
    QList<Article> withUnlocked = entries;
    withUnlocked.last() = unlocked;
    server.clearRequests();
    // The chapter at index 2 has chapter 2 before it, whose text is stored, and the VIP chapter
    // after it, so one request is expected.
    contents().loadBothSidesArticleContentsOf(withUnlocked[2], withUnlocked);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !requestsTo("/Chaps/7000000004").isEmpty(); }));
    platform::Dispatch::waitForGlobalQueues();
    testsupport::spinEventLoop(100); // nothing else is asked for within this time
    EXPECT_TRUE(requestsTo("/Chaps/7000000001").isEmpty());

    // No network: nothing at all.
    setNetwork(platform::Reachability::NotReachable);
    server.clearRequests();
    contents().loadBothSidesArticleContentsOf(kChapter1);
    platform::Dispatch::waitForGlobalQueues();
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(ContentsServiceTest, PreloadOfADetailPageFetchesTheDirectoryOrTheFirstTwoTexts)
{
    // Nothing is stored yet, so this call fetches the directory, and the first two texts follow
    // from that.
    contents().preloadBookChapters(kNovelId);
    ASSERT_TRUE(testsupport::waitUntil([&] { return directoryNotices.size() == 1; }));
    ASSERT_TRUE(waitForTextNotice(kChapter2));

    // Only chapter 1's text is removed. The directory and chapter 2 are still stored, so the
    // second preload has one thing to fetch.
    DBService::sharedDefaultInstance().exeUpdate("delete from ArticleContent where _id = ?", {kChapter1});
    server.clearRequests();
    contents().preloadBookChapters(kNovelId);
    // The first notice for this chapter came with the directory, so the refetch is the second.
    ASSERT_TRUE(waitForTextNotice(kChapter1, 2));
    testsupport::spinEventLoop(100); // nothing else is asked for within this time
    EXPECT_TRUE(requestsTo("/novels/5000000001/dirs").isEmpty());
    EXPECT_TRUE(requestsTo("/Chaps/7000000002").isEmpty());
}

TEST_F(ContentsServiceTest, PicturesOfAStoredTextAreFetchedIntoTheBooksFolderUnlessOnlyWifiIsAllowed)
{
    loadDirectory();
    ASSERT_TRUE(waitForTextNotice(kChapter1));
    const QString folder = QString::number(kNovelId);
    // The text's notice does not wait for its pictures, so the test polls for the file itself.
    ASSERT_TRUE(testsupport::waitUntil([&] { return PrefetchImageService::imageExistAt(pictureUrl(), folder); }));
    const QString path = PrefetchImageService::imagePath(pictureUrl(), folder);
    // Each book has a folder of its own under the cache root, named by the novel's id, which lets
    // one book's pictures be cleared without touching another's.
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(PrefetchImageService::sharedInstance().cacheRootDir()).filePath(folder));
    EXPECT_FALSE(PrefetchImageService::imageT(pictureUrl(), folder).isNull());

    // Mobile data with pictures over Wi-Fi only: nothing is fetched.
    PrefetchImageService::clearImagesAt(folder);
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("download.image.only.via.wifi"));
    setNetwork(platform::Reachability::ViaMobileData);
    server.clearRequests();
    // Fetches the text again although it is stored, and handling the new answer is what would
    // start the picture downloads. Its notice is the chapter's second.
    contents().fetchArticleContent(*contents().articleWithId(kChapter1));
    ASSERT_TRUE(waitForTextNotice(kChapter1, 2));
    testsupport::spinEventLoop(200); // no picture is asked for within this time
    EXPECT_TRUE(requestsTo("/pics/river.png").isEmpty());

    // Mobile data with the setting off: fetched.
    SettingService::sharedInstance().saveInteger(0, QStringLiteral("download.image.only.via.wifi"));
    // Waiting for the file is proof enough here, since it was cleared above and not fetched in
    // between.
    contents().fetchArticleContent(*contents().articleWithId(kChapter1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return PrefetchImageService::imageExistAt(pictureUrl(), folder); }));
}

TEST_F(ContentsServiceTest, PictureAddressesOfATextInTagOrderFromTheLastMatch)
{
    const QString text = QString::fromUtf8(
        "[img]http://a.example/1.png[/img]\n文字\n[img=30,40]http://a.example/2.png[/img]\n"
        "[img]http://a.example/3.png[/img]\n[img]http://a.example/4.png[/img] 同一行 [img]http://a.example/5.png[/img]");
    // Plain tags come first, from the last to the first, and tags with a size follow. Pictures 1,
    // 3, 4 and 5 are plain and 2 has a size, which gives 5, 4, 3, 1, 2. Two tags on one line are
    // two matches, not one long one.
    EXPECT_EQ(ContentsService::fetchImages(text),
              (QStringList{"http://a.example/5.png", "http://a.example/4.png", "http://a.example/3.png",
                           "http://a.example/1.png", "http://a.example/2.png"}));
    // Only web addresses are fetched; https ones too.
    EXPECT_EQ(ContentsService::fetchImages(QStringLiteral("[img]https://a.example/6.png[/img]\n[img]icon.png[/img]\n"
                                                          "[img]file:///etc/passwd[/img]")),
              QStringList{"https://a.example/6.png"});
    // An opening tag without its closing one is no match, so the rest of the text is not taken for
    // an address.
    EXPECT_TRUE(ContentsService::fetchImages(QString::fromUtf8("[img]没有结尾")).isEmpty());
}

TEST_F(ContentsServiceTest, FirstVipAndTotalPrice)
{
    loadDirectory();
    EXPECT_TRUE(contents().isFirstVip(kVipChapter, kNovelId));
    // Chapter 3 comes right before the first VIP chapter but is free itself, so it does not
    // qualify.
    EXPECT_FALSE(contents().isFirstVip(kChapter3, kNovelId));
    // The sum over the book's stored chapters. The VIP chapter's 10 is the whole of it, so the
    // free ones add nothing.
    EXPECT_EQ(contents().totalPriceForNovel(kNovelId), 10);
    // A book that was never stored gives false and a price of 0, not an error.
    EXPECT_FALSE(contents().isFirstVip(kChapter1, 42));
    EXPECT_EQ(contents().totalPriceForNovel(42), 0);
}
