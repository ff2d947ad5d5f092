// The Wi-Fi transfer screen in the real window, opened through the hub as the shelf
// opens it: the address and code to type, a book arriving from a client with its
// progress, the exit guard while it runs, and the traditional page and texts. The
// clients are real ones over loopback; the server answers them on its own thread.

#include "AppWindowTestSupport.h"

#include "BookShelf/Transfer/LocalNovelService.h"
#include "BookShelf/Transfer/TransferService.h"
#include "BookShelf/screens/TransferViewController.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/CaptiveNetwork.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NetworkAddress.h"
#include "platform/View.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"

#include "RawHttpClient.h"

#include <gtest/gtest.h>

namespace transferscreentest {

// The same string goes into the multipart body and the Content-Type header, and the two must agree
// for the server to split the body.
const QByteArray kBoundary = "----screenTestBoundary";

// Each test calls launch(), then open(), and works on the screen that open() returns. Received
// books, progress and failures reach that screen from the server's thread, so the tests poll with
// waitFor instead of reading at once.
struct TransferScreen : AppWindowTest {
    // Each test starts the application itself, once the network facts are set.
    void SetUp() override
    {
        // Port 0 lets the system pick a free port, which the tests read back from the service. The
        // default options outlive a test, so starting from fresh ones here also undoes the
        // connectionTimeout that one test changes.
        TransferService::Options options;
        options.port = 0;
        options.advertise = false;
        TransferService::setDefaultOptions(options);
    }
    void TearDown() override
    {
        // The sources are global and hold lambdas with this test's address and network name; empty
        // ones drop them before the next test.
        platform::NetworkAddress::setSource({});
        platform::CaptiveNetwork::setSource({});
        AppWindowTest::TearDown();
    }

    // An empty address or ssid stands for a fact the device can't supply. The sources are
    // installed before the application starts, so nothing it reads at startup comes from the real
    // network.
    void launch(const QString &region, const QString &address, const QString &ssid)
    {
        platform::NetworkAddress::setSource([address] { return address; });
        platform::CaptiveNetwork::setSource({[] { return QStringList{"en0"}; },
                                             [ssid](const QString &) {
                                                 // An unknown name gives an empty map, not a map
                                                 // whose SSID is an empty string.
                                                 return ssid.isEmpty() ? QVariantMap() : QVariantMap{{"SSID", ssid}};
                                             }});
        AppWindowTest::launch(platform::Idiom::Phone, region);
    }

    // The bar and its track stand inside the progress area's rounded corners: its bottom
    // corner pixels show the page under the area, the bar's ends show the bar.
    void expectBarInsideTheCorners(TransferViewController *screen)
    {
        const QImage window = delegate.window()->grab().toImage();
        platform::View *area = screen->uploadBg();
        platform::View *bar = screen->percentProgress();
        // The frame is in the parent's coordinates, so this samples the page 4 pixels below the
        // area's bottom edge.
        const QColor page = windowtest::shownColour(window, area->parentWidget(),
                                                    area->frame().bottomLeft().toPoint() + QPoint(0, 4));
        // Pixels count from 0 in the area's own coordinates: an area 60 high has its last row at
        // 59.
        const int bottom = int(area->frame().height()) - 1;
        const int right = int(area->frame().width()) - 1;
        for (const QPoint corner : {QPoint(0, bottom), QPoint(right, bottom)})
            EXPECT_EQ(windowtest::shownColour(window, area, corner), page) << corner.x() << "," << corner.y();
        const QPoint barMiddle(0, int(bar->frame().center().y()));
        EXPECT_GE(bar->frame().bottom(), 0);
        // The rounding starts one radius above the bottom edge: with height 60 and radius 8, the
        // bar must end at 52 or higher.
        EXPECT_LE(bar->frame().bottom(), area->frame().height() - area->layer()->cornerRadius());
        // An empty bar has no pixel to sample, as after a finished upload, when its width is back
        // to 0.
        if (bar->frame().width() >= 1) {
            EXPECT_EQ(windowtest::shownColour(window, area, barMiddle), bar->backgroundColor().color());
        }
    }

    TransferViewController *open()
    {
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value. Callers check the returned screen for null instead.
        EXPECT_TRUE(AppService::pushScreenNamed(HubScreenNames::transfer, nav()->topViewController()));
        return waitForTop<TransferViewController>();
    }

    static QByteArray uploadRequest(const TransferService &service, const QByteArray &name, const QByteArray &content)
    {
        // The body is built first because Content-Length must give its exact size, framing
        // included. A request cut in half therefore leaves the server waiting for the rest.
        const QByteArray body = rawhttp::multipartBody(kBoundary, {{"file", name, content}});
        return rawhttp::head("POST", "/do_upload.html",
                             {"X-Transfer-Code: " + service.code().toLatin1(),
                              "Content-Type: multipart/form-data; boundary=" + kBoundary,
                              "Content-Length: " + QByteArray::number(body.size())})
               + body;
    }
};

TEST_F(TransferScreen, ShowsWhereToGoAndTakesABookWhileGuardingTheExit)
{
    launch("CN", "192.168.1.20", "书房");
    TransferViewController *screen = open();
    ASSERT_NE(screen, nullptr);
    TransferService *service = screen->transferService();
    ASSERT_TRUE(service->isRunning());

    EXPECT_EQ(screen->topTitleLable()->text(), QString("Wi-Fi传书"));
    EXPECT_EQ(screen->titleLable()->text(), QString("Wi-Fi模式已经开启"));
    EXPECT_EQ(screen->ssidLable()->text(), QString("已连接WiFI名称为  书房"));
    EXPECT_EQ(screen->ipTitle()->text(), QString("在电脑浏览器地址栏输入"));
    EXPECT_EQ(screen->ip()->text(), QString("http://192.168.1.20:%1").arg(service->port()));
    EXPECT_EQ(screen->codeLable()->text(), QString("访问码  %1").arg(service->code()));
    EXPECT_EQ(screen->tipsLable1()->text(), QString("手机与电脑务必在同一Wi-Fi内"));
    EXPECT_EQ(screen->tipsLable2()->text(), QString("上传过程中请勿离开此页面或锁屏"));
    EXPECT_FALSE(screen->uploadBg()->isVisible());
    shot("transfer_screen.png");

    // Half a book arrives: the progress shows and the screen may not be left.
    const QByteArray request = uploadRequest(*service, QString("远方.txt").toUtf8(), QByteArray(200000, 'a'));
    rawhttp::Connection connection(service->port());
    connection.send(request.left(request.size() / 2));
    // The area could be visible while still at 0%, so the wait also needs some progress before the
    // numbers below are read.
    ASSERT_TRUE(waitFor([&] { return screen->uploadBg()->isVisible() && screen->percent()->text() != "0%"; }));
    EXPECT_EQ(screen->filename()->text(), QString("远方.txt"));
    // Dropping the last character turns a text such as "49%" into 49.
    const int percent = screen->percent()->text().chopped(1).toInt();
    EXPECT_GT(percent, 0);
    // The bar's width is that share of the area: 300 wide at 49% expects 147, give or take 1.
    EXPECT_NEAR(screen->percentProgress()->frame().width(), screen->uploadBg()->frame().width() * percent / 100, 1);
    EXPECT_TRUE(screen->isTrnasfering());
    shot("transfer_screen_receiving.png");
    expectBarInsideTheCorners(screen);

    tap(screen->backButton());
    ASSERT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
    platform::AlertView *alert = platform::AlertView::visibleAlerts().last();
    EXPECT_EQ(alert->title(), QString("请注意"));
    EXPECT_EQ(alert->message(), QString("有文件正在传输，不能退出"));
    // Dismissing the alert must leave the transfer screen on top, with the upload still open for
    // its second half.
    tap(alert->buttonAtIndex(0));
    EXPECT_EQ(nav()->topViewController(), screen);

    // Both halves are cut at size / 2, so they join without a gap or overlap even when the size is
    // odd.
    connection.send(request.mid(request.size() / 2));
    EXPECT_EQ(connection.readReply().status, 200);
    // The client's reply and the screen's text arrive separately, so a 200 doesn't yet mean the
    // screen has changed.
    ASSERT_TRUE(waitFor([&] { return screen->filename()->text() == QString("远方.txt 传输完成"); }));
    EXPECT_EQ(screen->percent()->text(), "100%");
    EXPECT_EQ(screen->percentProgress()->frame().width(), 0);
    EXPECT_FALSE(screen->isTrnasfering());
    shot("transfer_screen_done.png");
    expectBarInsideTheCorners(screen);
    QStringList names;
    for (const auto &novel : LocalNovelService::sharedInstance().localNovels())
        names << novel->name;
    EXPECT_EQ(names, QStringList{QString("远方.txt")});

    // Leaving stops the server; coming back starts a new one with a new code.
    const quint16 oldPort = service->port();
    tap(screen->backButton());
    // Waiting for the transition to end as well keeps the later open() from pushing during the
    // pop. From here the old screen is only compared as a pointer, not used.
    ASSERT_TRUE(waitFor([&] { return nav()->topViewController() != screen && !nav()->isTransitioning(); }));
    // Status 0 means no HTTP reply came back from the old port.
    EXPECT_EQ(rawhttp::exchange(oldPort, rawhttp::head("GET", "/", {}), 1000).status, 0);
    TransferViewController *again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->transferService()->isRunning());
    EXPECT_EQ(again->codeLable()->text(), QString("访问码  %1").arg(again->transferService()->code()));
}

TEST_F(TransferScreen, AnUploadCutShortEndsAsFailedAndFreesTheExit)
{
    // A closed socket may only show as silence; the timeout then ends the upload.
    TransferService::Options options = TransferService::defaultOptions();
    // Starting from the current defaults keeps the port and advertise settings from SetUp. The
    // change has to come before open(), which brings up the screen with its service.
    options.connectionTimeout = 2;
    TransferService::setDefaultOptions(options);
    launch("CN", "10.0.0.7", "");
    TransferViewController *screen = open();
    ASSERT_NE(screen, nullptr);
    const QByteArray request = uploadRequest(*screen->transferService(), "cut.txt", QByteArray(100000, 'c'));
    {
        rawhttp::Connection connection(screen->transferService()->port());
        connection.send(request.left(request.size() / 2));
        // Closing earlier could end the connection before any upload had begun, leaving nothing to
        // fail.
        ASSERT_TRUE(waitFor([&] { return screen->isTrnasfering(); }));
        connection.close();
    }
    ASSERT_TRUE(waitFor([&] { return screen->filename()->text() == QString("cut.txt 传输失败"); }));
    EXPECT_FALSE(screen->isTrnasfering());
    // The half that did arrive must not appear as a book.
    EXPECT_TRUE(LocalNovelService::sharedInstance().localNovels().isEmpty());
    shot("transfer_screen_failed.png");
    expectBarInsideTheCorners(screen);

    tap(screen->backButton());
    // With the transfer over, the same tap that raised the alert during an upload now leaves the
    // screen.
    EXPECT_TRUE(platform::AlertView::visibleAlerts().isEmpty());
    EXPECT_TRUE(waitFor([&] { return nav()->topViewController() != screen; }));
}

TEST_F(TransferScreen, WithTraditionalTextsAndNoNetworkFactsThePageAndScreenFollow)
{
    launch("TW", QString(), QString());
    TransferViewController *screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->topTitleLable()->text(), QString("Wi-Fi傳書"));
    EXPECT_EQ(screen->ssidLable()->text(), QString("識別不了WiFi名稱"));
    // Without an address there is nothing to type, yet the server still runs and answers over
    // loopback below.
    EXPECT_TRUE(screen->ip()->text().isEmpty());
    const rawhttp::Reply texts = rawhttp::exchange(screen->transferService()->port(), rawhttp::head("GET", "/strings.js", {}));
    EXPECT_EQ(texts.status, 200);
    EXPECT_TRUE(texts.body.contains(QString("傳書").toUtf8()));
    // The two spellings differ in their first character, so this catches simplified text left
    // among the traditional strings, which the check above would miss.
    EXPECT_FALSE(texts.body.contains(QString("传书").toUtf8()));
    shot("transfer_screen_tc.png");
}

} // namespace transferscreentest
