/*
 * Runs each period as a chain of single MainClock delays, tied to a guard object that start()
 * replaces and whose address a late block compares.
 */
#include "platform/ClockTimer.h"

#include "platform/MainClock.h"

namespace platform {

void ClockTimer::start(std::chrono::nanoseconds interval, bool repeats, std::function<void()> tick)
{
    m_interval = interval;
    m_repeats = repeats;
    m_tick = std::move(tick);
    m_generation = std::make_unique<QObject>();
    arm();
}

void ClockTimer::arm()
{
    QObject *generation = m_generation.get();
    MainClock::after(
        m_interval,
        [this, generation] {
            if (m_generation.get() != generation)
                return;
            // Settled before the tick runs, so a stop() or start() inside it prevails.
            if (m_repeats)
                arm();
            else
                m_generation.reset();
            // The tick may stop, restart or destroy this timer.
            const std::function<void()> tick = m_tick;
            tick();
        },
        generation);
}

} // namespace platform
