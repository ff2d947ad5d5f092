// Many threads writing records and key-value items at once.

#include "StoreTestRecords.h"
#include "TestSupport.h"

#include "data/store/DBService.h"
#include "data/store/KeyValueService.h"
#include "data/store/StoreFolder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

// The totals checked below are built from these numbers. In the insert test a thread makes 100
// rounds: 34 of the first kind, 33 of the second and 33 that insert two records, so 133 keys a
// thread and 2128 over 16 threads.
constexpr int kThreads = 16;
constexpr int kPerThread = 100;
// Every key-value write is its own transaction on disk; fewer rounds keep the test quick.
constexpr int kKeyValueRounds = 40;

// Returns only after joining the threads it started, so the work may capture a test's locals by
// reference, and what the threads wrote can be read afterwards without a lock.
void runThreads(const std::function<void(int thread)> &work)
{
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(work, t);
    for (std::thread &thread : threads)
        thread.join();
}

} // namespace

TEST(StoreConcurrency, ConcurrentInsertsNeverShareAKeyAndLoseNothing)
{
    DBService db(sampleSchema(), QDir(store::sqliteRootDir()).filePath(QStringLiteral("concurrent.db")));
    std::atomic<int> failures{0};
    // The outer vector has its full size before the threads start, and thread t appends only to
    // keys[t], so the lists need no lock.
    std::vector<std::vector<qint64>> keys(kThreads);
    runThreads([&](int t) {
        for (int i = 0; i < kPerThread; ++i) {
            Sample s;
            s.title = QStringLiteral("t%1-%2").arg(t).arg(i);
            bool ok = false;
            switch (i % 3) {
            case 0:
                ok = db.create(s);
                keys[t].push_back(s._id);
                break;
            case 1:
                ok = db.createWithNegativeId(s);
                keys[t].push_back(s._id);
                break;
            default: {
                // Both copies start out equal, so the batch has to give them different keys and
                // write those back into the list, where they are read next.
                QList<Sample> pair{s, s};
                ok = db.batchCreate(pair);
                keys[t].push_back(pair[0]._id);
                keys[t].push_back(pair[1]._id);
            }
            }
            if (!ok)
                ++failures;
        }
    });
    EXPECT_EQ(failures.load(), 0);
    // A key handed out twice enters the set once but the total twice, so the two sizes then
    // differ.
    std::set<qint64> distinct;
    size_t total = 0;
    for (const auto &list : keys) {
        distinct.insert(list.begin(), list.end());
        total += list.size();
    }
    EXPECT_EQ(distinct.size(), total);
    // A single zero would still count as distinct above, so it is looked for separately.
    EXPECT_EQ(distinct.count(0), 0u);
    EXPECT_EQ(db.exeQueryForInt(QStringLiteral("select count(*) from Sample")), qint64(total));
    EXPECT_EQ(db.exeQueryForInt(QStringLiteral("select count(distinct _id) from Sample")), qint64(total));
}

TEST(StoreConcurrency, ConcurrentKeyValueWritesIntoSharedAndNewTablesLoseNothing)
{
    KeyValueService kv(QDir(store::sqliteRootDir()).filePath(QStringLiteral("concurrent-kv.db")));
    DBService db(sampleSchema(), QDir(store::sqliteRootDir()).filePath(QStringLiteral("concurrent-db.db")));
    std::atomic<int> failures{0};
    runThreads([&](int t) {
        // Threads 0, 4, 8 and 12 share table_0, and so on, so four threads at a time may be the
        // first to write to a table.
        const QString ownTable = QStringLiteral("table_%1").arg(t % 4);
        for (int i = 0; i < kKeyValueRounds; ++i) {
            const QString id = QStringLiteral("%1-%2").arg(t).arg(i);
            bool ok = kv.putObject(QVariantMap{{QStringLiteral("i"), i}}, id, QStringLiteral("shared"));
            // The call stands left of && so that it runs even when the write before it failed.
            ok = kv.putNumber(i, id, ownTable) && ok;
            if (i % 10 == 0) {
                ok = kv.getNumberById(id, ownTable).toInt() == i && ok;
                kv.clearTable(QStringLiteral("scratch_%1").arg(t));
            }
            Sample s;
            ok = db.create(s) && ok;
            if (!ok)
                ++failures;
        }
    });
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(kv.getCountFromTable(QStringLiteral("shared")), quint64(kThreads * kKeyValueRounds));
    // Ids carry the thread and the round, so no write replaces another: 4 threads with 40 rounds
    // leave 160 items in a table, 640 over the four.
    quint64 spread = 0;
    for (int table = 0; table < 4; ++table)
        spread += kv.getCountFromTable(QStringLiteral("table_%1").arg(table));
    EXPECT_EQ(spread, quint64(kThreads * kKeyValueRounds));
    EXPECT_EQ(db.exeQueryForInt(QStringLiteral("select count(distinct _id) from Sample")), kThreads * kKeyValueRounds);
}

TEST(StoreConcurrency, AWriteNeverFailsBecauseAnotherThreadDroppedItsTableMeanwhile)
{
    KeyValueService kv(QDir(store::sqliteRootDir()).filePath(QStringLiteral("race-kv.db")));
    std::atomic<int> failures{0};
    runThreads([&](int t) {
        for (int i = 0; i < kKeyValueRounds; ++i) {
            // Threads 0, 4, 8 and 12 drop the table while the other twelve write into it. How many
            // items survive depends on timing, so only failed writes are counted.
            if (t % 4 == 0) {
                kv.clearTable(QStringLiteral("volatile"));
            } else if (!kv.putString(QStringLiteral("v"), QStringLiteral("%1-%2").arg(t).arg(i), QStringLiteral("volatile"))) {
                ++failures;
            }
        }
    });
    EXPECT_EQ(failures.load(), 0);
}
