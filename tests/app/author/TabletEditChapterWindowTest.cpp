// The tablet's volumes-and-chapters tab in the real window against the fixture service,
// opened through the hub as the novel page opens it and driven by taps and typing: a
// volume added and renamed and a chapter written in popups lifted above the keyboard, a
// turn of the tablet with the chapter popup open, an existing chapter opened with its
// text, and the directory gone with the account. Leaves PNGs of the tab and each popup.
// Then the tab against the fixture's author desk: the directory from the kept copy or the
// service, volumes added and renamed, chapters written and changed, each saved edit
// placed in the directory and its copy.

#include "AppWindowTestSupport.h"

#include "../../BookShelf/ShelfTestSupport.h"
#include "FixtureAuthor.h"
#include "ScreenshotPath.h"

#include "account/AccountService.h"
#include "account/MyAccountViewModel.h"
#include "account/settings/SettingService.h"
#include "author/records/NovelChapter.h"
#include "author/records/NovelDirectory.h"
#include "author/records/NovelDirs.h"
#include "author/tablet/MineNovelEditChapter.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/QKNavigationController.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace std::chrono_literals;

namespace tableteditchapterwindowtest {

// Opens the volumes-and-chapters tab through the hub and follows each edit along its path: a popup
// from the tab, its save button, the service's answer, then the tab's directory and the cached
// copy, which must agree. The base fixture taps and types into the real fields; the derived one
// mostly sets texts directly and calls the tab's own handlers with a section index. Sign-in has to
// come before the tab is opened, and the directory has to be loaded before a section or row is
// used. A popup has to be gone before the next one is opened.
constexpr qint64 kNovel = 9104;

struct TabletEditChapterWindow : AppWindowTest {
    MineNovelEditChapter *tab = nullptr;

    void SetUp() override
    {
        platform::Device::setIdiom(platform::Idiom::Tablet);
        AppWindowTest::SetUp();
    }
    void TearDown() override
    {
        platform::Screen::setStatusBarOrientation(platform::Screen::Unknown);
        AppWindowTest::TearDown();
    }

    void shoot(const QString &name)
    {
        step(400ms);
        EXPECT_TRUE(saveShot(shotPath(name)));
    }
    bool tipShown(const QString &text) const
    {
        for (platform::ProgressHUD *hud : delegate.window()->findChildren<platform::ProgressHUD *>())
            if (hud->isVisible() && (hud->labelText() == text || hud->detailsLabelText() == text))
                return true;
        return false;
    }
    void openTab()
    {
        platform::ViewController *screen = AppService::screenNamed(HubScreenNames::tabletChapterTab, {{"novelId", kNovel}});
        tab = qobject_cast<MineNovelEditChapter *>(screen);
        ASSERT_NE(tab, nullptr);
        tab->setHidesBottomBarWhenPushed(true);
        AppService::rootController()->pushViewController(tab, false);
        // Two conditions: the directory comes from the service in its own time, and the controller
        // must be done with its transition before a tap can land. kNovel has two volumes in the
        // fixture.
        ASSERT_TRUE(waitFor([&] { return tab->directory().size() == 2 && !AppService::rootController()->isTransitioning(); }));
        step(300ms);
    }
    // Chinese arrives from the input method, committed as a whole.
    void typeInto(QWidget *editor, const QString &text)
    {
        editor->setFocus();
        QInputMethodEvent typed;
        // The text goes in at the cursor and leaves what is there in place. Callers clear the
        // field first to replace a name, or move the cursor to the end to add a sentence.
        typed.setCommitString(text);
        QApplication::sendEvent(editor, &typed);
        if (!platform::Keyboard::isShown())
            platform::Keyboard::postWillShow();
        step(400ms);
    }
    QRectF popupFrame(platform::ViewController *popup) const
    {
        return QRectF(popup->view()->mapTo(tab->view(), QPoint()), popup->view()->size());
    }
    QStringList headers() const
    {
        // Reads the header views and not the directory, so it shows what the list displays. A
        // section without a header view at the moment is left out, so an index here equals the
        // section number as long as the earlier headers are present.
        QStringList names;
        for (int s = 0; s < tab->tableView()->numberOfSections(); ++s)
            if (auto *header = qobject_cast<EditChapterSectionHeadTableViewCell *>(tab->tableView()->headerViewForSection(s)))
                names << header->nameLabel()->text();
        return names;
    }
    QPointF rowPoint(int section, int row) const
    {
        platform::TableView *table = tab->tableView();
        // The row's rectangle is in the coordinates of the scrolled content. Taking off the scroll
        // offset gives its place in the table: a centre at 300 with the list scrolled by 120 is
        // seen at 180. That point is then mapped to the window.
        const QPointF inTable = table->rectForRowAtIndexPath({section, row}).center() - table->contentOffset();
        return table->mapTo(delegate.window(), inTable.toPoint());
    }
};

// Each step builds on the one before: the volume added first becomes section 2, is renamed there
// and then gets the chapter. The count of three in the copy before the sign-out includes it.
TEST_F(TabletEditChapterWindow, VolumesAndChaptersAreWrittenInPopupsAboveTheKeyboardAndGoWithTheAccount)
{
    shelftest::signIn(server);
    openTab();
    EXPECT_EQ(headers(), (QStringList{"第一卷 满月", "第二卷 星灯"}));
    EXPECT_EQ(tab->footerBtn()->title(), QStringLiteral("    请输入新卷名称……"));
    shoot(QStringLiteral("tablet_edit_chapter_tab.png"));

    // A new volume from the button under the list.
    tap(tab->footerBtn());
    ASSERT_TRUE(waitFor([&] { return tab->volumeEditor() != nullptr; }));
    EditVolumeNameViewController *volume = tab->volumeEditor();
    step(400ms);
    EXPECT_EQ(volume->titleLabel()->text(), QStringLiteral("增加卷名"));
    tap(volume->contentTextView());
    typeInto(volume->contentTextView()->lineEdit(), QStringLiteral("  第三卷 远航  "));
    const qreal height = tab->view()->height();
    EXPECT_LE(popupFrame(volume).bottom(), height - 382 - 10 + 1) << "lifted above the keyboard";
    shoot(QStringLiteral("tablet_edit_volume_popup_keyboard.png"));
    tap(volume->sureBtn());
    ASSERT_TRUE(waitFor([&] { return tab->directory().size() == 3; }));
    EXPECT_TRUE(waitFor([&] { return tipShown(QStringLiteral("保存成功")); }));
    EXPECT_EQ(NovelDirs(tab->directory().last().toMap()).title(), QStringLiteral("第三卷 远航"));
    // The desk's number for the new volume. The tab has to take it from the answer, since a rename
    // is addressed to it.
    EXPECT_EQ(NovelDirs(tab->directory().last().toMap()).volumeId(), 91900);
    // Gives the success tip time to leave. Otherwise the next wait for the same words could be met
    // by this tip, and it might lie over the next tap.
    step(1500ms);

    // Its header renames it.
    tapFound([&] { return tab->tableView()->headerViewForSection(2); });
    // The tab may still report the popup just closed, so the wait asks for a different one. The
    // chapter popups are told apart in the same way below.
    ASSERT_TRUE(waitFor([&] { return tab->volumeEditor() && tab->volumeEditor() != volume; }));
    volume = tab->volumeEditor();
    step(400ms);
    EXPECT_EQ(volume->titleLabel()->text(), QStringLiteral("修改卷名"));
    EXPECT_EQ(volume->contentTextView()->text(), QStringLiteral("第三卷 远航"));
    volume->contentTextView()->lineEdit()->clear();
    tap(volume->contentTextView());
    typeInto(volume->contentTextView()->lineEdit(), QStringLiteral("第三卷 归航"));
    tap(volume->sureBtn());
    ASSERT_TRUE(waitFor([&] { return headers().value(2) == QStringLiteral("第三卷 归航"); }));
    step(1500ms);

    // Its footer starts a chapter; the popup keeps its title on screen above the keyboard.
    tapFound([&] { return tab->tableView()->footerViewForSection(2); });
    ASSERT_TRUE(waitFor([&] { return tab->chapterEditor() != nullptr; }));
    EditChapterContentViewController *chapter = tab->chapterEditor();
    step(400ms);
    tap(chapter->titleTextField());
    typeInto(chapter->titleTextField()->lineEdit(), QStringLiteral("第一章 启程"));
    tap(chapter->contentTextView());
    typeInto(chapter->contentTextView()->editor(), QStringLiteral("海风吹过甲板，茶馆的旗帜在桅杆上猎猎作响。"));
    QRectF frame = popupFrame(chapter);
    EXPECT_GE(frame.top(), 0);
    EXPECT_LE(frame.bottom(), height - 382 - 10 + 1);
    shoot(QStringLiteral("tablet_edit_chapter_popup_keyboard.png"));

    // A turn lays the popup out again for portrait, still above the keyboard.
    platform::Screen::setStatusBarOrientation(platform::Screen::Portrait);
    delegate.window()->setFixedSize(768, 1024);
    ASSERT_TRUE(waitFor([&] { return tab->view()->width() == 768; }));
    step(400ms);
    frame = popupFrame(chapter);
    // The popup takes 500 of the window's 768, and its bottom edge may be at 1024 - 300 - 10 + 1 =
    // 715 at most. The height read before the turn no longer applies, which is why 1024 is written
    // out.
    EXPECT_EQ(frame.width(), 500);
    EXPECT_GE(frame.top(), 0);
    EXPECT_LE(frame.bottom(), 1024 - 300 - 10 + 1);
    shoot(QStringLiteral("tablet_edit_chapter_popup_portrait.png"));
    tap(chapter->sureBtn());
    ASSERT_TRUE(waitFor([&] { return tab->tableView()->numberOfRowsInSection(2) == 1; }));
    EXPECT_TRUE(waitFor([&] { return tipShown(QStringLiteral("保存成功")); }));
    step(1500ms);
    shoot(QStringLiteral("tablet_edit_chapter_tab_portrait.png"));

    // An existing chapter opens with the service's text.
    tap(rowPoint(0, 0));
    ASSERT_TRUE(waitFor([&] { return tab->chapterEditor() && tab->chapterEditor() != chapter; }));
    chapter = tab->chapterEditor();
    // The popup opens before its text has come. Waiting for both the flag and a filled field makes
    // sure the sentence typed below is added to the service's text.
    ASSERT_TRUE(waitFor([&] { return chapter->isTextLoaded() && !chapter->contentTextView()->text().isEmpty(); }));
    EXPECT_EQ(chapter->titleTextField()->text(), QStringLiteral("第一章 第一位客人"));
    tap(chapter->contentTextView());
    chapter->contentTextView()->editor()->setFocus();
    if (!platform::Keyboard::isShown())
        platform::Keyboard::postWillShow();
    shoot(QStringLiteral("tablet_edit_chapter_existing_keyboard.png"));
    chapter->contentTextView()->editor()->moveCursor(QTextCursor::End);
    typeInto(chapter->contentTextView()->editor(), QStringLiteral("他要了一壶云海茶。"));
    tap(chapter->sureBtn());
    // The desk's log is asked and not the tip, as the path shows that the existing chapter was
    // updated by its number and not created anew.
    ASSERT_TRUE(waitFor([&] {
        bool saved = false;
        server.service().withAuthorDesk(
            [&](fixture::AuthorDesk &desk) { saved = desk.writes().contains(QStringLiteral("PUT /Chaps/900021")); });
        return saved;
    }));
    EXPECT_TRUE(waitFor([&] { return tipShown(QStringLiteral("保存成功")); }));
    step(600ms);
    EXPECT_EQ(chapter->view()->parentWidget(), nullptr) << "the saved popup has closed";
    const NovelChapter kept(NovelDirs(tab->directory().first().toMap()).chapterList().toList().first().toMap());
    EXPECT_TRUE(kept.content().endsWith(QStringLiteral("他要了一壶云海茶。")));

    // The directory belongs to the account: it goes at sign-out.
    EXPECT_EQ(NovelDirectory::readCache(kNovel).size(), 3);
    auto account = std::make_shared<MyAccountViewModel>();
    account->logout();
    ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() == nullptr; }));
    EXPECT_TRUE(NovelDirectory::readCache(kNovel).isEmpty());
    EXPECT_TRUE(tab->directory().isEmpty());
}

// The tab against the author desk, the fixture's author signed in; each case opens the
// tab itself, as the novel page asks the hub for it.
struct TabletEditChapter : TabletEditChapterWindow {
    void SetUp() override
    {
        TabletEditChapterWindow::SetUp();
        shelftest::signIn(server);
    }

    // A new tab for the novel, on top of the stack.
    void open(qint64 novelId)
    {
        // Does not wait for the directory, so a test can look at what is shown the moment the tab
        // is open. A second call puts a new tab on the stack, and tab then points to that one.
        tab = qobject_cast<MineNovelEditChapter *>(AppService::screenNamed(
            HubScreenNames::tabletChapterTab,
            {{"novelId", novelId}, {"novel", QVariantMap{{"novelName", QStringLiteral("云上茶馆")}}}}));
        ASSERT_NE(tab, nullptr);
        tab->setHidesBottomBarWhenPushed(true);
        nav()->pushViewController(tab, false);
        ASSERT_TRUE(waitFor([&] { return nav()->topViewController() == tab && !nav()->isTransitioning(); }));
    }
    int requests(const char *method, const QString &path)
    {
        int count = 0;
        for (const auto &request : server.http().requests())
            count += request.method == method && request.decodedPath().compare(path, Qt::CaseInsensitive) == 0;
        return count;
    }
    // The writes the author desk took so far.
    QStringList writes()
    {
        // Entries may carry more than method and path: a creation is logged as "PUT /Volumes
        // 91900" with the new number after a space, a rename as "PUT /Volumes/91042". Tests that
        // compare the whole list thereby also prove that nothing else was written.
        QStringList list;
        server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) { list = desk.writes(); });
        return list;
    }
    QStringList titles(int section) const
    {
        QStringList list;
        const QVariantList &dirs = tab->directory();
        // A section past the end gives an empty list instead of reading out of range, which lets
        // waits call this before a reload has come.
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
    bool waitLoaded(EditChapterContentViewController *editor)
    {
        return waitFor([&] { return editor->isTextLoaded() && !editor->contentTextView()->text().isEmpty(); });
    }
    bool waitClosed()
    {
        // Waits for the success tip in the tab's own view, which tells that the save went through.
        // The popup may still be on its way out then; waitGone() is the one that waits for its
        // view to be taken away.
        return waitFor([&] { return hudTexts(tab->view()).contains(QStringLiteral("保存成功")); });
    }
    // Waits for a popup to have closed, as a person does before the next tap.
    bool waitGone(platform::ViewController *popup)
    {
        // The guard turns null if the popup is deleted while waiting, so both ways of going are
        // covered: the object destroyed, or its view taken out of its parent.
        const QPointer<platform::ViewController> guard(popup);
        return waitFor([&] { return !guard || !guard->view()->parentWidget(); });
    }
    platform::AlertView *alert()
    {
        // The result of the wait is not used because the list is looked at again: null comes back
        // when no alert appeared, the latest one otherwise.
        waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); });
        return platform::AlertView::visibleAlerts().isEmpty() ? nullptr : platform::AlertView::visibleAlerts().last();
    }
};

TEST_F(TabletEditChapter, WithoutACopyTheDirectoryComesFromTheServiceAndThenFromTheCopy)
{
    open(kNovel);
    ASSERT_TRUE(waitFor([&] { return tab->directory().size() == 2; }));
    EXPECT_EQ(volumes(), (QStringList{"91041 第一卷 满月", "91042 第二卷 星灯"}));
    EXPECT_EQ(titles(0), (QStringList{"第一章 第一位客人", "第二章 云海的茶"}));
    EXPECT_EQ(NovelDirectory::readCache(kNovel).size(), 2);
    EXPECT_EQ(requests("GET", "/novels/9104/dirs"), 1);

    open(kNovel);
    // No wait here: an answer from the service could not be there yet, so the rows must come from
    // the copy. The request count, still 1 after the step, confirms it.
    EXPECT_EQ(tab->directory().size(), 2) << "the copy is shown at once";
    step(200ms); // nothing is asked for within this time
    EXPECT_EQ(requests("GET", "/novels/9104/dirs"), 1);
    EXPECT_EQ(tab->tableView()->numberOfSections(), 2);
    EXPECT_EQ(tab->tableView()->numberOfRowsInSection(1), 0) << "an empty volume keeps its header and footer";
    EXPECT_NE(tab->tableView()->footerViewForSection(1), nullptr);

    // A pull asks again and replaces the list.
    server.service().withAuthorDesk([](fixture::AuthorDesk &desk) { desk.setRefuseWrites(false); });
    // The new answer has the same volumes, so comparing the contents would not show that it was
    // taken. Qt lists share their data until one changes; once the tab holds a list built anew, it
    // no longer shares with this copy.
    const QVariantList shown = tab->directory();
    tab->loadData(nullptr, false);
    ASSERT_TRUE(waitFor([&] { return requests("GET", "/novels/9104/dirs") == 2; }));
    EXPECT_TRUE(waitFor([&] { return !tab->directory().isSharedWith(shown); })) << "the answer is taken";
    EXPECT_EQ(tab->directory().size(), 2);
}

TEST_F(TabletEditChapter, AFailedFirstLoadLeavesTheListEmptyWithTheMessage)
{
    // The load for this number fails. It has to end in a message, with neither the list nor the
    // copy filled.
    open(9199);
    ASSERT_TRUE(waitFor([&] { return !hudTexts(tab->view()).isEmpty(); }));
    EXPECT_TRUE(tab->directory().isEmpty());
    EXPECT_TRUE(NovelDirectory::readCache(9199).isEmpty());
}

TEST_F(TabletEditChapter, AVolumeIsAddedWithItsTrimmedNameAndRenamedInPlace)
{
    open(kNovel);
    ASSERT_TRUE(waitFor([&] { return tab->directory().size() == 2; }));
    tap(tab->footerBtn());
    EditVolumeNameViewController *editor = tab->volumeEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->titleLabel()->text(), QStringLiteral("增加卷名"));
    EXPECT_EQ(editor->contentTextView()->placeholder(), QStringLiteral("请输入卷名，不超过32个中文字符"));
    // Pressed first with nothing typed, then with 33 characters, one over the limit of 32. Both
    // must be stopped in the popup; the log below, with a single entry, shows that neither reached
    // the desk.
    tap(editor->sureBtn());
    EXPECT_TRUE(showsTip(editor->view(), QStringLiteral("请输入卷名，卷名不能为空！")));
    editor->contentTextView()->setText(QString(33, QChar(0x5377)));
    tap(editor->sureBtn());
    EXPECT_TRUE(showsTip(editor->view(), QStringLiteral("卷名最长32个汉字！")));
    editor->contentTextView()->setText(QStringLiteral("  第三卷 远航  "));
    tap(editor->sureBtn());
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(writes(), QStringList{"PUT /Volumes 91900"});
    EXPECT_EQ(volumes().last(), QStringLiteral("91900 第三卷 远航"));
    EXPECT_EQ(NovelDirs(tab->directory().last().toMap()).chapterList().toList().size(), 0);
    EXPECT_EQ(NovelDirectory::readCache(kNovel).size(), 3);

    // Renaming to the same name still asks the service.
    ASSERT_TRUE(waitGone(editor));
    tab->EditChapterSectionHeadTableViewCellDidSelect(1);
    editor = tab->volumeEditor();
    EXPECT_EQ(editor->titleLabel()->text(), QStringLiteral("修改卷名"));
    EXPECT_EQ(editor->contentTextView()->text(), QStringLiteral("第二卷 星灯"));
    tap(editor->sureBtn());
    ASSERT_TRUE(waitFor([&] { return writes().contains("PUT /Volumes/91042"); }));
    ASSERT_TRUE(waitGone(editor));
    editor = nullptr;
    tab->EditChapterSectionHeadTableViewCellDidSelect(1);
    tab->volumeEditor()->contentTextView()->setText(QStringLiteral("星灯卷"));
    tap(tab->volumeEditor()->sureBtn());
    ASSERT_TRUE(waitFor([&] { return volumes().value(1) == QStringLiteral("91042 星灯卷"); }));
    // A rename may change just the title in the entry. If the entry were built anew from number
    // and name, keys such as sno would be lost.
    EXPECT_EQ(NovelDirs(tab->directory().at(1).toMap()).sno(), 2) << "the other keys stay";
    EXPECT_EQ(NovelDirs(NovelDirectory::readCache(kNovel).at(1).toMap()).title(), QStringLiteral("星灯卷"));

    // Cancelling changes nothing.
    tap(tab->footerBtn());
    tab->volumeEditor()->contentTextView()->setText(QStringLiteral("不要了"));
    tap(tab->volumeEditor()->cancelBtn());
    EXPECT_EQ(volumes().size(), 3);
    EXPECT_EQ(NovelDirectory::readCache(kNovel).size(), 3);
}

TEST_F(TabletEditChapter, ACreationAnsweredWithoutItsIdReloadsTheDirectoryInsteadOfKeepingIdZero)
{
    open(kNovel);
    ASSERT_TRUE(waitFor([&] { return tab->directory().size() == 2; }));
    // The desk still creates the volume and the chapter but leaves their numbers out of its
    // answers. The tab then has to load the directory again, so the count of loads goes from 1 to
    // 2 and, after the chapter, to 3. The numbers 91900 and 900100 come from those loads.
    server.service().withAuthorDesk([](fixture::AuthorDesk &desk) { desk.setOmitNewIds(true); });
    tap(tab->footerBtn());
    tab->volumeEditor()->contentTextView()->setText(QStringLiteral("第三卷"));
    tap(tab->volumeEditor()->sureBtn());
    ASSERT_TRUE(waitFor([&] { return requests("GET", "/novels/9104/dirs") == 2; }));
    ASSERT_TRUE(waitFor([&] { return tab->directory().size() == 3; }));
    EXPECT_EQ(volumes().last(), QStringLiteral("91900 第三卷"));

    // The same for a chapter: opened again, one without its id would be created twice.
    tab->EditChapterSectionFooterViewAddChapter(2);
    EditChapterContentViewController *editor = tab->chapterEditor();
    editor->titleTextField()->setText(QStringLiteral("序章"));
    editor->contentTextView()->setText(QStringLiteral("远航的第一天，风很大。"));
    tap(editor->sureBtn());
    ASSERT_TRUE(waitFor([&] { return requests("GET", "/novels/9104/dirs") == 3; }));
    ASSERT_TRUE(waitFor([&] { return titles(2).size() == 1; }));
    EXPECT_EQ(NovelChapter(NovelDirs(tab->directory().at(2).toMap()).chapterList().toList().at(0).toMap()).chapId(), 900100);
}

TEST_F(TabletEditChapter, AChapterIsSavedOnlyOnceItsCurrentTextHasCome)
{
    open(kNovel);
    ASSERT_TRUE(waitFor([&] { return tab->directory().size() == 2; }));
    // The chapter's text is kept back until the save has been asked for.
    const auto held = std::make_shared<std::atomic_bool>(true);
    server.http().setHold(
        [held](const testsupport::RecordedRequest &request) { return request.path == "/Chaps/900021" && held->load(); });
    tab->openEditChapterContent(0, 0, 91041);
    EditChapterContentViewController *editor = tab->chapterEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isTextLoaded());
    // Entered before the chapter has loaded: this text must be neither saved nor kept, and the
    // stored text takes its place once it arrives.
    editor->titleTextField()->setText(QStringLiteral("抢先保存"));
    editor->contentTextView()->setText(QStringLiteral("这段文字不该覆盖还没读到的正文"));
    // The loading tip lies over the popup: the press goes to the button itself, as one
    // made the moment the popup opened would.
    QTest::mouseClick(editor->sureBtn(), Qt::LeftButton, {}, editor->sureBtn()->rect().center());
    step(20ms);
    EXPECT_TRUE(hudTexts(editor->view()).contains(QStringLiteral("加载中...")));
    held->store(false);
    EXPECT_TRUE(waitLoaded(editor));
    EXPECT_TRUE(writes().isEmpty()) << "nothing went before the text came";
    const QString stored = [&] {
        QString text;
        server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) { text = desk.chapter(900021)->content; });
        return text;
    }();
    EXPECT_EQ(editor->contentTextView()->text(), stored);
    EXPECT_EQ(editor->titleTextField()->text(), QStringLiteral("第一章 第一位客人"));

    // An update keeps the line breaks around the text; the title goes trimmed.
    const QString typed = QStringLiteral("\n\n云海之上，茶香四溢，第一位客人推门而入。\n");
    editor->titleTextField()->setText(QStringLiteral("  第一章 来客  "));
    editor->contentTextView()->setText(typed);
    tap(editor->sureBtn());
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(writes(), QStringList{"PUT /Chaps/900021"});
    server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) {
        EXPECT_EQ(desk.chapter(900021)->content, typed);
        EXPECT_EQ(desk.chapter(900021)->title, QStringLiteral("第一章 来客"));
    });
    EXPECT_EQ(titles(0).value(0), QStringLiteral("第一章 来客"));
    EXPECT_EQ(
        NovelChapter(NovelDirs(NovelDirectory::readCache(kNovel).at(0).toMap()).chapterList().toList().at(0).toMap()).title(),
        QStringLiteral("第一章 来客"));

    // The service's text changes elsewhere; the next opening shows it, not the kept copy.
    server.service().withAuthorDesk([](fixture::AuthorDesk &) {});
    // Taken as a base because the number of earlier loads does not matter. Opening the chapter
    // must add exactly one, even though the directory already holds its text.
    const int loads = requests("GET", "/Chaps/900021");
    tab->openEditChapterContent(0, 0, 91041);
    editor = tab->chapterEditor();
    ASSERT_TRUE(waitFor([&] { return requests("GET", "/Chaps/900021") == loads + 1; }));
    EXPECT_TRUE(waitLoaded(editor));
    EXPECT_EQ(editor->contentTextView()->text(), typed);
}

TEST_F(TabletEditChapter, LeavingAsksFirstAndItsSaveRunsTheSameChecks)
{
    open(kNovel);
    ASSERT_TRUE(waitFor([&] { return tab->directory().size() == 2; }));
    // A new chapter asks even when nothing was typed.
    tab->EditChapterSectionFooterViewAddChapter(1);
    EditChapterContentViewController *editor = tab->chapterEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isTextLoaded());
    tap(editor->cancelBtn());
    platform::AlertView *question = alert();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->message(), QStringLiteral("你章节标题或者内容尚未保存，是否先保存后再退出？"));
    EXPECT_EQ(question->buttonTitleAtIndex(1), QStringLiteral("保存"));
    // Index 1 saves and index 0 leaves without saving. The save runs the title check first, so
    // with both fields empty the message is about the title.
    question->dismissWithClickedButtonIndex(1);
    EXPECT_TRUE(showsTip(editor->view(), QStringLiteral("请输入章节标题，标题不能为空！")));
    EXPECT_TRUE(writes().isEmpty());

    editor->titleTextField()->setText(QStringLiteral("第一章 星灯"));
    // Three characters, under the minimum of ten. The title is filled now, so the check on the
    // text is reached.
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
    EXPECT_EQ(writes(), QStringList{"POST /Chaps 900100 isVip=false"});
    server.service().withAuthorDesk(
        [&](fixture::AuthorDesk &desk) { EXPECT_EQ(desk.chapter(900100)->content, typed.trimmed()); });
    EXPECT_EQ(titles(1), QStringList{"第一章 星灯"});
    EXPECT_EQ(titles(0).size(), 2) << "only the second volume has a new row";
    const NovelChapter saved(NovelDirs(tab->directory().at(1).toMap()).chapterList().toList().at(0).toMap());
    EXPECT_EQ(saved.chapId(), 900100);
    // The directory keeps the two leading spaces and the line break that the desk's copy lacks.
    EXPECT_EQ(saved.content(), typed);

    // "不保存" closes without a change.
    tab->EditChapterSectionFooterViewAddChapter(1);
    tab->chapterEditor()->titleTextField()->setText(QStringLiteral("草稿"));
    tap(tab->chapterEditor()->cancelBtn());
    alert()->dismissWithClickedButtonIndex(0);
    step(100ms); // nothing is saved within this time
    EXPECT_EQ(titles(1), QStringList{"第一章 星灯"});
}

TEST_F(TabletEditChapter, TheEditorsShowAndSaveTheTextAsStoredInTraditionalChinese)
{
    SettingService::sharedInstance().saveValue(QStringLiteral("1"), QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
    // The checks for unconverted text below would pass for nothing if the setting had not been
    // taken up.
    ASSERT_TRUE(LocaleService::sharedInstance().isTC());
    open(kNovel);
    ASSERT_TRUE(waitFor([&] { return tab->directory().size() == 2; }));
    tab->openEditChapterContent(0, 1, 91041);
    EditChapterContentViewController *editor = tab->chapterEditor();
    ASSERT_TRUE(waitLoaded(editor));
    EXPECT_EQ(editor->titleTextField()->text(), QStringLiteral("第二章 云海的茶")) << "not converted";
    EXPECT_NE(editor->titleTextField()->placeholder(), QStringLiteral("请输入章节名称")) << "the interface texts are";

    // Unchanged, the popup closes at once; a save stores simplified text as it is.
    tap(editor->cancelBtn());
    step(50ms); // no question is asked within this time
    EXPECT_TRUE(platform::AlertView::visibleAlerts().isEmpty());
    tab->openEditChapterContent(0, 1, 91041);
    editor = tab->chapterEditor();
    ASSERT_TRUE(waitLoaded(editor));
    tap(editor->sureBtn());
    ASSERT_TRUE(waitClosed());
    server.service().withAuthorDesk(
        [&](fixture::AuthorDesk &desk) { EXPECT_EQ(desk.chapter(900022)->title, QStringLiteral("第二章 云海的茶")); });

    tab->EditChapterSectionHeadTableViewCellDidSelect(0);
    EXPECT_EQ(tab->volumeEditor()->contentTextView()->text(), QStringLiteral("第一卷 满月"));
}

TEST_F(TabletEditChapter, ASaveForAVolumeThatHasGoneChangesNothing)
{
    open(kNovel);
    ASSERT_TRUE(waitFor([&] { return tab->directory().size() == 2; }));
    // A copy that later changes to the directory do not touch. The directory has the volumes 91041
    // and 91042 in sections 0 and 1.
    const QVariantList before = tab->directory();
    // The handlers are called directly with places that do not exist: section 7 here, then row 9
    // in a volume of two chapters, then section 4. Such calls can arise when the directory changes
    // while a popup is open. They have to be dropped without touching the list or reading out of
    // range.
    tab->editChapterContentViewControllerBtnPress({{"chapId", 900100}, {"volumeId", 91049}, {"title", "x"}}, 1, 7, -1);
    tab->editChapterContentViewControllerBtnPress({{"chapId", 900021}, {"volumeId", 91041}, {"title", "x"}}, 1, 0, 9);
    tab->EditVolumeNameViewControllerDelegateBtnPress(QStringLiteral("x"), 1, 4, 91044);
    tab->openEditChapterContent(9, -1, -1);
    // Section 0 and volume 91041 do exist. The call differs from the volume call above by passing
    // 3 where that one passes 1, and it must change nothing as well.
    tab->EditVolumeNameViewControllerDelegateBtnPress(QStringLiteral("x"), 3, 0, 91041);
    step(50ms); // nothing changes within this time
    EXPECT_EQ(tab->directory(), before);
    EXPECT_EQ(NovelDirectory::readCache(kNovel), before);
}

} // namespace tableteditchapterwindowtest
