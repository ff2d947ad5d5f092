// The rules of the tablet author pages: the introduction's check, applying a saved edit
// to a novel dictionary and to the list, the list row's update text, reading a cover
// answer, and the cover editor refusing an answer that does not name the novel and
// its new address.

#include "HudTexts.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "author/tablet/MineNovelEditCoverViewController.h"
#include "author/tablet/MineNovelRules.h"
#include "data/api/ApiContext.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "library/records/BookLibNovel.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/Reachability.h"

#include <gtest/gtest.h>

namespace {

using MineNovelRules::appliedEdit;

// Checks the rules as plain functions on dictionaries and strings, then runs the real cover editor
// against a local HTTP server. The rules share one shape of edit, a dictionary with novelId and
// novelCover: coverEdit builds it from an answer, and appliedEdit and listWithEdit consume it. The
// editor tests follow an answer to its two outlets, the delegate and the notification that carries
// the edit. The current time is passed to the rules as kNow, which makes the stamped update time
// predictable.
const QDateTime kNow(QDate(2026, 12, 14), QTime(9, 30, 5));

// Cover and name are derived from the id so that rows differ from one another. The flags, intro
// and ticket start at values the edit tests can tell apart from changed or lost ones.
QVariantMap novel(qint64 id)
{
    return {{"novelId", id},
            {"novelName", QStringLiteral("书%1").arg(id)},
            {"novelCover", QStringLiteral("http://x/%1.png").arg(id)},
            {"authorId", 10001},
            {"isFinish", false},
            {"allowDown", true},
            {"lastUpdateTime", "2026-12-01T09:30:00"},
            {"expand", QVariantMap{{"intro", QStringLiteral("旧简介")}, {"ticket", 3}}}};
}

TEST(TabletNovelRules, TheIntroductionIsCheckedOnItsTrimmedText)
{
    // An empty problem means the text is accepted. The limit is inclusive and applies after
    // trimming: the fourth case holds 2 + 200 + 2 = 204 units, but 200 remain once the blanks are
    // gone, so it passes.
    struct Case {
        QString text;
        QString problem;
    } cases[] = {
        {QString(), QStringLiteral("请输入内容，内容不能为空！")},
        {QStringLiteral(" \n\t \n"), QStringLiteral("请输入内容，内容不能为空！")},
        {QString(200, QChar(0x8336)), QString()},
        {QStringLiteral("  ") + QString(200, QChar(0x8336)) + QStringLiteral("\n\n"), QString()},
        {QString(201, QChar(0x8336)), QStringLiteral("内容最长200个汉字！")},
        // Counted in UTF-16 units: 100 characters outside the basic plane are 200 units.
        {QString::fromUcs4(std::u32string(100, U'\U00020000').c_str()), QString()},
        {QString::fromUcs4(std::u32string(101, U'\U00020000').c_str()), QStringLiteral("内容最长200个汉字！")},
        {QStringLiteral("没有问题的简介"), QString()},
    };
    // A failure prints the untrimmed length in UTF-16 units, since the texts themselves are blank
    // or very long.
    for (const Case &c : cases)
        EXPECT_EQ(MineNovelRules::introProblem(c.text), c.problem) << c.text.size();
}

TEST(TabletNovelRules, AnEditAppliesTheCoverAlwaysAndTheRestOnlyFromAWholeRecord)
{
    // A record with every editable part altered: both flags flipped, the cover emptied, and an
    // expand part that lacks the ticket. One case then shows that an empty cover keeps the old
    // address and that expand is merged, not replaced.
    QVariantMap whole = novel(9104);
    whole.insert("isFinish", true);
    whole.insert("allowDown", false);
    whole.insert("novelCover", QString());
    whole.insert("expand", QVariantMap{{"intro", QStringLiteral("新简介")}});
    struct Case {
        const char *name;
        QVariantMap edit;
        QString cover;
        bool isFinish;
        bool allowDown;
        QString intro;
    } cases[] = {
        {"cover upload", {{"novelId", 9104}, {"novelCover", "http://x/new.png"}}, "http://x/new.png", false, true, "旧简介"},
        {"cover upload without an address", {{"novelId", 9104}, {"novelCover", ""}}, "http://x/9104.png", false, true, "旧简介"},
        {"whole record", whole, "http://x/9104.png", true, false, "新简介"},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh novel, so no edit builds on the one before. The result is
        // read through the record class, as its users would read it.
        const BookLibNovelDetail out(appliedEdit(novel(9104), c.edit, kNow));
        EXPECT_EQ(out.novelCover(), c.cover) << c.name;
        EXPECT_EQ(out.isFinish(), c.isFinish) << c.name;
        // A cover edit has no allowDown key, and a missing value reads as false. The expected true
        // in the first two cases shows that the flag was left alone.
        EXPECT_EQ(out.allowDown(), c.allowDown) << c.name;
        EXPECT_EQ(out.intro(), c.intro) << c.name;
        // The stamp is the passed time even when the edit brings its own lastUpdateTime, as the
        // whole record does with 2026-12-01, and even when no new cover address came.
        EXPECT_EQ(out.lastUpdateTime().toString(), QStringLiteral("2026-12-14 09:30:05")) << c.name;
        EXPECT_EQ(out.novelName(), QStringLiteral("书9104")) << c.name;
        EXPECT_EQ(out.ticket(), 3) << c.name << ": the rest of the expand part stays";
    }
}

TEST(TabletNovelRules, TheListChangesOnlyTheEditedNovelsRow)
{
    // The edited novel sits in the middle, so a change spilling over to either neighbour would
    // show.
    const QVariantList rows{novel(9101), novel(9104), novel(9102)};
    // The result is optional: a value is the complete new list, while no value means that no row
    // matched and the list can stay as it is.
    const auto changed = MineNovelRules::listWithEdit(rows, {{"novelId", 9104}, {"novelCover", "http://x/n.png"}}, kNow);
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->at(0), rows.at(0));
    EXPECT_EQ(changed->at(2), rows.at(2));
    EXPECT_EQ(BookLibNovel(changed->at(1)).novelCover(), QStringLiteral("http://x/n.png"));
    EXPECT_FALSE(MineNovelRules::listWithEdit(rows, {{"novelId", 9999}, {"novelCover", "http://x/n.png"}}, kNow))
        << "a novel not listed changes nothing";
    EXPECT_FALSE(MineNovelRules::listWithEdit({}, novel(9104), kNow));
}

TEST(TabletNovelRules, TheRowShowsTheDatePartOfTheUpdateTime)
{
    // Both separators, T and a blank, are accepted after the date. "2026-12-1" has nine
    // characters, one short of a full date, and gives an empty text without the label.
    const std::pair<QVariant, QString> cases[] = {
        {"2026-12-12T08:00:00", "更新时间:2026-12-12"},
        {"2026-12-14 09:30:05", "更新时间:2026-12-14"},
        {"2026-12-1", ""},
        {QVariant(), ""},
    };
    for (const auto &[time, text] : cases)
        EXPECT_EQ(MineNovelRules::updateText(time), text) << time.toString().toStdString();
}

TEST(TabletNovelRules, ACoverAnswerMustNameTheNovelAndItsNewAddress)
{
    const QString address = QStringLiteral("http://x/c.png");
    struct Case {
        const char *name;
        // The id may be a number or numeric text but must not be 0, which is also what Qt makes of
        // "x". The address must really be a text: 7 could be converted to "7", so a conversion
        // alone would let it through.
        QVariant data;
        bool accepted;
    } cases[] = {
        {"both", QVariantMap{{"nid", 42}, {"cover", address}}, true},
        {"id as text", QVariantMap{{"nid", "42"}, {"cover", address}}, true},
        {"no id", QVariantMap{{"cover", address}}, false},
        {"id 0", QVariantMap{{"nid", 0}, {"cover", address}}, false},
        {"id not a number", QVariantMap{{"nid", "x"}, {"cover", address}}, false},
        {"no address", QVariantMap{{"nid", 42}}, false},
        {"empty address", QVariantMap{{"nid", 42}, {"cover", " "}}, false},
        {"address not a text", QVariantMap{{"nid", 42}, {"cover", 7}}, false},
        {"no data", QVariant(), false},
    };
    for (const Case &c : cases) {
        const auto edit = MineNovelRules::coverEdit(c.data);
        EXPECT_EQ(edit.has_value(), c.accepted) << c.name;
        if (edit) {
            EXPECT_EQ(edit->value("novelId").toLongLong(), 42) << c.name;
            EXPECT_EQ(edit->value("novelCover").toString(), address) << c.name;
            // The answer's own keys, nid and cover, are renamed and not carried along, so the
            // result is a partial edit that leaves the flags and intro untouched.
            EXPECT_EQ(edit->size(), 2) << c.name << ": only the two keys";
        }
    }
}

// Turns each delegate call into a text, so one comparison covers which calls came, their order and
// the size of the image handed on.
struct CoverEvents : MineNovelEditCoverViewControllerDelegate {
    QStringList events;
    void mineNovelEditCoverViewControllerDidUpload(MineNovelEditCoverViewController *, const QImage &image) override
    {
        events << QStringLiteral("upload %1x%2").arg(image.width()).arg(image.height());
    }
    void mineNovelEditCoverViewControllerDidCancel(MineNovelEditCoverViewController *) override { events << "cancel"; }
};

// The editor against a service whose answer is given per test.
struct TabletCoverEditor : ::testing::Test {
    testsupport::TestHttpServer server;
    CoverEvents delegate;
    QList<QVariantMap> posted;
    QObject observer;

    void SetUp() override
    {
        // The server is new for each test while these services are shared by the whole process, so
        // address and network status are set again each time.
        ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
        platform::Reachability::shared().setStatus(2);
        platform::NotificationCenter::defaultCenter().observe(
            &observer, MineNovelRules::kEditNovelDataSuccueNoitfication,
            [this](const platform::Notification &notice) { posted << notice.userInfo; });
    }
    // Returns once the request has reached the server, which may be before the editor has handled
    // the answer, so callers wait for the outcome themselves. The caller owns the returned editor.
    // The route is set before the tap so that the answer is ready.
    MineNovelEditCoverViewController *upload(const QVariant &data)
    {
        server.route("PUT", "/novels/42/Cover", testsupport::ScriptedResponse::envelope(200, data));
        auto *editor = new MineNovelEditCoverViewController;
        QImage picture(400, 500, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        editor->setImage(picture);
        editor->setNovelId(42);
        editor->setDelegate(&delegate);
        editor->view()->resize(1024, 768);
        editor->onUploadBtnTap();
        // EXPECT is needed here because the ASSERT macros return without a value, which a function
        // returning a pointer cannot do.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !server.requests().isEmpty(); }, 10000));
        return editor;
    }
    static QStringList hudTexts(QWidget *host) { return testsupport::hudTexts(host); }
};

TEST_F(TabletCoverEditor, AnAnswerNamingTheNovelAndAddressIsPostedAndHandedOn)
{
    std::unique_ptr<MineNovelEditCoverViewController> editor(upload(QVariantMap{{"nid", 42}, {"cover", "http://x/c.png"}}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !delegate.events.isEmpty(); }, 10000));
    // The 400x500 picture is handed on at 368x460: both sides are scaled by 0.92, so the 4:5 shape
    // is kept.
    EXPECT_EQ(delegate.events, QStringList{"upload 368x460"});
    // There is no separate wait for the notification: it has to be out by the time the delegate's
    // event is seen.
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.first(), (QVariantMap{{"novelId", 42}, {"novelCover", "http://x/c.png"}}));
    const auto request = server.requests().first();
    EXPECT_TRUE(request.body.contains("filename=\"cover42.jpg\""));
}

TEST_F(TabletCoverEditor, AnAnswerWithoutTheNovelOrAddressIsAFailure)
{
    for (const QVariant &data :
         {QVariant(QVariantMap{{"cover", "http://x/c.png"}}), QVariant(QVariantMap{{"nid", 42}}), QVariant()}) {
        // upload() waits for a non-empty request log. Requests left from the previous round would
        // end that wait at once.
        server.clearRequests();
        std::unique_ptr<MineNovelEditCoverViewController> editor(upload(data));
        EXPECT_TRUE(testsupport::waitUntil([&] { return hudTexts(editor->view()).contains(QStringLiteral("数据出现异常")); }));
        // The message is awaited first, so these checks look at a finished failure and not at an
        // answer still on its way.
        EXPECT_TRUE(delegate.events.isEmpty());
        EXPECT_TRUE(posted.isEmpty()) << "no novel is told of a cover it may not have";
    }
}

} // namespace
