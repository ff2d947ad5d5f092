// The chapter editor's rules: what a submission checks, what it sends for a new or an
// existing chapter, and when it counts as saved.

#include "AuthorWindowSupport.h"

#include "author/records/AuthorNovel.h"
#include "platform/Button.h"

#include <gtest/gtest.h>

using namespace authortest;

namespace {

// Every line the log takes while it lives.
struct LogCapture {
    static inline QStringList lines;
    QtMessageHandler previous;
    LogCapture() { lines.clear(); previous = qInstallMessageHandler(&LogCapture::take); }
    ~LogCapture() { qInstallMessageHandler(previous); }
    static void take(QtMsgType, const QMessageLogContext &, const QString &text) { lines << text; }
};

TEST(EditArticleInput, ChecksTitleAndTextInOrder)
{
    struct Case {
        QString title;
        QString content;
        QString refusal;  // null: accepted
    } cases[] = {
        {QString(), QStringLiteral("一二三四五六七八九十一"), QStringLiteral("章节名称不能为空")},
        {QStringLiteral("   "), QStringLiteral("一二三四五六七八九十一"), QStringLiteral("章节名称不能为空")},
        {QStringLiteral("第一章"), QStringLiteral(" \n "), QStringLiteral("章节内容不能为空")},
        {QStringLiteral("第一章"), QStringLiteral("一二三四五六七八九十"), QStringLiteral("章节内容必须为10个字符以上")},
        {QStringLiteral("第一章"), QStringLiteral("  一二三四五六七八九十  "), QStringLiteral("章节内容必须为10个字符以上")},
        {QStringLiteral("第一章"), QStringLiteral("一二三四五六七八九十一"), QString()},
        {QStringLiteral("第一章"), QStringLiteral("\n\n一二三四五六七八九十一二\n"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        EXPECT_EQ(EditArticleViewController::checkInput(c.title, c.content), c.refusal);
    }
}

struct Editor : AuthorWindowTest {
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

TEST_F(Editor, ANewChapterIsVipOnlyWhenTheNovelIsSignedAsVipAndTheChoiceStands)
{
    struct Case {
        QString signStatus;
        int taps;  // on the VIP choice before submitting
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
        EXPECT_TRUE(testsupport::waitUntil([] { return !top<EditArticleViewController>(); }, 5000));
        ++nextId;
    }
}

TEST_F(Editor, AnExistingChapterLoadsItsTextAndSavesWithoutTheVipChoice)
{
    EditArticleViewController *editor = open(900021, 91041, QStringLiteral("VIP"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return editor->authorChapter() != nullptr; }));
    EditArticleForm *form = editor->editArticleForm();
    EXPECT_EQ(form->title()->text(), QStringLiteral("第一章 第一位客人"));
    EXPECT_EQ(form->content()->text(), QStringLiteral("茶馆的门帘被风掀起，一位撑伞的客人走了进来。"));
    EXPECT_FALSE(form->isVipChosen());  // the chapter is not VIP
    typeText(form->content(), QStringLiteral("\n她点了一壶月光。"));
    LogCapture log;
    tap(editor->sureModifyBtn());
    EXPECT_TRUE(waitForWrite(QStringLiteral("PUT /Chaps/900021")));
    EXPECT_TRUE(tipsBeforeClosing(editor, QStringLiteral("章节内容更新成功")));
    // The log names the chapter, never its text.
    EXPECT_TRUE(LogCapture::lines.join(u'\n').contains(QStringLiteral("900021")));
    EXPECT_FALSE(LogCapture::lines.join(u'\n').contains(QStringLiteral("月光")));
    const QVariantMap body = server.http().lastRequest().json().object().toVariantMap();
    EXPECT_FALSE(body.contains(QStringLiteral("isVip")));
    EXPECT_TRUE(body.value(QStringLiteral("content")).toString().endsWith(QStringLiteral("\n她点了一壶月光。")));
}

TEST_F(Editor, AChapterWhoseTextFailedToLoadIsNeverOverwritten)
{
    EditArticleViewController *editor = open(900999, 91041, QStringLiteral("VIP"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(showsTip(editor, QStringLiteral("请求的内容不存在")));
    fill(editor, QStringLiteral("第九章"), QStringLiteral("这是一段不该覆盖原文的文字。"));
    tap(editor->sureModifyBtn());
    // The save is refused and the text asked for again. The refusal's tip can give way to
    // the second load's failure tip before anyone looks, so the second load is the sign.
    EXPECT_TRUE(testsupport::waitUntil([&] { return countOf(server, QStringLiteral("GET /Chaps/900999")) >= 2; }));
    testsupport::spinEventLoop(200);  // no save is sent within this time
    EXPECT_EQ(countOf(server, QStringLiteral("PUT ")), 0);
    EXPECT_EQ(top<EditArticleViewController>(), editor);
}

TEST_F(Editor, ASaveCountsOnlyWhenTheStatusSaysSoAndTheButtonWaitsMeanwhile)
{
    server.http().route("POST", "/Chaps",
                        testsupport::ScriptedResponse::envelope(500, {}, 500, QStringLiteral("章节保存失败"), 200).withDelay(300));
    EditArticleViewController *editor = open(0, 91042, QStringLiteral("VIP"));
    ASSERT_NE(editor, nullptr);
    fill(editor, QStringLiteral("第一章 星灯"), QStringLiteral("星灯在云海上亮了整整一夜。"));
    tap(editor->sureModifyBtn());
    EXPECT_FALSE(editor->sureModifyBtn()->isEnabled());
    tap(editor->sureModifyBtn());  // a second tap while saving sends nothing
    EXPECT_TRUE(showsTip(editor, QStringLiteral("章节保存失败")));
    EXPECT_TRUE(testsupport::waitUntil([&] { return editor->sureModifyBtn()->isEnabled(); }));
    EXPECT_EQ(countOf(server, QStringLiteral("POST /Chaps")), 1);
    EXPECT_EQ(editor->chapterId(), 0);
    testsupport::spinEventLoop(600);  // the editor stays within this time
    EXPECT_EQ(top<EditArticleViewController>(), editor);
}

} // namespace
