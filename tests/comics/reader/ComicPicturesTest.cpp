// The comic picture files: where pictures lie, the network gate, what a picture request
// carries, and pictures found again without a network.

#include "ComicsTestSupport.h"

#include "comics/reader/store/ComicChapterPicturesService.h"
#include "comics/reader/store/ComicsConfigurationer.h"
#include "shell/AppConfig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace comictest;

namespace {

// Sends picture addresses through the shared picture service and then looks at the cache folder,
// the finish notification and the requests the local server saw. Downloads end later in the event
// loop, so a success is awaited through a Notices object made before the fetch. A refusal shows
// only by absence, checked after a later picture arrives or after a short wait. The service, its
// cache and the network status are shared between tests, so a test sets the status its fetches
// depend on.
ComicChapterPicturesService &pictures()
{
    return ComicChapterPicturesService::sharedInstance();
}

// The page number is padded to four digits: chapter c1 and number 1 give
// /comicpics/501/c1/0001.png with the size query behind it.
QString pageUrl(fixture::FixtureServer &server, const QString &chapter, int number)
{
    return QStringLiteral("%1/comicpics/501/%2/%3.png?w=720&h=1000")
        .arg(server.baseUrl().toString(), chapter)
        .arg(number, 4, 10, QLatin1Char('0'));
}

// The same path without server and query, as recorded requests are matched by path. It must keep
// step with pageUrl, or the checks for zero requests would pass without proving anything.
QString pagePath(const QString &chapter, int number)
{
    return QStringLiteral("/comicpics/501/%1/%2.png").arg(chapter).arg(number, 4, 10, QLatin1Char('0'));
}

} // namespace

TEST(ComicPictures, ChapterKeysNameFoldersOnlyWhenPlainAndEveryPathStaysInTheCache)
{
    const QString root = QDir::cleanPath(AppConfig::comicDir());
    struct Case {
        QString key;
        bool plain;
    };
    // A plain key is used as the folder name unchanged. Dots, slashes, a trailing space and
    // letters outside ASCII make a key not plain, and it then gets a different name.
    const Case cases[] = {{"c1", true},   {"ch-01_b", true}, {"..", false},      {"../../etc", false},
                          {"a/b", false}, {"第1话", false},  {".hidden", false}, {"c1 ", false}};
    QSet<QString> folders;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        const QString folder = ComicChapterPicturesService::chapterFolder(c.key);
        EXPECT_EQ(folder == c.key, c.plain);
        EXPECT_FALSE(folder.contains(QLatin1Char('/')));
        // Different keys must never share a folder. The key with a trailing space is the close
        // case: trimming it would mix its pictures with those of c1.
        EXPECT_FALSE(folders.contains(folder));
        folders.insert(folder);
        const QString path = pictures().buildComicPatchNameCacheDir(12, c.key);
        EXPECT_EQ(path, root + QStringLiteral("/12/") + folder);
        // Asking for the folder also creates it, so callers can write into the returned path
        // straight away.
        EXPECT_TRUE(QFileInfo(path).isDir());
    }
    // A blank key names the comic's own folder.
    EXPECT_EQ(pictures().buildComicPatchNameCacheDir(12, QStringLiteral("  ")), root + QStringLiteral("/12"));
}

TEST(ComicPictures, TwoAddressesThatEndAlikeKeepTwoFiles)
{
    const QString a = QStringLiteral("https://a.example/x/0005.jpg?w=720&h=1000");
    const QString b = QStringLiteral("https://b.example/y/0005.jpg?w=720&h=1000");
    const QString climbing = QStringLiteral("https://a.example/../../0005.jpg");
    // Both addresses end in 0005.jpg, so a file name taken from the last part alone would let one
    // site's picture stand for the other's.
    EXPECT_NE(pictures().filePath(a, 1, "c1"), pictures().filePath(b, 1, "c1"));
    EXPECT_TRUE(ComicChapterPicturesService::fileNameForUrl(a).endsWith(QStringLiteral(".jpg")));
    // The slash at the end of the prefix matters: without it a neighbouring folder whose name
    // merely begins with c1 would match too.
    EXPECT_TRUE(pictures().filePath(climbing, 1, "c1").startsWith(pictures().buildComicPatchNameCacheDir(1, "c1") + '/'));
}

TEST(ComicPictures, TheGateFetchesByNetworkStatusAndTheReadersAnswer)
{
    fixture::FixtureServer server;
    useFixture(server);
    struct Case {
        int status;
        qint64 answer;
        bool fetched;
    };
    // Mobile data fetches only with answer 1, not with 0 or 2. No network refuses even with answer
    // 1, and Wi-Fi or an unknown status fetches even with answer 0.
    const Case cases[] = {
        {platform::Reachability::NotReachable, 1, false},  {platform::Reachability::ViaMobileData, 0, false},
        {platform::Reachability::ViaMobileData, 2, false}, {platform::Reachability::ViaMobileData, 1, true},
        {platform::Reachability::ViaWiFi, 0, true},        {platform::Reachability::Unknown, 0, true},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " answer " << c.answer);
        // Each case gets a picture number of its own, so a file stored by an earlier case cannot
        // answer for this one.
        ++number;
        setNetwork(c.status);
        ComicsConfigurationer::sharedInstance().changeReaderComicWithNotWifi(c.answer);
        Notices finished(ComicChapterPicturesService::kDownloadFinishNotification);
        const QString url = pageUrl(server, "c1", number);
        pictures().fetchImage(url, 501, "c1", true, true);
        if (c.fetched) {
            ASSERT_TRUE(finished.waitFor(1));
            EXPECT_EQ(finished.received.first().value("picUrl").toString(), url);
            EXPECT_EQ(finished.received.first().value("comicId").toLongLong(), 501);
            EXPECT_EQ(finished.received.first().value("pathName").toString(), QStringLiteral("c1"));
            EXPECT_TRUE(pictures().imageExistAt(url, 501, "c1"));
            continue;
        }
        // A picture fetched after it on Wi-Fi arrives; the refused one was never asked for.
        setNetwork(platform::Reachability::ViaWiFi);
        const QString later = pageUrl(server, "c2", number);
        pictures().fetchImage(later, 501, "c2", true, true);
        ASSERT_TRUE(finished.waitFor(1));
        EXPECT_EQ(requestsFor(server.http(), "GET", pagePath("c1", number)), 0);
        EXPECT_FALSE(pictures().imageExistAt(url, 501, "c1"));
    }
}

TEST(ComicPictures, APictureRequestCarriesTheServiceRootAndNoSessionOfTheService)
{
    fixture::FixtureServer server;
    // A session has to exist first; without one, the empty cookie and authorization headers below
    // would prove nothing.
    signIn(server);
    Notices finished(ComicChapterPicturesService::kDownloadFinishNotification);
    pictures().fetchImage(pageUrl(server, "c1", 1), 501, "c1", true);
    ASSERT_TRUE(finished.waitFor(1));
    // Signing in may make requests of its own that do carry the session, so only the picture's
    // request is examined.
    for (const auto &request : server.http().requests()) {
        if (request.decodedPath() != pagePath("c1", 1))
            continue;
        EXPECT_EQ(request.header("referer"), server.baseUrl().toString().toUtf8() + '/');
        EXPECT_TRUE(request.header("cookie").isEmpty());
        EXPECT_TRUE(request.header("authorization").isEmpty());
    }
    // The next request through the same downloader carries nothing of it.
    EXPECT_EQ(ComicChapterPicturesService::refererForPictures(), server.baseUrl().toString().toUtf8() + '/');
}

TEST(ComicPictures, OnlyWebAddressesAreFetched)
{
    // The local file really exists and can be read, so its absence from the cache comes from the
    // refused address and not from a failed read.
    const QString secret = testsupport::sandboxRoot() + QStringLiteral("/secret.png");
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not for a comic");
    file.close();
    // On Wi-Fi the network gate lets everything through, which leaves the kind of address as the
    // reason for refusing.
    setNetwork(platform::Reachability::ViaWiFi);
    for (const QString &url : {QUrl::fromLocalFile(secret).toString(), QStringLiteral("qrc:/images/icon.png"),
                               QStringLiteral("ftp://example.org/a.png")}) {
        pictures().fetchImage(url, 7, "c1", true, true);
        testsupport::spinEventLoop(50); // nothing is stored within this time
        EXPECT_FALSE(pictures().imageExistAt(url, 7, "c1"));
    }
}

TEST(ComicPictures, APictureWrittenByADownloadIsFoundOffline)
{
    fixture::FixtureServer server;
    useFixture(server);
    Notices finished(ComicChapterPicturesService::kDownloadFinishNotification);
    const QString url = pageUrl(server, "c1", 1);
    pictures().fetchImage(url, 501, "c1", true);
    ASSERT_TRUE(finished.waitFor(1));

    setNetwork(platform::Reachability::NotReachable);
    // Taken after the download and after the network is gone, so any lookup below that turned to
    // the server would raise the count.
    const int before = server.http().requestCount();
    EXPECT_TRUE(pictures().imageExistAt(url, 501, "c1"));
    EXPECT_FALSE(pictures().imagePath(url, 501, "c1").isNull());
    // Reads the stored file as an image; the size matches the w and h of the address.
    const QImage image = pictures().image(url, 501, "c1");
    EXPECT_EQ(image.size(), QSize(720, 1000));
    testsupport::spinEventLoop(50); // nothing is asked for within this time
    EXPECT_EQ(server.http().requestCount(), before);
    // Writing again keeps the file that is there.
    EXPECT_FALSE(ComicChapterPicturesService::saveImageData("other", pictures().imagePath(url, 501, "c1")));
}

TEST(ComicPictures, AFailedDownloadLeavesNoFileAndTheNextRequestTriesAgain)
{
    fixture::FixtureServer server;
    useFixture(server);
    const QString url = server.baseUrl().toString() + QStringLiteral("/comicpics/501/c1/9999.png");
    pictures().fetchImage(url, 501, "c1", true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsFor(server.http(), "GET", "/comicpics/501/c1/9999.png") == 1; }));
    testsupport::spinEventLoop(100); // the failure lands and stores nothing within this time
    EXPECT_FALSE(pictures().imageExistAt(url, 501, "c1"));
    // Until the failure is answered, a request for the same file is the one on its way:
    // asked again every 50 ms, the service must hear of the file a second time.
    QElapsedTimer sinceAsked;
    EXPECT_TRUE(testsupport::waitUntil([&] {
        // The timer is not yet valid on the first pass, so the first request goes out at once and
        // later ones at least 50 ms apart, while the condition itself may be polled more often.
        if (!sinceAsked.isValid() || sinceAsked.elapsed() >= 50) {
            pictures().fetchImage(url, 501, "c1", true);
            sinceAsked.start();
        }
        return requestsFor(server.http(), "GET", "/comicpics/501/c1/9999.png") >= 2;
    }));
}

TEST(ComicPictures, ClearingAComicRemovesItsFolder)
{
    const QString folder = pictures().buildComicPatchNameCacheDir(44, "c1");
    // Puts a real file in place, so that clearing has to remove a folder with something in it.
    ASSERT_TRUE(ComicChapterPicturesService::saveImageData("png", folder + QStringLiteral("/a.png")));
    // Only the comic's number is given: the whole folder 44 goes, not just chapter c1 inside it.
    pictures().clearImagesAt(44);
    EXPECT_FALSE(QFileInfo::exists(pictures().cacheRootDir() + QStringLiteral("/44")));
    // A comic that never had pictures.
    pictures().clearImagesAt(45);
    // Clearing a comic without pictures neither creates its folder nor harms the root shared by
    // all comics.
    EXPECT_FALSE(QFileInfo::exists(pictures().cacheRootDir() + QStringLiteral("/45")));
    EXPECT_TRUE(QFileInfo(pictures().cacheRootDir()).isDir());
}
