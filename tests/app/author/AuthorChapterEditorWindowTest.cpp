// The chapter editor in the application against the fixture service: what it sends for a
// new or an existing chapter, and when a save counts as done.

#include "AuthorPagesWindowSupport.h"
#include "LogCapture.h"

#include "author/records/AuthorNovel.h"
#include "platform/Button.h"

using namespace std::chrono_literals;

namespace authorchaptereditor {

using authortest::countOf;
using authortest::kApproved;

struct ChapterEditor : AuthorPagesWindowTest {
    EditArticleViewController *open(qint64 chapterId, qint64 volumeId, const QString &signStatus)
    {
        auto novel = std::make_shared<AuthorNovel>();
        novel->novelId = kApproved;
        novel->signStatus = signStatus;
        auto *editor = new EditArticleViewController;
        editor->setChapterId(chapterId);
        editor->setVolumeId(volumeId);
        editor->setAuthorNovel(signStatus.isNull() ? nullptr : novel);
        nav()->pushViewController(editor, false);
        return waitForTop<EditArticleViewController>();
    }
    void fill(EditArticleViewController *editor, const QString &title, const QString &text)
    {
        typeTitle(editor->editArticleForm(), title);
        typeText(editor->editArticleForm()->content(), text);
    }
};

TEST_F(ChapterEditor, ANewChapterIsVipOnlyWhenTheNovelIsSignedAsVipAndTheChoiceStands)
{
    struct Case {
        QString signStatus;
        int taps; // on the VIP choice before submitting
        bool hidden;
        const char *sent;
    } cases[] = {
        {QString(), 0, true, "false"},
        {QStringLiteral("签约"), 0, true, "false"},
        {QStringLiteral("VIP"), 0, false, "true"},
        {QStringLiteral("VIP"), 1, false, "false"},
    };
    qint64 nextId = 900100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.signStatus.toStdString() + " taps " + std::to_string(c.taps));
        EditArticleViewController *editor = open(0, 91042, c.signStatus);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->editArticleForm()->isVipHidden(), c.hidden);
        for (int i = 0; i < c.taps; ++i)
            tap(editor->editArticleForm()->vipButton());
        fill(editor, QStringLiteral("第一章 星灯"), QStringLiteral("星灯在云海上亮了整整一夜。"));
        tap(editor->sureModifyBtn());
        const QString write = QStringLiteral("POST /Chaps %1 isVip=%2").arg(nextId).arg(QLatin1String(c.sent));
        EXPECT_TRUE(waitForWrite(write)) << writes().join(u'\n').toStdString();
        QPointer<EditArticleViewController> guard(editor);
        EXPECT_TRUE(tipsBeforeClosing(editor, QStringLiteral("章节内容创建成功")));
        // The new id is taken before the tip shows, so a second submit would update it.
        if (guard) {
            EXPECT_EQ(guard->chapterId(), nextId);
        }
        // The page closes itself a moment later.
        EXPECT_TRUE(waitFor([] { return !top<EditArticleViewController>() && !nav()->isTransitioning(); }));
        ++nextId;
    }
}

TEST_F(ChapterEditor, AnExistingChapterLoadsItsTextAndSavesWithoutTheVipChoice)
{
    EditArticleViewController *editor = open(900021, 91041, QStringLiteral("VIP"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(waitFor([&] { return editor->authorChapter() != nullptr; }));
    EditArticleForm *form = editor->editArticleForm();
    EXPECT_EQ(form->title()->text(), QStringLiteral("第一章 第一位客人"));
    EXPECT_EQ(form->content()->text(), QStringLiteral("茶馆的门帘被风掀起，一位撑伞的客人走了进来。"));
    EXPECT_FALSE(form->isVipChosen()); // the chapter is not VIP
    typeText(form->content(), QStringLiteral("\n她点了一壶月光。"));
    LogCapture log;
    tap(editor->sureModifyBtn());
    EXPECT_TRUE(waitForWrite(QStringLiteral("PUT /Chaps/900021")));
    EXPECT_TRUE(tipsBeforeClosing(editor, QStringLiteral("章节内容更新成功")));
    // The log names the chapter, never its text.
    EXPECT_TRUE(LogCapture::text().contains(QStringLiteral("900021")));
    EXPECT_FALSE(LogCapture::text().contains(QStringLiteral("月光")));
    // The save's own body: the screen may ask for more (a list reload) once it has closed.
    QVariantMap body;
    for (const auto &request : server.http().requests()) {
        if (request.method == "PUT" && request.path == "/Chaps/900021")
            body = request.json().object().toVariantMap();
    }
    EXPECT_FALSE(body.contains(QStringLiteral("isVip")));
    EXPECT_TRUE(body.value(QStringLiteral("content")).toString().endsWith(QStringLiteral("\n她点了一壶月光。")));
}

TEST_F(ChapterEditor, AChapterWhoseTextFailedToLoadIsNeverOverwritten)
{
    EditArticleViewController *editor = open(900999, 91041, QStringLiteral("VIP"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(showsTip(editor, QStringLiteral("请求的内容不存在")));
    fill(editor, QStringLiteral("第九章"), QStringLiteral("这是一段不该覆盖原文的文字。"));
    tap(editor->sureModifyBtn());
    // The save is refused and the text asked for again. The refusal's tip can give way to
    // the second load's failure tip before anyone looks, so the second load is the sign.
    EXPECT_TRUE(waitFor([&] { return countOf(server, QStringLiteral("GET /Chaps/900999")) >= 2; }));
    step(200ms); // no save is sent within this time
    EXPECT_EQ(countOf(server, QStringLiteral("PUT ")), 0);
    EXPECT_EQ(top<EditArticleViewController>(), editor);
}

TEST_F(ChapterEditor, ASaveCountsOnlyWhenTheStatusSaysSoAndTheButtonWaitsMeanwhile)
{
    server.http().route(
        "POST", "/Chaps",
        testsupport::ScriptedResponse::envelope(500, {}, 500, QStringLiteral("章节保存失败"), 200).withDelay(300));
    EditArticleViewController *editor = open(0, 91042, QStringLiteral("VIP"));
    ASSERT_NE(editor, nullptr);
    fill(editor, QStringLiteral("第一章 星灯"), QStringLiteral("星灯在云海上亮了整整一夜。"));
    tap(editor->sureModifyBtn());
    EXPECT_FALSE(editor->sureModifyBtn()->isEnabled());
    // A second tap at the button while saving, wherever it lands, sends nothing.
    tap(centreOf(editor->sureModifyBtn()));
    EXPECT_TRUE(showsTip(editor, QStringLiteral("章节保存失败")));
    EXPECT_TRUE(waitFor([&] { return editor->sureModifyBtn()->isEnabled(); }));
    EXPECT_EQ(countOf(server, QStringLiteral("POST /Chaps")), 1);
    EXPECT_EQ(editor->chapterId(), 0);
    step(600ms); // the editor stays within this time
    EXPECT_EQ(top<EditArticleViewController>(), editor);
}

} // namespace authorchaptereditor
