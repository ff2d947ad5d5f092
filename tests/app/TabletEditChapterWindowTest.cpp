// The tablet's volumes-and-chapters tab in the real window against the fixture service,
// opened through the hub as the novel page opens it and driven by taps and typing: a
// volume added and renamed and a chapter written in popups lifted above the keyboard, a
// turn of the tablet with the chapter popup open, an existing chapter opened with its
// text, and the directory gone with the account. Leaves PNGs of the tab and each popup.

#include "AppWindowTestSupport.h"

#include "../BookShelf/ShelfTestSupport.h"
#include "FixtureAuthor.h"
#include "ScreenshotPath.h"

#include "account/AccountService.h"
#include "account/MyAccountViewModel.h"
#include "author/records/NovelChapter.h"
#include "author/records/NovelDirectory.h"
#include "author/records/NovelDirs.h"
#include "author/tablet/MineNovelEditChapter.h"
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
#include "shell/QKNavigationController.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace tableteditchapterwindowtest {

constexpr qint64 kNovel = 9104;

struct TabletEditChapterWindow : AppWindowTest {
    MineNovelEditChapter *tab = nullptr;

    void SetUp() override
    {
        platform::Device::setIdiom(platform::Idiom::Tablet);
        AppWindowTest::SetUp();
    }
    void TearDown() override { platform::Screen::setStatusBarOrientation(platform::Screen::Unknown); }

    void shoot(const QString &name)
    {
        step(400ms);
        EXPECT_TRUE(delegate.window()->saveScreenshot(shotPath(name)));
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
        ASSERT_TRUE(waitFor([&] { return tab->directory().size() == 2 && !AppService::rootController()->isTransitioning(); }));
        step(300ms);
    }
    // Chinese arrives from the input method, committed as a whole.
    void typeInto(QWidget *editor, const QString &text)
    {
        editor->setFocus();
        QInputMethodEvent typed;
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
        QStringList names;
        for (int s = 0; s < tab->tableView()->numberOfSections(); ++s)
            if (auto *header = qobject_cast<EditChapterSectionHeadTableViewCell *>(tab->tableView()->headerViewForSection(s)))
                names << header->nameLabel()->text();
        return names;
    }
    QPointF rowPoint(int section, int row) const
    {
        platform::TableView *table = tab->tableView();
        const QPointF inTable = table->rectForRowAtIndexPath({section, row}).center() - table->contentOffset();
        return table->mapTo(delegate.window(), inTable.toPoint());
    }
};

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
    EXPECT_EQ(NovelDirs(tab->directory().last().toMap()).volumeId(), 91900);
    step(1500ms);

    // Its header renames it.
    tapFound([&] { return tab->tableView()->headerViewForSection(2); });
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
    ASSERT_TRUE(waitFor([&] {
        bool saved = false;
        server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) {
            saved = desk.writes().contains(QStringLiteral("PUT /Chaps/900021"));
        });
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

} // namespace tableteditchapterwindowtest
