#pragma once
// The author pages in a window against the fixture service, as a person drives them:
// the root navigation stack shown in a phone-sized window, the hub's openers of the
// author pages installed as the composition root installs them, the fixture's author
// signed in; taps on widgets and rows, typing, what the HUDs say, a picture in
// build/screens/.

#include "AuthorTestSupport.h"
#include "ScreenshotPath.h"
#include "WidgetClicks.h"

#include "author/phone/EditArticleForm.h"
#include "author/phone/EditArticleViewController.h"
#include "author/phone/MyNovelReviewViewController.h"
#include "author/phone/MyNovelViewController.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ProgressHUD.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "shell/AppService.h"
#include "shell/HubOpeners.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

struct AuthorWindowTest : ::testing::Test, WidgetClicks {
    // Made before the window and gone after it, so the pages' requests end while it lives.
    std::unique_ptr<fixture::FixtureServer> serverHolder = std::make_unique<fixture::FixtureServer>();
    fixture::FixtureServer &server = *serverHolder;
    platform::Window window;
    QStringList opened;  // names the hub was asked for that no author page answers

    void SetUp() override
    {
        window.resize(375, 667);
        platform::setRootViewController(&window, AppService::rootController());
        window.makeKeyAndVisible();
        HubOpeners openers;
        openers.screens.insert(HubScreenNames::myNovels, [](const QVariantMap &) { return MyNovelViewController::instance(); });
        openers.novelReview = [](qint64 novelId, const QString &novelName, qint64 applyStatus) -> platform::ViewController * {
            return MyNovelReviewViewController::instanceWithNovelId(novelId, novelName, applyStatus);
        };
        for (const QLatin1StringView name : {HubScreenNames::managePager, HubScreenNames::createNovel})
            openers.screens.insert(name, [this, name](const QVariantMap &arguments) -> platform::ViewController * {
                opened << QStringLiteral("%1 %2 %3")
                              .arg(name)
                              .arg(arguments.value(QStringLiteral("novelId")).toLongLong())
                              .arg(arguments.value(QStringLiteral("novelName")).toString());
                return new platform::ViewController;
            });
        AppService::setOpeners(openers);
        authortest::signIn(server);
        testsupport::spinEventLoop(20);
    }
    void TearDown() override { testsupport::spinEventLoop(300); }

    // Keys for what a keyboard types; other scripts arrive whole, as from an input method.
    static void typeTitle(EditArticleForm *form, const QString &text)
    {
        QLineEdit *field = form->title()->lineEdit();
        field->clear();
        form->title()->becomeFirstResponder();
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(field, c.toLatin1());
            else
                field->insert(QString(c));
        }
    }
    static void typeText(platform::TextView *view, const QString &text)
    {
        view->becomeFirstResponder();
        view->editor()->moveCursor(QTextCursor::End);
        view->editor()->insertPlainText(text);
    }
    static bool showsTip(platform::ViewController *page, const QString &text)
    {
        return tipsBeforeClosing(page, text);
    }
    // A tip on a page that may close itself after it: the page may be gone by the next look.
    static bool tipsBeforeClosing(platform::ViewController *page, const QString &text)
    {
        QPointer<platform::ViewController> guard(page);
        return testsupport::waitUntil([&] { return guard && hudTexts(guard->view()).contains(text); });
    }
    void shot(const QString &name)
    {
        testsupport::spinEventLoop(50);
        EXPECT_TRUE(window.saveScreenshot(shotPath(name + QStringLiteral(".png"))));
    }
    // The writes the author desk took so far.
    QStringList writes() { return authortest::deskWrites(server); }
    bool waitForWrite(const QString &write)
    {
        return testsupport::waitUntil([&] { return writes().contains(write); }, 10000);
    }
};
