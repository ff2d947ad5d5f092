#pragma once
// Time on the main run loop: delayed work and view animations both read it, so a test
// can put a ManualClock in its place and step through seconds of tips and transitions
// without waiting for them.

#include "platform/Dispatch.h"

#include <QtGlobal>

#include <chrono>
#include <memory>

class QObject;

namespace platform {

namespace MainClock {

// Nanoseconds on a steady clock; under a ManualClock, its time.
qint64 now();

// Runs `block` on the main thread once `delay` has passed, measured from this call,
// which may come from any thread. Dropped when `guard` is given and gone by then.
void after(std::chrono::nanoseconds delay, Block block, const QObject *guard = nullptr);

// What moves frame by frame (the UI kit's animations) registers its step here, on the
// main thread; a ManualClock calls it at every frame it advances through. The clock sits
// below the UI kit and so knows it only through this.
void setFrameStep(void (*step)());

} // namespace MainClock

// While one exists (on the main thread, one at a time), MainClock and view animations
// follow it instead of real time. Its time moves only through advance(), which runs the
// event loop and every delayed block that falls due, in order, and steps the animations.
class ManualClock {
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    void advance(std::chrono::nanoseconds by);
    qint64 now() const;
    // Delayed blocks not run yet.
    int pendingCount() const;

    struct Impl;

private:
    friend qint64 MainClock::now();
    friend void MainClock::after(std::chrono::nanoseconds, Block, const QObject *);
    std::unique_ptr<Impl> d;
};

} // namespace platform
