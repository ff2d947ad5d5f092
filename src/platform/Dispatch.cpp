#include "platform/Dispatch.h"

#include "platform/BlockReceiver.h"
#include "platform/ThreadHandOff.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// The main queue of the application object that lives now. Posting and ending share one
// lock: a post either lands on a receiver that is still there, or finds the queue ended
// and is dropped. The queue ends before the application object starts going (its first
// post routine, or endMainQueue() earlier), because Qt's own teardown of the main
// thread's events and dispatcher is not made safe against threads posting meanwhile.
// Never destroyed: a singleton made before the first post is destroyed after it at exit
// and may still post from its destructor.
struct MainQueue {
    enum class State {
        NoApplication,
        Open,
        // From the end of the queue until the application object is gone.
        Ending,
    };

    std::mutex lock;
    State state = State::NoApplication;
    // The application's while it lives, read without the lock: the application object
    // itself may be going while another thread asks.
    std::atomic<QThread *> thread{nullptr};
    // Made on first use by whichever thread posts first, and moved to the application's
    // thread; not the application's child, which only that thread could adopt.
    BlockReceiver *receiver = nullptr;
    // From the end of the queue until a new application object opens one: no FileWrite
    // is granted. Before the first application object, nothing is quitting.
    bool quit = false;
    // The writes under way whose loss matters.
    int writesHeld = 0;
    std::condition_variable writesEnded;
};

MainQueue &mainQueue()
{
    static MainQueue &queue = *new MainQueue;
    return queue;
}

// What became of a block handed to the main queue.
enum class Posted { Queued, Dropped, NoApplication };

// Queues `block` for the main thread while the queue is open; `done` as in
// BlockReceiver::post.
Posted postToMain(Block block, QSemaphore *done = nullptr)
{
    MainQueue &queue = mainQueue();
    std::lock_guard guard(queue.lock);
    if (queue.state != MainQueue::State::Open)
        return queue.state == MainQueue::State::Ending ? Posted::Dropped : Posted::NoApplication;
    if (!queue.receiver) {
        queue.receiver = new BlockReceiver;
        queue.receiver->moveToThread(queue.thread.load());
    }
    queue.receiver->post(std::move(block), done);
    return Posted::Queued;
}

// Run by every application object as it starts, on its thread.
void openMainQueue()
{
    MainQueue &queue = mainQueue();
    {
        std::lock_guard guard(queue.lock);
        queue.state = MainQueue::State::Open;
        queue.quit = false;
        queue.thread = QThread::currentThread();
    }
    // The first thing the application object's destructor does.
    qAddPostRoutine([] { Dispatch::endMainQueue(); });
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
        Dispatch::endMainQueue(); // already ended, unless its post routine was taken away
        MainQueue &ended = mainQueue();
        std::lock_guard guard(ended.lock);
        ended.state = MainQueue::State::NoApplication;
        ended.thread = nullptr;
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(openMainQueue)

bool Dispatch::isMainThread()
{
    QThread *main = mainQueue().thread.load();
    return main && QThread::currentThread() == main;
}

void Dispatch::mainAsync(Block block)
{
    postToMain(std::move(block));
}

void Dispatch::mainSync(const Block &block)
{
    if (isMainThread()) {
        block();
        return;
    }
    QSemaphore done;
    switch (postToMain([&block] { block(); }, &done)) {
    case Posted::Queued:
        // Released once the block has run, or when the queue ends with it unrun.
        done.acquire();
        ThreadHandOff::takeOver(&done);
        break;
    case Posted::Dropped:
        // The application object is going: run on this thread, the block would meet its
        // teardown.
        break;
    case Posted::NoApplication:
        block(); // there is no main queue to wait for
        break;
    }
}

bool Dispatch::endMainQueue(std::chrono::milliseconds writesLimit)
{
    MainQueue &queue = mainQueue();
    BlockReceiver *receiver = nullptr;
    {
        std::lock_guard guard(queue.lock);
        if (queue.state != MainQueue::State::Open)
            return true;
        Q_ASSERT(QThread::currentThread() == queue.thread.load());
        queue.state = MainQueue::State::Ending;
        queue.quit = true;
        receiver = std::exchange(queue.receiver, nullptr);
    }
    // No post can reach it any more. Its blocks still queued go unrun with it, which lets
    // a thread waiting in mainSync go.
    delete receiver;
    // No write starts any more; those under way that matter end whole, unless their disk
    // stalls past the limit.
    std::unique_lock guard(queue.lock);
    return queue.writesEnded.wait_for(guard, writesLimit, [&queue] { return queue.writesHeld == 0; });
}

bool Dispatch::hasQuit()
{
    MainQueue &queue = mainQueue();
    std::lock_guard guard(queue.lock);
    return queue.quit;
}

FileWrite::FileWrite(Loss loss)
{
    MainQueue &queue = mainQueue();
    std::lock_guard guard(queue.lock);
    m_granted = !queue.quit;
    m_held = m_granted && loss == Loss::Matters;
    queue.writesHeld += m_held;
}

FileWrite::~FileWrite()
{
    if (!m_held)
        return;
    MainQueue &queue = mainQueue();
    std::lock_guard guard(queue.lock);
    if (--queue.writesHeld == 0)
        queue.writesEnded.notify_all();
}

void Dispatch::mainAsync(const QObject *guard, Block block)
{
    QPointer<const QObject> alive(guard);
    mainAsync([alive, block = std::move(block)] {
        if (alive)
            block();
    });
}

namespace {

// A pool thread takes the nice value of its queue before each block: background work runs
// niced, the rest at the process's own value. On Linux the nice value is each thread's own
// and a new thread inherits its creator's, so a pool thread that a background block made
// is set back; where the process may not lower a nice value, that thread stays niced.
void takeQueueNice(Dispatch::Priority priority)
{
#ifdef Q_OS_LINUX
    static const int processNice = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    const int wanted = priority == Dispatch::Priority::Background ? processNice + Dispatch::kBackgroundNice : processNice;
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    thread_local int taken = getpriority(PRIO_PROCESS, thread);
    if (taken == wanted)
        return;
    if (setpriority(PRIO_PROCESS, thread, wanted) == 0)
        taken = wanted;
#else
    Q_UNUSED(priority)
#endif
}

} // namespace

QThreadPool *Dispatch::globalPool(Priority priority)
{
    // Created on first use, never destroyed: work may still be queued at exit.
    static QThreadPool *pools[4] = {};
    static std::once_flag once;
    std::call_once(once, [] {
        const int cores = qMax(2, QThread::idealThreadCount());
        // Qt's idle priority is the idle scheduling class here, which gets no core while any
        // other process wants one: background work runs niced instead (takeQueueNice), a
        // smaller share of a busy machine but never none.
        const QThread::Priority threadPriority[4] = {QThread::InheritPriority, QThread::LowPriority, QThread::NormalPriority,
                                                     QThread::HighPriority};
        for (int i = 0; i < 4; ++i) {
            pools[i] = new QThreadPool;
            pools[i]->setMaxThreadCount(cores);
            pools[i]->setThreadPriority(threadPriority[i]);
        }
    });
    return pools[static_cast<int>(priority)];
}

void Dispatch::globalAsync(Priority priority, Block block)
{
    QThreadPool *pool = globalPool(priority);
    pool->start(ThreadHandOff::carried([pool, priority, block = std::move(block)] {
        takeQueueNice(priority);
        block();
        ThreadHandOff::handOver(pool); // to waitForGlobalQueues()
    }));
}

namespace {

bool waitForPools(QDeadlineTimer deadline)
{
    using Priority = Dispatch::Priority;
    for (Priority p : {Priority::Background, Priority::Low, Priority::Default, Priority::High}) {
        QThreadPool *pool = Dispatch::globalPool(p);
        if (!pool->waitForDone(int(deadline.remainingTime())))
            return false;
        ThreadHandOff::takeOver(pool);
    }
    return true;
}

} // namespace

void Dispatch::waitForGlobalQueues()
{
    waitForPools(QDeadlineTimer::Forever);
}

bool Dispatch::waitForGlobalQueues(std::chrono::milliseconds limit)
{
    return waitForPools(QDeadlineTimer(limit));
}

// The queue is a line of turns. Whoever holds the queue (a caller running its block, or
// the worker running the async blocks at the head of the line) passes it on when done:
// to the caller of sync() waiting at the head, whom it wakes, or to the worker when an
// async block is next. Holding is one flag under one lock, so no two blocks overlap.
struct SerialQueue::Impl {
    struct Turn {
        // A block given to async(); empty for a caller of sync() waiting for its turn.
        Block block;
        bool *granted = nullptr;
        std::condition_variable *wake = nullptr;
    };

    QThreadPool pool;
    std::mutex lock;
    std::deque<Turn> line;
    bool held = false;
    std::atomic<QThread *> runningOn{nullptr};

    // Called by the holder, with the lock, once its block is done.
    void passOn()
    {
        if (line.empty()) {
            held = false;
            return;
        }
        Turn &next = line.front();
        if (next.block) {
            startWorker();
            return;
        }
        *next.granted = true;
        next.wake->notify_one();
        line.pop_front();
    }

    void startWorker()
    {
        pool.start(ThreadHandOff::carried([this] {
            runAsyncBlocks();
            ThreadHandOff::handOver(this); // to the queue's destructor
        }));
    }

    // On the worker: the async blocks at the head of the line, then the queue goes on.
    void runAsyncBlocks()
    {
        std::unique_lock guard(lock);
        while (!line.empty() && line.front().block) {
            const Block block = std::move(line.front().block);
            line.pop_front();
            guard.unlock();
            run(block);
            guard.lock();
        }
        passOn();
    }

    void run(const Block &block)
    {
        runningOn = QThread::currentThread();
        block();
        runningOn = nullptr;
    }
};

SerialQueue::SerialQueue(const char *label) : d(std::make_unique<Impl>())
{
    d->pool.setMaxThreadCount(1);
    d->pool.setObjectName(QString::fromLatin1(label));
    // Keep the worker alive between bursts of work; recreating it costs more than it saves.
    d->pool.setExpiryTimeout(-1);
}

SerialQueue::~SerialQueue()
{
    d->pool.waitForDone();
    ThreadHandOff::takeOver(d.get());
}

void SerialQueue::async(Block block)
{
    std::lock_guard guard(d->lock);
    d->line.push_back({std::move(block)});
    if (!d->held) {
        d->held = true;
        d->startWorker();
    }
}

void SerialQueue::sync(const Block &block)
{
    if (isCurrent()) {
        block();
        return;
    }
    {
        std::unique_lock guard(d->lock);
        if (d->held) {
            bool granted = false;
            std::condition_variable wake;
            d->line.push_back({{}, &granted, &wake});
            wake.wait(guard, [&granted] { return granted; });
        } else {
            d->held = true;
        }
    }
    d->run(block);
    std::lock_guard guard(d->lock);
    d->passOn();
}

void SerialQueue::syncOnWorker(const Block &block)
{
    if (isCurrent()) {
        block();
        return;
    }
    std::mutex doneLock;
    std::condition_variable doneWake;
    bool done = false;
    async([&] {
        block();
        std::lock_guard guard(doneLock);
        done = true;
        doneWake.notify_one();
    });
    std::unique_lock guard(doneLock);
    doneWake.wait(guard, [&done] { return done; });
}

bool SerialQueue::syncOnWorker(const Block &block, std::chrono::milliseconds limit)
{
    if (isCurrent()) {
        block();
        return true;
    }
    // Shared with the queued block, which may outlive this call.
    struct Waiting {
        std::mutex lock;
        std::condition_variable wake;
        bool done = false;
        bool givenUp = false;
    };
    const auto waiting = std::make_shared<Waiting>();
    async([waiting, block] {
        {
            std::lock_guard guard(waiting->lock);
            if (waiting->givenUp)
                return;
        }
        block();
        std::lock_guard guard(waiting->lock);
        waiting->done = true;
        waiting->wake.notify_one();
    });
    std::unique_lock guard(waiting->lock);
    if (waiting->wake.wait_for(guard, limit, [&waiting] { return waiting->done; }))
        return true;
    waiting->givenUp = true;
    return false;
}

bool SerialQueue::isCurrent() const
{
    return d->runningOn.load() == QThread::currentThread();
}

void SerialQueue::drain()
{
    sync([] {});
}

} // namespace platform
