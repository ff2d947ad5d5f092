// The application service: the network status it keeps and announces, the orientation
// rules, and the three activation jobs against the loopback service.

#include "shell/AppService.h"

#include "account/settings/SettingService.h"
#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiContext.h"
#include "data/api/ApiHooks.h"
#include "platform/Device.h"
#include "platform/MainClock.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "shell/AppConfig.h"

#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;

namespace {

// Points the API at a loopback server for each test. The server is a member, so it is listening
// address and all before SetUp reads its URL, and it outlives TearDown.
struct ShellFixture : ::testing::Test {
    testsupport::TestHttpServer server;
    SettingService &settings = SettingService::sharedInstance();

    void SetUp() override
    {
        ApiContext &context = ApiContext::sharedInstance();
        context.setOnlineApiBaseUrl(server.baseUrl().toString());
        // The version switches are matched against this number, so the 2.5.0 entries in the tests
        // below depend on it.
        context.setAppVersion("2.5.0");
        platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
        // Answers whatever a test has not routed with a plain success, so a job the test is not
        // about still completes.
        server.setHandler([](const RecordedRequest &) { return ScriptedResponse::envelope(200); });
    }
    void TearDown() override
    {
        // These handlers belong to the process, not to the fixture, and some capture locals of a
        // test by reference. They have to go before the next test runs.
        ApiHooks::setCurrentAccountIdProvider({});
        ApiHooks::setReloadUserInfoHandler({});
        AppService::setGuestLoginHandler({});
    }
    void route(const QByteArray &method, const QByteArray &path, const ScriptedResponse &response)
    {
        server.route(method, path, response);
    }
    // Counts by prefix, so a path can be given without its variable tail, as with /iospushsetting/
    // and the names after it. The count covers the whole test and is never reset.
    int countOf(const QByteArray &path) const
    {
        int n = 0;
        for (const RecordedRequest &r : server.requests())
            n += r.path.startsWith(path) ? 1 : 0;
        return n;
    }
    void signedInAs(std::optional<qint64> accountId)
    {
        // The id is captured by value because the provider is called long after this function has
        // returned. An empty optional means nobody is signed in.
        ApiHooks::setCurrentAccountIdProvider([accountId] { return accountId; });
    }
    // Loads the configuration and waits until its answer has been handled, which every
    // network answer shows by storing "TicketVisible".
    void loadConfig(const QVariantMap &data)
    {
        route("GET", "/ioscfg", ScriptedResponse::envelope(200, data));
        // The marker has to be in place before the request goes out. The answer stores 0 or 1, so
        // any other value than the marker means it has been handled, even when the same switch is
        // loaded twice.
        settings.saveValue("sentinel", "TicketVisible");
        AppService::sharedInstance().doLoadConfig();
        // A fatal failure here leaves this helper only; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(testsupport::waitUntil([&] { return settings.valueForKey("TicketVisible") != "sentinel"; }));
    }
};

QByteArray pngBytes()
{
    // The size of 4 by 4 is what the download test looks for in the saved file.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(AppServiceNetwork, StatusIsUnknownUntilTheMonitorReportsThenEveryChangeIsAnnounced)
{
    AppService &service = AppService::sharedInstance();
    // -1 means no report so far and does not count as unreachable; that is kept for status 0. The
    // check needs a process in which the service has not been given a status yet.
    EXPECT_EQ(AppService::networkStatus(), -1);
    EXPECT_FALSE(AppService::isNetworkUnReachable());

    int reloads = 0;
    std::optional<qint64> accountId;
    ApiHooks::setReloadUserInfoHandler([&reloads] { ++reloads; });
    ApiHooks::setCurrentAccountIdProvider([&accountId] { return accountId; });
    QList<qint64> announced;
    // Only the address of key matters: it identifies the observer when it is removed at the end.
    // The value is not used.
    int key = 0;
    platform::NotificationCenter::defaultCenter().addObserver(&key, "kQKNetworkStatusChanged",
                                                              [&announced](const platform::Notification &n) {
                                                                  EXPECT_EQ(n.sender, &AppService::sharedInstance());
                                                                  // Reads the status from the service inside the
                                                                  // observer, so the service has to store the new
                                                                  // status before it announces it.
                                                                  announced << AppService::networkStatus();
                                                              });
    service.observeReachability();
    platform::Reachability &monitor = platform::Reachability::shared();

    // The reload count is a running total. It rises at the fourth step, when status 2 follows 0
    // with account 5, and at the last, when 1 follows 0, so both kinds of connection count as
    // being back. The second step also follows 0 but has no account.
    const struct {
        int status;
        std::optional<qint64> accountId;
        int reloads; // after this step
    } steps[] = {
        {0, 5, 0},            // no network: never a reload
        {2, std::nullopt, 0}, // back, but nobody signed in
        {0, 5, 0},
        {2, 5, 1}, // back with an account: the user is reloaded
        {1, 0, 1}, // an account of id 0 is nobody
        {0, 5, 1},
        {1, 5, 2},
    };
    QList<qint64> expected;
    for (const auto &step : steps) {
        // Set before the status changes, because the provider reads this variable while the change
        // is handled.
        accountId = step.accountId;
        monitor.setStatus(step.status);
        expected << step.status;
        // Waits for the announcement alone. The reload count is compared right after, so the
        // reload has to have been asked for by then.
        ASSERT_TRUE(testsupport::waitUntil([&] { return announced.size() == expected.size(); }));
        EXPECT_EQ(reloads, step.reloads) << step.status;
        EXPECT_EQ(AppService::isNetworkUnReachable(), step.status == 0);
    }
    EXPECT_EQ(announced, expected);
    platform::NotificationCenter::defaultCenter().removeObserver(&key);
    // The monitor is shared and the fixture sets a status on it as well, so its handler does not
    // stay behind after this test.
    monitor.setChangeHandler({});
}

TEST(AppServiceOrientation, OnlyTheReadersTurnOnThePhoneAndEverythingTurnsOnTheTablet)
{
    AppService &service = AppService::sharedInstance();
    int comicSetting = 0;
    // The query captures the variable by reference, so each case changes the answer without
    // installing a new query.
    AppService::setComicReaderOrientationQuery([&comicSetting] { return comicSetting; });
    int screenChanges = 0;
    int key = 0;
    platform::NotificationCenter::defaultCenter().addObserver(&key, "ScreenChangeNotification",
                                                              [&](const platform::Notification &) { ++screenChanges; });
    // On the phone the novel flag gives 30 by itself, even with the comic setting at 0. The comic
    // flag gives 30 only if the setting is 1, and with neither flag a setting of 1 is ignored and
    // the mask is 2. On the tablet the mask is 30 throughout.
    const struct {
        bool tablet, novel, comic;
        int comicSetting;
        int mask;
    } cases[] = {
        {false, false, false, 1, 2}, {false, true, false, 0, 30}, {false, false, true, 1, 30},
        {false, false, true, 0, 2},  {true, false, false, 0, 30}, {true, false, true, 0, 30},
    };
    // Asking for the orientations has a side effect on the tablet: each call posts one
    // ScreenChangeNotification. Two of the six cases are tablet cases, so two are expected, and
    // none from the phone.
    int tabletAsks = 0;
    for (const auto &c : cases) {
        platform::Device::setIdiom(c.tablet ? platform::Idiom::Tablet : platform::Idiom::Phone);
        service.setNeedToChangeInterfaceOrientation(c.novel);
        service.setComicReaderNeedToChangeInterfaceOrientation(c.comic);
        comicSetting = c.comicSetting;
        EXPECT_EQ(service.supportedInterfaceOrientations(), c.mask) << c.tablet << c.novel << c.comic;
        tabletAsks += c.tablet ? 1 : 0;
    }
    EXPECT_EQ(screenChanges, tabletAsks);
    // Idiom and query are global, so they are put back for the tests that follow.
    platform::Device::setIdiom(platform::Idiom::Phone);
    platform::NotificationCenter::defaultCenter().removeObserver(&key);
    AppService::setComicReaderOrientationQuery({});
}

using AppServiceJobs = ShellFixture;

TEST_F(AppServiceJobs, EachActivationRunsTheThreeJobsAfterTheirDelays)
{
    // Has to exist before applicationResume, so that the jobs wait for this clock and not for real
    // time.
    platform::ManualClock clock;
    AppService &service = AppService::sharedInstance();
    // The jobs fall due 10, 20 and 30 s after an activation: configuration, device report, push
    // setting. With the second activation at 10 s, its own three come at 20, 30 and 40 s, so the
    // two runs overlap and neither replaces the other.
    service.applicationResume();
    clock.advance(9s);
    testsupport::spinEventLoop(50); // nothing is sent within this time
    EXPECT_EQ(server.requestCount(), 0);

    auto waitFor = [&](const QByteArray &path, int count) {
        return testsupport::waitUntil([&] { return countOf(path) == count; });
    };
    clock.advance(1s);
    ASSERT_TRUE(waitFor("/ioscfg", 1));
    EXPECT_EQ(server.requestCount(), 1);
    service.applicationResume(); // a second activation 10 s after the first
    // At 20 s the first run's report and the second run's configuration are due together. Each is
    // waited for separately, so their order of arrival does not matter.
    clock.advance(10s);
    ASSERT_TRUE(waitFor("/user/deviceinfos", 1));
    ASSERT_TRUE(waitFor("/ioscfg", 2));
    clock.advance(10s);
    ASSERT_TRUE(waitFor("/iospushsetting/", 1));
    ASSERT_TRUE(waitFor("/user/deviceinfos", 2));
    clock.advance(10s);
    ASSERT_TRUE(waitFor("/iospushsetting/", 2));
    // Nothing is left, so a job does not schedule itself again.
    EXPECT_EQ(clock.pendingCount(), 0);
    testsupport::spinEventLoop(50); // nothing more is sent within this time
    EXPECT_EQ(server.requestCount(), 6);
    // Only the second push request is due at 40 s, which makes it the last one recorded. The
    // decoded path is compared because the names in it may be escaped on the wire.
    const QString push = server.requests().last().decodedPath();
    EXPECT_EQ(push, "/iospushsetting/" + ApiContext::sharedInstance().appName() + "/" + ApiContext::sharedInstance().idfa());
}

TEST_F(AppServiceJobs, VersionSwitchesFromTheDefaultAndThisVersionsEntry)
{
    int guestLogins = 0;
    AppService::setGuestLoginHandler([&guestLogins] { ++guestLogins; });
    // The map is taken by value, so the version can be added to it before it is returned.
    auto entry = [](const char *version, QVariantMap values) {
        values.insert("version", QString::fromLatin1(version));
        return values;
    };
    // A switch that no matching entry sets falls back to ticket 0, pager 1, auto login 0. In the
    // first case the default entry gives 1, 0, 0 and the 2.5.0 entry then changes auto login
    // alone, ending at 1, 0, 1. Of two default entries the later replaces the earlier whole: its
    // TicketVisible of 1 is lost and the ticket reads 0.
    const struct {
        const char *name;
        QVariant verSetting;
        std::optional<qint64> signedIn;
        QString ticket, pager, autoLogin;
        // A guest login needs auto login to come out as 1 and nobody to be signed in; with account
        // 9 the same switch leads to none.
        int guestLogins;
    } cases[] = {
        {"default then this version",
         QVariantList{entry("default", {{"TicketVisible", 1}, {"ShowInPagerImages", 0}, {"AutoLogin", 0}}),
                      entry("2.5.0", {{"AutoLogin", 1}})},
         std::nullopt, "1", "0", "1", 1},
        {"the same while signed in", QVariantList{entry("2.5.0", {{"AutoLogin", 1}})}, 9, "0", "1", "1", 0},
        {"only another version", QVariantList{entry("2.4.0", {{"TicketVisible", 1}, {"AutoLogin", 1}})}, std::nullopt, "0",
         "1", "0", 0},
        {"an out-of-range switch is not stored", QVariantList{entry("2.5.0", {{"AutoLogin", 2}, {"ShowInPagerImages", 0}})},
         std::nullopt, "0", "0", "keep", 0},
        {"the later default counts",
         QVariantList{entry("default", {{"TicketVisible", 1}}), QVariantMap{{"TicketVisible", 1}},
                      entry("default", {{"ShowInPagerImages", 1}})},
         std::nullopt, "0", "1", "0", 0},
        {"none at all", QVariant(), std::nullopt, "0", "1", "0", 0},
    };
    for (const auto &c : cases) {
        guestLogins = 0;
        signedInAs(c.signedIn);
        // No answer contains this word, so finding it afterwards proves that the setting was not
        // written, as with the out-of-range value 2.
        settings.saveValue("keep", "auto.login");
        settings.saveValue("keep", "show.in.pager.images");
        QVariantMap data{{"CacheSetting", QVariantMap()}};
        // An invalid variant stands for an answer that lacks the key altogether.
        if (c.verSetting.isValid())
            data.insert("VerSetting", c.verSetting);
        loadConfig(data);
        EXPECT_EQ(settings.valueForKey("TicketVisible"), c.ticket) << c.name;
        EXPECT_EQ(settings.valueForKey("show.in.pager.images"), c.pager) << c.name;
        EXPECT_EQ(settings.valueForKey("auto.login"), c.autoLogin) << c.name;
        EXPECT_EQ(guestLogins, c.guestLogins) << c.name;
    }
}

TEST_F(AppServiceJobs, CacheLifetimesAndThePromotionArePickedUpAndItsPicturesFetchedOnce)
{
    route("GET", "/ad/a.png", ScriptedResponse::raw(pngBytes(), 200, "image/png"));
    // Served as image/png although the bytes are no picture, so the declared type alone must not
    // get it saved.
    route("GET", "/ad/b.png", ScriptedResponse::raw("not a picture", 200, "image/png"));
    const QString base = server.baseUrl().toString();
    const QVariantMap data{{"CacheSetting", QVariantMap{{"HomeCacheMins", 42}}},
                           {"AdSpread", QVariantMap{{"on", 1},
                                                    {"img", QString(base + "/ad/a.png")},
                                                    {"imgtc", QString(base + "/ad/b.png")},
                                                    {"updatetime", QVariant(qint64(1700000000123LL))}}}};
    loadConfig(data);
    EXPECT_EQ(ApiCacheTimeService::sharedInstance().minutesOfHomePage(), 42);
    EXPECT_EQ(settings.integerForKey("AdSpread.on"), 1);
    EXPECT_EQ(settings.valueForKey("AdSpread.img"), base + "/ad/a.png");
    // A field the answer leaves out reads back as null, not as some default text.
    EXPECT_TRUE(settings.valueForKey("AdSpread.openurl").isNull());
    // The value does not fit in 32 bits, so it has to travel and be stored as a 64-bit number.
    EXPECT_EQ(settings.longLongForKey("AdSpread.updatetime"), 1700000000123LL);

    // The file is named after the last part of the picture's address.
    const QString saved = QDir(AppConfig::appAdSpreadDir()).filePath("a.png");
    // The two pictures finish independently, so both are waited for: the first by its file, the
    // second, which leaves no file, by its request.
    ASSERT_TRUE(testsupport::waitUntil([&] { return QFile::exists(saved) && countOf("/ad/b.png") == 1; }));
    EXPECT_EQ(QImage(saved).size(), QSize(4, 4));
    testsupport::spinEventLoop(100); // nothing is saved within this time
    EXPECT_FALSE(QFile::exists(QDir(AppConfig::appAdSpreadDir()).filePath("b.png")));

    loadConfig(data);
    // The second request for b.png shows that this load has reached its downloads; only then does
    // an unchanged count for a.png mean something.
    ASSERT_TRUE(testsupport::waitUntil([&] { return countOf("/ad/b.png") == 2; }));
    testsupport::spinEventLoop(100);    // the saved picture is not asked for within this time
    EXPECT_EQ(countOf("/ad/a.png"), 1); // already saved
    EXPECT_EQ(countOf("/ad/b.png"), 2); // never saved, so asked for again
}

TEST_F(AppServiceJobs, AFailedConfigurationChangesNothing)
{
    settings.saveValue("keep", "auto.login");
    route("GET", "/ioscfg", ScriptedResponse::envelope(500, {}, 500, "busy", 500));
    // The job is called directly because loadConfig waits for TicketVisible to change, and a
    // failed answer never changes it.
    AppService::sharedInstance().doLoadConfig();
    ASSERT_TRUE(testsupport::waitUntil([&] { return countOf("/ioscfg") == 1; }));
    testsupport::spinEventLoop(100); // the answer lands and changes nothing within this time
    EXPECT_EQ(settings.valueForKey("auto.login"), "keep");
    // This test has not written the setting itself, so the check also needs a store that starts
    // without it.
    EXPECT_TRUE(settings.valueForKey("TicketVisible").isNull());
}

TEST_F(AppServiceJobs, TheDeviceReportNamesTheInstallationAndTheSignedInAccount)
{
    AppService &service = AppService::sharedInstance();
    const ApiContext &context = ApiContext::sharedInstance();
    signedInAs(std::nullopt);
    service.doSendbackDeviceInfo();
    ASSERT_TRUE(testsupport::waitUntil([&] { return countOf("/user/deviceinfos") == 1; }));
    // The whole object is compared, so a field added to or dropped from the report fails the test
    // until this list is changed too.
    QJsonObject expected{{"bundleid", context.appName()},
                         {"version", "2.5.0"},
                         {"buildversion", context.appBuildVersion()},
                         {"accountid", ""},
                         {"token", ""},
                         {"idfa", platform::Device::advertisingIdentifier()},
                         {"idfv", platform::Device::identifierForVendor()}};
    EXPECT_EQ(server.lastRequest().json().object(), expected);

    // A registration or login asks for it through the hook the service installed.
    signedInAs(42);
    settings.saveValue("<0a1b 2c3d>", "notification_token");
    ApiHooks::sendbackDeviceInfo();
    ASSERT_TRUE(testsupport::waitUntil([&] { return countOf("/user/deviceinfos") == 2; }));
    // The account id is sent as text, not as a number, and the token goes out exactly as stored,
    // with its brackets and space.
    expected["accountid"] = "42";
    expected["token"] = "<0a1b 2c3d>";
    EXPECT_EQ(server.lastRequest().json().object(), expected);
}

TEST_F(AppServiceJobs, ThePushSwitchIsStoredOnlyAsZeroOrOne)
{
    // The out-of-range 3 is tried from both 0 and 1; with one start value alone, keeping the
    // setting could not be told from writing that value.
    const struct {
        QVariant data;
        QString before;
        QString stored;
    } cases[] = {
        {QVariantMap{{"enablePush", 1}}, "0", "1"},
        {QVariantMap{{"enablePush", 3}}, "0", "0"}, // unchanged, whichever it was
        {QVariantMap{{"enablePush", 3}}, "1", "1"},
        {QVariantMap{}, "1", "0"}, // missing reads 0
    };
    int sent = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(QJsonDocument::fromVariant(c.data).toJson(QJsonDocument::Compact).toStdString());
        settings.saveValue(c.before, "recive.update.notification");
        // Routing the same path again replaces the answer of the previous case.
        route("GET",
              ("/iospushsetting/" + ApiContext::sharedInstance().appName() + "/" + ApiContext::sharedInstance().idfa()).toUtf8(),
              ScriptedResponse::envelope(200, c.data));
        AppService::sharedInstance().doLoadPushSetting();
        // The server's record grows over all cases, so the expected count is one more than the
        // requests sent so far.
        ASSERT_TRUE(testsupport::waitUntil([&] { return countOf("/iospushsetting/") == sent + 1; }));
        ++sent;
        if (c.stored == c.before) {
            // Nothing to wait for: give the answer time to arrive, then see it changed nothing.
            testsupport::spinEventLoop(200);
            EXPECT_EQ(settings.valueForKey("recive.update.notification"), c.stored);
        } else {
            // The server records a request before the client has handled the answer, so the
            // setting may still hold its old value here and has to be waited for.
            EXPECT_TRUE(testsupport::waitUntil([&] { return settings.valueForKey("recive.update.notification") == c.stored; }));
        }
    }
}
