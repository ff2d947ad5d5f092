/*
 * Checks the request cache: how a key is built from version, path, method and parameters, how
 * parameters and JSON turn into text, and how the five disk stores are placed and expire. The key
 * tests call keyWithUrl and compare the result with a hash worked out separately by md5(). The
 * version source and the stores are shared by the whole process, so a test that swaps the source
 * or a store's clock resets it before it ends.
 */
#include "data/store/QKCache.h"
#include "data/store/ObjectDiskCache.h"

#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QString md5(const QString &text)
{
    // toHex gives two lower-case digits for each of the 16 hash bytes, so upper-casing yields the
    // 32 characters a key has.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

} // namespace

TEST(QKCacheKey, IsTheUpperCaseMd5OfVersionPathMethodAndParameters)
{
    const QString key = QKCache::keyWithUrl("/novels", "GET", {{"page", 0}, {"size", 20}});
    // The parts are joined with nothing between them: version 1, the path, the method, then the
    // parameter text.
    EXPECT_EQ(key, md5("1/novelsGETpage=0&size=20"));
    EXPECT_EQ(key.size(), 32);
    EXPECT_EQ(key, key.toUpper());
    EXPECT_EQ(QKCache::keyWithUrl("/novels", "GET"), md5("1/novelsGET"));
}

TEST(QKCacheKey, EqualAndDifferentKeys)
{
    EXPECT_EQ(QKCache::keyWithUrl("/novels", "GET", {}), QKCache::keyWithUrl("/novels", "GET"));
    // A parameter with an empty value is dropped from the text, so it leaves the key unchanged.
    EXPECT_EQ(QKCache::keyWithUrl("/novels", "GET", {{"a", ""}}), QKCache::keyWithUrl("/novels", "GET"));
    EXPECT_NE(QKCache::keyWithUrl("/novels", "GET", {{"page", 0}}), QKCache::keyWithUrl("/novels", "HEAD", {{"page", 0}}));
    EXPECT_NE(QKCache::keyWithUrl("/novels", "GET", {{"page", 0}}), QKCache::keyWithUrl("/novels", "GET", {{"page", 1}}));

    const QString versionOne = QKCache::keyWithUrl("/novels", "GET");
    QKCache::setApiVersionSource([] { return QStringLiteral("2"); });
    EXPECT_NE(QKCache::keyWithUrl("/novels", "GET"), versionOne);
    EXPECT_EQ(QKCache::keyWithUrl("/novels", "GET"), md5("2/novelsGET"));
    // An empty function takes the replacement out again; the other key test expects version 1.
    QKCache::setApiVersionSource({});
}

TEST(QKCacheKey, ParameterText)
{
    struct Case {
        QVariantMap params;
        // True leaves values as they are; false percent-encodes them.
        bool signature;
        QString text;
    };
    const Case cases[] = {
        // a separator inside a value can never split an item
        {{{"q", "a b&c=d"}}, false, "q=a%20b%26c%3Dd"},
        {{{"q", "a b&c=d"}}, true, "q=a b&c=d"},
        {{{"q", QString::fromUtf8("中")}}, false, "q=%E4%B8%AD"},
        {{{"q", "!*'();:@&=+$,/?%#[]~-._"}}, false, "q=%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D~-._"},
        // whole items sort: "=" sorts before letters, "-" before "="
        {{{"ab", 1}, {"a", 2}}, false, "a=2&ab=1"},
        {{{"a-b", 1}, {"a", 2}}, false, "a-b=1&a=2"},
        {{{"n", 5}, {"d", 1.5}, {"t", true}, {"e", ""}}, false, "d=1.5&n=5&t=1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QKCache::urlParams(c.params, c.signature), c.text) << c.text.toStdString();
    // Items already in text form are sorted and joined, b=1 and a=2 giving a=2&b=1.
    EXPECT_EQ(QKCache::paramsString({"b=1", "a=2"}), "a=2&b=1");
    EXPECT_EQ(NSArrayQKCache::QK_paramsString({"b=1", "a=2"}), "a=2&b=1");
    EXPECT_EQ(NSDictionaryQKCache::QK_urlParamsStringSignature({{"x", "a b"}}, false), "x=a%20b");
    EXPECT_EQ(NSDictionaryQKCache::QK_transformedUrlParamsArraySignature({{"b", 1}, {"a", 2}}, false),
              QStringList({"a=2", "b=1"}));
}

TEST(QKCacheKey, JsonTextOfDictionariesAndArrays)
{
    const QString text = NSDictionaryQKCache::QK_jsonString({{"a", 1}, {"b", QVariantList{"x"}}});
    EXPECT_TRUE(text.contains("\n"));
    EXPECT_EQ(QJsonDocument::fromJson(text.toUtf8()).object().value("a").toInt(), 1);
    EXPECT_EQ(NSArrayQKCache::QK_jsonString({1, "two"}).simplified(), "[ 1, \"two\" ]");
    // A dictionary holding a date gives a null string instead of JSON.
    EXPECT_TRUE(NSDictionaryQKCache::QK_jsonString({{"when", QDateTime::currentDateTime()}}).isNull());
}

TEST(QKCacheStores, FiveFoldersUnderTheProcessCacheFolder)
{
    const QString root = QDir(QDir(testsupport::sandboxRoot()).filePath("Library/Caches")).filePath("Lintrove");
    EXPECT_EQ(QKCache::commonCache().folder(), root + "/CacheCommon");
    EXPECT_EQ(QKCache::foregroundCache().folder(), root + "/CacheForeground");
    EXPECT_EQ(QKCache::longTermCache().folder(), root + "/CacheLongTerm");
    EXPECT_EQ(QKCache::accountCache().folder(), root + "/CacheAccount");
    EXPECT_EQ(QKCache::accountForegroundCache().folder(), root + "/CacheForegroundAccount");
    // Two calls must give the same object, or a clock set on one would not reach the next user.
    EXPECT_EQ(&QKCache::commonCache(), &QKCache::commonCache());
    EXPECT_DOUBLE_EQ(QKCache::commonCache().defaultTimeoutInterval(), 86400);
    // 365 days of 86400 seconds make 31536000.
    EXPECT_DOUBLE_EQ(QKCache::longTermCache().defaultTimeoutInterval(), 31536000);
    for (ObjectDiskCache *store : {&QKCache::commonCache(), &QKCache::foregroundCache(), &QKCache::longTermCache(),
                                   &QKCache::accountCache(), &QKCache::accountForegroundCache()})
        EXPECT_TRUE(QDir(store->folder()).exists());
}

TEST(QKCacheStores, LongTermEntryLivesThreeHundredSixtyFiveDays)
{
    ObjectDiskCache &store = QKCache::longTermCache();
    const QDateTime start = QDateTime::currentDateTimeUtc();
    QDateTime now = start;
    // The clock refers to a local variable while the store outlives the test, so it has to be
    // removed at the end.
    store.setClock([&now] { return now; });
    store.setObject(QVariantMap{{"data", 1}}, "k");
    now = start.addDays(364);
    EXPECT_TRUE(store.hasObjectForKey("k"));
    // At exactly 365 days the entry is already gone, so the limit itself is not part of its life.
    now = start.addDays(365);
    EXPECT_FALSE(store.hasObjectForKey("k"));
    store.setClock({});
}

TEST(QKCacheStores, UntilBackgroundKeysAreKept)
{
    QKCache::sharedInstance().setCacheUntilEnterBackgroundKeys({"a"});
    EXPECT_EQ(QKCache::sharedInstance().cacheUntilEnterBackgroundKeys(), QStringList{"a"});
}
