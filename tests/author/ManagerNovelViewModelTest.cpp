// The manage-novel model against the fixture service, in both modes: what each of its
// operations asks the service and what it reports on its load signal.

#include "AuthorTestSupport.h"

#include "author/records/AuthorChapter.h"
#include "author/records/AuthorNovel.h"
#include "author/records/AuthorVolume.h"

#include <gtest/gtest.h>

#include <functional>

using namespace authortest;

namespace {

// Runs the model's operations against a signed-in fixture service and looks at both ends: the
// request lines and writes the service recorded, and the type/code/message lines collected from
// the load signal. The type names the operation, 1 is success and -1 failure. Operations answer
// through the event loop, so tests wait for a running number of reports before they look. State
// kept in the model matters too: the introduction can be sent only after the novel's record was
// loaded, and review mode changes what loading the directory asks for.
struct ManageModel : ::testing::Test {
    fixture::FixtureServer server;
    void SetUp() override { signIn(server); }

    // Whether the service saw a request starting so, letter case aside.
    bool saw(const QString &start)
    {
        for (const QString &line : requestLines(server)) {
            if (line.startsWith(start, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }
};

TEST_F(ManageModel, EachOperationSendsItsRequestAndReportsItsType)
{
    // The order counts: the first row loads the record that the last one needs, as all rows share
    // one model.
    struct Case {
        const char *name;
        std::function<void(ManagerNovelViewModel &)> run;
        const char *request; // the start of the request line the service sees
        const char *event;
    } cases[] = {
        {"novel record", [](ManagerNovelViewModel &m) { m.loadNovelInfo(); },
         "GET /novels/9104?expand=intro,ticket,fav,typeName,tags,unlockHours", "0/1/"},
        {"directory", [](ManagerNovelViewModel &m) { m.loadDirs(); }, "GET /novels/9104/dirs?nofilter=true", "1/1/"},
        {"comment reply, refused by the service",
         [](ManagerNovelViewModel &m) { m.replayCmt(77, QStringLiteral("谢谢支持")); }, "POST /cmts/77/replys",
         "2/-1/请求的内容不存在"},
        {"volume title", [](ManagerNovelViewModel &m) { m.modifyVolumes(91041, QStringLiteral("第一卷 新月")); },
         "PUT /Volumes/91041", "3/1/"},
        {"new volume", [](ManagerNovelViewModel &m) { m.addVolume(QStringLiteral("第三卷 远航")); }, "POST /Volumes", "4/1/"},
        {"introduction", [](ManagerNovelViewModel &m) { m.updateNovelIntro(QStringLiteral("满月之夜的茶馆。")); },
         "PUT /novels/9104", "5/1/"},
    };
    ManagerNovelViewModel model(kApproved, QStringLiteral("云上茶馆"));
    Events events(model.loadSignal());
    // Raised before each wait, so that each operation is matched with its own report and not with
    // an earlier one.
    int expected = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.run(model);
        ASSERT_TRUE(events.waitFor(++expected));
        EXPECT_EQ(events.lines.last(), QString::fromUtf8(c.event));
        EXPECT_TRUE(saw(QString::fromUtf8(c.request))) << requestLines(server).join(u'\n').toStdString();
    }
    // What the reads brought and the writes changed.
    ASSERT_TRUE(model.authorNovel());
    EXPECT_EQ(model.authorNovel()->signStatus, QStringLiteral("VIP"));
    // Still the text that was loaded: sending a new introduction leaves the record in the model
    // alone until it is loaded again.
    EXPECT_EQ(model.authorNovel()->intro, QStringLiteral("开在云上的茶馆，只在满月的夜里迎客。"));
    // A third volume has been added at the service, yet the list keeps the two it loaded, so a
    // caller has to load the directory again to see it.
    ASSERT_EQ(model.volumeList().size(), 2);
    EXPECT_EQ(model.volumeChapterDict().value(91041).size(), 2);
    // The refused reply is absent, as the desk notes only the writes it carried out.
    EXPECT_EQ(deskWrites(server), (QStringList{QStringLiteral("PUT /Volumes/91041"), QStringLiteral("POST /Volumes 91900"),
                                               QStringLiteral("PUT /novels/9104")}));
    // The flags go back as the record had them.
    const QVariantMap body = server.http().lastRequest().json().object().toVariantMap();
    EXPECT_EQ(body.value(QStringLiteral("novelId")).toLongLong(), kApproved);
    EXPECT_EQ(body.value(QStringLiteral("allowDown")), QVariant(true));
    EXPECT_EQ(body.value(QStringLiteral("finish")), QVariant(false));
}

TEST_F(ManageModel, FailuresCarryTheServicesMessageOrTheirOwn)
{
    ManagerNovelViewModel model(kApproved, QStringLiteral("云上茶馆"));
    Events events(model.loadSignal());
    // Refused before sending: nothing goes out and the message is empty.
    model.modifyVolumes(91041, QString());
    model.addVolume(QString());
    ASSERT_TRUE(events.waitFor(2));
    EXPECT_EQ(events.lines, (QStringList{QStringLiteral("3/-1/"), QStringLiteral("4/-1/")}));
    EXPECT_FALSE(saw(QStringLiteral("PUT /Volumes")));
    EXPECT_FALSE(saw(QStringLiteral("POST /Volumes")));

    // Now the title is filled in, so the request does go out and the refusal comes from the
    // service.
    server.service().withAuthorDesk([](fixture::AuthorDesk &desk) { desk.setRefuseWrites(true); });
    model.addVolume(QStringLiteral("第三卷"));
    ASSERT_TRUE(events.waitFor(3));
    EXPECT_EQ(events.lines.last(), QStringLiteral("4/-1/保存失败"));

    // A directory that does not exist: the service's word.
    ManagerNovelViewModel missing(9199, QString());
    Events missingEvents(missing.loadSignal());
    missing.loadDirs();
    ASSERT_TRUE(missingEvents.waitFor(1));
    EXPECT_EQ(missingEvents.lines, QStringList{QStringLiteral("1/-1/请求的内容不存在")});
}

// Every write refused inside a 200 fails: with the service's words, else the page's own,
// else the general words, never an empty message.
TEST_F(ManageModel, AWriteRefusedInsideA200FailsAndSaysWhy)
{
    using testsupport::ScriptedResponse;
    // Two of the four answers carry no message, to bring out the fallbacks: the reply has words of
    // its own, while the new volume falls back to the general ones.
    server.http().route("POST", "/cmts/77/replys", ScriptedResponse::envelope(403, QVariantMap{}, 403));
    server.http().route("PUT", "/Volumes/91041",
                        ScriptedResponse::envelope(500, QVariantMap{}, 500, QStringLiteral("卷名重复")));
    server.http().route("POST", "/Volumes", ScriptedResponse::envelope(403, QVariantMap{}, 403));
    server.http().route("PUT", "/novels/9104",
                        ScriptedResponse::envelope(500, QVariantMap{}, 500, QStringLiteral("简介过长")));
    const struct {
        std::function<void(ManagerNovelViewModel &)> run;
        const char *event;
    } cases[] = {
        {[](ManagerNovelViewModel &m) { m.replayCmt(77, QStringLiteral("谢谢支持")); }, "2/-1/发表评论失败,请稍候再试"},
        {[](ManagerNovelViewModel &m) { m.modifyVolumes(91041, QStringLiteral("第一卷")); }, "3/-1/卷名重复"},
        {[](ManagerNovelViewModel &m) { m.addVolume(QStringLiteral("第三卷")); }, "4/-1/服务器开小差了，请稍后重试！"},
        {[](ManagerNovelViewModel &m) { m.updateNovelIntro(QStringLiteral("新的简介")); }, "5/-1/简介过长"},
    };
    ManagerNovelViewModel model(kApproved, QStringLiteral("云上茶馆"));
    // The introduction row needs this record; without it the row would end in 5/-1/加载数据出错 and
    // never reach the scripted answer.
    model.loadNovelInfo();
    Events events(model.loadSignal());
    ASSERT_TRUE(events.waitFor(1));
    // The record's own report is already counted, so the first write is awaited as number 2.
    int expected = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.event);
        c.run(model);
        ASSERT_TRUE(events.waitFor(++expected));
        EXPECT_EQ(events.lines.last(), QString::fromUtf8(c.event));
    }
    // The scripted routes answer in place of the desk, which therefore notes no write.
    EXPECT_TRUE(deskWrites(server).isEmpty());
}

TEST_F(ManageModel, TheIntroductionWaitsForTheNovelsRecord)
{
    ManagerNovelViewModel model(kApproved, QStringLiteral("云上茶馆"));
    Events events(model.loadSignal());
    // The record was deliberately not loaded: the write sends the record's flags back with the
    // text, so without them it is refused before sending.
    model.updateNovelIntro(QStringLiteral("新的简介"));
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.lines, QStringList{QStringLiteral("5/-1/加载数据出错")});
    testsupport::spinEventLoop(100); // nothing is sent within this time
    EXPECT_FALSE(saw(QStringLiteral("PUT /novels")));
    EXPECT_TRUE(deskWrites(server).isEmpty());
}

TEST_F(ManageModel, ReviewModeLoadsTheReasonTheVolumesAndEachVolumesChapters)
{
    struct Case {
        qint64 novelId;
        qint64 status;
        int volumes;
        QString reason;
    } cases[] = {
        {kRejected, -1, 1, QStringLiteral("章节内容不足3000字，请补充后再提交。")},
        {kApproved, 0, 2, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.novelId);
        ManagerNovelViewModel model(c.novelId, QString());
        // Set before loading, since the mode decides which requests loadDirs makes.
        model.setForReview(1, c.status);
        Events events(model.loadSignal());
        model.loadDirs();
        // One report for the volumes, one per volume's chapters.
        ASSERT_TRUE(events.waitFor(c.volumes + 1));
        testsupport::spinEventLoop(100); // no further report follows within this time
        // With two volumes that makes three equal reports of 1/1/. They do not say which part has
        // arrived, so a reader of the signal has to look at the model.
        EXPECT_EQ(events.lines, QStringList(c.volumes + 1, QStringLiteral("1/1/")));
        EXPECT_EQ(model.volumeList().size(), c.volumes);
        EXPECT_EQ(model.volumeChapterDict().size(), c.volumes);
        EXPECT_EQ(model.rejectReason().value(), c.reason);
        // Review mode leaves the novel's record unloaded and does not ask for the ordinary
        // directory.
        EXPECT_EQ(model.authorNovel(), nullptr);
        EXPECT_FALSE(saw(QStringLiteral("GET /novels/%1/dirs").arg(c.novelId)));
    }
}

TEST_F(ManageModel, SettingTheSameModeTellsNobody)
{
    ManagerNovelViewModel model(kRejected, QString());
    QList<qint64> reviews, states;
    // Subscribing delivers the present value at once, which is the leading 0 in both expected
    // lists.
    auto a = model.review().signal().subscribe([&](qint64 v) { reviews << v; });
    auto b = model.reviewStatus().signal().subscribe([&](qint64 v) { states << v; });
    model.setForReview(1, -1);
    // The repeated pair adds no entry: three calls leave just two changes after the starting
    // value.
    model.setForReview(1, -1);
    model.setForReview(0, 0);
    EXPECT_EQ(reviews, (QList<qint64>{0, 1, 0}));
    EXPECT_EQ(states, (QList<qint64>{0, -1, 0}));
    // The subscribers write into local lists, so they are ended before those go out of scope.
    a.dispose();
    b.dispose();
}

TEST(ManageModelPages, CommentPagesCarryTheNovelId)
{
    ManagerNovelViewModel model(kApproved, QString());
    // Only the ending is compared, because the start depends on the service address set for the
    // process.
    EXPECT_TRUE(model.allCommentUrl().endsWith(QStringLiteral("/MyComment.html?nid=9104")));
    EXPECT_TRUE(model.topCommentUrl().endsWith(QStringLiteral("/MyCommentStick.html?nid=9104")));
}

} // namespace
