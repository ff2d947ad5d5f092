/*
 * Time and delayed blocks come from one of two sources: a steady clock with Qt timers, or a
 * ManualClock moved by hand. The global `manual` picks the source at each call, and `clockMutex`
 * guards it together with the manual clock's time and its list of waiting blocks. Under a
 * ManualClock, after() only adds to that list; advance() later takes blocks out in due order, runs
 * them unlocked and steps the frames between.
 */
#include "platform/MainClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

struct Pending {
    qint64 due;
    quint64 order;
    Block block;
    QPointer<const QObject> guard;
    // A guard that has died and one never given both read as null; this tells them apart, so a
    // block without a guard still runs.
    bool guarded;
};

QMutex clockMutex;
ManualClock *manual = nullptr;
// Set and called on the main thread only.
void (*frameStep)() = nullptr;

void stepFrame()
{
    if (frameStep)
        frameStep();
}

// What the event loop would do between two frames. The loop is not returned to while a
// test steps the clock, so views handed to deleteLater would otherwise live (and be
// painted) until the test ends.
void runEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

qint64 steadyNow()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.nsecsElapsed();
}

} // namespace

struct ManualClock::Impl {
    qint64 now = 0;
    quint64 order = 0;
    std::vector<Pending> pending;
};

qint64 MainClock::now()
{
    // Held through the read, so the manual clock cannot go away between the check and its use.
    QMutexLocker lock(&clockMutex);
    if (manual)
        return manual->d->now;
    return steadyNow();
}

void MainClock::setFrameStep(void (*step)())
{
    frameStep = step;
}

void MainClock::after(std::chrono::nanoseconds delay, Block block, const QObject *guard)
{
    const qint64 wait = qMax<qint64>(0, delay.count());
    {
        QMutexLocker lock(&clockMutex);
        if (manual) {
            auto &d = *manual->d;
            d.pending.push_back({d.now + wait, d.order++, std::move(block), guard, guard != nullptr});
            return;
        }
    }
    // Fixed before the hop to the main thread, so time spent in its queue counts: of 100 ms asked,
    // a hop of 30 ms leaves 70 for the timer.
    const qint64 deadline = steadyNow() + wait;
    QPointer<const QObject> alive(guard);
    const bool guarded = guard != nullptr;
    Dispatch::mainAsync([deadline, alive, guarded, block = std::move(block)]() mutable {
        const qint64 left = qMax<qint64>(0, deadline - steadyNow());
        // Whole milliseconds, rounded up: never earlier than asked.
        const int ms = int((left + 999999) / 1000000);
        QTimer::singleShot(ms, Qt::PreciseTimer, QCoreApplication::instance(), [alive, guarded, block = std::move(block)] {
            if (!guarded || alive)
                block();
        });
    });
}

ManualClock::ManualClock() : d(std::make_unique<Impl>())
{
    QMutexLocker lock(&clockMutex);
    Q_ASSERT_X(!manual, "ManualClock", "one manual clock at a time");
    manual = this;
}

ManualClock::~ManualClock()
{
    QMutexLocker lock(&clockMutex);
    manual = nullptr;
}

qint64 ManualClock::now() const
{
    QMutexLocker lock(&clockMutex);
    return d->now;
}

int ManualClock::pendingCount() const
{
    QMutexLocker lock(&clockMutex);
    return int(d->pending.size());
}

void ManualClock::advance(std::chrono::nanoseconds by)
{
    // Animations see time in steps of about one frame.
    constexpr qint64 frame = 16'000'000;
    // Work already queued may itself call after(); running it first lets those delays count from
    // the starting time.
    runEvents();
    qint64 target;
    {
        QMutexLocker lock(&clockMutex);
        target = d->now + qMax<qint64>(0, by.count());
    }
    for (;;) {
        qint64 stepEnd;
        {
            QMutexLocker lock(&clockMutex);
            // An advance of 40 ms ends its steps at 16, 32 and 40; one of zero still makes a
            // single pass.
            stepEnd = qMin(target, d->now + frame);
        }
        for (;;) {
            Pending next;
            {
                QMutexLocker lock(&clockMutex);
                // Searched afresh each time, since a block may have added another that falls due
                // within this same step.
                auto it = std::min_element(d->pending.begin(), d->pending.end(), [](const Pending &a, const Pending &b) {
                    return a.due != b.due ? a.due < b.due : a.order < b.order;
                });
                if (it == d->pending.end() || it->due > stepEnd)
                    break;
                next = std::move(*it);
                d->pending.erase(it);
                // The block sees its own due time as now, and delays it asks for count from there.
                d->now = qMax(d->now, next.due);
            }
            stepFrame();
            // Called without the lock: the block may call now() or after(), which take the same
            // non-recursive mutex.
            if (!next.guarded || next.guard)
                next.block();
            runEvents();
        }
        {
            QMutexLocker lock(&clockMutex);
            d->now = stepEnd;
        }
        stepFrame();
        runEvents();
        if (stepEnd >= target)
            break;
    }
}

} // namespace platform
