#include "platform/Dispatch.h"
#include "platform/MainClock.h"

#include "TestSupport.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QSemaphore>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace platform;
using namespace std::chrono_literals;
using testsupport::waitUntil;

TEST(Dispatch, MainAsyncRunsOnTheMainThreadInOrder)
{
    QVector<int> order;
    std::atomic<bool> offMain{false};
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            Dispatch::mainAsync([&, i] {
                if (!Dispatch::isMainThread())
                    offMain = true;
                order.append(i);
            });
        }
    });
    worker.join();
    ASSERT_TRUE(waitUntil([&] { return order.size() == 100; }));
    EXPECT_FALSE(offMain);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
}

TEST(Dispatch, MainAsyncFromTheMainThreadRunsLaterNotInline)
{
    bool ran = false;
    Dispatch::mainAsync([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(waitUntil([&] { return ran; }));
}

TEST(Dispatch, MainSyncWaitsForTheBlockFromAnotherThread)
{
    std::atomic<bool> ranOnMain{false};
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        Dispatch::mainSync([&] { ranOnMain = Dispatch::isMainThread(); });
        returned = true;
    });
    ASSERT_TRUE(waitUntil([&] { return returned.load(); }));
    worker.join();
    EXPECT_TRUE(ranOnMain);
}

TEST(Dispatch, GuardedBlocksAreDroppedWhenTheGuardIsGone)
{
    int runs = 0;
    auto *guard = new QObject;
    Dispatch::mainAsync(guard, [&] { ++runs; });
    MainClock::after(
        5ms, [&] { ++runs; }, guard);
    delete guard;
    QObject survivor;
    bool survivorRan = false;
    MainClock::after(
        5ms, [&] { survivorRan = true; }, &survivor);
    ASSERT_TRUE(waitUntil([&] { return survivorRan; }));
    testsupport::spinEventLoop(20); // the guarded block does not run within this time
    EXPECT_EQ(runs, 0);
}

TEST(MainClock, AfterWaitsAtLeastItsDelayFromTheCallAndRunsOnMain)
{
    QElapsedTimer timer;
    timer.start();
    qint64 elapsed = -1;
    bool onMain = false;
    std::thread worker([&] {
        MainClock::after(50ms, [&] {
            elapsed = timer.elapsed();
            onMain = Dispatch::isMainThread();
        });
    });
    worker.join();
    ASSERT_TRUE(waitUntil([&] { return elapsed >= 0; }));
    EXPECT_GE(elapsed, 50);
    EXPECT_TRUE(onMain);
}

TEST(MainClock, AManualClockRunsDelayedBlocksInDueOrderAsItIsStepped)
{
    ManualClock clock;
    QStringList ran;
    MainClock::after(30ms, [&] { ran << "30"; });
    MainClock::after(10ms, [&] { ran << "10"; });
    MainClock::after(10ms, [&] { ran << "10b"; });
    EXPECT_EQ(clock.pendingCount(), 3);
    clock.advance(9ms);
    EXPECT_TRUE(ran.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(ran, QStringList({"10", "10b"}));
    clock.advance(20ms);
    EXPECT_EQ(ran, QStringList({"10", "10b", "30"}));
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(Dispatch, GlobalQueuesRunOffTheMainThread)
{
    std::atomic<int> done{0};
    std::atomic<bool> onMain{false};
    for (auto priority :
         {Dispatch::Priority::Background, Dispatch::Priority::Low, Dispatch::Priority::Default, Dispatch::Priority::High}) {
        Dispatch::globalAsync(priority, [&] {
            if (Dispatch::isMainThread())
                onMain = true;
            ++done;
        });
    }
    Dispatch::waitForGlobalQueues();
    EXPECT_EQ(done, 4);
    EXPECT_FALSE(onMain);
}

// Background work yields to the rest of the machine but is never starved: its threads
// keep the ordinary scheduling class at a higher nice value; the other queues keep theirs.
TEST(Dispatch, TheBackgroundQueueRunsNicedNotIdle)
{
    struct Seen {
        int policy = -1;
        int nice = -100;
    };
    const auto seenOn = [](Dispatch::Priority priority) {
        Seen seen;
        QSemaphore done;
        Dispatch::globalAsync(priority, [&] {
            seen.policy = sched_getscheduler(0);
            seen.nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
            done.release();
        });
        done.acquire();
        return seen;
    };
    const Seen background = seenOn(Dispatch::Priority::Background);
    EXPECT_EQ(background.policy, SCHED_OTHER);
    EXPECT_EQ(background.nice, Dispatch::kBackgroundNice);
    const Seen ordinary = seenOn(Dispatch::Priority::Default);
    EXPECT_EQ(ordinary.policy, SCHED_OTHER);
    EXPECT_EQ(ordinary.nice, getpriority(PRIO_PROCESS, 0));

    // A thread that background work starts inherits its nice value; on its own queue it
    // runs at the process's again.
    Seen started;
    QSemaphore done;
    Dispatch::globalAsync(Dispatch::Priority::Background, [&] {
        std::thread([&] {
            Dispatch::globalAsync(Dispatch::Priority::Low, [&] {
                started.nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
                done.release();
            });
        }).join();
    });
    done.acquire();
    EXPECT_EQ(started.nice, getpriority(PRIO_PROCESS, 0));
}

TEST(Dispatch, ABoundedWaitForTheGlobalQueuesGivesUpOnWorkThatOutlastsIt)
{
    QSemaphore release;
    Dispatch::globalAsync(Dispatch::Priority::Low, [&release] { release.acquire(); });
    EXPECT_FALSE(Dispatch::waitForGlobalQueues(20ms));
    release.release();
    EXPECT_TRUE(Dispatch::waitForGlobalQueues(std::chrono::minutes(1)));
}

// A write of a file whose loss matters, under way when the application quits, ends before
// the quit returns when it ends within the quit's limit; one asked for afterwards is
// refused, of either kind, on any thread. Work that only reads is not waited for.
TEST(Dispatch, TheQuitWaitsForTheWritesUnderWayAndRefusesLaterOnes)
{
    QSemaphore writing;
    QSemaphore reading;
    std::atomic<bool> written{false};
    std::thread writer([&] {
        FileWrite write(FileWrite::Loss::Matters);
        ASSERT_TRUE(write);
        writing.release();
        std::this_thread::sleep_for(300ms);
        written = true;
    });
    Dispatch::globalAsync(Dispatch::Priority::Low, [&reading] { reading.acquire(); });
    writing.acquire();
    EXPECT_FALSE(Dispatch::hasQuit());
    EXPECT_TRUE(Dispatch::endMainQueue(std::chrono::minutes(1)));
    EXPECT_TRUE(written) << "the quit returned while a file was being written";
    EXPECT_TRUE(Dispatch::hasQuit());
    for (FileWrite::Loss loss : {FileWrite::Loss::Matters, FileWrite::Loss::Refetched}) {
        EXPECT_FALSE(FileWrite(loss));
        std::thread late([loss] { EXPECT_FALSE(FileWrite(loss)); });
        late.join();
    }
    writer.join();
    EXPECT_FALSE(Dispatch::waitForGlobalQueues(0ms)) << "the reading block still waits";
    reading.release();
    Dispatch::waitForGlobalQueues();
}

// The application quits while a write of `loss` is held over a disk that stalls (the
// writer stands in for a sync that does not come back; the test lets it go after a
// minute). Answers what the quit answered and whether the write had ended by then.
namespace {
struct StalledQuit {
    bool writesEnded;
    bool writeEndedFirst;
};
StalledQuit quitWhileADiskStalls(FileWrite::Loss loss, std::chrono::milliseconds limit)
{
    QSemaphore writing;
    QSemaphore disk;
    std::atomic<bool> synced{false};
    std::thread writer([&] {
        FileWrite write(loss);
        EXPECT_TRUE(write);
        writing.release();
        disk.tryAcquire(1, 60000);
        synced = true;
    });
    writing.acquire();
    StalledQuit quit{};
    quit.writesEnded = Dispatch::endMainQueue(limit);
    quit.writeEndedFirst = synced;
    disk.release();
    writer.join();
    return quit;
}
} // namespace

// A file whose loss matters holds the quit up to the quit's limit, and no longer.
TEST(Dispatch, AStalledWriteOfAFileThatMattersHoldsTheQuitOnlyUpToItsLimit)
{
    const StalledQuit quit = quitWhileADiskStalls(FileWrite::Loss::Matters, 50ms);
    EXPECT_FALSE(quit.writesEnded);
    EXPECT_FALSE(quit.writeEndedFirst) << "the quit waited for the stalled disk";
}

// A cache's file is fetched again when missing: its write does not hold the quit at all.
TEST(Dispatch, AStalledWriteOfACachesFileDoesNotHoldTheQuit)
{
    const StalledQuit quit = quitWhileADiskStalls(FileWrite::Loss::Refetched, std::chrono::minutes(5));
    EXPECT_TRUE(quit.writesEnded);
    EXPECT_FALSE(quit.writeEndedFirst) << "the quit waited for the stalled disk";
}

TEST(SerialQueue, RunsBlocksOneAtATimeInOrder)
{
    SerialQueue queue("test.serial");
    std::vector<int> order; // touched only by the queue, so no lock: a race would show in TSan or in order
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::thread> producers;
    QMutex submit;
    int next = 0;
    for (int t = 0; t < 4; ++t) {
        producers.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                QMutexLocker lock(&submit);
                const int n = next++;
                queue.async([&, n] {
                    if (++inside > 1)
                        overlapped = true;
                    order.push_back(n);
                    --inside;
                });
            }
        });
    }
    for (auto &p : producers)
        p.join();
    queue.drain();
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_FALSE(overlapped);
}

TEST(SerialQueue, SyncInsideTheQueueRunsInlineInsteadOfDeadlocking)
{
    SerialQueue queue("test.reentrant");
    bool innerRan = false;
    bool outerWasCurrent = false;
    queue.sync([&] {
        outerWasCurrent = queue.isCurrent();
        queue.sync([&] { innerRan = true; });
    });
    EXPECT_TRUE(innerRan);
    EXPECT_TRUE(outerWasCurrent);
    EXPECT_FALSE(queue.isCurrent());
}

// Four threads give blocks every way a queue takes them, at once: each block runs alone,
// each thread's blocks run in the order it gave them, and none is lost.
TEST(SerialQueue, MixedCallsFromManyThreadsNeverOverlapAndKeepEachThreadsOrder)
{
    enum class Way { Sync, SyncOnWorker, Async };
    constexpr int kThreads = 4;
    constexpr int kPerThread = 150;
    SerialQueue queue("test.mixed");
    std::vector<std::pair<int, int>> ran; // touched only by the queue's blocks
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                const auto block = [&, t, i] {
                    if (++inside > 1)
                        overlapped = true;
                    ran.emplace_back(t, i);
                    std::this_thread::yield();
                    --inside;
                };
                switch (Way((t + i) % 3)) {
                case Way::Sync: queue.sync(block); break;
                case Way::SyncOnWorker: queue.syncOnWorker(block); break;
                case Way::Async: queue.async(block); break;
                }
            }
        });
    }
    for (auto &p : producers)
        p.join();
    queue.drain();
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(ran.size(), size_t(kThreads * kPerThread));
    std::vector<int> next(kThreads, 0);
    for (const auto &[thread, index] : ran)
        EXPECT_EQ(index, next[thread]++) << "thread " << thread;
}

// One caller: a sync block waits for the async blocks before it, and the blocks after it
// wait for it, whichever thread each runs on.
TEST(SerialQueue, SyncBlocksTakeTheirPlaceAmongAsyncBlocks)
{
    SerialQueue queue("test.turns");
    std::vector<int> order;
    QSemaphore release;
    queue.async([&] {
        release.acquire(); // holds the queue until everything below is queued
        order.push_back(0);
    });
    queue.async([&] { order.push_back(1); });
    std::thread caller([&] {
        queue.sync([&] { order.push_back(2); });
        queue.async([&] { order.push_back(3); });
        queue.syncOnWorker([&] { order.push_back(4); });
        queue.sync([&] { order.push_back(5); });
    });
    release.release();
    caller.join();
    queue.drain();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(SerialQueue, SyncRunsOnTheCallerAndTheRestOnTheOneWorker)
{
    SerialQueue queue("test.threads");
    QThread *syncRanOn = nullptr;
    QThread *workerRanOn = nullptr;
    QThread *asyncRanOn = nullptr;
    bool currentInside = false;
    queue.sync([&] {
        syncRanOn = QThread::currentThread();
        currentInside = queue.isCurrent();
    });
    queue.syncOnWorker([&] { workerRanOn = QThread::currentThread(); });
    queue.async([&] { asyncRanOn = QThread::currentThread(); });
    queue.drain();
    EXPECT_EQ(syncRanOn, QThread::currentThread());
    EXPECT_TRUE(currentInside);
    EXPECT_FALSE(queue.isCurrent());
    EXPECT_NE(workerRanOn, QThread::currentThread());
    EXPECT_EQ(asyncRanOn, workerRanOn);
}

TEST(SerialQueue, SyncSeesEverythingQueuedBeforeIt)
{
    SerialQueue queue("test.sync-order");
    int value = 0;
    for (int i = 0; i < 100; ++i)
        queue.async([&] { ++value; });
    int seen = -1;
    queue.sync([&] { seen = value; });
    EXPECT_EQ(seen, 100);
}

// A wait with a limit gives up on a queue held past it: the block, whose turn had not
// come, never runs afterwards. One given its turn in time runs on the worker.
TEST(SerialQueue, AWaitWithALimitGivesUpAndItsBlockNeverRuns)
{
    using namespace std::chrono_literals;
    SerialQueue queue("test.limited");
    QSemaphore held;
    QSemaphore release;
    queue.async([&] {
        held.release();
        release.acquire();
    });
    held.acquire();
    std::atomic<bool> ran{false};
    EXPECT_FALSE(queue.syncOnWorker([&ran] { ran = true; }, 50ms));
    release.release();
    queue.drain();
    EXPECT_FALSE(ran) << "the block ran after its caller had given up";

    QThread *ranOn = nullptr;
    EXPECT_TRUE(queue.syncOnWorker([&ranOn] { ranOn = QThread::currentThread(); }, 60s));
    EXPECT_NE(ranOn, QThread::currentThread());
}
