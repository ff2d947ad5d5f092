#include "foundation/values/QMSafeMutableArray.h"
#include "foundation/values/QMSafeMutableDictionary.h"

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

QMSafeMutableArray<QString> *filled(QMSafeMutableArray<QString> &array, std::initializer_list<const char *> items)
{
    for (const char *item : items)
        array.addObject(QString::fromLatin1(item));
    return &array;
}

QStringList contents(const QMSafeMutableArray<QString> &array)
{
    return array.allObjects();
}

} // namespace

TEST(SafeArray, BadIndexesAndMissingObjectsAreIgnored)
{
    QMSafeMutableArray<QString> array(64);
    filled(array, {"a", "b", "c"});

    EXPECT_TRUE(array.objectAtIndex(5).isNull());
    EXPECT_TRUE(array.objectAtIndex(-1).isNull());
    array.removeObjectAtIndex(5);
    array.removeObjectAtIndex(-1);
    array.replaceObjectAtIndex(3, QStringLiteral("x"));
    array.replaceObjectAtIndex(0, QString());
    array.addObject(QString());
    array.insertObject(QString(), 0);
    EXPECT_EQ(contents(array), (QStringList{"a", "b", "c"}));

    array.replaceObjectAtIndex(1, QStringLiteral("B"));
    array.insertObject(QStringLiteral("z"), 10);
    array.insertObject(QStringLiteral("first"), 0);
    array.insertObject(QStringLiteral("last"), -3);
    EXPECT_EQ(contents(array), (QStringList{"first", "a", "B", "c", "z", "last"}));
    EXPECT_EQ(array.objectAtIndex(2), QStringLiteral("B"));

    array.removeObjectAtIndex(0);
    array.removeLastObject();
    EXPECT_EQ(contents(array), (QStringList{"a", "B", "c", "z"}));
}

TEST(SafeArray, IndexOfAndEmptyArray)
{
    QMSafeMutableArray<QString> array;
    array.removeLastObject();
    EXPECT_EQ(array.count(), 0);
    filled(array, {"a", "b", "a"});
    EXPECT_EQ(array.indexOfObject(QStringLiteral("a")), 0);
    EXPECT_EQ(array.indexOfObject(QStringLiteral("b")), 1);
    EXPECT_EQ(array.indexOfObject(QStringLiteral("zz")), QMSafeMutableArray<QString>::NotFound);
    EXPECT_EQ(array.indexOfObject(QString()), QMSafeMutableArray<QString>::NotFound);
    EXPECT_EQ(QMSafeMutableArray<QString>::NotFound, std::numeric_limits<qint64>::max());
    EXPECT_TRUE(array.containsObject(QStringLiteral("b")));
    array.removeObject(QStringLiteral("a"));
    EXPECT_EQ(contents(array), (QStringList{"b"}));
    array.removeAllObjects();
    EXPECT_EQ(array.count(), 0);
}

TEST(SafeArray, PointerAndVariantElementsTreatNullAsMissing)
{
    QMSafeMutableArray<std::shared_ptr<int>> pointers;
    pointers.addObject(nullptr);
    pointers.addObject(std::make_shared<int>(4));
    EXPECT_EQ(pointers.count(), 1);
    EXPECT_EQ(pointers.objectAtIndex(3), nullptr);

    QMSafeMutableArray<QVariant> variants;
    variants.addObject(QVariant());
    variants.addObject(QVariant::fromValue(nullptr)); // the JSON null is an object
    EXPECT_EQ(variants.count(), 1);
}

TEST(SafeArray, ManyThreadsAppendAndReadAtOnce)
{
    QMSafeMutableArray<int> array(64);
    constexpr int threads = 4;
    constexpr int perThread = 1000;
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        // Reads with bad indexes while the writers grow the array.
        while (!stop) {
            const qsizetype n = array.count();
            (void)array.objectAtIndex(n + 100000);
            (void)array.objectAtIndex(n / 2);
            (void)array.objectAtIndex(-1);
            array.removeObjectAtIndex(n + 100000);
            array.replaceObjectAtIndex(-1, 0);
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([&array, t] {
            for (int i = 0; i < perThread; ++i)
                array.addObject(t * perThread + i);
        });
    }
    for (auto &writer : writers)
        writer.join();
    stop = true;
    reader.join();
    EXPECT_EQ(array.count(), threads * perThread);
    QList<int> all = array.allObjects();
    std::sort(all.begin(), all.end());
    for (int i = 0; i < threads * perThread; ++i)
        ASSERT_EQ(all.at(i), i);
}

TEST(SafeArray, CallerLockMakesTestThenActAtomic)
{
    QMSafeMutableArray<int> array;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&array] {
            for (int i = 0; i < 500; ++i) {
                std::lock_guard guard(array); // recursive: the operations below lock again
                if (!array.containsObject(i))
                    array.addObject(i);
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(array.count(), 500);
}

TEST(SafeDictionary, MissingKeysAndValuesAreIgnored)
{
    QMSafeMutableDictionary<QString, QVariant> dictionary(64);
    dictionary.setObject(1, QStringLiteral("a"));
    dictionary.setObject(QVariant(), QStringLiteral("a"));
    dictionary.setObject(2, QString());
    EXPECT_EQ(dictionary.count(), 1);
    EXPECT_EQ(dictionary.objectForKey(QStringLiteral("a")), QVariant(1));
    EXPECT_FALSE(dictionary.objectForKey(QString()).isValid());
    EXPECT_FALSE(dictionary.objectForKey(QStringLiteral("b")).isValid());
    dictionary.removeObjectForKey(QString());
    dictionary.removeObjectForKey(QStringLiteral("b"));
    EXPECT_EQ(dictionary.count(), 1);
    dictionary.setObject(3, QStringLiteral("a"));
    dictionary.setObject(4, QStringLiteral("c"));
    EXPECT_EQ(dictionary.objectForKey(QStringLiteral("a")), QVariant(3));
    QStringList keys = dictionary.keyEnumerator();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"a", "c"}));
    dictionary.removeObjectForKey(QStringLiteral("a"));
    EXPECT_EQ(dictionary.allValues(), (QVariantList{4}));
    dictionary.removeAllObjects();
    EXPECT_EQ(dictionary.count(), 0);
}

TEST(SafeDictionary, RepeatedKeyKeepsTheFirstValue)
{
    QMSafeMutableDictionary<QString, int> dictionary({1, 2, 3}, {"a", "a", "b"});
    EXPECT_EQ(dictionary.count(), 2);
    EXPECT_EQ(dictionary.objectForKey(QStringLiteral("a")), 1);
    EXPECT_EQ(dictionary.objectForKey(QStringLiteral("b")), 3);
}

TEST(SafeDictionary, ManyThreadsWriteReadAndRemoveAtOnce)
{
    QMSafeMutableDictionary<qint64, std::shared_ptr<QString>> tasks(64);
    constexpr int threads = 4;
    constexpr int perThread = 1000;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&tasks, t] {
            for (int i = 0; i < perThread; ++i) {
                const qint64 id = qint64(t) * perThread + i;
                tasks.setObject(std::make_shared<QString>(QString::number(id)), id);
                const auto task = tasks.objectForKey(id);
                if (!task || *task != QString::number(id))
                    ADD_FAILURE() << "lost " << id;
                if (i % 2)
                    tasks.removeObjectForKey(id);
                for (const qint64 key : tasks.keyEnumerator())
                    (void)tasks.objectForKey(key); // may be gone by now: reads none
            }
        });
    }
    for (auto &worker : workers)
        worker.join();
    EXPECT_EQ(tasks.count(), threads * perThread / 2);
}
