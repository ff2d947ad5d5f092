#pragma once
// The one way the code guards a callback against a receiver that has gone: a QObject
// that dies with the receiver, watched through a QPointer, or given as the `guard` of
// Dispatch::mainAsync and MainClock::after or as the context of a connection (both of
// which hold a QPointer to it). A receiver that is a QObject is its own guard; one that
// is not (a view model, a request object, a delegate interface) holds a Lifetime and
// hands out guard(). Ending work one started is another matter: that is disposing the
// Disposable its subscription answered.

#include <QObject>

namespace platform {

class Lifetime {
public:
    Lifetime() = default;
    // A copy belongs to another receiver and lives as long as that one.
    Lifetime(const Lifetime &) {}
    Lifetime &operator=(const Lifetime &) { return *this; }

    const QObject *guard() const { return &m_object; }

private:
    QObject m_object;
};

} // namespace platform
