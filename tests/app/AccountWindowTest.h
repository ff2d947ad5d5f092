#pragma once
// The account screens' window tests: the application started against the fixture
// service in the phone or the tablet form, and the ways a person drives it (taps on
// widgets and rows, typing, the alerts' buttons) and what they see (HUD texts, a
// picture in build/screens/).

#include "app/AppDelegate.h"

#include "FixtureServer.h"

#include "data/api/ApiContext.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/ProgressHUD.h"
#include "platform/Reachability.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"

#include "ScreenshotPath.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

struct AccountWindowTest : ::testing::Test {
    fixture::FixtureServer server;
    AppDelegate delegate;

    // Starts the application in the form given.
    void launch(platform::Idiom idiom)
    {
        platform::Device::setIdiom(idiom);
        ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
        platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
        ASSERT_TRUE(delegate.didFinishLaunching(QStringLiteral("CN")));
        testsupport::spinEventLoop(20);
    }

    static QKNavigationController *nav() { return AppService::rootController(); }
    template <class T> static T *top() { return dynamic_cast<T *>(nav()->topViewController()); }
    // The screen of that class on top of the stack once the stack has come to rest.
    template <class T> static T *waitForTop(int ms = 5000)
    {
        T *screen = nullptr;
        testsupport::waitUntil([&] {
            screen = top<T>();
            return screen && !nav()->isTransitioning();
        }, ms);
        testsupport::spinEventLoop(20);
        return screen;
    }
    static void tap(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        testsupport::spinEventLoop(10);
    }
    // Keys for what a keyboard types; other scripts arrive whole, as from an input method.
    static void type(platform::TextField *field, const QString &text)
    {
        field->becomeFirstResponder();
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(field->lineEdit(), c.toLatin1());
            else
                field->lineEdit()->insert(QString(c));
        }
    }
    static void tapRow(platform::TableView *table, int section, int row)
    {
        const QRectF rect = table->rectForRowAtIndexPath({section, row});
        const QPointF at = rect.center() - table->contentOffset();
        QTest::mouseClick(table, Qt::LeftButton, {}, at.toPoint());
        testsupport::spinEventLoop(10);
    }
    // Taps the button of the alert or sheet on top.
    static void tapAlertButton(int index)
    {
        ASSERT_TRUE(testsupport::waitUntil([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
        tap(platform::AlertView::visibleAlerts().last()->buttonAtIndex(index));
    }
    // Every text the HUDs over `host` show now.
    static QStringList hudTexts(QWidget *host)
    {
        QStringList texts;
        for (platform::ProgressHUD *hud : platform::ProgressHUD::allHUDsForView(host))
            texts << hud->labelText() << hud->detailsLabelText();
        texts.removeAll(QString());
        return texts;
    }
    static bool showsTip(QWidget *host, const QString &text)
    {
        return testsupport::waitUntil([&] { return hudTexts(host).contains(text); });
    }
    static bool showsTip(platform::ViewController *screen, const QString &text) { return showsTip(screen->view(), text); }
    void shot(const QString &name)
    {
        testsupport::spinEventLoop(50);
        EXPECT_TRUE(delegate.window()->saveScreenshot(shotPath(name)));
    }
};
