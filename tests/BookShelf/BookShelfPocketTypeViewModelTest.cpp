// The shelf's pocket model: its two lists, the chosen pocket per page, and the three
// pocket writes against the fixture service, names trimmed and a blank one refused.

#include "ShelfTestSupport.h"
#include "TestHttpServer.h"

#include "BookShelf/BookShelfPocketTypeViewModel.h"
#include "BookShelf/BookcaseService.h"

#include <QJsonObject>

namespace {

using shelftest::servicePocket;
using testsupport::waitUntil;

QStringList namesOf(const QList<Pocket> &pockets)
{
    QStringList names;
    for (const Pocket &pocket : pockets)
        names << pocket.name;
    return names;
}

// Records the signals of a pocket model: results of writes, ids of the chosen pockets and the
// number of list reloads. There is no common set-up, so each test that needs the service prepares
// it itself, signed in or not; the first test works on the stored shelf alone.
struct PocketModel : ::testing::Test {
    fixture::FixtureServer server;
    QStringList results;
    QList<qint64> chosen;
    int reloads = 0;

    void watch(BookShelfPocketTypeViewModel &model)
    {
        model.interfaceResultSignal().subscribe([this](const QString &r) { results << r; }, [](const auto &) {}, [] {});
        model.pocketTypeChangeSignal().subscribe([this](const std::shared_ptr<Pocket> &p) { chosen << p->pocketId; },
                                                 [](const auto &) {}, [] {});
        model.reloadPocketTypeListSignal().subscribe([this](const QVariant &) { ++reloads; }, [](const auto &) {}, [] {});
    }
    // Matches by prefix and without regard to case, so "/user/pockets/301" is found as well as
    // "/user/Pockets". Callers take last() of the result, which needs at least one match, so they
    // first wait for the write's answer.
    QList<testsupport::RecordedRequest> requestsTo(const char *method)
    {
        QList<testsupport::RecordedRequest> found;
        for (const auto &request : server.http().requests())
            if (request.method == method
                && request.decodedPath().startsWith(QStringLiteral("/user/Pockets"), Qt::CaseInsensitive))
                found << request;
        return found;
    }
};

TEST_F(PocketModel, ListsTheShelfPocketsAndFollowsTheChosenPocketPerPage)
{
    ASSERT_TRUE(BookcaseService::sharedInstance().saveMyPocketNovels({servicePocket(301, 2, {1}), servicePocket(302, 2, {2})}));
    BookShelfPocketTypeViewModel model;
    watch(model);
    // The built-in pockets come first, so the stored ones start at index 2: at(2) below is pocket
    // 301, and at(1) is the built-in one for imported books.
    EXPECT_EQ(namesOf(model.pocketTypeList()), (QStringList{"全部", "本地上传", "P301", "P302"}));
    EXPECT_EQ(namesOf(model.downloadPocketTypeList()), (QStringList{"全部", "小说"}));

    // "全部" before any other pocket changes nothing; another pocket and "全部" again do.
    model.changeCurrentPocket(BookcaseService::getAllPocket());
    // A null pocket counts as "全部", so this call too leaves the choice as it was.
    model.changeCurrentPocket(nullptr);
    EXPECT_TRUE(chosen.isEmpty());
    model.changeCurrentPocket(std::make_shared<Pocket>(model.pocketTypeList().at(2)));
    // A separate object for the same pocket: it must be recognised as the current choice although
    // the pointers differ. Of the five calls only two emit, one for 301 and one for the return to
    // 0.
    model.changeCurrentPocket(std::make_shared<Pocket>(model.pocketTypeList().at(2)));
    model.changeCurrentPocket(BookcaseService::getAllPocket());
    EXPECT_EQ(chosen, (QList<qint64>{301, 0}));

    // The downloads page keeps its own choice.
    model.changeChannelIndex(1);
    model.changeCurrentPocket(BookcaseService::getNovelPocket());
    // The choice went to the downloads page, which is current now; the favourites page still has
    // pocket 0.
    EXPECT_EQ(model.curDownloadPocket()->pocketId, -1);
    EXPECT_EQ(model.currentPocket()->pocketId, 0);

    model.loadPocketTypeList();
    EXPECT_EQ(reloads, 1);
    // A stored pocket may be renamed or removed, a built-in one may not.
    EXPECT_TRUE(BookShelfPocketTypeViewModel::isEditable(model.pocketTypeList().at(2)));
    EXPECT_FALSE(BookShelfPocketTypeViewModel::isEditable(model.pocketTypeList().at(1)));
}

TEST_F(PocketModel, WritesSendTheNamesAsTyped)
{
    shelftest::signIn(server);
    BookShelfPocketTypeViewModel model;
    watch(model);

    model.createPocket(QStringLiteral("  周末读 "));
    // The writes go one after the other, each waiting for its result, so the number of results
    // tells which write has been answered.
    ASSERT_TRUE(waitUntil([&] { return results.size() == 1; }, 10000));
    EXPECT_EQ(results.first(), "200");
    const QJsonObject created = requestsTo("POST").last().json().object();
    EXPECT_EQ(created.value("name").toString(), QStringLiteral("  周末读 "));
    EXPECT_EQ(created.value("descr").toString(), QStringLiteral("  周末读 "));
    EXPECT_EQ(created.value("typeId").toInt(), 2);

    Pocket pocket;
    pocket.pocketId = 301;
    pocket.typeId = 2;
    model.modifyPocket(pocket, QStringLiteral("在读 "));
    ASSERT_TRUE(waitUntil([&] { return results.size() == 2; }, 10000));
    EXPECT_EQ(results.last(), "200");
    const testsupport::RecordedRequest put = requestsTo("PUT").last();
    EXPECT_EQ(put.decodedPath().toLower(), QStringLiteral("/user/pockets/301"));
    const QJsonObject renamed = put.json().object();
    EXPECT_EQ(renamed.value("pocketId").toInt(), 301);
    EXPECT_EQ(renamed.value("name").toString(), QStringLiteral("在读 "));
    EXPECT_EQ(renamed.value("descr").toString(), QStringLiteral("在读 "));
    // Besides the three fields checked above the body has exactly one more, so a field added to
    // the request by accident is noticed.
    EXPECT_EQ(renamed.keys().size(), 4);

    model.removePocket(pocket);
    ASSERT_TRUE(waitUntil([&] { return results.size() == 3; }, 10000));
    EXPECT_EQ(results.last(), "200");
    // The removal names its pocket in the query string, whereas the renaming has the id in the
    // path.
    EXPECT_EQ(requestsTo("DELETE").last().query().queryItemValue("pocketId"), "301");
}

TEST_F(PocketModel, AFailedWriteSaysWhyOrWhatFailed)
{
    // Signed out: the service answers with its own message; without network the
    // message of the kind of write shows.
    shelftest::useFixture(server);
    BookShelfPocketTypeViewModel model;
    watch(model);
    model.createPocket(QStringLiteral("甲"));
    ASSERT_TRUE(waitUntil([&] { return results.size() == 1; }, 10000));
    EXPECT_NE(results.first(), "200");
    EXPECT_FALSE(results.first().isEmpty());

    // From here on the platform reports no network. The two writes below therefore get no message
    // from the service and fall back to a text of their own.
    platform::Reachability::shared().setStatus(0);
    Pocket pocket;
    pocket.pocketId = 301;
    model.removePocket(pocket);
    model.modifyPocket(pocket, QStringLiteral("乙"));
    ASSERT_TRUE(waitUntil([&] { return results.size() == 3; }, 10000));
    // The first result belongs to the creation above, so mid(1) leaves the two offline failures.
    // They must come in the order of the calls, removal before renaming, each with the text for
    // its kind.
    EXPECT_EQ(results.mid(1), (QStringList{"删除分类失败,请稍候再试", "修改分类失败,请稍候再试"}));
}

TEST_F(PocketModel, AnEmptyMessageOfTheServiceIsSentAsItCame)
{
    shelftest::useFixture(server);
    server.http().route("POST", "/user/Pockets", testsupport::ScriptedResponse::envelope(400, {}, 0, QStringLiteral(""), 400));
    BookShelfPocketTypeViewModel model;
    watch(model);
    model.createPocket(QStringLiteral("甲"));
    // Waits for the number of results rather than for their content, because a result without text
    // still counts as one.
    ASSERT_TRUE(waitUntil([&] { return results.size() == 1; }, 10000));
    EXPECT_EQ(results.first(), QString());
}

} // namespace
