// The about page in the application's window, opened by name as the settings page opens
// it: the local file for the language, the version handed to the page after each load of
// that file, and the back button that returns through links first.

#include "WebWindowSupport.h"

#include "account/settings/SettingService.h"
#include "data/api/ApiContext.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/web/AboutViewController.h"
#include "shell/web/WebView.h"

#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace aboutpagewindowtest {

struct AboutPage : WebWindowTest {
    AboutViewController *about = nullptr;
    qsizetype stackBelow = 0;

    void SetUp() override
    {
        WebWindowTest::SetUp();
        ApiContext::sharedInstance().setAppVersion(QStringLiteral("1.4.2"));
        ApiContext::sharedInstance().setAppBuildVersion(QStringLiteral("1402"));
    }

    void open()
    {
        stackBelow = nav()->viewControllers().size();
        about = qobject_cast<AboutViewController *>(AppService::screenNamed(HubScreenNames::about));
        ASSERT_NE(about, nullptr);
        push(about);
        ASSERT_TRUE(waitForEngine([&] { return about->webView() && about->webView()->isVisible(); }));
    }

    QString shownFile() const { return QFileInfo(about->webView()->url().path()).fileName(); }
    bool versionShown()
    {
        return evaluate(about->webView(), QStringLiteral("(document.getElementById('version')||{}).textContent"))
               == QVariant(QStringLiteral("版本V1.4.2(1402)"));
    }
};

TEST_F(AboutPage, ShowsTheVersionInTheAboutFile)
{
    EXPECT_EQ(AboutViewController::versionText(), QStringLiteral("版本V1.4.2(1402)"));
    open();
    EXPECT_EQ(shownFile(), QStringLiteral("about.html"));
    EXPECT_EQ(about->topBarLabel()->text(), QStringLiteral("关于青柚书"));
    ASSERT_TRUE(waitForEngine([&] { return versionShown(); }, 10000));
    // The page scrolls 44 points past its end.
    EXPECT_EQ(evaluate(about->webView(), QStringLiteral("getComputedStyle(document.documentElement).paddingBottom")),
              QVariant(QStringLiteral("44px")));
    passEngineTime(300); // the web view has no sign of its first paint: it paints within this time
    shot(QStringLiteral("about_page.png"));
}

TEST_F(AboutPage, BackReturnsThroughALinkBeforeLeaving)
{
    open();
    ASSERT_TRUE(waitForEngine([&] { return versionShown(); }, 10000));
    // A person's tap: the engine keeps a page that a script alone led away from out of
    // the way back.
    const QVariantList box = evaluate(about->webView(),
                                      QStringLiteral("(function(){var r=document.querySelector('a')"
                                                     ".getBoundingClientRect();return [r.x+r.width/2,r.y+r.height/2];})()"))
                                 .toList();
    ASSERT_EQ(box.size(), 2);
    const QPoint link(int(box[0].toDouble()), int(box[1].toDouble()));
    QWidget *surface = about->webView()->childAt(link);
    ASSERT_NE(surface, nullptr);
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(about->webView(), link));
    ASSERT_TRUE(waitForEngine([&] { return shownFile() == QStringLiteral("about-notices.html"); }, 10000));
    ASSERT_TRUE(waitForEngine([&] { return !about->webView()->isLoading(); }, 10000));
    EXPECT_EQ(evaluate(about->webView(), QStringLiteral("document.getElementById('version') === null")), QVariant(true))
        << "only the about files get the version";

    tap(about->backButton());
    ASSERT_TRUE(waitForEngine([&] { return shownFile() == QStringLiteral("about.html"); }, 10000))
        << shownFile().toStdString();
    EXPECT_EQ(nav()->topViewController(), about);
    ASSERT_TRUE(waitForEngine([&] { return !about->webView()->isLoading(); }, 10000));

    tap(about->backButton());
    ASSERT_TRUE(waitFor([&] { return nav()->viewControllers().size() == stackBelow && !nav()->isTransitioning(); }));
}

TEST_F(AboutPage, TraditionalChineseLoadsTheTraditionalFile)
{
    EXPECT_TRUE(AboutViewController::aboutFileUrl().path().endsWith(QStringLiteral("/about.html")));
    SettingService::sharedInstance().saveValue(QStringLiteral("1"), QStringLiteral("is.tc"));
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
    ASSERT_TRUE(LocaleService::sharedInstance().isTC());
    EXPECT_TRUE(AboutViewController::aboutFileUrl().path().endsWith(QStringLiteral("/about-tc.html")));
    open();
    EXPECT_EQ(shownFile(), QStringLiteral("about-tc.html"));
    EXPECT_EQ(about->topBarLabel()->text(), QStringLiteral("關於青柚書"));
    ASSERT_TRUE(waitForEngine([&] { return versionShown(); }, 10000));
}

} // namespace aboutpagewindowtest
