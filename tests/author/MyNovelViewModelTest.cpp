// My novels' model against the fixture service: the kept copies belong to one account,
// a new load replaces the one in flight, and a failure keeps the list.

#include "AuthorTestSupport.h"

#include "author/phone/MyNovelViewModel.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

#include <gtest/gtest.h>

using namespace authortest;

namespace {

QList<qint64> idsOf(const QVariantList &list)
{
    QList<qint64> ids;
    for (const QVariant &item : list)
        ids << item.toMap().value(QStringLiteral("novelId")).toLongLong();
    return ids;
}

struct MyNovels : ::testing::Test {
    fixture::FixtureServer server;
    void SetUp() override { signIn(server); }
    int novelLoads() { return countOf(server, QStringLiteral("GET /user/novels")); }
};

TEST_F(MyNovels, AFirstModelLoadsAndKeepsTheListForItsAccountOnly)
{
    auto first = std::make_unique<MyNovelViewModel>();
    Events events(first->loadSignal());
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.lines, QStringList{QStringLiteral("0/1/")});
    EXPECT_EQ(idsOf(first->novelList()), (QList<qint64>{kNotSubmitted, kRejected, kUnderReview, kApproved}));
    const QVariantMap tile = first->novelList().value(1).toMap();
    EXPECT_EQ(tile.value(QStringLiteral("expand")).toMap().value(QStringLiteral("applyStatus")).toString(),
              QStringLiteral("被拒绝"));
    EXPECT_EQ(tile.value(QStringLiteral("expand")).toMap().value(QStringLiteral("ticket")).toLongLong(), 2);
    EXPECT_TRUE(requestLines(server).contains(QStringLiteral("GET /user/novels?expand=ticket,applyStatus")));
    first.reset();

    // The same account starts from its kept copy, without asking.
    MyNovelViewModel again;
    EXPECT_EQ(idsOf(again.novelList()).size(), 4);
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_EQ(novelLoads(), 1);

    // Another account on the device starts with nothing of it.
    Account other = *AccountService::currentAccount();
    other.accountId = 20002;
    AccountService::saveAccount(other);
    MyNovelViewModel stranger;
    EXPECT_TRUE(stranger.novelList().isEmpty());
}

TEST_F(MyNovels, ANewLoadReplacesTheOneInFlight)
{
    MyNovelViewModel model; // starts a load: nothing is kept yet
    Events events(model.loadSignal());
    model.reloadMyNovel();
    model.reloadMyNovel();
    ASSERT_TRUE(events.waitFor(1));
    testsupport::spinEventLoop(300); // no second report follows within this time
    EXPECT_EQ(events.lines, QStringList{QStringLiteral("0/1/")});
}

TEST_F(MyNovels, AFailedLoadSaysWhyAndKeepsTheList)
{
    MyNovelViewModel model;
    Events events(model.loadSignal());
    ASSERT_TRUE(events.waitFor(1));
    server.http().route("GET", "/user/novels",
                        testsupport::ScriptedResponse::envelope(500, {}, 500, QStringLiteral("服务器维护中"), 500));
    model.reloadMyNovel();
    ASSERT_TRUE(events.waitFor(2));
    EXPECT_EQ(events.lines.last(), QStringLiteral("0/-1/服务器维护中"));
    EXPECT_EQ(model.novelList().size(), 4);
}

TEST_F(MyNovels, AnAnswerWithoutDataEmptiesTheList)
{
    MyNovelViewModel model;
    Events events(model.loadSignal());
    ASSERT_TRUE(events.waitFor(1));
    server.http().route("GET", "/user/novels", testsupport::ScriptedResponse::envelope(200));
    model.reloadMyNovel();
    ASSERT_TRUE(events.waitFor(2));
    EXPECT_EQ(events.lines.last(), QStringLiteral("0/1/"));
    EXPECT_TRUE(model.novelList().isEmpty());
}

} // namespace
