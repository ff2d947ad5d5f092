// The tablet's volumes-and-chapters tab and its popups against the fixture's author
// desk: the directory from the kept copy or the service, volumes added and renamed,
// chapters written and changed, each saved edit placed in the directory and its copy.

#include "AuthorTestSupport.h"
#include "WidgetClicks.h"

#include "account/settings/SettingService.h"
#include "author/records/NovelChapter.h"
#include "author/records/NovelDirectory.h"
#include "author/records/NovelDirs.h"
#include "author/tablet/MineNovelEditChapter.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "shell/LocaleService.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tableteditchaptertest {

using authortest::kApproved;

// Drives the real tab and its popups inside a window, with clicks and direct delegate calls,
// against a fixture server that records requests and holds the author desk. A test opens the tab,
// waits for the directory, acts in a popup, then compares up to four places: what was sent, what
// the desk stores, what the tab lists and what the cache keeps. Answers arrive through the event
// loop, so results are waited for, while a check that nothing happens spins the loop for a fixed
// time first. Popup pointers are fetched again after each opening.
struct TabletEditChapter : ::testing::Test {
    std::unique_ptr<fixture::FixtureServer> serverHolder = std::make_unique<fixture::FixtureServer>();
    // Bound to the object held one line above, so the holder has to stay declared first. Members
    // are destroyed in reverse order, which also means that the window goes before the server
    // does.
    fixture::FixtureServer &server = *serverHolder;
    platform::Window window;
    MineNovelEditChapter *tab = nullptr;

    void SetUp() override
    {
        window.resize(1024, 768);
        window.makeKeyAndVisible();
        authortest::signIn(server);
    }
    // Lets outstanding events run while the window and the server still exist, before the members
    // are destroyed.
    void TearDown() override { testsupport::spinEventLoop(300); }

    // Each call builds a new tab and makes it the window's root, so a second call in one test
    // stands for coming back to the page. The member tab then points to the new one, and the
    // helpers below read from that. Events are processed once, which is not enough to count on an
    // answer from the service; callers wait for that themselves.
    MineNovelEditChapter *open(qint64 novelId)
    {
        tab = new MineNovelEditChapter;
        platform::setRootViewController(&window, tab);
        tab->initWithParam({{"novelId", novelId}, {"novelName", "云上茶馆"}});
        QCoreApplication::processEvents();
        return tab;
    }
    int requests(const char *method, const QString &path) const
    {
        int count = 0;
        // Adds 1 for each request whose method and path both match. The path is compared decoded
        // and without regard to case.
        for (const auto &request : server.http().requests())
            count += request.method == method && request.decodedPath().compare(path, Qt::CaseInsensitive) == 0;
        return count;
    }
    QStringList writes() { return authortest::deskWrites(server); }
    QStringList titles(int section) const
    {
        // Gives an empty list for a section out of range, so a wait can poll a volume that has not
        // arrived yet.
        QStringList list;
        const QVariantList &dirs = tab->directory();
        if (section < dirs.size())
            for (const QVariant &c : NovelDirs(dirs.at(section).toMap()).chapterList().toList())
                list << NovelChapter(c.toMap()).title();
        return list;
    }
    QStringList volumes() const
    {
        QStringList list;
        for (const QVariant &v : tab->directory())
            list << QStringLiteral("%1 %2").arg(NovelDirs(v.toMap()).volumeId()).arg(NovelDirs(v.toMap()).title());
        return list;
    }
    // Clicks the middle of the widget and handles the events that follow at once. The assertion
    // leaves only this helper, not the calling test, which goes on after a null widget.
    static void tap(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QCoreApplication::processEvents();
    }
    static QStringList hudTexts(QWidget *host) { return WidgetClicks::hudTexts(host); }
    static bool showsTip(QWidget *host, const QString &text)
    {
        return testsupport::waitUntil([&] { return hudTexts(host).contains(text); });
    }
    bool waitLoaded(EditChapterContentViewController *editor)
    {
        // Requires both the loaded flag and some text in the view, so the caller can compare the
        // content straight away.
        return testsupport::waitUntil([&] { return editor->isTextLoaded() && !editor->contentTextView()->text().isEmpty(); });
    }
    bool waitClosed()
    {
        // A finished save is recognised by its success message on the tab's own view. Refusals
        // appear on the popup's view instead, so they can't satisfy this wait.
        return testsupport::waitUntil([&] { return hudTexts(tab->view()).contains(QStringLiteral("保存成功")); });
    }
    platform::AlertView *alert() const
    {
        // The result of the wait is ignored: if no alert comes, the next line returns null, which
        // the caller can assert on.
        testsupport::waitUntil([] { return !platform::AlertView::visibleAlerts().isEmpty(); });
        return platform::AlertView::visibleAlerts().isEmpty() ? nullptr : platform::AlertView::visibleAlerts().last();
    }
};

TEST_F(TabletEditChapter, WithoutACopyTheDirectoryComesFromTheServiceAndThenFromTheCopy)
{
    open(kApproved);
    // The first opening has no kept copy, so the list fills only when the answer arrives and has
    // to be waited for.
    ASSERT_TRUE(testsupport::waitUntil([&] { return tab->directory().size() == 2; }));
    EXPECT_EQ(volumes(), (QStringList{"91041 第一卷 满月", "91042 第二卷 星灯"}));
    EXPECT_EQ(titles(0), (QStringList{"第一章 第一位客人", "第二章 云海的茶"}));
    // The loaded directory is written to the cache as well, and the second opening below depends
    // on that.
    EXPECT_EQ(NovelDirectory::readCache(kApproved).size(), 2);
    EXPECT_EQ(requests("GET", "/novels/9104/dirs"), 1);

    // No wait follows this opening: the two volumes must be there as soon as open() returns, and
    // the request count must stay at 1.
    open(kApproved);
    EXPECT_EQ(tab->directory().size(), 2) << "the copy is shown at once";
    testsupport::spinEventLoop(200);  // nothing is asked for within this time
    EXPECT_EQ(requests("GET", "/novels/9104/dirs"), 1);
    EXPECT_EQ(tab->tableView()->numberOfSections(), 2);
    EXPECT_EQ(tab->tableView()->numberOfRowsInSection(1), 0) << "an empty volume keeps its header and footer";
    EXPECT_NE(tab->tableView()->footerViewForSection(1), nullptr);

    // A pull asks again and replaces the list.
    server.service().withAuthorDesk([](fixture::AuthorDesk &desk) { desk.setRefuseWrites(false); });
    // Unlike opening the tab, this call asks the service although a copy exists, which brings the
    // count to 2.
    tab->loadData(nullptr, false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests("GET", "/novels/9104/dirs") == 2; }));
    // The request is counted when it reaches the server, so a little more time lets the answer be
    // handled before the list is read.
    testsupport::spinEventLoop(50);
    EXPECT_EQ(tab->directory().size(), 2);
}

TEST_F(TabletEditChapter, AFailedFirstLoadLeavesTheListEmptyWithTheMessage)
{
    open(9199);
    // Any message will do here; the test doesn't fix the wording.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !hudTexts(tab->view()).isEmpty(); }));
    EXPECT_TRUE(tab->directory().isEmpty());
    // A failure must not be kept as an empty directory, so the cache is checked separately from
    // the list on screen.
    EXPECT_TRUE(NovelDirectory::readCache(9199).isEmpty());
}

TEST_F(TabletEditChapter, AVolumeIsAddedWithItsTrimmedNameAndRenamedInPlace)
{
    open(kApproved);
    ASSERT_TRUE(testsupport::waitUntil([&] { return tab->directory().size() == 2; }));
    tap(tab->footerBtn());
    EditVolumeNameViewController *editor = tab->volumeEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->titleLabel()->text(), QStringLiteral("增加卷名"));
    EXPECT_EQ(editor->contentTextView()->placeholder(), QStringLiteral("请输入卷名，不超过32个中文字符"));
    // Pressed with the field still empty. The popup stays open after a refusal, so the same editor
    // serves the next two attempts.
    tap(editor->sureBtn());
    EXPECT_TRUE(showsTip(editor->view(), QStringLiteral("请输入卷名，卷名不能为空！")));
    // One character over the limit of 32.
    editor->contentTextView()->setText(QString(33, QChar(0x5377)));
    tap(editor->sureBtn());
    EXPECT_TRUE(showsTip(editor->view(), QStringLiteral("卷名最长32个汉字！")));
    // The blanks around the name are there to be removed: the entry placed in the directory below
    // has none.
    editor->contentTextView()->setText(QStringLiteral("  第三卷 远航  "));
    tap(editor->sureBtn());
    ASSERT_TRUE(waitClosed());
    // Exactly one write in the list also proves that the two refused attempts sent nothing. The id
    // 91900 comes from the service and is the one the new entry must carry.
    EXPECT_EQ(writes(), QStringList{"PUT /Volumes 91900"});
    EXPECT_EQ(volumes().last(), QStringLiteral("91900 第三卷 远航"));
    EXPECT_EQ(NovelDirs(tab->directory().last().toMap()).chapterList().toList().size(), 0);
    // The cached copy has to grow together with the list, or the next opening would show the
    // directory without the new volume.
    EXPECT_EQ(NovelDirectory::readCache(kApproved).size(), 3);

    // Renaming to the same name still asks the service.
    tab->EditChapterSectionHeadTableViewCellDidSelect(1);
    // Opening the popup again means fetching the editor again; the pointer from the adding popup
    // is not reused.
    editor = tab->volumeEditor();
    EXPECT_EQ(editor->titleLabel()->text(), QStringLiteral("修改卷名"));
    EXPECT_EQ(editor->contentTextView()->text(), QStringLiteral("第二卷 星灯"));
    tap(editor->sureBtn());
    ASSERT_TRUE(testsupport::waitUntil([&] { return writes().contains("PUT /Volumes/91042"); }));
    // Cleared so that the rest of the test can't use the previous popup by mistake; it asks the
    // tab for the current one each time.
    editor = nullptr;
    tab->EditChapterSectionHeadTableViewCellDidSelect(1);
    tab->volumeEditor()->contentTextView()->setText(QStringLiteral("星灯卷"));
    tap(tab->volumeEditor()->sureBtn());
    ASSERT_TRUE(testsupport::waitUntil([&] { return volumes().value(1) == QStringLiteral("91042 星灯卷"); }));
    EXPECT_EQ(NovelDirs(tab->directory().at(1).toMap()).sno(), 2) << "the other keys stay";
    EXPECT_EQ(NovelDirs(NovelDirectory::readCache(kApproved).at(1).toMap()).title(), QStringLiteral("星灯卷"));

    // Cancelling changes nothing.
    tap(tab->footerBtn());
    tab->volumeEditor()->contentTextView()->setText(QStringLiteral("不要了"));
    tap(tab->volumeEditor()->cancelBtn());
    EXPECT_EQ(volumes().size(), 3);
    EXPECT_EQ(NovelDirectory::readCache(kApproved).size(), 3);
}

TEST_F(TabletEditChapter, ACreationAnsweredWithoutItsIdReloadsTheDirectoryInsteadOfKeepingIdZero)
{
    open(kApproved);
    ASSERT_TRUE(testsupport::waitUntil([&] { return tab->directory().size() == 2; }));
    // From here on the desk still creates entries under real ids but leaves those ids out of its
    // answers.
    server.service().withAuthorDesk([](fixture::AuthorDesk &desk) { desk.setOmitNewIds(true); });
    tap(tab->footerBtn());
    tab->volumeEditor()->contentTextView()->setText(QStringLiteral("第三卷"));
    tap(tab->volumeEditor()->sureBtn());
    // Two waits in a row: first for the second directory request, then for its answer to fill the
    // list. The count alone would not show that the new volume has arrived.
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests("GET", "/novels/9104/dirs") == 2; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return tab->directory().size() == 3; }));
    // The id 91900 can only have come from the reloaded directory, as the answer to the creation
    // didn't carry it.
    EXPECT_EQ(volumes().last(), QStringLiteral("91900 第三卷"));

    // The same for a chapter: opened again, one without its id would be created twice.
    tab->EditChapterSectionFooterViewAddChapter(2);
    EditChapterContentViewController *editor = tab->chapterEditor();
    editor->titleTextField()->setText(QStringLiteral("序章"));
    // At 11 characters the text passes the minimum of 10, so the save really goes out.
    editor->contentTextView()->setText(QStringLiteral("远航的第一天，风很大。"));
    tap(editor->sureBtn());
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests("GET", "/novels/9104/dirs") == 3; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return titles(2).size() == 1; }));
    // With its real id 900100 in the list, opening this chapter again addresses the existing one
    // instead of creating another.
    EXPECT_EQ(NovelChapter(NovelDirs(tab->directory().at(2).toMap()).chapterList().toList().at(0).toMap()).chapId(), 900100);
}

TEST_F(TabletEditChapter, AChapterIsSavedOnlyOnceItsCurrentTextHasCome)
{
    open(kApproved);
    ASSERT_TRUE(testsupport::waitUntil([&] { return tab->directory().size() == 2; }));
    // The arguments are section, row and volume id: the first chapter of the first volume, which
    // is 900021.
    tab->openEditChapterContent(0, 0, 91041);
    EditChapterContentViewController *editor = tab->chapterEditor();
    ASSERT_NE(editor, nullptr);
    // No events have run since the popup opened, so the text can't have come yet. That makes the
    // early save below repeatable.
    EXPECT_FALSE(editor->isTextLoaded());
    // Both the title and the text would pass the checks, so the missing load is the only thing
    // that can hold this save back.
    editor->titleTextField()->setText(QStringLiteral("抢先保存"));
    editor->contentTextView()->setText(QStringLiteral("这段文字不该覆盖还没读到的正文"));
    tap(editor->sureBtn());
    EXPECT_TRUE(hudTexts(editor->view()).contains(QStringLiteral("加载中...")));
    EXPECT_TRUE(waitLoaded(editor));
    EXPECT_TRUE(writes().isEmpty()) << "nothing went before the text came";
    // Copied out of the desk inside the callback, so the comparison below works on its own string.
    const QString stored = [&] {
        QString text;
        server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) { text = desk.chapter(900021)->content; });
        return text;
    }();
    // The service's text replaces what was typed too early, in the content as well as in the
    // title.
    EXPECT_EQ(editor->contentTextView()->text(), stored);
    EXPECT_EQ(editor->titleTextField()->text(), QStringLiteral("第一章 第一位客人"));

    // An update keeps the line breaks around the text; the title goes trimmed.
    const QString typed = QStringLiteral("\n\n云海之上，茶香四溢，第一位客人推门而入。\n");
    editor->titleTextField()->setText(QStringLiteral("  第一章 来客  "));
    editor->contentTextView()->setText(typed);
    tap(editor->sureBtn());
    ASSERT_TRUE(waitClosed());
    // The list holds this one update only, which confirms once more that the early press was never
    // sent later.
    EXPECT_EQ(writes(), QStringList{"PUT /Chaps/900021"});
    server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) {
        EXPECT_EQ(desk.chapter(900021)->content, typed);
        EXPECT_EQ(desk.chapter(900021)->title, QStringLiteral("第一章 来客"));
    });
    // The tab and its cache are checked separately, since a save has to reach both.
    EXPECT_EQ(titles(0).value(0), QStringLiteral("第一章 来客"));
    EXPECT_EQ(NovelChapter(NovelDirs(NovelDirectory::readCache(kApproved).at(0).toMap()).chapterList().toList().at(0).toMap()).title(),
              QStringLiteral("第一章 来客"));

    // The service's text changes elsewhere; the next opening shows it, not the kept copy.
    server.service().withAuthorDesk([](fixture::AuthorDesk &) {});
    // Counted before reopening, so the check asks for exactly one further load however many came
    // before.
    const int loads = requests("GET", "/Chaps/900021");
    tab->openEditChapterContent(0, 0, 91041);
    editor = tab->chapterEditor();
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests("GET", "/Chaps/900021") == loads + 1; }));
    EXPECT_TRUE(waitLoaded(editor));
    EXPECT_EQ(editor->contentTextView()->text(), typed);
}

TEST_F(TabletEditChapter, LeavingAsksFirstAndItsSaveRunsTheSameChecks)
{
    open(kApproved);
    ASSERT_TRUE(testsupport::waitUntil([&] { return tab->directory().size() == 2; }));
    // A new chapter asks even when nothing was typed.
    tab->EditChapterSectionFooterViewAddChapter(1);
    EditChapterContentViewController *editor = tab->chapterEditor();
    ASSERT_NE(editor, nullptr);
    // A new chapter has nothing to fetch, so it counts as loaded at once and its save isn't held
    // back as in an existing chapter.
    EXPECT_TRUE(editor->isTextLoaded());
    tap(editor->cancelBtn());
    platform::AlertView *question = alert();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->message(), QStringLiteral("你章节标题或者内容尚未保存，是否先保存后再退出？"));
    EXPECT_EQ(question->buttonTitleAtIndex(1), QStringLiteral("保存"));
    // Button 1 saves and button 0 leaves without saving. Saving from the question goes through the
    // same checks as the save button: with an empty title the popup stays open and shows the
    // refusal.
    question->dismissWithClickedButtonIndex(1);
    EXPECT_TRUE(showsTip(editor->view(), QStringLiteral("请输入章节标题，标题不能为空！")));
    EXPECT_TRUE(writes().isEmpty());

    editor->titleTextField()->setText(QStringLiteral("第一章 星灯"));
    // Now the title is valid but the text has only 3 characters, so the second check is the one
    // that refuses.
    editor->contentTextView()->setText(QStringLiteral("太短了"));
    tap(editor->cancelBtn());
    alert()->dismissWithClickedButtonIndex(1);
    EXPECT_TRUE(showsTip(editor->view(), QStringLiteral("章节内容最少需要10个字！")));
    EXPECT_TRUE(writes().isEmpty());

    // A creation sends the text trimmed and hands back the new id and the text as typed.
    const QString typed = QStringLiteral("  星灯亮起的夜晚，茶馆迎来了新的客人。\n");
    editor->contentTextView()->setText(typed);
    tap(editor->cancelBtn());
    alert()->dismissWithClickedButtonIndex(1);
    ASSERT_TRUE(waitClosed());
    // One creation is the only write after two refused attempts, and it was sent with isVip=false.
    EXPECT_EQ(writes(), QStringList{"POST /Chaps 900100 isVip=false"});
    server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) {
        EXPECT_EQ(desk.chapter(900100)->content, typed.trimmed());
    });
    EXPECT_EQ(titles(1), QStringList{"第一章 星灯"});
    EXPECT_EQ(titles(0).size(), 2) << "only the second volume has a new row";
    // Unwraps the entry from the directory again, because each toMap() and toList() yields a copy
    // and an older one would not show the new row.
    const NovelChapter saved(NovelDirs(tab->directory().at(1).toMap()).chapterList().toList().at(0).toMap());
    EXPECT_EQ(saved.chapId(), 900100);
    EXPECT_EQ(saved.content(), typed);

    // "不保存" closes without a change.
    tab->EditChapterSectionFooterViewAddChapter(1);
    // The typed title makes sure there is something to lose when the question is answered with
    // button 0.
    tab->chapterEditor()->titleTextField()->setText(QStringLiteral("草稿"));
    tap(tab->chapterEditor()->cancelBtn());
    alert()->dismissWithClickedButtonIndex(0);
    testsupport::spinEventLoop(100);  // nothing is saved within this time
    EXPECT_EQ(titles(1), QStringList{"第一章 星灯"});
}

TEST_F(TabletEditChapter, TheEditorsShowAndSaveTheTextAsStoredInTraditionalChinese)
{
    // The setting alone is not enough: the locale service has to reload before it reports
    // Traditional Chinese, and the assertion confirms the switch before the tab is built.
    SettingService::sharedInstance().saveValue(QStringLiteral("1"), QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
    ASSERT_TRUE(LocaleService::sharedInstance().isTC());
    open(kApproved);
    ASSERT_TRUE(testsupport::waitUntil([&] { return tab->directory().size() == 2; }));
    tab->openEditChapterContent(0, 1, 91041);
    EditChapterContentViewController *editor = tab->chapterEditor();
    // The texts are compared only after loading, since a conversion could take place when the
    // stored text is put into the fields.
    ASSERT_TRUE(waitLoaded(editor));
    EXPECT_EQ(editor->titleTextField()->text(), QStringLiteral("第二章 云海的茶")) << "not converted";
    EXPECT_NE(editor->titleTextField()->placeholder(), QStringLiteral("请输入章节名称")) << "the interface texts are";

    // Unchanged, the popup closes at once; a save stores simplified text as it is.
    tap(editor->cancelBtn());
    testsupport::spinEventLoop(50);  // no question is asked within this time
    EXPECT_TRUE(platform::AlertView::visibleAlerts().isEmpty());
    tab->openEditChapterContent(0, 1, 91041);
    editor = tab->chapterEditor();
    ASSERT_TRUE(waitLoaded(editor));
    // Saves without typing anything. If the popup had converted the title for display, this save
    // would write the converted form back to the desk.
    tap(editor->sureBtn());
    ASSERT_TRUE(waitClosed());
    server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) {
        EXPECT_EQ(desk.chapter(900022)->title, QStringLiteral("第二章 云海的茶"));
    });

    // The volume popup follows the same rule: the name appears in its field as stored.
    tab->EditChapterSectionHeadTableViewCellDidSelect(0);
    EXPECT_EQ(tab->volumeEditor()->contentTextView()->text(), QStringLiteral("第一卷 满月"));
}

TEST_F(TabletEditChapter, ASaveForAVolumeThatHasGoneChangesNothing)
{
    open(kApproved);
    ASSERT_TRUE(testsupport::waitUntil([&] { return tab->directory().size() == 2; }));
    // Taken by value, so it keeps the state before the calls and both the list and the cache can
    // be compared with it at the end.
    const QVariantList before = tab->directory();
    // The delegate methods are called directly with positions that no longer fit, as when the
    // directory changed while a popup was open. This one names section 7 of a directory with two
    // volumes, and row -1 marks a new chapter.
    tab->editChapterContentViewControllerBtnPress({{"chapId", 900100}, {"volumeId", 91049}, {"title", "x"}}, 1, 7, -1);
    // Here section 0 and volume 91041 match, but row 9 doesn't exist in a volume of two chapters.
    tab->editChapterContentViewControllerBtnPress({{"chapId", 900021}, {"volumeId", 91041}, {"title", "x"}}, 1, 0, 9);
    tab->EditVolumeNameViewControllerDelegateBtnPress(QStringLiteral("x"), 1, 4, 91044);
    tab->openEditChapterContent(9, -1, -1);
    // Section and volume do match this time, so the button index 3 is all that keeps the name from
    // changing to "x".
    tab->EditVolumeNameViewControllerDelegateBtnPress(QStringLiteral("x"), 3, 0, 91041);
    testsupport::spinEventLoop(50);  // nothing changes within this time
    EXPECT_EQ(tab->directory(), before);
    // The cache must match too: a rejected edit may not be written there even when the list on
    // screen stays as it was.
    EXPECT_EQ(NovelDirectory::readCache(kApproved), before);
}

} // namespace tableteditchaptertest
