// The create form's model: its four checks in order, and the first volume with its
// bounded attempts against the fixture service.

#include "AuthorTestSupport.h"

#include "author/phone/CreateMyNovelViewModel.h"

#include <QRegularExpression>

using namespace authortest;

namespace {

// Drives the create form's model without its form. The checks are run on plain field values, a new
// model for each row, and only the first failure's message comes back. The volume tests sign in to
// a fixture service, call createFirstVolumes and read the reports as type/code/message lines,
// where type 1 is the first volume. The model itself does not send again after a failure: a
// subscriber has to, and the model counts the attempts and ends them with code -2.
const QString kPlaceholder = QStringLiteral("请输入简介内容，最多200中文字符");

struct CheckCase {
    const char *what;
    QString name;
    // Zero means that no category is chosen; selectType is then not called at all.
    qint64 typeId;
    QString cover;
    QString intro;
    QString message; // null: every check passes
};

} // namespace

TEST(CreateMyNovelChecks, TheFirstFailingFieldSpeaksInTheFormsOrder)
{
    const QString cover10 = QStringLiteral("http://a/b");
    // Going down the table the fields fill up in the form's order, so each message shows that the
    // checks before it passed. A row with several empty fields reports the earliest: "name only"
    // also lacks a cover and an introduction, yet speaks of the category.
    const CheckCase cases[] = {
        {"all empty", {}, 0, {}, {}, QStringLiteral("请填写作品名")},
        {"name only", QStringLiteral("书"), 0, {}, {}, QStringLiteral("请选择分类")},
        {"no cover", QStringLiteral("书"), 3, {}, QStringLiteral("简介"), QStringLiteral("请上传封面")},
        {"a cover of 9 characters", QStringLiteral("书"), 3, cover10.left(9), QStringLiteral("简介"),
         QStringLiteral("请上传封面")},
        {"no introduction", QStringLiteral("书"), 3, cover10, {}, QStringLiteral("请填写作品简介")},
        {"the placeholder as stored", QStringLiteral("书"), 3, cover10, kPlaceholder, QStringLiteral("请填写作品简介")},
        {"the placeholder as shown", QStringLiteral("书"), 3, cover10, QStringLiteral("請輸入簡介"),
         QStringLiteral("请填写作品简介")},
        {"blanks are a name", QStringLiteral("   "), 3, cover10, QStringLiteral("简介"), QString()},
        {"long texts are the server's to judge", QString(11, QChar(0x4e66)), 3, cover10, QString(201, QChar(0x5b57)),
         QString()},
    };
    for (const CheckCase &c : cases) {
        CreateMyNovelViewModel model;
        model.setNovelName(c.name);
        if (c.typeId)
            model.selectType(c.typeId, QStringLiteral("奇幻"));
        model.setCoverUrl(c.cover);
        model.setIntrol(c.intro);
        // The argument is the placeholder as the form displays it. The stored wording is refused
        // as well although it differs from this argument, so an untouched field counts as empty in
        // either script.
        EXPECT_EQ(model.firstFailedCheck(QStringLiteral("請輸入簡介")), c.message) << c.what;
    }
}

struct CreateNovelModelTest : ::testing::Test {
    std::unique_ptr<fixture::FixtureServer> serverHolder = std::make_unique<fixture::FixtureServer>();
    // Bound to the object the holder owns, so it has to be declared after the holder.
    fixture::FixtureServer &server = *serverHolder;
    void SetUp() override { signIn(server); }
    void refuseVolumes(int times)
    {
        server.service().withAuthorDesk([times](fixture::AuthorDesk &desk) { desk.setRefuseVolumes(times); });
    }
};

TEST_F(CreateNovelModelTest, NoNovelIdAsksForNoVolume)
{
    CreateMyNovelViewModel model;
    Events events(model.loadSignal());
    // The model has no novel id of its own yet, and the id passed here does not stand in for it.
    model.createFirstVolumes(9101);
    testsupport::spinEventLoop(200); // nothing is asked for within this time
    EXPECT_EQ(model.volumeAttempts(), 0);
    EXPECT_FALSE(deskWrites(server).join(QLatin1Char(' ')).contains(QStringLiteral("Volumes")));
}

TEST_F(CreateNovelModelTest, AFailedFirstVolumeIsResentUntilTheBoundThenReportedAsGivenUp)
{
    // More refusals than the attempts made, so none of them can succeed and only the bound ends
    // the run.
    refuseVolumes(100);
    CreateMyNovelViewModel model;
    Events events(model.loadSignal());
    model.setNovelId(kNotSubmitted);
    // What the form does: send again on every -1.
    platform::reactive::Disposable resend = model.loadSignal().subscribe([&model](const QVariantMap &result) {
        // Code -1 invites another attempt and -2 is final. Answering -2 as well would keep the
        // exchange going past the bound.
        if (result.value(QStringLiteral("type")).toLongLong() == 1 && result.value(QStringLiteral("code")).toLongLong() == -1)
            model.createFirstVolumes(model.novelId());
    });
    model.createFirstVolumes(kNotSubmitted);
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.lines.contains(QStringLiteral("1/-2/保存失败")); }, 10000));
    testsupport::spinEventLoop(200); // no further attempt follows within this time
    EXPECT_EQ(model.volumeAttempts(), CreateMyNovelViewModel::kVolumeAttempts);
    EXPECT_EQ(deskWrites(server).count(QStringLiteral("POST /Volumes refused")), CreateMyNovelViewModel::kVolumeAttempts);
    // The subscriber refers to the model, so it is ended while the model still exists.
    resend.dispose();
}

TEST_F(CreateNovelModelTest, ASecondAttemptThatSucceedsReportsSuccess)
{
    // One refusal: attempt 1 reports 1/-1, the subscriber sends again, and attempt 2 reports 1/1,
    // which leaves the count at 2.
    refuseVolumes(1);
    CreateMyNovelViewModel model;
    Events events(model.loadSignal());
    model.setNovelId(kNotSubmitted);
    platform::reactive::Disposable resend = model.loadSignal().subscribe([&model](const QVariantMap &result) {
        if (result.value(QStringLiteral("type")).toLongLong() == 1 && result.value(QStringLiteral("code")).toLongLong() == -1)
            model.createFirstVolumes(model.novelId());
    });
    model.createFirstVolumes(kNotSubmitted);
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.lines.contains(QStringLiteral("1/1/")); }, 10000));
    EXPECT_EQ(model.volumeAttempts(), 2);
    resend.dispose();
}

// A first volume refused inside a 200 is not created: it is asked for again like any
// failure, and the service's words come with the failure.
TEST_F(CreateNovelModelTest, AFirstVolumeRefusedInsideA200IsAFailure)
{
    server.http().route("POST", "/Volumes",
                        testsupport::ScriptedResponse::envelope(500, QVariantMap{}, 500, QStringLiteral("卷已满")));
    CreateMyNovelViewModel model;
    Events events(model.loadSignal());
    model.setNovelId(kNotSubmitted);
    model.createFirstVolumes(kNotSubmitted);
    const auto volumeEvents = [&] { return events.lines.filter(QRegularExpression(QStringLiteral("^1/"))); };
    ASSERT_TRUE(testsupport::waitUntil([&] { return !volumeEvents().isEmpty(); }, 10000));
    // Nobody sends again here, so one attempt leaves one report, with code -1 because the bound is
    // not reached.
    EXPECT_EQ(volumeEvents(), QStringList{QStringLiteral("1/-1/卷已满")});
}
