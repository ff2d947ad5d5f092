#pragma once
// The run loop and work queues the system is written against: the main queue is the
// GUI thread's Qt event loop, global queues are thread pools of a priority, and a
// serial queue runs one block at a time in the order given.

#include <chrono>
#include <functional>
#include <memory>

class QObject;
class QThreadPool;

namespace platform {

using Block = std::function<void()>;

namespace Dispatch {

bool isMainThread();

// Queues `block` onto the main thread; it runs after what is already queued there. Once the
// main queue has ended (below) the block is dropped.
void mainAsync(Block block);
// Runs `block` on the main thread and waits for it; runs it inline when already there, or
// when there is no application object. While the application object goes (from the end
// of the main queue until it is gone) the block is dropped, also one already waiting.
void mainSync(const Block &block);
// Like mainAsync, but the block is dropped when `guard` is destroyed before it runs. Call it
// where `guard` is known to be alive (on its own thread); a worker holds a QPointer instead.
void mainAsync(const QObject *guard, Block block);
// Delayed work is MainClock::after, so that a test can step it.

enum class Priority { Background, Low, Default, High };
// The nice value of the background queue's threads: they yield to the rest of the machine
// and still progress while it is busy.
inline constexpr int kBackgroundNice = 10;

// Runs `block` on the global queue of `priority`.
void globalAsync(Priority priority, Block block);
QThreadPool *globalPool(Priority priority);

// Blocks the caller until every global queue is idle (tests and shutdown).
void waitForGlobalQueues();
// The same for at most `limit`; false when work was still running then.
bool waitForGlobalQueues(std::chrono::milliseconds limit);

// Ends the main queue of the application object before it goes: from here on every post
// is dropped, blocks queued but not run yet are dropped, and a thread waiting in
// mainSync is let go. Call on the main thread once its event loop is over, so that the
// pools' completions stop coming while they finish. The application object's destructor
// ends it first thing in any case; a new application object opens a new one.
// It also refuses every FileWrite from then on, and waits for those held whose loss
// matters, for at most `writesLimit`: a quit leaves no such file half written unless its
// disk stalls, and a stalled disk does not hold the quit for ever. False when one was still
// being written then.
bool endMainQueue(std::chrono::milliseconds writesLimit = std::chrono::seconds(2));

// Whether the application has quit: its main queue has ended and no new one is open.
// Work that only reads drops what is queued of it from then on.
bool hasQuit();

} // namespace Dispatch

// Held by work off the main thread around the writing of a file it keeps: had only while
// the application runs, so that nothing is written once it has quit. Keep one only around
// the writing itself; never wait in it for the main thread.
class FileWrite {
public:
    enum class Loss {
        // A cache's file, fetched again when it is missing: the quit does not wait for it.
        Refetched,
        // A file whose loss matters: the quit waits for it, up to its limit.
        Matters,
    };
    explicit FileWrite(Loss loss);
    ~FileWrite();
    FileWrite(const FileWrite &) = delete;
    FileWrite &operator=(const FileWrite &) = delete;
    // False once the application has quit: write nothing.
    explicit operator bool() const { return m_granted; }

private:
    bool m_granted;
    bool m_held;
};

// Runs blocks one at a time in the order they were given. Blocks given to async() run on
// the queue's worker thread. A block given to sync() runs on the calling thread when its
// turn comes (at once when the queue is idle), so a caller that waits anyway is not made
// to wait for two thread switches as well; syncOnWorker() runs it on the worker instead,
// for work that keeps per-thread state there. Either way no two blocks run at once and
// each starts after every block given before it has finished.
// sync() from inside a block of the same queue runs inline instead of deadlocking.
class SerialQueue {
public:
    explicit SerialQueue(const char *label);
    ~SerialQueue();
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;

    void async(Block block);
    void sync(const Block &block);
    void syncOnWorker(const Block &block);
    // As syncOnWorker(), but waits for the block at most `limit`. False when it has not
    // run to its end by then: a block whose turn had not come never runs, and one already
    // running ends on the worker on its own, so the queue and what the block uses must then
    // be kept (the quit closes its stores this way: a disk that stalls under a write does
    // not hold it for ever).
    bool syncOnWorker(const Block &block, std::chrono::milliseconds limit);
    // True while the calling thread is running a block of this queue.
    bool isCurrent() const;
    // Waits until every block given so far has run.
    void drain();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
