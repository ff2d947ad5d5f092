// Chapter and picture lists against the fixture service: stored and announced once,
// one request per chapter at a time, and a failure for every list that cannot be used.

#include "ComicsTestSupport.h"

#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/store/ComicsContentService.h"
#include "comics/reader/store/ComicsService.h"

#include "TestHttpServer.h"

#include <gtest/gtest.h>

using namespace comictest;

namespace {

// Asks the shared content service for chapter and picture lists, waits for its notification, and
// then reads the store back. Each Notices object is made before the request it watches and counts
// from that moment, so waitFor(2) means the second notice since then. Lists are written to the
// store through ComicsService only to prepare the failure test; elsewhere they come from the
// server's answers.
ComicsContentService &content()
{
    return ComicsContentService::sharedInstance();
}

} // namespace

TEST(ComicsContent, AChapterListIsStoredThenAnnounced)
{
    fixture::FixtureServer server;
    useFixture(server);
    Notices chapters(ComicsContentService::kChaptersNotification);
    bool storedFirst = false;
    // This second observer looks at the store while the notification is being delivered, which a
    // check after the wait could not do. The local flag's address serves as the observer's
    // identity, so it is removed before the flag goes out of scope.
    platform::NotificationCenter::defaultCenter().addObserver(
        &storedFirst, ComicsContentService::kChaptersNotification,
        [&storedFirst](const platform::Notification &) { storedFirst = content().chaptersWithComicId(501).size() == 3; });
    content().fetchComicChapterWithComicId(501);
    ASSERT_TRUE(chapters.waitFor(1));
    platform::NotificationCenter::defaultCenter().removeObserver(&storedFirst);
    EXPECT_TRUE(storedFirst);
    // Compares the whole map, so an extra or missing key fails too. Success is code 1 with an
    // empty message.
    EXPECT_EQ(chapters.received.first(), (QVariantMap{{"comicId", 501}, {"code", 1}, {"msg", ""}}));
    const auto stored = content().chaptersWithComicId(501);
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored.first()->pathName, QStringLiteral("c3")) << "as the service lists them, newest first";
    EXPECT_EQ(stored.last()->pathName, QStringLiteral("c1"));
    EXPECT_EQ(stored.first()->serialId, 3);
    EXPECT_EQ(ComicsService::sharedInstance().comicsChapsJson(501).first().toMap().value("isVip"), 0);

    // Every request for chapters is sent.
    content().fetchComicChapterWithComicId(501);
    ASSERT_TRUE(chapters.waitFor(2));
    EXPECT_EQ(requestsFor(server.http(), "GET", "/comics/501/chaps"), 2);
}

TEST(ComicsContent, TwoPictureListRequestsForOneChapterSendOne)
{
    fixture::FixtureServer server;
    useFixture(server);
    Notices pictures(ComicsContentService::kPicturesNotification);
    content().fetchComicChapterPictureWithComicId(501, "c1");
    // Sent before the event loop has run, so the first request is still unanswered and the second
    // must join it. Both callers get the one notice.
    content().fetchComicChapterPictureWithComicId(501, "c1");
    ASSERT_TRUE(pictures.waitFor(1));
    testsupport::spinEventLoop(100); // no second request or notice follows within this time
    EXPECT_EQ(pictures.received.size(), 1);
    EXPECT_EQ(requestsFor(server.http(), "GET", "/comics/501/chappics/c1"), 1);
    EXPECT_EQ(pictures.received.first().value("pathName").toString(), QStringLiteral("c1"));
    EXPECT_EQ(pictures.received.first().value("code").toInt(), 1);
    const std::optional<QStringList> urls = content().chaptersPictureWithComicId(501, "c1");
    ASSERT_TRUE(urls);
    ASSERT_EQ(urls->size(), 100);
    const QUrlQuery query(QUrl(urls->first()).query());
    EXPECT_EQ(query.queryItemValue("w"), QStringLiteral("720"));
    EXPECT_EQ(query.queryItemValue("h"), QStringLiteral("1000"));
    // The chapter must leave the list of running tasks once it is answered; if it stayed, the next
    // fetch would be taken for a duplicate and never sent.
    EXPECT_EQ(content().loadDirTaskCount(), 0);

    // Once answered, the chapter is fetched again when asked.
    content().fetchComicChapterPictureWithComicId(501, "c1");
    ASSERT_TRUE(pictures.waitFor(2));
    EXPECT_EQ(requestsFor(server.http(), "GET", "/comics/501/chappics/c1"), 2);
}

TEST(ComicsContent, AListThatCannotBeUsedIsAFailureAndKeepsTheStoredOne)
{
    fixture::FixtureServer server;
    useFixture(server);
    // Known lists are stored first, so a failure that emptied or replaced them would show.
    ComicsService::sharedInstance().saveChapComicsPic(501, "c2", {"https://example.org/kept.jpg"});
    ComicsService::sharedInstance().saveComcis(501, {QVariantMap{{"pathName", "kept"}}});
    struct Case {
        const char *name;
        QVariant data;
    };
    // Every case comes with status 200, so only the data decides. The object is a valid chapter
    // but not a list, and the last list has entries of which none is usable: a number, a map
    // without pathName and a nested list.
    const Case cases[] = {
        {"empty", QVariantList{}},
        {"an object", QVariantMap{{"pathName", "c1"}}},
        {"missing", QVariant()},
        {"nothing usable", QVariantList{1, QVariantMap{{"chapterTitle", "no key"}}, QVariantList{}}},
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        // The routes are replaced each round, before the requests go out, and the same data
        // answers both the chapter list and the picture list.
        server.http().route("GET", "/comics/501/chaps", testsupport::ScriptedResponse::envelope(200, c.data));
        server.http().route("GET", "/comics/501/chappics/c2", testsupport::ScriptedResponse::envelope(200, c.data));
        // New in each round, so the first notice received belongs to this case and not to the one
        // before.
        Notices chapters(ComicsContentService::kChaptersNotification);
        Notices pictures(ComicsContentService::kPicturesNotification);
        content().fetchComicChapterWithComicId(501);
        content().fetchComicChapterPictureWithComicId(501, "c2");
        ASSERT_TRUE(chapters.waitFor(1));
        ASSERT_TRUE(pictures.waitFor(1));
        EXPECT_EQ(chapters.received.first().value("code").toInt(), -1);
        EXPECT_FALSE(chapters.received.first().value("msg").toString().isEmpty());
        EXPECT_EQ(pictures.received.first().value("code").toInt(), -1);
        EXPECT_FALSE(pictures.received.first().value("msg").toString().isEmpty());
        EXPECT_EQ(content().chaptersPictureWithComicId(501, "c2"), QStringList{"https://example.org/kept.jpg"});
        EXPECT_EQ(content().chaptersWithComicId(501).first()->pathName, QStringLiteral("kept"));
    }
}

TEST(ComicsContent, FailuresCarryTheServicesMessageOrTheTransfersText)
{
    fixture::FixtureServer server;
    useFixture(server);
    Notices pictures(ComicsContentService::kPicturesNotification);
    // The server knows no such chapter, and the message in its answer is passed on unchanged.
    content().fetchComicChapterPictureWithComicId(501, "nope");
    ASSERT_TRUE(pictures.waitFor(1));
    EXPECT_EQ(pictures.received.first().value("code").toInt(), -1);
    EXPECT_EQ(pictures.received.first().value("msg").toString(), QStringLiteral("请求的内容不存在"));

    // After a failure the chapter is asked for again.
    content().fetchComicChapterPictureWithComicId(501, "nope");
    ASSERT_TRUE(pictures.waitFor(2));
    EXPECT_EQ(requestsFor(server.http(), "GET", "/comics/501/chappics/nope"), 2);

    // A dropped connection brings no answer and so no message from the service. The text then
    // comes from the transfer itself, and only its presence is checked, not its wording.
    server.http().route("GET", "/comics/502/chaps", testsupport::ScriptedResponse::dropped());
    Notices chapters(ComicsContentService::kChaptersNotification);
    content().fetchComicChapterWithComicId(502);
    ASSERT_TRUE(chapters.waitFor(1));
    EXPECT_EQ(chapters.received.first().value("code").toInt(), -1);
    EXPECT_FALSE(chapters.received.first().value("msg").toString().isEmpty());
}
