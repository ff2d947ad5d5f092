// The about page: the local file for the language, the version handed to the page
// after each load of that file, and the back button that returns through links first.

#include "account/settings/SettingService.h"
#include "data/api/ApiContext.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "shell/LocaleService.h"
#include "shell/web/AboutViewController.h"
#include "shell/web/WebView.h"

#include "ScreenshotPath.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Puts the about page above a plain settings screen in a real window, so leaving it can be seen as
// the stack going back to one controller. Page content is read by running scripts in the web view.
struct AboutPage : ::testing::Test {
    platform::Window window;
    platform::ViewController *settings = new platform::ViewController;
    platform::NavigationController *navigation = new platform::NavigationController(settings);
    AboutViewController *about = AboutViewController::instance();

    void SetUp() override
    {
        // Both values are set before the page opens because the text handed to it is made from
        // them: 1.4.2 and 1402 give 版本V1.4.2(1402).
        ApiContext::sharedInstance().setAppVersion(QStringLiteral("1.4.2"));
        ApiContext::sharedInstance().setAppBuildVersion(QStringLiteral("1402"));
        platform::setRootViewController(&window, navigation);
        window.show();
    }

    void open()
    {
        navigation->pushViewController(about, false);
        // The web view may not exist right after the push, so it is tested for null before its
        // visibility. The long limit leaves room for the web engine to start.
        ASSERT_TRUE(testsupport::waitUntil([&] { return about->webView() && about->webView()->isVisible(); }, 30000));
    }

    QVariant evaluate(const QString &script)
    {
        // Turns the callback into a plain return value by running the event loop until it fires.
        // The optional tells "no answer yet" from an answer that is itself an empty value; after
        // 10 seconds without one, an invalid QVariant is returned.
        std::optional<QVariant> result;
        about->webView()->evaluateJavaScript(script, [&result](const QVariant &value) { result = value; });
        testsupport::waitUntil([&] { return result.has_value(); }, 10000);
        return result.value_or(QVariant());
    }
    QString shownFile() const { return QFileInfo(about->webView()->url().path()).fileName(); }
    bool versionShown()
    {
        // The fallback to {} makes a missing element give undefined instead of a script error, so
        // this is simply false until the version is in place and can be polled.
        return evaluate(QStringLiteral("(document.getElementById('version')||{}).textContent"))
            == QVariant(QStringLiteral("版本V1.4.2(1402)"));
    }
};

TEST_F(AboutPage, ShowsTheVersionInTheAboutFile)
{
    EXPECT_EQ(AboutViewController::versionText(), QStringLiteral("版本V1.4.2(1402)"));
    open();
    EXPECT_EQ(shownFile(), QStringLiteral("about.html"));
    EXPECT_EQ(about->topBarLabel()->text(), QStringLiteral("关于青柚书"));
    // The version is written after the file has loaded, so a visible web view is not enough and
    // the text has to be waited for.
    ASSERT_TRUE(testsupport::waitUntil([&] { return versionShown(); }, 10000));
    // The page scrolls 44 points past its end.
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.documentElement).paddingBottom")),
              QVariant(QStringLiteral("44px")));
    testsupport::spinEventLoop(300);  // the web view has no sign of its first paint: it paints within this time
    EXPECT_TRUE(window.saveScreenshot(shotPath(QStringLiteral("about_page.png"))));
}

TEST_F(AboutPage, BackReturnsThroughALinkBeforeLeaving)
{
    open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return versionShown(); }, 10000));
    // A person's tap: the engine keeps a page that a script alone led away from out of
    // the way back.
    const QVariantList box = evaluate(QStringLiteral(
        "(function(){var r=document.querySelector('a').getBoundingClientRect();return [r.x+r.width/2,r.y+r.height/2];})()"))
                                 .toList();
    // A script that gave no answer leaves an empty list, so the size is checked before the two
    // centre coordinates are read.
    ASSERT_EQ(box.size(), 2);
    const QPoint link(int(box[0].toDouble()), int(box[1].toDouble()));
    // The click has to reach the child widget under the point, which takes the web view's input,
    // so the point is also mapped into that child's coordinates.
    QWidget *surface = about->webView()->childAt(link);
    ASSERT_NE(surface, nullptr);
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(about->webView(), link));
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownFile() == QStringLiteral("about-notices.html"); }, 10000));
    // The address can change before the page has finished loading, and the script below needs the
    // finished page.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !about->webView()->isLoading(); }, 10000));
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('version') === null")), QVariant(true))
        << "only the about files get the version";

    // The first tap goes back through the web view's history, so the about page must still be on
    // top of the navigation stack afterwards.
    QTest::mouseClick(about->backButton(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownFile() == QStringLiteral("about.html"); }, 10000)) << shownFile().toStdString();
    EXPECT_EQ(navigation->topViewController(), about);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !about->webView()->isLoading(); }, 10000));

    // No link is left to return through, so this tap pops the page and leaves the settings screen
    // alone on the stack.
    QTest::mouseClick(about->backButton(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->viewControllers().size() == 1; }, 10000));
}

TEST_F(AboutPage, TraditionalChineseLoadsTheTraditionalFile)
{
    EXPECT_TRUE(AboutViewController::aboutFileUrl().path().endsWith(QStringLiteral("/about.html")));
    // As the notification carries no language, the setting must be saved before it is posted.
    SettingService::sharedInstance().saveValue(QStringLiteral("1"), QStringLiteral("is.tc"));
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
    ASSERT_TRUE(LocaleService::sharedInstance().isTC());
    EXPECT_TRUE(AboutViewController::aboutFileUrl().path().endsWith(QStringLiteral("/about-tc.html")));
    // Opened after the switch, so this covers the choice of file at load time, not a change of
    // language while the page is showing.
    open();
    EXPECT_EQ(shownFile(), QStringLiteral("about-tc.html"));
    EXPECT_EQ(about->topBarLabel()->text(), QStringLiteral("關於青柚書"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return versionShown(); }, 10000));
}

} // namespace
