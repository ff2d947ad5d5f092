#pragma once
// View animations: frames and alphas moved from where they stand to a target over a
// duration on a timing curve, then a completion. Time comes from MainClock, so a
// ManualClock steps them in tests. A newer animation of the same property of the same
// view takes it over from an older one.

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>

namespace platform {

class View;

// Spring: a damped spring's course, past the target by a little and back to it.
enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear, Spring };

class Animation {
public:
    explicit Animation(double seconds, AnimationCurve curve = AnimationCurve::EaseInOut);
    Animation(const Animation &) = delete;
    Animation &operator=(const Animation &) = delete;
    ~Animation();

    Animation &frame(View *view, const QRectF &to);
    Animation &alpha(View *view, qreal to);
    // Any other change: `step` gets the eased progress from 0 to 1 on every tick and 1 at
    // the end; it stops being called once `owner` is gone.
    Animation &custom(QObject *owner, std::function<void(qreal progress)> step);

    // Starts the changes; `completion` runs on the main thread when the duration has
    // passed, or at once (queued) for a duration of 0. Returns an id for finishNow().
    quint64 start(std::function<void()> completion = {});

    // Jumps the animation of that id to its end and runs its completion now.
    static void finishNow(quint64 id);
    static bool isRunning(quint64 id);
    // How many animations are running now.
    static int runningCount();
    // Moves every running animation to the current time (the clock's tick).
    static void tickAll();

    struct Run;

private:
    Run *m_run;
};

} // namespace platform
