#include "platform/Dispatch.h"

#include "platform/BlockReceiver.h"
#include "platform/ThreadHandOff.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <mutex>

namespace platform {

namespace {

// One receiver per application object, deleted with it. It is not made the application's
// child: the first post may come from any thread, and connecting is thread-safe where
// adopting a child is not. Null once the application object is gone (objects torn down at
// exit may still cancel work): the main queue ends with it. The lock and the pointer are
// never destroyed: a singleton made before the first post is destroyed after them at exit
// and may still post from its destructor.
BlockReceiver *mainReceiver()
{
    static std::mutex &lock = *new std::mutex;
    static QPointer<BlockReceiver> &receiver = *new QPointer<BlockReceiver>;
    std::lock_guard guard(lock);
    if (!receiver) {
        QObject *app = QCoreApplication::instance();
        if (!app)
            return nullptr;
        auto *created = new BlockReceiver;
        created->moveToThread(app->thread());
        QObject::connect(app, &QObject::destroyed, [created] { delete created; });
        receiver = created;
    }
    return receiver.data();
}

} // namespace

bool Dispatch::isMainThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void Dispatch::mainAsync(Block block)
{
    // Without an application nothing would ever run the block.
    if (BlockReceiver *receiver = mainReceiver())
        receiver->post(std::move(block));
}

void Dispatch::mainSync(const Block &block)
{
    BlockReceiver *receiver = isMainThread() ? nullptr : mainReceiver();
    if (!receiver) {
        block();  // on the main thread already, or there is no main queue left to wait for
        return;
    }
    receiver->run(block);
}

void Dispatch::mainAsync(const QObject *guard, Block block)
{
    QPointer<const QObject> alive(guard);
    mainAsync([alive, block = std::move(block)] {
        if (alive)
            block();
    });
}

QThreadPool *Dispatch::globalPool(Priority priority)
{
    // Created on first use, never destroyed: work may still be queued at exit.
    static QThreadPool *pools[4] = {};
    static std::once_flag once;
    std::call_once(once, [] {
        const int cores = qMax(2, QThread::idealThreadCount());
        const QThread::Priority threadPriority[4] = {QThread::IdlePriority, QThread::LowPriority,
                                                     QThread::NormalPriority, QThread::HighPriority};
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
    pool->start(ThreadHandOff::carried([pool, block = std::move(block)] {
        block();
        ThreadHandOff::handOver(pool);  // to waitForGlobalQueues()
    }));
}

void Dispatch::waitForGlobalQueues()
{
    for (Priority p : {Priority::Background, Priority::Low, Priority::Default, Priority::High}) {
        globalPool(p)->waitForDone();
        ThreadHandOff::takeOver(globalPool(p));
    }
}

struct SerialQueue::Impl {
    QThreadPool pool;
    std::atomic<QThread *> runningOn{nullptr};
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
    Impl *impl = d.get();
    impl->pool.start(ThreadHandOff::carried([impl, block = std::move(block)] {
        // A serial queue's blocks run one after the other, each after the one before.
        ThreadHandOff::takeOver(impl);
        impl->runningOn = QThread::currentThread();
        block();
        impl->runningOn = nullptr;
        ThreadHandOff::handOver(impl);  // to the next block and the queue's destructor
    }));
}

void SerialQueue::sync(const Block &block)
{
    if (isCurrent()) {
        block();
        return;
    }
    QSemaphore done;
    async([&] {
        block();
        ThreadHandOff::handOver(&done);
        done.release();
    });
    done.acquire();
    ThreadHandOff::takeOver(&done);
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
