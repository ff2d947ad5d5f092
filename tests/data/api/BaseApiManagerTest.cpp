/*
 * Exercises the API managers as keyed disk caches: where each one stores its entries, how long
 * they last, and how typed values come back. A manager's name picks its folder under the caches
 * root, and its protocol object can supply the default lifetime. Instead of sleeping, the tests
 * replace the cache's clock with one that reads a local variable, then move that variable past an
 * expiry.
 */
#include "data/api/AudioApiManager.h"
#include "data/api/ComiscApiManager.h"

#include "data/api/ApiCacheTimeService.h"
#include "data/store/ObjectDiskCache.h"

#include "ApiTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

class MinuteManager : public BaseApiManager, public ApiManagerProtocol {
public:
    MinuteManager() : BaseApiManager(QStringLiteral("MinuteManager")) {}
    // Seconds. This becomes the default lifetime of the manager's cache, used for entries stored
    // without one.
    std::optional<double> cacheTimeInterval() const override { return 60; }
};

QString managerFolder(const char *name)
{
    return QDir(QKCache::cachesRoot()).filePath(QString::fromLatin1(name));
}

} // namespace

TEST(BaseApiManager, EachManagerHasItsOwnFolderAndLifetime)
{
    AudioApiManager &audio = AudioApiManager::sharedInstance();
    EXPECT_EQ(&audio, &AudioApiManager::sharedInstance());
    // The cast matters because the protocol is a second base class, whose address within the
    // object can differ from the object's own.
    EXPECT_EQ(audio.child(), static_cast<const ApiManagerProtocol *>(&audio));
    EXPECT_EQ(audio.cache().folder(), managerFolder("AudioApiManager"));
    EXPECT_TRUE(QFileInfo(managerFolder("AudioApiManager")).isDir());
    // 2592000 seconds are 30 days.
    EXPECT_EQ(audio.cache().defaultTimeoutInterval(), 2592000);
    // `section('/', -1)` takes the last component of the caches root, so the check fixes the end
    // of the path without knowing where it begins.
    EXPECT_TRUE(managerFolder("AudioApiManager")
                    .endsWith("Library/Caches/" + QKCache::cachesRoot().section('/', -1) + "/AudioApiManager"));

    ComiscApiManager &comics = ComiscApiManager::sharedInstance();
    EXPECT_EQ(comics.child(), nullptr);
    EXPECT_EQ(comics.cache().folder(), managerFolder("ComiscApiManager"));

    MinuteManager minute;
    EXPECT_EQ(minute.cache().defaultTimeoutInterval(), 60);
}

TEST(BaseApiManager, TypedEntriesWithLifetimes)
{
    MinuteManager manager;
    const QDateTime start = QDateTime::currentDateTimeUtc();
    QDateTime now = start;
    // Captures `now` by reference, so assigning to the variable later moves the cache's time.
    manager.cache().setClock([&now] { return now; });

    const QVariantMap album{{"albumId", 3}, {"expand", QVariantMap{{"chaptercount", 12}}}};
    manager.setObject(album, "object");
    manager.setString(QString::fromUtf8("文本"), "string", 600);
    manager.setPlist(QVariantList{1, "two", true}, "plist");
    // The length is given because the first byte is zero; without it the array would be built as
    // an empty string.
    manager.setData(QByteArray("\x00\xff\x10", 3), "data", 600);
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("file bytes");
    file.close();
    EXPECT_TRUE(manager.copyFilePath(file.fileName(), "file", 600));
    // A source that can't be read reports false and leaves no entry: "missing" is absent from the
    // keys below.
    EXPECT_FALSE(manager.copyFilePath("/nonexistent", "missing"));

    EXPECT_EQ(manager.objectForKey("object"), QVariant(album));
    EXPECT_EQ(manager.stringForKey("string"), QString::fromUtf8("文本"));
    EXPECT_EQ(manager.plistForKey("plist").toList().size(), 3);
    EXPECT_EQ(manager.dataForKey("data"), QByteArray("\x00\xff\x10", 3));
    EXPECT_EQ(manager.dataForKey("file"), "file bytes");
    // Entries remember their kind, so reading one through the getter of another kind gives null. A
    // copied file, by contrast, reads back as data.
    EXPECT_TRUE(manager.dataForKey("string").isNull());
    EXPECT_TRUE(manager.stringForKey("object").isNull());
    QStringList keys = manager.allKeys();
    // Sorted so that the comparison does not depend on the order in which keys are listed.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"data", "file", "object", "plist", "string"}));
    // The date is when the entry expires: the start plus the default 60 seconds. Comparing whole
    // seconds leaves out any difference in milliseconds.
    EXPECT_EQ(manager.dateForKey("object").toSecsSinceEpoch(), start.addSecs(60).toSecsSinceEpoch());
    EXPECT_FALSE(manager.dateForKey("missing").isValid());

    // "object" and "plist" were stored without a lifetime and drop out together; the three entries
    // given 600 seconds remain.
    now = start.addSecs(61); // past the 60 s default, within the explicit 600 s
    EXPECT_FALSE(manager.hasCacheForKey("object"));
    EXPECT_TRUE(manager.objectForKey("object").isNull());
    EXPECT_TRUE(manager.hasCacheForKey("string"));
    keys = manager.allKeys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"data", "file", "string"}));

    manager.removeCacheForKey("string");
    EXPECT_FALSE(manager.hasCacheForKey("string"));
    manager.clearCache();
    EXPECT_TRUE(manager.allKeys().isEmpty());
}

TEST(AudioApiManager, TheAlbumOfANovelIsKeptForTheNovelInfoLifetime)
{
    AudioApiManager &audio = AudioApiManager::sharedInstance();
    const QDateTime start = QDateTime::currentDateTimeUtc();
    QDateTime now = start;
    audio.cache().setClock([&now] { return now; });
    // The times below rest on this value: 5 minutes are 300 seconds.
    ASSERT_EQ(ApiCacheTimeService::sharedInstance().minutesOfNovelInfo(), 5);

    const QVariantMap album{{"albumId", 9}, {"lastUpdateTime", "2024-01-02T03:04:05"}};
    AudioApiManager::saveAlbumsCache(album, 77);
    EXPECT_EQ(AudioApiManager::loadAlbumsCacheWithNovelId(77), album);
    EXPECT_TRUE(AudioApiManager::loadAlbumsCacheWithNovelId(78).isEmpty());
    EXPECT_TRUE(audio.hasCacheForKey("albums_with_novel_id_77"));
    now = start.addSecs(299);
    EXPECT_EQ(AudioApiManager::loadAlbumsCacheWithNovelId(77), album);
    // The end of the lifetime is exclusive: at 299 seconds the album is still there, at exactly
    // 300 it is gone.
    now = start.addSecs(300);
    EXPECT_TRUE(AudioApiManager::loadAlbumsCacheWithNovelId(77).isEmpty());
    // The manager is shared by the whole process, and its clock refers to the local `now`. It must
    // be replaced before this function returns, or later tests would read a dead variable.
    audio.cache().setClock({});
}
