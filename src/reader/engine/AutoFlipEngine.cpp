/*
 * Turns pages on a timer built from one-shot callbacks: scheduleTick() queues one, doAutoFlip()
 * sends the tick and then queues the next. Each start creates a fresh QObject that guards the
 * callbacks of that run, and comparing it with m_timer shows whether the run is still the current
 * one.
 */
#include "reader/engine/AutoFlipEngine.h"

#include "platform/MainClock.h"
#include "reader/engine/Configurationer.h"

#include <QObject>

#include <chrono>

AutoFlipEngine &AutoFlipEngine::sharedInstance()
{
    static AutoFlipEngine engine(Configurationer::sharedInstance());
    return engine;
}

AutoFlipEngine::AutoFlipEngine(Configurationer &configurationer)
    : m_configurationer(configurationer), m_pagingSignal(QStringLiteral("AutoFlipEngine pagingSignal"))
{
    // The property sends its current value during subscribe(), so m_secondes is filled before
    // construction ends; restart() does nothing at that point because m_on is still false.
    m_binding = m_configurationer.autoPagingIntervalInSeconds().signal().subscribe([this](const double &seconds) {
        m_secondes = seconds;
        restart();
    });
}

AutoFlipEngine::~AutoFlipEngine()
{
    m_binding.dispose();
}

void AutoFlipEngine::start()
{
    if (m_on)
        return;
    m_on = true;
    m_timer = std::make_unique<QObject>();
    scheduleTick();
}

void AutoFlipEngine::stop()
{
    m_timer.reset();
    m_on = false;
}

void AutoFlipEngine::restart()
{
    if (!m_on)
        return;
    stop();
    start();
}

void AutoFlipEngine::scheduleTick()
{
    // Negative intervals count as zero; 2.5 seconds become 2,500,000,000 ns.
    const auto interval = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(qMax(m_secondes, 0.0)));
    QObject *timer = m_timer.get();
    platform::MainClock::after(
        interval,
        [this, timer] {
            // A tick of a timer that has since been replaced never fires.
            if (m_timer.get() == timer)
                doAutoFlip();
        },
        timer);
}

void AutoFlipEngine::doAutoFlip()
{
    QObject *timer = m_timer.get();
    m_pagingSignal.sendNext(Tick{});
    // A listener may have stopped or restarted the engine while handling the tick.
    if (m_timer.get() == timer)
        scheduleTick();
}
