// The application against the fixture service: the real executable shows the
// store-front tab, and inside one process the three activation jobs reach the service
// and a sign-in's cookie is kept for the next start.

#include "app/AppDelegate.h"

#include "FixtureServer.h"

#include "account/settings/SettingService.h"
#include "data/api/AccountApiManager.h"
#include "data/api/ApiContext.h"
#include "data/api/ApiResponse.h"
#include "data/api/CookieFile.h"
#include "platform/MainClock.h"
#include "platform/Reachability.h"
#include "shell/RootViewController.h"
#include "shell/TabView.h"
#include "shell/TabViewController.h"

#include "ScreenshotPath.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Drives the application at two levels. The first test starts the fixture service and the real
// executable as child processes, joined only by an environment variable, and judges the result
// from the exit code, the picture and the home folder. The tests on InProcess instead hold the
// server and the delegate in one process, set the process-wide API address and network state, and
// only then launch, so that the launch's requests go to the fixture. What the server recorded and
// what the application stored are then compared.
TEST(EndToEnd, TheExecutableShowsTheStoreFrontAgainstTheFixtureService)
{
    QProcess service;
    // Port 0 asks for any free port, so the address is known only from the first line the service
    // prints.
    service.start(QStringLiteral(LINTROVE_FIXTURE_SERVICE_PATH), {QStringLiteral("--port"), QStringLiteral("0")});
    ASSERT_TRUE(service.waitForStarted(10000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return service.canReadLine(); }, 20000));
    // readLine keeps the line's end, which would otherwise become part of the address handed to
    // the application.
    const QString base = QString::fromUtf8(service.readLine()).trimmed();

    QTemporaryDir home;
    const QString shot = shotPath(QStringLiteral("app_against_fixture_phone.png"));
    // A picture left by an earlier run would let the size check pass although this run drew
    // nothing.
    QFile::remove(shot);
    QProcess app;
    // setProcessEnvironment replaces the child's whole environment, so the two settings are added
    // to a copy of the current one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LINTROVE_API_BASE"), base);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(LINTROVE_EXECUTABLE),
              {QStringLiteral("--home"), home.path(), QStringLiteral("--screenshot"), shot});
    ASSERT_TRUE(app.waitForFinished(60000));
    EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().constData();
    service.terminate();
    service.waitForFinished(10000);

    const QImage frame(shot);
    ASSERT_EQ(frame.size(), QSize(375, 667));
    // The store-front tab is marked on the dark bar along the bottom: the second quarter
    // carries the selected tab's darker background, the first only the bar's.
    const QColor bar = frame.pixelColor(5, 625);
    // A quarter of the 375 wide frame is 93.75, so x = 100 falls in the second tab and x = 5 in
    // the first; both are read at the same height.
    const QColor marked = frame.pixelColor(100, 625);
    EXPECT_LT(bar.lightness(), 80);
    EXPECT_LT(marked.lightness(), bar.lightness());
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/Documents/sqlite")));
}

struct InProcess : ::testing::Test {
    fixture::FixtureServer server;
    AppDelegate delegate;

    // The launch sends requests of its own, so the address and the network state must be in place
    // before a test calls didFinishLaunching.
    void SetUp() override
    {
        ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
        platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
    }
    // Gives each request as "METHOD path", in recorded order, so one list serves both exact and
    // pattern searches.
    QStringList paths()
    {
        QStringList seen;
        for (const auto &request : server.http().requests())
            seen << QString::fromLatin1(request.method + ' ' + request.path);
        return seen;
    }
};

TEST_F(InProcess, TheActivationJobsReachTheService)
{
    // The manual clock has to stand before the launch, whose delayed jobs are brought due by
    // advancing it.
    platform::ManualClock clock;
    ASSERT_TRUE(delegate.didFinishLaunching(QStringLiteral("CN")));
    testsupport::waitUntil([] {
        TabViewController *shown = RootViewController::sharedInstance().currentViewController();
        return shown && shown->tabView()->selected() == 1;
    });
    EXPECT_EQ(RootViewController::sharedInstance().currentViewController()->tabView()->selected(), 1);
    clock.advance(31s);
    // All three fall due within one step of the clock; the launch's own loads may reach
    // the service before them, so wait for the three themselves.
    const QRegularExpression pushSetting(QStringLiteral("^GET /iospushsetting/[^/]+/[^/]+$"));
    // Two requests are matched whole; the push setting's path ends in two segments the test does
    // not fix, so it goes by pattern.
    const auto allThree = [&](const QStringList &seen) {
        return seen.contains("GET /ioscfg") && seen.contains("POST /user/deviceinfos") && !seen.filter(pushSetting).isEmpty();
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return allThree(paths()); }, 10000)) << paths().join(", ").toStdString();
    const QStringList seen = paths();
    EXPECT_EQ(seen.filter(pushSetting).size(), 1) << seen.join(", ").toStdString();
    // A recorded request does not mean its answer has been handled, so the stored value is waited
    // for as well.
    EXPECT_TRUE(testsupport::waitUntil(
        [] { return SettingService::sharedInstance().valueForKey(QStringLiteral("TicketVisible")) == "1"; }));
}

TEST_F(InProcess, ASignInIsKeptForTheNextStart)
{
    ASSERT_TRUE(delegate.didFinishLaunching(QStringLiteral("CN")));
    // Stays empty until an answer arrives; an error is ignored by the subscriber and shows up as
    // the wait running out.
    std::optional<ApiResponse> answer;
    AccountApiManager::sharedInstance()
        .loginWithUserName(server.service().userName(), server.service().userPassword())
        .subscribe([&answer](const ApiResponse &r) { answer = r; }, [](const auto &) {}, [] {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }, 10000));
    ASSERT_EQ(answer->httpCode, 200);
    // Read back from the file and not from memory, because the file is what another start would
    // find.
    const QList<QNetworkCookie> kept = CookieFile::load(CookieFile::defaultPath());
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().name(), fixture::FixtureService::kSessionCookie);
}

} // namespace
