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
#include "WidgetClicks.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

struct AccountWindowTest : ::testing::Test, WidgetClicks {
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
