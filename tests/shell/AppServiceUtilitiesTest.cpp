// The application service's utilities: the caches' size and clearing (and what is not
// a cache surviving it), the dimming overlay, the share panel, the system search and
// the opening of its results, and the small file and picture helpers.

#include "HubScreens.h"

#include "account/settings/SettingService.h"
#include "data/store/KeyValueService.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "data/store/SandboxDirInfo.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/MainClock.h"
#include "platform/Sandbox.h"
#include "platform/SearchableIndex.h"
#include "platform/SocialShare.h"
#include "platform/View.h"
#include "shell/AppConfig.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Makes the missing parent folders first, because QFile::open creates a file but not the folders
// above it. The file is filled with the given number of 'x' bytes, so tests can predict its size.
// A failing ASSERT_TRUE leaves this helper but not the test that called it.
void writeFile(const QString &path, qint64 bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

TEST(CacheSize, EmptyCachesAreZeroBytes)
{
    // Nothing is written beforehand, so the test counts on starting with empty cache folders.
    EXPECT_EQ(AppService::appCacheSize(), "0 Bytes");
}

TEST(CacheSize, SumsTheCacheFoldersButNeverTheAccountCache)
{
    // The three files lie in three different cache folders and add up to 300000 + 200000 + 100000
    // = 600000 bytes. Leaving out one folder would drop the sum below the lower limit.
    writeFile(SandboxDirInfo::libCacheImageCachePath() + "/a.png", 300000);
    writeFile(AppConfig::audioStreamerCacheDir() + "/stream.part", 200000);
    writeFile(SandboxDirInfo::libCacheDefaultCachePath() + "/object", 100000);
    const qint64 withoutAccount = AppService::appCacheBytes();
    EXPECT_GE(withoutAccount, 600000);
    // Up to 64 KiB (65536 bytes) is allowed for what the folders themselves add, since that amount
    // depends on the file system.
    EXPECT_LT(withoutAccount, 600000 + 64 * 1024) << "folders count only their own entries besides the files";

    // At 500000 bytes the file is far larger than the 65536 allowed below, so counting it would
    // fail the check.
    writeFile(SandboxDirInfo::libCacheUserInfoPath() + "/user", 500000);
    EXPECT_LT(AppService::appCacheBytes() - withoutAccount, 64 * 1024) << "at most the account folder's own entry";
}

TEST(CacheClearing, EmptiesTheCachesAndKeepsWhatIsNotACache)
{
    // Caches.
    QKCache::commonCache().setObject(QString(5000, 'c'), QStringLiteral("list"));
    QKCache::foregroundCache().setObject(QStringLiteral("f"), QStringLiteral("k"));
    QKCache::accountForegroundCache().setObject(QStringLiteral("f"), QStringLiteral("k"));
    QKCache::longTermCache().setObject(QStringLiteral("l"), QStringLiteral("k"));
    // The picture lies one folder below the cache folder, so clearing has to reach into
    // subfolders. Its 400000 bytes are the amount the size check after the clearing is built on.
    writeFile(SandboxDirInfo::libCacheImageCachePath() + "/ab/cd.png", 400000);
    KeyValueService::sharedInstance().putString(QStringLiteral("繁體"), QStringLiteral("1_2"),
                                                QStringLiteral("tc_article_content"));
    // The areas' cleaners run at their steps, whatever the order they joined in; the
    // picture files go after the pictures held in memory and before the albums.
    const QString pictureFile = SandboxDirInfo::libCacheImageCachePath() + "/ab/cd.png";
    QStringList ran;
    using Step = AppService::CacheStep;
    // Makes a cleaner that notes its name when it runs, with "+files" added if the picture file
    // still exists at that moment. The suffix shows on which side of the file removal each step
    // ran.
    const auto cleaner = [&ran, pictureFile](const QString &name) {
        return [&ran, pictureFile, name] { ran << name + (QFileInfo::exists(pictureFile) ? "+files" : ""); };
    };
    // The cleaners join in as comics, audio, novels, albums, memory, which is the reverse of the
    // order expected below. Running them in the order they joined would therefore fail the test.
    AppService::addCacheCleaner(Step::Comics, cleaner("comics"));
    AppService::addCacheCleaner(Step::AudioPlayer, cleaner("audio"));
    AppService::addCacheCleaner(Step::Novels, cleaner("novels"));
    AppService::addCacheCleaner(Step::Albums, cleaner("albums"));
    AppService::addCacheCleaner(Step::PictureMemory, cleaner("memory"));
    // Not caches: the user's own data.
    QKCache::accountCache().setObject(QStringLiteral("me"), QStringLiteral("user"));
    SettingService::sharedInstance().saveValue(QStringLiteral("5"), QStringLiteral("ReadStyle.fontSize"));
    // This record goes into the same key-value store as the converted article above but under
    // another table name, so clearing has to pick tables and not empty the whole store.
    KeyValueService::sharedInstance().putString(QStringLiteral("bookmark"), QStringLiteral("b1"), QStringLiteral("Bookmark"));
    const QString userBook = platform::Sandbox::documentsPath() + "/我的小说.txt";
    // A finished download counts as the user's data, unlike the streaming cache that the size test
    // writes to.
    const QString download = AppConfig::audioDirFor(QStringLiteral("7")) + "/1.mp3";
    writeFile(userBook, 1000);
    writeFile(download, 1000);
    // Measured after all the writes, so the difference afterwards comes from the clearing alone.
    const qint64 before = AppService::appCacheBytes();

    AppService::cleanCache();

    // The comparison is strict: more than 400000 bytes must go, so removing the picture's own
    // bytes is not enough.
    EXPECT_LT(AppService::appCacheBytes(), before - 400000);
    EXPECT_FALSE(QKCache::commonCache().hasObjectForKey(QStringLiteral("list")));
    EXPECT_FALSE(QKCache::foregroundCache().hasObjectForKey(QStringLiteral("k")));
    EXPECT_FALSE(QKCache::accountForegroundCache().hasObjectForKey(QStringLiteral("k")));
    EXPECT_FALSE(QKCache::longTermCache().hasObjectForKey(QStringLiteral("k")));
    EXPECT_FALSE(QFileInfo::exists(SandboxDirInfo::libCacheImageCachePath() + "/ab/cd.png"));
    // A null string is how the store answers for a record that is gone, which tells it apart from
    // a stored text.
    EXPECT_TRUE(
        KeyValueService::sharedInstance().getStringById(QStringLiteral("1_2"), QStringLiteral("tc_article_content")).isNull());
    // The suffix stands on "memory" and is missing from "albums", so the picture files were
    // removed between these two steps.
    EXPECT_EQ(ran, (QStringList{"memory+files", "albums", "novels", "audio", "comics"}));

    EXPECT_TRUE(QKCache::accountCache().hasObjectForKey(QStringLiteral("user")));
    EXPECT_EQ(SettingService::sharedInstance().valueForKey(QStringLiteral("ReadStyle.fontSize")), "5");
    EXPECT_EQ(KeyValueService::sharedInstance().getStringById(QStringLiteral("b1"), QStringLiteral("Bookmark")), "bookmark");
    EXPECT_TRUE(QFileInfo::exists(userBook));
    EXPECT_TRUE(QFileInfo::exists(download));
    EXPECT_TRUE(QFileInfo::exists(SandboxDirInfo::libCacheImageCachePath())) << "the folder itself stays";
}

TEST(Files, DeletingRemovesFilesButNeverFolders)
{
    const QString folder = platform::Sandbox::tmpPath() + "/keep";
    const QString file = folder + "/gone.txt";
    writeFile(file, 10);
    // Given a folder, the call must do nothing. The file inside is checked because deleting the
    // folder with its contents would take it along.
    AppService::deleteFileAtPath(folder);
    EXPECT_TRUE(QFileInfo::exists(file));
    AppService::deleteFileAtPath(file);
    EXPECT_FALSE(QFileInfo::exists(file));
    AppService::deleteFileAtPath(file); // nothing there: no error
}

TEST(Pictures, TheDetailBackgroundScriptIsBuiltOnce)
{
    const QString first = AppService::sharedInstance().loadBookDetailBg();
    ASSERT_TRUE(first.startsWith("loadbg('"));
    ASSERT_TRUE(first.endsWith("')"));
    // The prefix loadbg(' has 8 characters and the ending ') has 2, so skipping 8 and taking size
    // - 10 leaves just the Base64 text of the picture.
    const QByteArray png = QByteArray::fromBase64(first.mid(8, first.size() - 10).toLatin1());
    EXPECT_EQ(QImage::fromData(png, "PNG").size(), platform::imageNamed(QStringLiteral("XQ_bg.png")).size());
    // Two null images also have equal sizes, so the comparison above proves something only if the
    // source picture really loaded.
    EXPECT_FALSE(platform::imageNamed(QStringLiteral("XQ_bg.png")).isNull());
    EXPECT_EQ(AppService::sharedInstance().loadBookDetailBg(), first);
}

TEST(Brightness, TheOverlayCoversTheWindowAndFades)
{
    AppService &service = AppService::sharedInstance();
    service.setBrightness(0.5); // nothing attached yet: nothing to change
    EXPECT_EQ(service.grayView(), nullptr);

    platform::Window window;
    // The overlay needs a window to attach to. The call further up had none and left grayView
    // null.
    window.makeKeyAndVisible();
    // With the manual clock the fade moves only when the test advances it, so the halfway values
    // do not depend on the machine's speed.
    platform::ManualClock clock;
    service.setBrightnessWhenEnterReading(0.5);
    platform::View *overlay = service.grayView();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parentWidget(), &window);
    // The overlay is a square of twice the longer side that starts half that side before the
    // origin. For a 400 x 800 window m is 800 and the frame is (-400, -400, 1600, 1600), which
    // still covers the window when its sides are swapped.
    const qreal m = qMax(window.width(), window.height());
    EXPECT_EQ(overlay->frame(), QRectF(-m / 2, -m / 2, 2 * m, 2 * m));
    // The overlay lies over the whole window, so it must not take the touches meant for the views
    // below it.
    EXPECT_FALSE(overlay->isUserInteractionEnabled());
    clock.advance(1s);
    const double halfway = overlay->backgroundColor().color().alphaF();
    EXPECT_GT(halfway, 0.0);
    EXPECT_LT(halfway, 0.4);
    // This makes 2.1 seconds in total, by which time the fade has ended. Level 0.5 gives an alpha
    // of 0.4, and level 1 below gives 0.8, so the alpha here is 0.8 times the level.
    clock.advance(1100ms);
    EXPECT_NEAR(overlay->backgroundColor().color().alphaF(), 0.4, 0.01);

    // Unlike the entering call, this one takes effect at once: the alpha is checked without
    // advancing the clock.
    service.setBrightness(1);
    EXPECT_NEAR(overlay->backgroundColor().color().alphaF(), 0.8, 0.01);

    // A view the window gains later lies above the overlay, attached again or not.
    auto *later = new platform::View(QRectF(0, 0, 10, 10), &window);
    later->show();
    service.setBrightnessWhenExitReading();
    // Qt draws child widgets in the order of the children list, so a higher index means nearer to
    // the viewer.
    EXPECT_GT(window.children().indexOf(later), window.children().indexOf(overlay));
    clock.advance(2100ms);
    EXPECT_NEAR(overlay->backgroundColor().color().alphaF(), 0.0, 0.01);
    EXPECT_EQ(service.grayView(), overlay) << "one overlay for the life of the process";

    // A level chosen while the entering fade still runs is the one that stays.
    service.setBrightnessWhenEnterReading(0.1);
    // Stops a quarter of the way or so into the fade towards 0.1, so that the next call meets a
    // running animation.
    clock.advance(500ms);
    service.setBrightness(0.5);
    EXPECT_NEAR(overlay->backgroundColor().color().alphaF(), 0.4, 0.01);
    // Runs past the time at which the first fade would have ended. Had it survived, the alpha
    // would have moved on to 0.8 x 0.1 = 0.08.
    clock.advance(2100ms);
    EXPECT_NEAR(overlay->backgroundColor().color().alphaF(), 0.4, 0.01);
}

TEST(Sharing, WithoutACachedPictureTheApplicationIconAndAWebLinkAreShared)
{
    platform::SocialShare &kit = platform::SocialShare::shared();
    platform::ViewController presenter;
    // No picture was kept in memory for this address, so the panel has to fall back to the
    // application icon.
    AppService::shareIn(&presenter, QStringLiteral("标题"), QStringLiteral("内容"),
                        QStringLiteral("https://img.example/a.png"), QStringLiteral("https://example.org/novel/1"));
    ASSERT_TRUE(kit.lastPanel().has_value());
    const auto &panel = *kit.lastPanel();
    EXPECT_EQ(panel.presenter, &presenter);
    EXPECT_EQ(panel.text, QStringLiteral("内容"));
    EXPECT_EQ(panel.platforms, (QStringList{"wxsession", "wxtimeline", "sina", "qq", "qzone", "facebook"}));
    // Checked apart from the comparison below, which two null images would also pass.
    EXPECT_FALSE(panel.image.isNull());
    EXPECT_EQ(panel.image, platform::imageNamed(QStringLiteral("icon")));
    EXPECT_TRUE(panel.shareDirectly);
    EXPECT_EQ(kit.defaultShareData().title, QStringLiteral("标题"));
    // The type goes with the kind of picture: 4 here with the fallback icon, and 0 in the next
    // test, where a cached picture is shared.
    EXPECT_EQ(kit.defaultShareData().resourceType, 4);
    EXPECT_EQ(kit.defaultShareData().resourceUrl, QStringLiteral("https://example.org/novel/1"));
    // Five of the six platforms get a link of their own. For sina, checked after the loop, it
    // stays empty although sina is offered in the panel.
    for (const char *name : {"qq", "qzone", "wxsession", "wxtimeline", "facebook"})
        EXPECT_EQ(kit.shareData(QLatin1String(name))->url, QStringLiteral("https://example.org/novel/1")) << name;
    EXPECT_TRUE(kit.shareData(QStringLiteral("sina"))->url.isEmpty());
    kit.closePanel();
    EXPECT_FALSE(kit.lastPanel().has_value());
}

TEST(Sharing, ACachedPictureIsShared)
{
    QImage cover(10, 10, QImage::Format_RGB32);
    cover.fill(Qt::red);
    // The picture is kept under the same address that is passed to shareIn, because the address is
    // the key by which it is found.
    CoverImageLoader::sharedMemory().keep(QStringLiteral("https://img.example/a.png"), cover);
    platform::ViewController presenter;
    AppService::shareIn(&presenter, {}, {}, QStringLiteral("https://img.example/a.png"), QStringLiteral("https://x.example"));
    EXPECT_EQ(platform::SocialShare::shared().lastPanel()->image, cover);
    EXPECT_EQ(platform::SocialShare::shared().defaultShareData().resourceType, 0);
}

// Installs the probe openers before each test. They hold a reference to counts, so it is a member
// of the fixture and lives as long as the test body runs.
struct SystemSearch : ::testing::Test {
    HubCounts counts;
    void SetUp() override { AppService::setOpeners(probeOpeners(counts)); }
    // Indexing may finish after the adding call has returned, so this waits until at least count
    // items are there. It returns whatever the index then holds, even if the wait ran out, so the
    // caller has to check the size.
    static QList<platform::SearchableItem> waitForItems(int count)
    {
        auto &index = platform::SearchableIndex::defaultSearchableIndex();
        testsupport::waitUntil([&] { return index.items().size() >= count; });
        return index.items();
    }
};

TEST_F(SystemSearch, RecordsAreIndexedByKindAndId)
{
    const QString coverPath = platform::Sandbox::tmpPath() + "/cover.png";
    QImage cover(12, 16, QImage::Format_RGB32);
    cover.fill(Qt::blue);
    // The picture is saved to disk first because the record carries the path of the cover and not
    // the image.
    ASSERT_TRUE(cover.save(coverPath));
    AppService::addNovelToSpotlight(
        {{QStringLiteral("novel"), 42, QStringLiteral("书名"), QStringLiteral("简介"), coverPath, {}}});
    AppService::addAlbumToSpotlight({{QStringLiteral("album"), 7, QStringLiteral("广播剧"), {}, {}, {}}});
    const auto items = waitForItems(2);
    ASSERT_EQ(items.size(), 2);
    // The two records are added by separate calls, and the test does not rely on which one is
    // indexed first. If neither matches, the second is taken and the next check fails.
    const auto &novel = items.at(0).uniqueIdentifier == "novel.42" ? items.at(0) : items.at(1);
    EXPECT_EQ(novel.uniqueIdentifier, "novel.42");
    EXPECT_EQ(novel.domainIdentifier, SandboxDirInfo::bundleIdentifier());
    EXPECT_EQ(novel.attributeSet.contentType, "views");
    EXPECT_EQ(novel.attributeSet.title, QStringLiteral("书名"));
    EXPECT_EQ(novel.attributeSet.contentDescription, QStringLiteral("简介"));
    // The size survives encoding and decoding, so the thumbnail holds the picture from the file
    // and not a placeholder.
    EXPECT_EQ(QImage::fromData(novel.attributeSet.thumbnailData).size(), QSize(12, 16));
}

TEST_F(SystemSearch, ANovelWithoutACoverFileGetsTheLoadedCover)
{
    QImage loaded(8, 8, QImage::Format_RGB32);
    loaded.fill(Qt::green);
    AppService::addNovelToSpotlight(
        {{QStringLiteral("novel"), 9, QStringLiteral("无封面"), {}, {}, [loaded](std::function<void(const QImage &)> done) {
              // The record has no cover path but brings a loader, which here answers within the
              // same call.
              done(loaded);
          }}});
    EXPECT_TRUE(testsupport::waitUntil([] {
        const auto items = platform::SearchableIndex::defaultSearchableIndex().items();
        // Waits for the thumbnail as well as the item, so an item indexed before its cover arrived
        // does not end the wait too early. The count must be exactly one, so items of other tests
        // would fail it.
        return items.size() == 1 && !items.first().attributeSet.thumbnailData.isEmpty();
    }));
}

TEST_F(SystemSearch, OpeningAResultOpensWhatItNames)
{
    QKNavigationController *nav = AppService::rootController();
    AppService::openSearchResult(QStringLiteral("novel.123"));
    // One opening leads to two controllers: the root page and the novel's detail page on top of
    // it.
    ASSERT_EQ(nav->viewControllers().size(), 2);
    // The controller type and HubScreen are unrelated bases of ProbeScreen, so getting from one to
    // the other needs a dynamic_cast.
    EXPECT_EQ(dynamic_cast<HubScreen *>(nav->topViewController())->hubItemId(), 123);
    AppService::openSearchResult(QStringLiteral("album.7"));
    EXPECT_EQ(dynamic_cast<HubScreen *>(nav->topViewController())->hubScreenKind(), HubScreenKind::AlbumDetail);
    AppService::openSearchResult(QStringLiteral("comic.5"));
    EXPECT_EQ(dynamic_cast<HubScreen *>(nav->topViewController())->hubScreenKind(), HubScreenKind::ComicDetail);
    // These lack an id, have a part too many, name an unknown kind, or are empty. Each must leave
    // the stack at 4: the root and the three pages opened above.
    for (const char *ignored : {"novel", "novel.1.2", "book.3", ""})
        AppService::openSearchResult(QLatin1String(ignored));
    EXPECT_EQ(nav->viewControllers().size(), 4);
}

TEST_F(SystemSearch, IndexingErrorsAreOnlyLogged)
{
    // The failure is set before the comic is added, so that the adding call runs into it.
    platform::SearchableIndex::defaultSearchableIndex().setFailure(QStringLiteral("index unavailable"));
    AppService::addCommicToSpotlight({{QStringLiteral("comic"), 5, QStringLiteral("漫画"), {}, {}, {}}});
    testsupport::spinEventLoop(50); // nothing is indexed within this time
    EXPECT_TRUE(platform::SearchableIndex::defaultSearchableIndex().items().isEmpty());
}

} // namespace
