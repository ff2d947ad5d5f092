/*
 * Builds canned service replies and serves them from a local HTTP server to tests that derive from
 * the fixture. SetUp points the shared API context at that server, installs a 404 fallback and
 * then the routes, and last subscribes to the two content notifications. A test may replace a
 * route before it triggers a fetch; the notices that follow pile up in two lists, which the wait
 * helpers poll. The services are singletons that outlive a test, while the server and lists are
 * new for each one, so the set-up has to be repeated every time.
 */
#pragma once
// The reader data tests' loopback service: one novel of two volumes with Chinese chapter
// texts, one picture and one locked VIP chapter answered with the preview codes, the
// API pointed at it, and a recorder of the content notifications. Ids lie above 2^32
// so that a 32-bit id anywhere on the way would show.

#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/ApiContext.h"
#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "reader/engine/data/ContentsService.h"
#include "shell/AppService.h"

#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QMutex>

#include <gtest/gtest.h>

namespace readertest {

using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;

// Cut to 32 bits this would become 705032705, which matches no route. The routes in SetUp and some
// tests spell these ids out as text, so a changed value has to be changed there as well.
inline constexpr qint64 kNovelId = 5000000001LL;
inline constexpr qint64 kVolume1 = 6000000001LL;
inline constexpr qint64 kVolume2 = 6000000002LL;
inline constexpr qint64 kChapter1 = 7000000001LL;
inline constexpr qint64 kChapter2 = 7000000002LL;
inline constexpr qint64 kChapter3 = 7000000003LL;
inline constexpr qint64 kVipChapter = 7000000004LL;

// `sno` is a double because chapters may have fractional order numbers, such as 0.5 for chapter 3.
// The defaults describe a free chapter.
inline QVariantMap chapterEntry(qint64 id, double sno, const QString &title, bool vip = false, qint64 price = 0)
{
    return {{"chapId", id}, {"sno", sno}, {"title", title}, {"isVip", vip}, {"needFireMoney", price}, {"charCount", 1200}};
}

// The directory: volume 1 with chapters 1 and 2, volume 2 with chapter 3 (whose own
// order number is smaller than chapter 2's) and the VIP chapter.
inline QVariantMap directoryData()
{
    // Sorting the chapters by `sno` across volumes would give 0.5, 1, 2, 3 and put chapter 3
    // first; the order as listed, volume by volume, is 1, 2, 3, VIP.
    return {{"novelId", kNovelId},
            {"volumeList",
             QVariantList{
                 QVariantMap{{"volumeId", kVolume1},
                             {"sno", 1},
                             {"title", QString::fromUtf8("第一卷 春")},
                             {"chapterList", QVariantList{chapterEntry(kChapter1, 1, QString::fromUtf8("第一章 开端")),
                                                          chapterEntry(kChapter2, 2, QString::fromUtf8("第二章 相遇"))}}},
                 QVariantMap{{"volumeId", kVolume2},
                             {"sno", 2},
                             {"title", QString::fromUtf8("第二卷 夏")},
                             {"chapterList",
                              QVariantList{chapterEntry(kChapter3, 0.5, QString::fromUtf8("第三章 远行")),
                                           chapterEntry(kVipChapter, 3, QString::fromUtf8("第四章 秘密"), true, 10)}}}}}};
}

// The text sits in the nested "expand" map, unlike in the VIP preview. "charCount" is the real
// length in UTF-16 units, 8 for chapter 2's text, and so differs from the 1200 the directory
// gives. "sno" is 1 whatever the chapter.
inline QVariantMap chapterTextData(qint64 chapId, qint64 volumeId, const QString &content, bool vip = false)
{
    return {{"novelId", kNovelId},
            {"chapId", chapId},
            {"volumeId", volumeId},
            {"charCount", content.size()},
            {"isVip", vip},
            {"sno", 1},
            {"expand", QVariantMap{{"content", content}, {"needFireMoney", 0}}}};
}

// The preview of a locked VIP chapter: the keys in data itself, HTTP 403, errorCode 643.
inline ScriptedResponse vipPreview(int errorCode = 643, int status = 403)
{
    // `status` goes in twice, as the first and the last argument, so that the two stay equal when
    // a test asks for another code.
    return ScriptedResponse::envelope(status,
                                      QVariantMap{{"novelId", kNovelId},
                                                  {"chapId", kVipChapter},
                                                  {"volumeId", kVolume2},
                                                  {"charCount", 3000},
                                                  {"isVip", true},
                                                  {"sno", 3},
                                                  {"content", QString::fromUtf8("秘密的开头……")},
                                                  {"needFireMoney", 10}},
                                      errorCode, QString::fromUtf8("请先订阅"), status);
}

inline QByteArray pictureBytes()
{
    // QImage leaves the pixels of a new image uninitialized, so fill() is needed for a defined
    // picture. The bytes are a real PNG, since a stored picture is later decoded again.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct ReaderDataFixture : ::testing::Test {
    testsupport::TestHttpServer server;
    QList<platform::Notification> directoryNotices;
    QList<platform::Notification> textNotices;
    // Its address, not its value, identifies the observer; both registrations share it, so one
    // removeObserver() call covers them.
    int observerKey = 0;

    void SetUp() override
    {
        ApiContext &context = ApiContext::sharedInstance();
        context.setOnlineApiBaseUrl(server.baseUrl().toString());
        context.setOnlineBasicAuthName("lintrove");
        context.setOnlineBasicAuthPassword("app-secret");
        setNetwork(platform::Reachability::ViaWiFi);
        // Answers the paths without a route, so an unexpected request fails as a plain 404.
        server.setHandler([](const RecordedRequest &) { return ScriptedResponse::raw("not found", 404); });
        route("GET", "/novels/5000000001/dirs", ScriptedResponse::envelope(200, directoryData()));
        // The text mixes a blank line, padded spaces and an [img] tag, giving the text handling
        // more than plain paragraphs. The tag needs pictureUrl(), since the server's address is
        // known only at run time.
        route("GET", "/Chaps/7000000001",
              ScriptedResponse::envelope(200, chapterTextData(kChapter1, kVolume1,
                                                              QString::fromUtf8("春天来了。\n\n  她推开窗。  \n[img]")
                                                                  + pictureUrl() + QString::fromUtf8("[/img]"))));
        route("GET", "/Chaps/7000000002",
              ScriptedResponse::envelope(200, chapterTextData(kChapter2, kVolume1, QString::fromUtf8("他们在路口相遇。"))));
        route("GET", "/Chaps/7000000003",
              ScriptedResponse::envelope(200, chapterTextData(kChapter3, kVolume2, QString::fromUtf8("远行的日子。"))));
        route("GET", "/Chaps/7000000004", vipPreview());
        route("GET", "/pics/river.png", ScriptedResponse::raw(pictureBytes(), 200, "image/png"));
        // The account service installs the session hooks the request layer calls.
        AccountService::sharedInstance();
        platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
        center.addObserver(&observerKey, ContentsService::kFetchBookChaptersNotification,
                           [this](const platform::Notification &n) { directoryNotices << n; });
        center.addObserver(&observerKey, ContentsService::kFetchArticleContentsNotification,
                           [this](const platform::Notification &n) { textNotices << n; });
    }
    void TearDown() override
    {
        // Background work has to finish while the lists and the server still exist. The observers
        // go next, because their lambdas hold `this` and must not be called once the fixture is
        // destroyed.
        platform::Dispatch::waitForGlobalQueues();
        platform::NotificationCenter::defaultCenter().removeObserver(&observerKey);
    }

    QString pictureUrl() const { return server.baseUrl().toString() + QStringLiteral("/pics/river.png"); }

    // Sets the stored status and also tells AppService directly, so both agree as soon as this
    // returns.
    static void setNetwork(int status)
    {
        platform::Reachability::shared().setStatus(status);
        AppService::sharedInstance().reachabilityChanged(status);
    }

    void route(const QByteArray &method, const QByteArray &path, const ScriptedResponse &response)
    {
        server.route(method, path, response);
    }

    // Compares the path only, so requests of different methods count together, and repeats are
    // kept: the size of the result is the number of times the path was asked for.
    QList<RecordedRequest> requestsTo(const QByteArray &path) const
    {
        QList<RecordedRequest> out;
        for (const RecordedRequest &r : server.requests())
            if (r.path == path)
                out << r;
        return out;
    }

    // Fetches the directory and waits for its notice and the first two texts' notices.
    void loadDirectory()
    {
        // Counted before the fetch, so a notice left from an earlier load does not end the wait:
        // with one already in the list, a second is needed.
        const int before = int(directoryNotices.size());
        ContentsService::sharedInstance().fetchBookChaptersWithNovelId(kNovelId);
        ASSERT_TRUE(testsupport::waitUntil([&] { return directoryNotices.size() > before; }));
    }

    // The notices about chapter `artid`.
    QList<platform::Notification> textNoticesOf(qint64 artid) const
    {
        // A notice without "artid" reads as 0 and so matches no real chapter.
        QList<platform::Notification> out;
        for (const platform::Notification &n : textNotices)
            if (n.userInfo.value("artid").toLongLong() == artid)
                out << n;
        return out;
    }
    bool waitForTextNotice(qint64 artid, int count = 1)
    {
        // `count` is the total since SetUp, not the number still to come: to wait for another
        // notice after a first, pass 2. The result is false if the wait runs out, so callers have
        // to check it.
        return testsupport::waitUntil([&] { return textNoticesOf(artid).size() >= count; });
    }

    static void signIn(qint64 accountId)
    {
        // The account is saved before the status changes, so it is already there for whatever
        // reacts to the login.
        Account account;
        account.accountId = accountId;
        account.nickName = QStringLiteral("reader");
        AccountService::saveAccount(account);
        AccountService::sharedInstance().setLoginStatus(true);
    }
};

} // namespace readertest
