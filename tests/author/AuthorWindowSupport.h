#pragma once
// The author pages in the real window: the application started in the phone form
// against the fixture service, with the fixture's author signed in.

#include "../app/AccountWindowTest.h"
#include "AuthorTestSupport.h"

#include "author/phone/EditArticleForm.h"
#include "author/phone/EditArticleViewController.h"
#include "platform/TextView.h"

#include <QPlainTextEdit>
#include <QPointer>

struct AuthorWindowTest : AccountWindowTest {
    void SetUp() override
    {
        launch(platform::Idiom::Phone);
        shelftest::signIn(server);
    }

    // Text arrives whole, as from an input method.
    static void typeText(platform::TextView *view, const QString &text)
    {
        view->becomeFirstResponder();
        view->editor()->moveCursor(QTextCursor::End);
        view->editor()->insertPlainText(text);
    }
    static void typeTitle(EditArticleForm *form, const QString &text)
    {
        form->title()->lineEdit()->clear();
        type(form->title(), text);
    }
    // A tip on a page that closes itself after it: the page may be gone by the next look.
    static bool tipsBeforeClosing(platform::ViewController *page, const QString &text)
    {
        QPointer<platform::ViewController> guard(page);
        return testsupport::waitUntil([&] { return guard && hudTexts(guard->view()).contains(text); });
    }
    // The writes the author desk took so far.
    QStringList writes() { return authortest::deskWrites(server); }
    bool waitForWrite(const QString &write)
    {
        return testsupport::waitUntil([&] { return writes().contains(write); }, 10000);
    }
};
