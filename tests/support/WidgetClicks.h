#pragma once
// Screens driven on the real clock by clicks sent to the widgets themselves: the root
// navigation stack, taps on widgets, rows and the alerts' buttons, and the HUDs' texts.
// For window tests that do not run on the manual clock of tests/app/AppWindowTestSupport.h.

#include "TestSupport.h"

#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/ProgressHUD.h"
#include "platform/TableView.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

struct WidgetClicks {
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
    static void tapRow(platform::TableView *table, int section, int row)
    {
        const QPointF at = table->rectForRowAtIndexPath({section, row}).center() - table->contentOffset();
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
};
