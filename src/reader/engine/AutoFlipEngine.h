#pragma once
// The one timer behind automatic reading: while on, it sends an empty value on
// `pagingSignal` every `secondes`, which follows the reader setting
// `autoPagingIntervalInSeconds`; a running engine adopts a new interval at once. The
// first tick comes one full interval after the start. Main thread; ticks run on
// MainClock, so tests step through them.

#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QtGlobal>

#include <memory>

class Configurationer;
class QObject;

class AutoFlipEngine {
public:
    struct Tick {};

    static AutoFlipEngine &sharedInstance();

    explicit AutoFlipEngine(Configurationer &configurationer);
    ~AutoFlipEngine();
    AutoFlipEngine(const AutoFlipEngine &) = delete;
    AutoFlipEngine &operator=(const AutoFlipEngine &) = delete;

    void start();
    void stop();
    // Stops and starts again when on (to pick up a new interval); nothing when off.
    void restart();
    bool isOn() const { return m_on; }
    bool isWorking() const { return m_on; }
    double secondes() const { return m_secondes; }
    // Present while the engine is on.
    bool hasAutoFlipTimer() const { return m_timer != nullptr; }

    platform::reactive::Signal<Tick> pagingSignal() const { return m_pagingSignal.signal(); }

private:
    void scheduleTick();
    void doAutoFlip();

    Configurationer &m_configurationer;
    double m_secondes = 0;
    bool m_on = false;
    // The running timer: ticks are scheduled with it as guard, so dropping it cancels them.
    std::unique_ptr<QObject> m_timer;
    platform::reactive::Subject<Tick> m_pagingSignal;
    platform::reactive::Disposable m_binding;
};
