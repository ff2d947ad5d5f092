#pragma once
// The run loop and work queues the system is written against: the main queue is the
// GUI thread's Qt event loop, global queues are thread pools of a priority, and a
// serial queue runs one block at a time in the order given.

#include <functional>
#include <memory>

class QObject;
class QThreadPool;

namespace platform {

using Block = std::function<void()>;

namespace Dispatch {

bool isMainThread();

// Queues `block` onto the main thread; it runs after what is already queued there. Once the
// application object is gone the block is dropped.
void mainAsync(Block block);
// Runs `block` on the main thread and waits for it; runs it inline when already there, or
// when the application object is gone.
void mainSync(const Block &block);
// Like mainAsync, but the block is dropped when `guard` is destroyed before it runs. Call it
// where `guard` is known to be alive (on its own thread); a worker holds a QPointer instead.
void mainAsync(const QObject *guard, Block block);
// Delayed work is MainClock::after, so that a test can step it.

enum class Priority { Background, Low, Default, High };

// Runs `block` on the global queue of `priority`.
void globalAsync(Priority priority, Block block);
QThreadPool *globalPool(Priority priority);

// Blocks the caller until every global queue is idle (tests and shutdown).
void waitForGlobalQueues();

} // namespace Dispatch

// Runs blocks one at a time in the order they were given, on a worker thread.
// sync() from inside a block of the same queue runs inline instead of deadlocking.
class SerialQueue {
public:
    explicit SerialQueue(const char *label);
    ~SerialQueue();
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;

    void async(Block block);
    void sync(const Block &block);
    // True while the calling thread is running a block of this queue.
    bool isCurrent() const;
    // Waits until every block given so far has run.
    void drain();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
