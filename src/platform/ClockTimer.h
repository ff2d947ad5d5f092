#pragma once
// A timer on MainClock: one-shot or repeating, on the main thread, stepped by a
// ManualClock in tests like every other delayed block. stop() (or destroying the timer)
// drops every tick still due; starting again starts a new period.

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace platform {

class ClockTimer {
public:
    ClockTimer() = default;
    ~ClockTimer() { stop(); }
    ClockTimer(const ClockTimer &) = delete;
    ClockTimer &operator=(const ClockTimer &) = delete;

    void start(std::chrono::nanoseconds interval, bool repeats, std::function<void()> tick);
    void stop() { m_generation.reset(); }
    bool isActive() const { return m_generation != nullptr; }

private:
    void arm();

    std::chrono::nanoseconds m_interval{0};
    bool m_repeats = false;
    std::function<void()> m_tick;
    // One guard per period: a tick of a stopped or restarted period finds it gone.
    std::unique_ptr<QObject> m_generation;
};

} // namespace platform
