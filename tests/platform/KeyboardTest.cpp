// The keyboard's notices follow the focus: each text input that takes it is told the
// keyboard comes up, the keyboard being up already or not, and the focus leaving text
// input takes it down once. Each notice tells the keyboard's frame and how long it slides.

#include "platform/Keyboard.h"
#include "platform/Application.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/View.h"

#include "TestSupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Moves real focus between widgets in a shown window and checks two results: the notices posted to
// the default centre, and whether the keyboard counts as shown. Both tests start the focus watch
// first and wait for the window to become active, as Qt gives a widget keyboard focus only there.
// The first walks a table of focus moves; the second hides the parent of a focused field, briefly
// and then for good.
TEST(Keyboard, EachTextInputTakingTheFocusIsToldAndLeavingTextInputTakesItDown)
{
    platform::Keyboard::watchFocus();
    platform::Window window;
    window.resize(375, 667);
    window.makeKeyAndVisible();
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.isActiveWindow(); }));
    auto *name = new platform::TextField(QRectF(10, 10, 200, 30), &window);
    auto *intro = new platform::TextView(QRectF(10, 50, 200, 80), &window);
    auto *button = new QPushButton(&window);
    // Qt leaves a child added to an already visible parent hidden until it is shown, and a hidden
    // widget cannot take the focus.
    for (QWidget *w : {static_cast<QWidget *>(name), static_cast<QWidget *>(intro), static_cast<QWidget *>(button)})
        w->show();
    // Stands for both registrations, so one removal at the end ends them before the lists their
    // callbacks hold by reference go away.
    QObject listener;
    QStringList heard;
    QList<QVariantMap> told;
    for (const QString &notice : {platform::Keyboard::willShowNotification, platform::Keyboard::willHideNotification})
        platform::NotificationCenter::defaultCenter().addObserver(&listener, notice,
                                                                  [&heard, &told, notice](const platform::Notification &n) {
                                                                      heard << notice;
                                                                      told << n.userInfo;
                                                                  });

    const QString show = platform::Keyboard::willShowNotification;
    const QString hide = platform::Keyboard::willHideNotification;
    struct Step {
        const char *what;
        QWidget *focus;
        QStringList told;
        bool shown;
    };
    // Order matters, as each row starts from the state the last one left: the second expects a
    // show notice although the keyboard is already up.
    const Step steps[] = {
        {"a field", name->lineEdit(), {show}, true},
        {"a text view, the keyboard up", intro->editor(), {show}, true},
        {"a button", button, {hide}, false},
        {"a field again", name->lineEdit(), {show}, true},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        // Cleared so that each step compares only its own notices, and a repeated one fails; the
        // user infos in told pile up over all steps.
        heard.clear();
        s.focus->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(testsupport::waitUntil([&] { return s.focus->hasFocus(); }));
        EXPECT_EQ(heard, s.told);
        EXPECT_EQ(platform::Keyboard::isShown(), s.shown);
    }
    ASSERT_FALSE(told.isEmpty());
    for (const QVariantMap &info : told) {
        // A missing key would give an empty rectangle, which the height check catches. Hide
        // notices are held to the same frame, its bottom on the screen's.
        const QRectF keyboard = info.value(platform::Keyboard::frameKey).toRectF();
        EXPECT_GT(keyboard.height(), 0);
        EXPECT_EQ(keyboard.bottom(), platform::Screen::mainBounds().bottom());
        EXPECT_DOUBLE_EQ(info.value(platform::Keyboard::durationKey).toDouble(), platform::Keyboard::slideSeconds);
    }
    platform::NotificationCenter::defaultCenter().removeObserver(&listener);
}

TEST(Keyboard, AFieldWhoseFaceHidesGivesUpTheKeyboardAndOneShownAgainAtOnceKeepsIt)
{
    platform::Keyboard::watchFocus();
    platform::Window window;
    window.resize(375, 667);
    window.makeKeyAndVisible();
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.isActiveWindow(); }));
    auto *face = new platform::View(QRectF(0, 0, 375, 50), &window);
    auto *name = new platform::TextField(QRectF(10, 10, 200, 30), face);
    face->show();
    name->show();

    // Hidden and shown again before the run loop turns (a list redrawing its rows).
    name->becomeFirstResponder();
    ASSERT_TRUE(testsupport::waitUntil([&] { return name->isFirstResponder(); }));
    face->hide();
    face->show();
    // Runs whatever the hiding left queued; without this turn a late loss of focus would go
    // unnoticed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(name->isFirstResponder());
    EXPECT_TRUE(platform::Keyboard::isShown());

    // Hidden for good: the keyboard goes down.
    QObject listener;
    QStringList heard;
    platform::NotificationCenter::defaultCenter().addObserver(
        &listener, platform::Keyboard::willHideNotification,
        [&heard](const platform::Notification &) { heard << platform::Keyboard::willHideNotification; });
    face->hide();
    // Waits, since the keyboard may go down only in a later turn of the run loop.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !platform::Keyboard::isShown(); }));
    EXPECT_FALSE(name->isFirstResponder());
    EXPECT_EQ(heard, QStringList{platform::Keyboard::willHideNotification});
    platform::NotificationCenter::defaultCenter().removeObserver(&listener);
}

} // namespace
