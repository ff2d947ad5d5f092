// The reader's data against the fixture service, as a reader opening its first novel
// meets it: the directory, the first texts with their notices, the chapter picture in
// the book's folder, the neighbours of a chapter and the preview of a locked chapter.

#include "FixtureServer.h"
#include "TestSupport.h"

#include "account/AccountService.h"
#include "data/api/ApiContext.h"
#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/PrefetchImageService.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"
#include "shell/AppService.h"

#include <gtest/gtest.h>

TEST(FixtureReadingTest, OpeningANovelStoresItsDirectoryTextsPictureAndPreviewWithTheirNotices)
{
    fixture::FixtureServer server;
    ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
    platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
    AppService::sharedInstance().reachabilityChanged(platform::Reachability::ViaWiFi);
    AccountService::sharedInstance();
    ContentsService &contents = ContentsService::sharedInstance();
    QList<platform::Notification> notices;
    int key = 0;
    for (const QString &name :
         {ContentsService::kFetchBookChaptersNotification, ContentsService::kFetchArticleContentsNotification})
        platform::NotificationCenter::defaultCenter().addObserver(
            &key, name, [&notices](const platform::Notification &n) { notices << n; });
    const auto noticeOf = [&](const QString &name, qint64 id) -> std::optional<QVariantMap> {
        for (const platform::Notification &n : notices)
            if (n.name == name
                && n.userInfo.value(name == ContentsService::kFetchBookChaptersNotification ? "bookid" : "artid").toLongLong()
                       == id)
                return n.userInfo;
        return std::nullopt;
    };

    auto novel = std::make_shared<Novel>();
    novel->novelId = 1001;
    const Book book = Book::bookWithNovel(novel);
    contents.fetchBookChapters(book);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return noticeOf(ContentsService::kFetchBookChaptersNotification, 1001).has_value(); }, 15000));
    EXPECT_EQ(noticeOf(ContentsService::kFetchBookChaptersNotification, 1001)->value("code").toLongLong(), 1);
    EXPECT_EQ(contents.articleCountWithBook(1001), 5);

    // The reader opens at the first chapter; the second one's picture lands in the book's folder.
    const std::shared_ptr<ReadingRecord> record = ReadingRecordService::sharedInstance().loadReadingRecord(book);
    EXPECT_EQ(record->articleId, 101);
    EXPECT_EQ(record->chapterId, 11);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return noticeOf(ContentsService::kFetchArticleContentsNotification, 102).has_value(); }, 15000));
    const QVariantMap second = *noticeOf(ContentsService::kFetchArticleContentsNotification, 102);
    EXPECT_EQ(second.value("bookid").toLongLong(), 1001);
    EXPECT_EQ(second.value("chapterid").toLongLong(), 11);
    EXPECT_EQ(second.value("code").toLongLong(), 1);
    const QString picture = server.baseUrl().toString() + "/pictures/harbour.png";
    ASSERT_TRUE(testsupport::waitUntil([&] { return PrefetchImageService::imageExistAt(picture, "1001"); }, 15000));
    EXPECT_FALSE(PrefetchImageService::imageT(picture, "1001").isNull());

    // Reading chapter 3: the one after it is a locked VIP chapter and is left alone.
    ReadingRecordService::sharedInstance().savePos(0, 103, 11, book);
    contents.loadBothSidesArticleContentsOf(103);
    platform::Dispatch::waitForGlobalQueues();
    testsupport::spinEventLoop(300); // no notice for it follows within this time
    EXPECT_FALSE(noticeOf(ContentsService::kFetchArticleContentsNotification, 104));

    // Turning to it shows its preview: code 1 with the preview code of a reader signed out.
    contents.fetchArticleContent(*contents.articleWithId(104));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return noticeOf(ContentsService::kFetchArticleContentsNotification, 104).has_value(); }, 15000));
    const QVariantMap preview = *noticeOf(ContentsService::kFetchArticleContentsNotification, 104);
    EXPECT_EQ(preview.value("code").toLongLong(), 1);
    EXPECT_EQ(preview.value("errorCode").toLongLong(), 644);
    EXPECT_EQ(contents.articleContentWithId(104)->buy, 0);
    EXPECT_EQ(contents.articleWithId(104)->isDownload, 0);
    platform::NotificationCenter::defaultCenter().removeObserver(&key);
}
