#pragma once
// Whether the window is still enough for a shot: no view animation runs (a screen sliding
// in or out, a fade, a tip coming or going, a "+1" in flight, a pager's underline sliding,
// a scroll indicator fading, a dimming lifting), no tip shows but the one a test names,
// and no picture is on its way. A shot is of the screen a person looks at, not of a moment
// of its motion.

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {
class ManualClock;
}

namespace windowtest {

// Whether the pictures already on their way (downloaded, read or decoded) have landed.
bool picturesLanded();

// What still moves or is still to come in `window`, a phrase each; empty once it is still.
// A tip counts unless its text is `tip`, which must then stand shown whole; pictures on
// their way count unless `pictures` is false (the service holds them back on purpose).
QStringList stillMoving(QWidget *window, const QString &tip = {}, bool pictures = true);

// Steps `clock` until `window` is still (stillMoving), waiting in real time for pictures
// on their way. False, with what still moved in `why`, when ten seconds of the clock or
// fifteen of real time pass first.
bool settle(platform::ManualClock &clock, QWidget *window, const QString &tip = {}, QString *why = nullptr,
            bool pictures = true);

} // namespace windowtest
