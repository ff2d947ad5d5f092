/*
 * Exercises a cache that keeps JSON values as files in a folder, each with its own expiry time.
 * Values go in through one cache object and are often read by a second one on the same folder,
 * which shows that value and expiry both travel through the file. Where time matters, the cache
 * gets a clock that returns a local variable, so a test moves time by assigning to it and does not
 * wait. Two tests overwrite an entry's file directly to see how odd content is read. Each test
 * uses a folder name of its own, which the file counts rely on.
 */
#include "data/store/ObjectDiskCache.h"

#include "TestSupport.h"
#include "platform/Dispatch.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>

namespace {

// Only builds the path; nothing is created or emptied here.
QString folder(const char *name)
{
    return QDir(platform::Sandbox::cachesPath()).filePath(QString::fromLatin1(name));
}

} // namespace

TEST(ObjectDiskCache, JsonValuesSurviveARestart)
{
    const QVariantMap record{{"status", QVariantMap{{"httpCode", 200}}},
                             {"data", QVariantList{QVariantMap{{"id", 7}, {"name", QString::fromUtf8("书")}}}}};
    {
        // The block ends the first cache before the second one opens the folder, as a restart
        // would.
        ObjectDiskCache cache(folder("restart"));
        cache.setObject(record, "list");
        cache.setObject(QStringLiteral("text"), "t");
        cache.setObject(42, "n");
    }
    ObjectDiskCache reopened(folder("restart"));
    EXPECT_EQ(reopened.objectForKey("list"), QVariant(record));
    // Numbers are read with a conversion, since JSON does not keep the integer type they were
    // stored with.
    EXPECT_EQ(reopened.objectForKey("list").toMap().value("data").toList().value(0).toMap().value("id").toLongLong(), 7);
    EXPECT_EQ(reopened.objectForKey("t").toString(), "text");
    EXPECT_EQ(reopened.objectForKey("n").toLongLong(), 42);
    EXPECT_TRUE(reopened.objectForKey("missing").isNull());
}

TEST(ObjectDiskCache, EachEntryExpiresAfterItsOwnLifetime)
{
    ObjectDiskCache cache(folder("lifetimes"));
    const QDateTime start = QDateTime::currentDateTimeUtc();
    QDateTime now = start;
    // Captured by reference, so each later assignment to now changes the time the cache sees.
    cache.setClock([&now] { return now; });
    cache.setObject("short", "a", 60);
    cache.setObject("default", "b");
    now = start.addSecs(59);
    EXPECT_EQ(cache.objectForKey("a").toString(), "short");
    // The lifetime excludes its end: 60 seconds after the write an entry given 60 seconds is
    // already gone.
    now = start.addSecs(60);
    EXPECT_TRUE(cache.objectForKey("a").isNull());
    // Without a lifetime an entry gets 86400 seconds, one day, and is tested one second before the
    // end and exactly on it.
    now = start.addSecs(86399);
    EXPECT_TRUE(cache.hasObjectForKey("b"));
    now = start.addSecs(86400);
    EXPECT_FALSE(cache.hasObjectForKey("b"));

    // The expiry is on disk: a restarted cache sees the same lifetimes.
    now = start;
    cache.setObject("kept", "c", 100);
    ObjectDiskCache reopened(folder("lifetimes"));
    reopened.setClock([&now] { return now; });
    now = start.addSecs(99);
    EXPECT_TRUE(reopened.hasObjectForKey("c"));
    now = start.addSecs(101);
    EXPECT_FALSE(reopened.hasObjectForKey("c"));
}

// Converting a double such as 1e300 to an integer is undefined in C++, so the limit has to be
// applied before the time is computed. NaN compares false with every limit and needs a case of its
// own, which gives the default lifetime.
TEST(ObjectDiskCache, LifetimesBeyondReasonAreClampedNotLost)
{
    ObjectDiskCache cache(folder("clamped"));
    const QDateTime start = QDateTime::currentDateTimeUtc();
    QDateTime now = start;
    cache.setClock([&now] { return now; });
    const double infinity = std::numeric_limits<double>::infinity();
    const QDateTime longest = start.addMSecs(qint64(ObjectDiskCache::kMaximumTimeoutInterval * 1000));
    struct Case {
        const char *key;
        double seconds;
        QDateTime expires;
    };
    const Case cases[] = {
        {"huge", 1e300, longest},
        {"infinite", infinity, longest},
        {"beyond", ObjectDiskCache::kMaximumTimeoutInterval * 2, longest},
        {"nan", std::numeric_limits<double>::quiet_NaN(), start.addSecs(86400)}, // the default lifetime
    };
    for (const Case &c : cases) {
        cache.setObject(QStringLiteral("kept"), QString::fromLatin1(c.key), c.seconds);
        EXPECT_EQ(cache.objectForKey(QString::fromLatin1(c.key)).toString(), "kept") << c.key;
        EXPECT_EQ(cache.expiryDateForKey(QString::fromLatin1(c.key)), c.expires) << c.key;
    }
    // Nothing lives for ever: past the longest lifetime every entry is gone.
    now = longest;
    EXPECT_TRUE(cache.allKeys().isEmpty());

    // The clock goes back to the start, so the entry is absent because of its negative lifetime
    // and not because of the late time. Minus infinity is not replaced by the default.
    now = start;
    cache.setObject(QStringLiteral("gone"), QStringLiteral("negative"), -infinity);
    EXPECT_TRUE(cache.objectForKey(QStringLiteral("negative")).isNull());
}

TEST(ObjectDiskCache, AFileNamingAnExpiryBeyondTheLongestLifetimeReportsTheLongest)
{
    ObjectDiskCache cache(folder("far"));
    const QDateTime start = QDateTime::currentDateTimeUtc();
    cache.setClock([start] { return start; });
    cache.setObject(QStringLiteral("kept"), QStringLiteral("k"), 60);
    // One key makes one file, so the first name in the list must be the entry.
    const QStringList files = QDir(cache.folder()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile file(QDir(cache.folder()).filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The limit has to hold when reading as well: this number of seconds is far beyond what a
    // 64-bit time can hold.
    file.write(R"({"key":"k","expires":1.8e77,"object":"kept"})");
    file.close();

    EXPECT_EQ(cache.objectForKey(QStringLiteral("k")).toString(), "kept");
    EXPECT_EQ(cache.expiryDateForKey(QStringLiteral("k")),
              start.addMSecs(qint64(ObjectDiskCache::kMaximumTimeoutInterval * 1000)));
}

TEST(ObjectDiskCache, RemoveOneOrAllAndNullRemoves)
{
    ObjectDiskCache cache(folder("remove"));
    cache.setObject(1, "a");
    cache.setObject(2, "b");
    cache.setObject(3, "c");
    cache.removeObjectForKey("a");
    // Storing an invalid value removes the entry that was there and does not keep the old one.
    cache.setObject(QVariant(), "b");
    EXPECT_FALSE(cache.hasObjectForKey("a"));
    EXPECT_FALSE(cache.hasObjectForKey("b"));
    EXPECT_TRUE(cache.hasObjectForKey("c"));
    cache.removeAllObjects();
    EXPECT_FALSE(cache.hasObjectForKey("c"));
    // Checks the folder too, because entries could be hidden from lookups while their files stay
    // behind.
    EXPECT_TRUE(QDir(cache.folder()).entryList(QDir::Files).isEmpty());
}

TEST(ObjectDiskCache, DamagedEntriesReadAsAbsent)
{
    ObjectDiskCache cache(folder("damaged"));
    cache.setObject(QVariantMap{{"a", 1}}, "k");
    const QStringList files = QDir(cache.folder()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile file(QDir(cache.folder()).filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // JSON that breaks off in the middle of a key, like a write that was interrupted.
    file.write("{\"key\":\"k\",\"expi");
    file.close();
    EXPECT_TRUE(cache.objectForKey("k").isNull());
    // A damaged file must not block its key: the next write replaces it.
    cache.setObject(5, "k");
    EXPECT_EQ(cache.objectForKey("k").toInt(), 5);
}

TEST(ObjectDiskCache, SafeFromSeveralThreadsAtOnce)
{
    ObjectDiskCache cache(folder("threads"));
    std::atomic<int> wrong{0};
    for (int worker = 0; worker < 8; ++worker) {
        platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [&cache, &wrong, worker] {
            for (int i = 0; i < 50; ++i) {
                // Eight workers with 50 rounds each share only five keys, so they keep writing to
                // the same entries.
                const QString key = QStringLiteral("k%1").arg(i % 5);
                cache.setObject(QVariantMap{{"worker", worker}, {"i", i}}, key);
                // Another worker may have written in between, so the value need not be this
                // worker's own. It only has to be present and whole.
                const QVariant read = cache.objectForKey(key);
                if (read.isNull() || !read.toMap().contains("worker"))
                    ++wrong;
            }
        });
    }
    // The tasks hold references to the cache and the counter, so they must finish before either
    // leaves scope and before the count is read.
    platform::Dispatch::waitForGlobalQueues();
    EXPECT_EQ(wrong.load(), 0);
}
