// The chapter picture cache: file names, folders, the fetch filter and the clean-up.

#include "ReaderDataTestSupport.h"

#include "data/store/DBService.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/PrefetchImageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace readertest;

namespace {

PrefetchImageService &cache()
{
    return PrefetchImageService::sharedInstance();
}

// ASSERT_TRUE needs a function returning void and on failure leaves this helper only: the failure
// is recorded but the calling test goes on. The file is closed, and its one byte flushed, when
// `file` goes out of scope.
void writeFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

} // namespace

using PrefetchImageServiceTest = ReaderDataFixture;

TEST_F(PrefetchImageServiceTest, EveryAddressGetsItsOwnFileInsideItsNovelsFolder)
{
    // The call makes the folder as well as naming it, which is why isDir() holds with nothing
    // stored yet.
    const QString folder = PrefetchImageService::buildNovelCacheDir(kNovelId);
    EXPECT_EQ(folder, cache().cacheRootDir() + "/5000000001");
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // Addresses picked so that naming a file after the last path part would go wrong: two end in
    // cover.jpg, two end in dot segments, one has no last part and one carries a query.
    const QStringList urls{"http://a.example/one/cover.jpg",
                           "http://b.example/two/cover.jpg",
                           "http://a.example/x/..",
                           "http://a.example/x/.",
                           "http://a.example/",
                           "http://a.example/p.PNG?size=2",
                           "http://a.example/run.sh"};
    QSet<QString> names;
    for (const QString &url : urls) {
        const QString path = cache().filePath(url, "5000000001");
        // A file name containing a slash would move the parent away from `folder`, so this catches
        // names that open a deeper folder too.
        EXPECT_EQ(QFileInfo(path).absolutePath(), folder) << url.toStdString();
        names.insert(QFileInfo(path).fileName());
    }
    // The set drops duplicates, so it reaches seven only if no two addresses share a name.
    EXPECT_EQ(names.size(), urls.size());
    EXPECT_TRUE(PrefetchImageService::fileNameForUrl(urls[0]).endsWith(".jpg"));
    // The suffix is lower-cased and the query left out: "p.PNG?size=2" gives ".png". The last case
    // shows that ".sh" is not carried over but becomes ".img".
    EXPECT_TRUE(PrefetchImageService::fileNameForUrl(urls[5]).endsWith(".png"));
    EXPECT_TRUE(PrefetchImageService::fileNameForUrl(urls[6]).endsWith(".img"));
}

TEST_F(PrefetchImageServiceTest, FolderNamesThatWouldLeaveTheCacheAreRefused)
{
    // A refusal is a null string, not just an empty one, and filePath() passes it on, so callers
    // can tell it from a usable path.
    for (const QString &name : {QString(""), QString("."), QString(".."), QString("../Documents"), QString("a/b")}) {
        EXPECT_TRUE(cache().buildCacheDir(name).isNull()) << name.toStdString();
        EXPECT_TRUE(cache().filePath("http://a.example/p.png", name).isNull());
    }
    // This file lies beside the cache root, in the folder that ".." would name if it were joined
    // to the root unchecked.
    const QString outside = QDir(cache().cacheRootDir()).absoluteFilePath("../keep.txt");
    writeFile(outside);
    PrefetchImageService::clearImagesAt("..");
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(QDir(cache().cacheRootDir()).exists());
}

TEST_F(PrefetchImageServiceTest, OnlyAddressesWorthFetchingPassTheFilter)
{
    const QString stored = "http://a.example/stored.png";
    writeFile(cache().filePath(stored, "9"));
    // "  http " is four characters once trimmed and "abcdef" six, and both are dropped; " abcdefg
    // " has seven and passes with its spaces kept. It is no web address either: the scheme is not
    // judged here but at the fetch.
    const QStringList urls{"  http ", "abcdef", QString(), stored, "http://a.example/new.png", " abcdefg "};
    EXPECT_EQ(cache().filterImageUrl(urls, "9"), (QStringList{"http://a.example/new.png", " abcdefg "}));
}

TEST_F(PrefetchImageServiceTest, AFailedDownloadStoresNothingAndTheNextAskFetchesAgain)
{
    const QString url = server.baseUrl().toString() + "/pics/missing.png";
    PrefetchImageService::fetchImage(url, "9");
    // No route is set for this path yet, so the fixture's fallback handler answers 404. The wait
    // only proves that the request arrived; the reply still has to be handled, hence the spin
    // after it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsTo("/pics/missing.png").size() == 1; }));
    testsupport::spinEventLoop(100); // the failure lands and stores nothing within this time
    EXPECT_FALSE(PrefetchImageService::imageExistAt(url, "9"));

    route("GET", "/pics/missing.png", ScriptedResponse::raw(pictureBytes(), 200, "image/png"));
    // A miss returns a null image at once and starts the download, so the picture is there only
    // for a later call.
    EXPECT_TRUE(PrefetchImageService::imageT(url, "9").isNull());
    ASSERT_TRUE(testsupport::waitUntil([&] { return PrefetchImageService::imageExistAt(url, "9"); }));
    EXPECT_FALSE(PrefetchImageService::imageT(url, "9").isNull());

    // Stored pictures are never fetched again.
    PrefetchImageService::addPrefetchURLs({url}, "9");
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    // Two requests: the one that failed and the one imageT() started. The prefetch of the stored
    // picture must not add a third.
    EXPECT_EQ(requestsTo("/pics/missing.png").size(), 2);
}

TEST_F(PrefetchImageServiceTest, OnlyWebAddressesAreFetched)
{
    // The file really exists, so a loader that accepted local paths would find something to store
    // and the check below would fail.
    const QString secret = testsupport::sandboxRoot() + "/secret.txt";
    writeFile(secret);
    for (const QString &url : QStringList{QString("file://") + secret, "qrc:/images/menu_bg.png", "/etc/passwd"}) {
        PrefetchImageService::fetchImage(url, "9");
        testsupport::spinEventLoop(100); // nothing is stored within this time
        EXPECT_FALSE(PrefetchImageService::imageExistAt(url, "9")) << url.toStdString();
    }
}

TEST_F(PrefetchImageServiceTest, CleanUpKeepsTheFoldersOfNovelsWithStoredEntriesOnly)
{
    // The row's bookId is what saves folder 5000000001. Folder 42 is a number without a row, and
    // "covers" is no number at all; both must go.
    Article entry;
    entry._id = kChapter1;
    entry.bookId = kNovelId;
    ASSERT_TRUE(DBService::sharedDefaultInstance().create(entry));
    for (const QString &name : {QString("5000000001"), QString("42"), QString("covers")})
        writeFile(cache().buildCacheDir(name) + "/p.png");
    writeFile(cache().cacheRootDir() + "/stray.txt");

    PrefetchImageService::clearCache();
    // The clean-up runs on the global queues, so the folder may be listed only after they have
    // drained.
    platform::Dispatch::waitForGlobalQueues();

    // AllEntries lists files as well as folders, so stray.txt in the root has to be gone too.
    const QStringList left = QDir(cache().cacheRootDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList{"5000000001"});
    EXPECT_TRUE(QFile::exists(cache().cacheRootDir() + "/5000000001/p.png"));
}
