// The detail view model against the fixture service: the details and the second wave
// with their reports, the audio edition from the network and from its cache, details
// without a usable novel, the author looked up by name, and the five actions with their
// results, counts and reloads, refusals inside a 200 answer's envelope included.

#include "DetailTestSupport.h"

#include "FixtureActions.h"

#include "BookShelf/BookcaseService.h"
#include "data/api/AudioApiManager.h"
#include "data/api/HttpClientResponse.h"
#include "platform/Reachability.h"
#include "reader/engine/data/Novel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <gtest/gtest.h>

using namespace detailtest;

namespace {

// Loads the detail view model, waits on the events Watched wrote down, and compares properties
// with the requests the server logged. The details answer comes first because the author and
// may-like requests need ids from it; other requests follow even when it fails. DetailData gives
// each test a fresh server. DetailActions adds a signed-in user, and its tests let the first
// loading finish before they act, so that later results can be told from it. Failure cases either
// script a whole server or replace single answers of the fixture service.
struct DetailData : ::testing::Test {
    fixture::FixtureServer server;
    void SetUp() override { useFixture(server); }

    // The view model of a novel with every first answer in (novel 1001 has comments and
    // an audio edition, the others none).
    std::unique_ptr<Watched> loaded(qint64 novelId = 1001)
    {
        // Kept on the heap because the subscriptions capture the address of the Watched; handing
        // out the pointer leaves the object where it is.
        auto watched = std::make_unique<Watched>(novelId);
        // The long-comment total and the audio edition are awaited by their values. For a novel
        // without them that condition would never come true and the wait would run into its
        // timeout.
        const bool rich = novelId == 1001;
        const bool in = testsupport::waitUntil(
            [&] {
                return watched->saw("report 1/1") && watched->saw("report 2/1") && watched->saw("report 3/1")
                       && watched->saw("report 4/1") && watched->saw("report 5/1") && watched->saw("report 6/1")
                       && watched->saw("report 8/1") && watched->saw("report 9/1")
                       && (!rich || (watched->model->longCmtCount() > 0 && watched->model->hasAudio()));
            },
            15000);
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function
        // that returns a value. After a timeout the test goes on with a partly loaded model, and
        // the joined events show which report is missing.
        EXPECT_TRUE(in) << watched->events.join(", ").toStdString();
        return watched;
    }
};

TEST_F(DetailData, DetailsThenTheSecondWaveFillEveryPropertyWithItsReport)
{
    const auto watched = loaded();
    const NovelDetailViewModel &model = *watched->model;
    // The details signal precedes even the first report, so a listener of the report finds the
    // details already told.
    EXPECT_EQ(watched->events.first(), QStringLiteral("details"));
    ASSERT_TRUE(model.novel());
    EXPECT_EQ(model.novel()->novelId, 1001);
    EXPECT_EQ(model.novelName().value(), QStringLiteral("星海拾光录"));
    EXPECT_EQ(model.authorId(), 2001);
    EXPECT_EQ(model.authorName(), QStringLiteral("岚川"));
    EXPECT_EQ(model.typeId(), 1);
    EXPECT_EQ(model.typeName(), QStringLiteral("奇幻"));
    EXPECT_EQ(model.fav(), 1860);
    EXPECT_EQ(model.ticket(), 420);
    EXPECT_EQ(model.pointCount(), 512);
    EXPECT_EQ(model.markCount(), 3210);
    EXPECT_EQ(model.tags().size(), 3);
    // 8.6 has no exact binary form, so the score is compared within a tolerance.
    EXPECT_NEAR(model.point(), 8.6, 1e-5);
    EXPECT_TRUE(model.lastUpdateTime().isValid());
    EXPECT_FALSE(model.avatar().isEmpty());
    EXPECT_EQ(model.introduce(), QStringLiteral("写海，也写江湖。相信每一盏灯都在等一个人。"));
    EXPECT_EQ(model.authorNovels().size(), 2); // 1001 and 1004
    EXPECT_EQ(model.mayLikeNovels().size(), 6);
    EXPECT_EQ(model.shortCmtList().size(), 2) << "two short comments are asked for";
    EXPECT_EQ(model.longCmtList().size(), 1);
    // The totals are independent of the lists: three short comments exist although two rows were
    // asked for.
    EXPECT_EQ(model.shortCmtCount(), 3);
    EXPECT_EQ(model.longCmtCount(), 1);
    EXPECT_EQ(model.fansList().size(), 10);
    EXPECT_TRUE(model.hasAudio());
    EXPECT_EQ(model.albumId(), 7001);
    EXPECT_EQ(model.audioCount(), 24);
    EXPECT_EQ(model.audioLastUpdateTime(), QStringLiteral("2026-12-08"));
    EXPECT_EQ(watched->count("fail"), 0);
    // The long-comment total reports nothing of its own: there is no code 7.
    EXPECT_FALSE(watched->saw("report 7/1"));

    // The author id 2001 and the type id in tid=1 are taken from the details answer. Lines are
    // looked up by content and not by position, since the requests of the second wave have no
    // fixed order here; within a line the query must match exactly.
    const QStringList lines = requestLines(server);
    for (const QString &expected :
         {QStringLiteral("GET /novels/1001?expand=intro,ticket,fav,typeName,tags,pointCount&novelId=1001"),
          QStringLiteral("GET /albums/novelid/1001?expand=chaptercount"), QStringLiteral("GET /authors?authorId=2001"),
          QStringLiteral("GET /authors/2001/novels?authorId=2001"),
          QStringLiteral(
              "GET /novels?fields=novelId,novelName,novelCover,typeId,authorName&filter=recom&maylike=1&size=9&tid=1"),
          QStringLiteral("GET /novels/1001/Cmts?novelId=1001&size=2"),
          QStringLiteral("GET /novels/1001/lcmts?novelId=1001&size=1"),
          QStringLiteral("HEAD /novels/1001/Cmts?novelId=1001"), QStringLiteral("HEAD /novels/1001/lcmts?novelId=1001"),
          QStringLiteral("GET /novels/1001/fans?novelId=1001&page=0&size=10")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n" << lines.join('\n').toStdString();
}

TEST_F(DetailData, ACachedAlbumIsShownWithoutARequestAndARefreshAsksAgain)
{
    // The album must be in the cache before the Watched is built, because the model already shows
    // it when the constructor returns.
    AudioApiManager::saveAlbumsCache({{"albumId", 7002}, {"lastUpdateTime", "2026-01-02T03:04:05"}}, 1001);
    Watched watched(1001);
    EXPECT_TRUE(watched.model->hasAudio()) << "from the cache, at once";
    EXPECT_EQ(watched.model->albumId(), 7002);
    EXPECT_EQ(watched.model->audioCount(), 0) << "no expand: no chapter count";
    // The day is cut from the stored time: 2026-01-02T03:04:05 becomes 2026-01-02.
    EXPECT_EQ(watched.model->audioLastUpdateTime(), QStringLiteral("2026-01-02"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched.saw("report 9/1"); }, 15000));
    EXPECT_EQ(countOf(server, "GET /albums/novelid/1001"), 0);

    // A reload passes over the cached album 7002 and takes 7001 from the network.
    watched.model->reloadOnline();
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched.model->albumId() == 7001; }, 15000));
    EXPECT_EQ(countOf(server, "GET /albums/novelid/1001"), 1);
    EXPECT_EQ(watched.model->audioCount(), 24);
    // The network's answer also replaced the cache entry, so the next opening would start from
    // 7001.
    EXPECT_EQ(AudioApiManager::loadAlbumsCacheWithNovelId(1001).value("albumId").toLongLong(), 7001);
}

TEST_F(DetailData, ANovelWithoutAnAudioEditionShowsNone)
{
    Watched watched(1003);
    // The server's count tells that the album was asked for, not that its answer has reached the
    // model, hence the short spin that follows.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return countOf(server, "GET /albums/novelid/1003") == 1 && watched.saw("report 9/1"); }, 15000));
    testsupport::spinEventLoop(100); // the answer lands and shows no audio within this time
    EXPECT_FALSE(watched.model->hasAudio());
    EXPECT_EQ(watched.model->albumId(), 0);
}

TEST_F(DetailData, DetailsWithoutAUsableNovelEndTheLoadingWithAMessageAndStillLoadTheSecondWave)
{
    testsupport::TestHttpServer scripted;
    ApiContext::sharedInstance().setOnlineApiBaseUrl(scripted.baseUrl().toString());
    // Any path without a route of its own gets an empty list and a total of 0, so the second wave
    // can finish while the details alone go wrong.
    scripted.setHandler([](const testsupport::RecordedRequest &) {
        return testsupport::ScriptedResponse::envelope(200, QVariantList()).withHeader("X-Total-Count", "0");
    });
    // The envelope reports success but carries no data: the request itself works, and still no
    // novel can be made from it.
    scripted.route("GET", "/novels/1001", testsupport::ScriptedResponse::envelope(200, QVariant()));
    Watched watched(1001);
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched.saw("report 1/-1") && watched.saw("report 9/1"); }, 15000));
    EXPECT_EQ(watched.model->novel(), nullptr);
    ASSERT_FALSE(watched.failTexts.isEmpty());
    EXPECT_FALSE(watched.failTexts.first().isEmpty()) << "the page has a word to show";
    EXPECT_TRUE(watched.saw("report 5/1"));
    // Both requests are built from ids in the details, so without a novel neither report can come.
    EXPECT_EQ(watched.count("report 2/1") + watched.count("report 4/1"), 0) << "no author or may-like without details";
}

TEST_F(DetailData, AFailedDetailsAnswerReportsAndStillStartsTheSecondWave)
{
    testsupport::TestHttpServer scripted;
    ApiContext::sharedInstance().setOnlineApiBaseUrl(scripted.baseUrl().toString());
    scripted.setHandler([](const testsupport::RecordedRequest &) {
        return testsupport::ScriptedResponse::envelope(200, QVariantList()).withHeader("X-Total-Count", "0");
    });
    scripted.route("GET", "/novels/1001", testsupport::ScriptedResponse::envelope(500, {}, 500, QStringLiteral("坏了"), 500));
    Watched watched(1001);
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched.saw("report 1/-1") && watched.saw("report 9/1"); }, 15000));
    // The failed request adds an empty text, unlike the success without a novel above, whose first
    // text must not be empty. In Qt a null QString compares equal to an empty one.
    EXPECT_TRUE(watched.failTexts.contains(QString())) << "a failed request has nothing more to say than its failure";
}

// How the author's works are looked up, by the details' author id and name.
struct AuthorCase {
    // An invalid QVariant in either of the first two fields leaves that key out of the details
    // answer altogether.
    QVariant authorId;
    QVariant authorName;
    int authorRequests;
    QString worksSegment; // the path segment of the works request; empty: none
};

TEST_F(DetailData, TheAuthorIsLookedUpByIdOrByNameOrNotAtAll)
{
    // Id 2001 asks for the author and for the works by id. Id -1 with a name asks for the works by
    // that name and for no author. Id -1 without a name asks for neither, and id 0 asks for
    // neither even though a name is there.
    const AuthorCase cases[] = {
        {2001, QStringLiteral("岚川"), 1, QStringLiteral("2001")},
        {-1, QStringLiteral("佚名 作者/甲"), 0, QStringLiteral("佚名 作者/甲")},
        {-1, QVariant(), 0, {}},
        {0, QStringLiteral("岚川"), 0, {}},
    };
    // One server for every case: the session keeps the address it started with.
    testsupport::TestHttpServer scripted;
    ApiContext::sharedInstance().setOnlineApiBaseUrl(scripted.baseUrl().toString());
    scripted.setHandler([](const testsupport::RecordedRequest &) {
        return testsupport::ScriptedResponse::envelope(200, QVariantList()).withHeader("X-Total-Count", "0");
    });
    qint64 novelId = 3000;
    for (const AuthorCase &c : cases) {
        // A novel of its own per case: answers are kept in the response cache.
        ++novelId;
        // The log is shared by the cases, so it is emptied before the model is built; the counts
        // below then belong to this novel.
        scripted.clearRequests();
        QVariantMap novel{{"novelId", novelId}, {"novelName", "书"}, {"typeId", 0}};
        if (c.authorId.isValid())
            novel.insert("authorId", c.authorId);
        if (c.authorName.isValid())
            novel.insert("authorName", c.authorName);
        scripted.route("GET", "/novels/" + QByteArray::number(novelId), testsupport::ScriptedResponse::envelope(200, novel));
        Watched watched(novelId);
        ASSERT_TRUE(testsupport::waitUntil([&] { return watched.saw("report 9/1"); }, 15000))
            << watched.events.join(' ').toStdString();
        // The author requests of this case come in.
        testsupport::waitUntil([&] {
            // The expected total is 1 + 1 = 2 for the first case, 0 + 1 = 1 for the second and 0
            // for the others. With 0 the wait can end at once, so the spin after it is what
            // catches an unwanted request.
            int asked = 0;
            for (const auto &request : scripted.requests())
                asked += request.path == "/authors" || request.path.startsWith("/authors/");
            return asked == c.authorRequests + (c.worksSegment.isEmpty() ? 0 : 1);
        });
        testsupport::spinEventLoop(150); // nothing else is asked for within this time
        int authors = 0;
        QList<QByteArray> works;
        for (const auto &request : scripted.requests()) {
            authors += request.path == "/authors";
            if (request.path.startsWith("/authors/"))
                works << request.path;
        }
        EXPECT_EQ(authors, c.authorRequests) << c.authorId.toLongLong();
        // The name is one encoded segment: a "/" in it never makes another path.
        const QList<QByteArray> expected{"/authors/" + QUrl::toPercentEncoding(c.worksSegment) + "/novels"};
        // toPercentEncoding turns the "/" of the second name into %2F and its space into %20, and
        // the logged path is compared in that encoded form. Without a segment the prepared path
        // would be "/authors//novels", so an empty list is expected instead.
        EXPECT_EQ(works, c.worksSegment.isEmpty() ? QList<QByteArray>() : expected) << c.authorId.toLongLong();
        bool mayLike = false;
        for (const auto &request : scripted.requests())
            mayLike = mayLike || (request.path == "/novels");
        EXPECT_FALSE(mayLike) << "type 0 asks for no may-like list";
    }
}

TEST_F(DetailData, FailureMessagesFollowTheStatusThenTheNetwork)
{
    struct Case {
        uint type;
        QVariant responseObject;
        QString expected;
    };
    // The service's own message wins, and an empty one is passed on as empty. A status without any
    // msg falls back to the general text, as do wrong parameters; a missing network has a text of
    // its own.
    const Case cases[] = {
        {HttpClientResponse::Failure, QVariantMap{{"status", QVariantMap{{"msg", "余额不足"}}}}, QStringLiteral("余额不足")},
        {HttpClientResponse::Failure, QVariantMap{{"status", QVariantMap{{"msg", ""}}}}, QString("")},
        {HttpClientResponse::NoNetwork, QVariant(), QStringLiteral("没有网络")},
        {HttpClientResponse::ParamsError, QVariant(), QStringLiteral("未知错误")},
        {HttpClientResponse::Failure, QVariantMap{{"status", QVariantMap{{"httpCode", 500}}}}, QStringLiteral("未知错误")},
    };
    for (const Case &c : cases) {
        HttpClientResponse response;
        response.responseType = c.type;
        response.responseObject = c.responseObject;
        EXPECT_EQ(NovelDetailViewModel::failureMessage(response), c.expected) << c.expected.toStdString();
    }
}

TEST_F(DetailData, BountyLevelsNameTheirAmountsAndAnyOtherLevelTheFirst)
{
    // Levels 0 to 7 run from 100 to 500000. The neighbours on both sides, -1 and 8, fall back to
    // the 100 of level 0.
    const std::pair<qint64, qint64> table[] = {{0, 100},   {1, 500},    {2, 1000},   {3, 5000}, {4, 10000},
                                               {5, 50000}, {6, 100000}, {7, 500000}, {8, 100},  {-1, 100}};
    for (const auto &[level, amount] : table)
        EXPECT_EQ(NovelDetailViewModel::bountyAmount(level), amount) << level;
}

// The base SetUp has to run first: it points the client at the server that the sign-in then uses.
struct DetailActions : DetailData {
    void SetUp() override
    {
        DetailData::SetUp();
        shelftest::signIn(server);
    }
    // Later matches overwrite earlier ones, so the newest body remains. If nothing was posted to
    // the path the map is empty, and a number read from it is 0.
    QVariantMap lastBody(const char *path)
    {
        QVariantMap body;
        for (const auto &request : server.http().requests())
            if (request.method == "POST" && request.path == path)
                body = request.json().object().toVariantMap();
        return body;
    }
};

TEST_F(DetailActions, ALikeReloadsTheDetailsThenReportsAndCountsUp)
{
    const auto watched = loaded();
    // The question mark keeps paths below the novel, such as /novels/1001/fans, out of the count.
    const int detailsBefore = countOf(server, "GET /novels/1001?");
    watched->events.clear();
    watched->model->openActionWindow(NovelDetailAction::Like);
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched->saw("count 2"); }, 10000));
    // The result is told before the count. Just the first two events are compared, because the
    // reloaded details may already have added theirs.
    EXPECT_EQ(watched->events.mid(0, 2), (QStringList{"mark 1", "count 2"}));
    EXPECT_EQ(lastBody("/novels/1001/favs").value("novelId").toLongLong(), 1001);
    ASSERT_TRUE(testsupport::waitUntil([&] { return countOf(server, "GET /novels/1001?") == detailsBefore + 1; }, 10000))
        << "the details come again from the network";
}

TEST_F(DetailActions, OtherActionTypesAskThePageForTheirDialogAndSendNothing)
{
    const auto watched = loaded();
    QList<qint64> opened;
    // The block stands in for the page: it receives the type and opens no dialog, so nothing can
    // be confirmed and sent.
    watched->model->setOpenActionWindowBlock([&](qint64 type) { opened << type; });
    server.http().clearRequests();
    for (qint64 type : {1, 3, 4, 5})
        watched->model->openActionWindow(type);
    testsupport::spinEventLoop(100); // nothing is sent within this time
    EXPECT_EQ(opened, (QList<qint64>{1, 3, 4, 5}));
    // Matching on the method alone covers the request of whichever action might have been sent.
    EXPECT_EQ(countOf(server, "POST"), 0);
}

TEST_F(DetailActions, AScoreRaisesItsCountOnlyWhenCreated)
{
    const auto watched = loaded();
    const qint64 before = watched->model->pointCount();
    // The count is read as the result is told: the details asked for again may be back by
    // the time the test looks.
    qint64 countWhenTold = -1;
    watched->model->addPointSignal().subscribe([&](const QVariantMap &) { countWhenTold = watched->model->pointCount(); });
    watched->model->updateScore(9);
    watched->model->addPoint();
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched->saw("point 1"); }, 10000));
    // The model adds one by itself, 512 to 513, and does not wait for the reload, which then
    // brings back the fixture's 512.
    EXPECT_EQ(countWhenTold, before + 1) << "raised before the details come again";
    EXPECT_EQ(lastBody("/novels/1001/points").value("point").toLongLong(), 9);

    // A second score changes the first (200): no count of its own.
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched->model->pointCount() == 512; }, 10000))
        << "the fixture's count stands once the details are back";
    // Emptied after the reload has settled, so the next result belongs to the second score and a
    // raise made with it would show as 513.
    watched->results.clear();
    watched->model->addPoint();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !watched->results.isEmpty(); }, 10000));
    EXPECT_EQ(watched->results.first().value("code").toLongLong(), 1);
    EXPECT_EQ(watched->model->pointCount(), 512);
}

TEST_F(DetailActions, ATicketSendsOneWithAnEmptyCommentAndRaisesTheCount)
{
    const auto watched = loaded();
    watched->model->addTicket(QString());
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched->saw("ticket 1"); }, 10000));
    // 420 tickets from the details plus the one just sent.
    EXPECT_EQ(watched->model->ticket(), 421);
    const QVariantMap body = lastBody("/novels/1001/tickets");
    EXPECT_EQ(body.value("num").toLongLong(), 1);
    EXPECT_EQ(body.value("cmtBody").toString(), QString(""));
    // A missing key would also read as an empty string, so the presence of the key is checked
    // separately.
    EXPECT_TRUE(body.contains("cmtBody"));
}

TEST_F(DetailActions, ABountyBeyondTheBalanceReportsTheServicesMessage)
{
    const auto watched = loaded();
    // The first bounty uses up the balance so that the second cannot be paid.
    watched->model->updatePayLevel(8); // outside the table: 100, the whole balance
    watched->model->addBouns();
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched->saw("bonus 1"); }, 10000));
    EXPECT_EQ(lastBody("/novels/1001/bonus").value("fireMoney").toLongLong(), 100);
    EXPECT_EQ(server.service().balance(), 0);

    watched->results.clear();
    // Level 1 means 500, against a balance that is now 0.
    watched->model->updatePayLevel(1);
    watched->model->addBouns();
    // The events are not cleared in between; the failure is told from the earlier success by its
    // code, "bonus -1" against "bonus 1".
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched->saw("bonus -1"); }, 10000));
    EXPECT_EQ(watched->results.last().value("msg").toString(), QStringLiteral("火券余额不足"));
}

TEST_F(DetailActions, AFavouriteReportsCountsUpReloadsAndMarksTheNovelPocketed)
{
    const auto watched = loaded(1003);
    // Novel 1003 starts outside the pockets, so the flag read after the action must have been set
    // by it.
    EXPECT_FALSE(watched->model->pocketed());
    watched->events.clear();
    watched->model->addToPocket(301);
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched->saw("count 1"); }, 10000));
    EXPECT_EQ(watched->events.mid(0, 2), (QStringList{"pocket 1", "count 1"}));
    EXPECT_TRUE(watched->model->pocketed());
    // First the request for the pocket list is seen at the server, then its answer in the model;
    // waiting separately shows which half failed.
    ASSERT_TRUE(testsupport::waitUntil([&] { return countOf(server, "GET /user/Pockets") >= 1; }, 10000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !watched->model->pocketList().isEmpty(); }, 10000));
}

TEST_F(DetailActions, APocketListWithoutPocketsKeepsTheShelfAndFails)
{
    const auto watched = loaded(1003);
    QList<QVariantMap> loads;
    watched->model->pocketLoadSignal().subscribe([&loads](const QVariantMap &value) { loads << value; });
    BookcaseService &bookcase = BookcaseService::sharedInstance();
    for (const shelftest::UnusablePockets &bad : shelftest::unusablePocketAnswers()) {
        SCOPED_TRACE(bad.what);
        server.service().detailActions().setAnswer(fixture::DetailAction::PocketList, bad.answer);
        // Each case stores the shelf of two pockets and four novels anew, so damage done by one
        // bad answer cannot hide behind another.
        ASSERT_TRUE(bookcase.saveMyPocketNovels(shelftest::twoPocketsOfFourNovels()));
        loads.clear();
        watched->events.clear();
        watched->model->loadPocket(true);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !loads.isEmpty(); }, 10000));
        // The failure is told twice, by the load signal with code -1 and by the fail signal; the
        // stored shelf must come through unchanged.
        EXPECT_EQ(loads.first().value("code").toLongLong(), -1);
        EXPECT_TRUE(watched->saw("fail"));
        EXPECT_EQ(bookcase.listOnlinePockets().size(), 2);
        EXPECT_EQ(bookcase.listAllNovels().size(), 4);
    }
}

TEST_F(DetailActions, AFavouriteTheServiceRefusesInItsEnvelopeFailsAndCountsNothing)
{
    const auto watched = loaded(1003);
    server.service().detailActions().setAnswer(
        fixture::DetailAction::AddToPocket,
        testsupport::ScriptedResponse::envelope(500, QVariantMap{}, 500, QStringLiteral("书架已满")));
    watched->events.clear();
    watched->model->addToPocket(301);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !watched->results.isEmpty(); }, 10000));
    // The whole list is compared, so a "count 1" or a fresh "details" told before the result would
    // fail the test as well.
    EXPECT_EQ(watched->events, QStringList{"pocket -1"});
    EXPECT_EQ(watched->results.first().value("msg").toString(), QStringLiteral("书架已满"));
    EXPECT_FALSE(watched->model->pocketed());
}

TEST_F(DetailActions, ATicketOrAScoreTheServiceRefusesInItsEnvelopeFailsAndCountsNothing)
{
    const auto watched = loaded();
    // Taken before the actions, because a refusal has to leave exactly these numbers in place.
    const qint64 tickets = watched->model->ticket();
    const qint64 points = watched->model->pointCount();
    for (const fixture::DetailAction action : {fixture::DetailAction::Ticket, fixture::DetailAction::Score})
        server.service().detailActions().setAnswer(
            action, testsupport::ScriptedResponse::envelope(500, QVariantMap{}, 500, QStringLiteral("今日已投票")));
    watched->model->addTicket(QStringLiteral("好看"));
    watched->model->addPoint();
    // The two answers may come in either order. Both carry the same code and message, so the loop
    // needs no order.
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched->results.size() == 2; }, 10000));
    for (const QVariantMap &result : std::as_const(watched->results)) {
        EXPECT_EQ(result.value("code").toLongLong(), -1);
        EXPECT_EQ(result.value("msg").toString(), QStringLiteral("今日已投票"));
    }
    EXPECT_EQ(watched->model->ticket(), tickets);
    EXPECT_EQ(watched->model->pointCount(), points);
}

TEST_F(DetailActions, WithoutNetworkEveryActionSaysSo)
{
    const auto watched = loaded();
    // The network is taken away after loading has finished, since the loading itself needs it.
    platform::Reachability::shared().setStatus(0);
    watched->model->addFav();
    watched->model->addBouns();
    watched->model->addTicket(QStringLiteral("好看"));
    watched->model->addPoint();
    watched->model->addToPocket(301);
    // Five calls must give five results: an action that gave up silently would leave this wait to
    // time out.
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched->results.size() == 5; }, 10000));
    for (const QVariantMap &result : std::as_const(watched->results)) {
        EXPECT_EQ(result.value("code").toLongLong(), -1);
        EXPECT_EQ(result.value("msg").toString(), QStringLiteral("没有网络"));
    }
    EXPECT_EQ(watched->count("count 1") + watched->count("count 2"), 0) << "no count rises on failure";
}

} // namespace
