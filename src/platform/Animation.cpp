/*
 * Moves view frames, alphas and caller-defined values over time. The builder calls gather tracks
 * in a Run; start() reads the values the views have at that moment, strips the same properties
 * from older runs and hands the Run to a shared list, which a 16 ms timer or a manual clock walks
 * through tickAll(). A run leaves the list before its completion is called, so a completion may
 * start or finish other animations. The list has no lock and belongs to the main thread.
 */
#include "platform/Animation.h"

#include "platform/Dispatch.h"
#include "platform/MainClock.h"
#include "platform/View.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QTimer>

#include <memory>
#include <vector>

namespace platform {

namespace {

enum class Property { Frame, Alpha, Custom };

struct Track {
    QPointer<View> view;
    Property property;
    QRectF fromFrame, toFrame;
    qreal fromAlpha = 1, toAlpha = 1;
    QPointer<QObject> owner;
    std::function<void(qreal)> step;
};

QEasingCurve easing(AnimationCurve curve)
{
    switch (curve) {
    case AnimationCurve::EaseIn: return QEasingCurve(QEasingCurve::InQuad);
    case AnimationCurve::EaseOut: return QEasingCurve(QEasingCurve::OutQuad);
    case AnimationCurve::Linear: return QEasingCurve(QEasingCurve::Linear);
    // With this overshoot, progress peaks near 1.05 at about 64% of the time, so a frame going
    // from x 0 to 100 passes through about 105 before it settles.
    case AnimationCurve::Spring: {
        QEasingCurve spring(QEasingCurve::OutBack);
        spring.setOvershoot(1.2);
        return spring;
    }
    case AnimationCurve::EaseInOut: break;
    }
    return QEasingCurve(QEasingCurve::InOutQuad);
}

// Puts one track at the eased progress by linear mixing: from 10 to 30, progress 0.5 gives 20. A
// track whose view or owner is gone is skipped, its QPointer having turned null.
void apply(const Track &track, qreal progress)
{
    if (track.property == Property::Custom) {
        if (track.owner)
            track.step(progress);
        return;
    }
    if (!track.view)
        return;
    if (track.property == Property::Frame) {
        const QRectF &a = track.fromFrame;
        const QRectF &b = track.toFrame;
        auto mix = [progress](qreal x, qreal y) { return x + (y - x) * progress; };
        track.view->setFrame(
            QRectF(mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()), mix(a.height(), b.height())));
    } else {
        track.view->setAlpha(track.fromAlpha + (track.toAlpha - track.fromAlpha) * progress);
    }
}

} // namespace

struct Animation::Run {
    quint64 id = 0;
    qint64 startedAt = 0;
    qint64 duration = 0;
    QEasingCurve curve;
    std::vector<Track> tracks;
    std::function<void()> completion;
};

namespace {

quint64 nextId = 1;
std::vector<std::unique_ptr<Animation::Run>> &running()
{
    static std::vector<std::unique_ptr<Animation::Run>> runs;
    return runs;
}

QTimer *ticker()
{
    static QTimer *timer = [] {
        auto *t = new QTimer(QCoreApplication::instance());
        t->setInterval(16);
        t->setTimerType(Qt::PreciseTimer);
        QObject::connect(t, &QTimer::timeout, [] { Animation::tickAll(); });
        // A manual clock steps the animations as it advances.
        MainClock::setFrameStep(&Animation::tickAll);
        return t;
    }();
    return timer;
}

} // namespace

Animation::Animation(double seconds, AnimationCurve curve) : m_run(new Run)
{
    // Nanoseconds: 0.25 s becomes 250000000. Negative seconds count as 0.
    m_run->duration = qint64(qMax(0.0, seconds) * 1e9);
    m_run->curve = easing(curve);
}

Animation::~Animation()
{
    delete m_run;
}

Animation &Animation::frame(View *view, const QRectF &to)
{
    if (view)
        m_run->tracks.push_back({view, Property::Frame, QRectF(), to, 1, 1, {}, {}});
    return *this;
}

Animation &Animation::alpha(View *view, qreal to)
{
    if (view)
        m_run->tracks.push_back({view, Property::Alpha, QRectF(), QRectF(), 1, to, {}, {}});
    return *this;
}

Animation &Animation::custom(QObject *owner, std::function<void(qreal)> step)
{
    if (owner && step)
        m_run->tracks.push_back({nullptr, Property::Custom, QRectF(), QRectF(), 1, 1, owner, std::move(step)});
    return *this;
}

quint64 Animation::start(std::function<void()> completion)
{
    Q_ASSERT(Dispatch::isMainThread());
    std::unique_ptr<Run> run(m_run);
    // The old Run now belongs to `run`; the fresh one keeps m_run valid for the destructor and
    // carries no duration or curve over.
    m_run = new Run;
    run->id = nextId++;
    run->completion = std::move(completion);
    run->startedAt = MainClock::now();
    for (Track &track : run->tracks) {
        if (track.property == Property::Custom)
            continue;
        track.fromFrame = track.view->frame();
        track.fromAlpha = track.view->alpha();
        // The newer animation owns the property from here on.
        for (auto &other : running()) {
            // An older run that loses its tracks stays in the list and still completes at its own
            // time. The new run is not listed yet, so its own tracks are untouched.
            auto &list = other->tracks;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const Track &t) { return t.view == track.view && t.property == track.property; }),
                       list.end());
        }
    }
    const quint64 id = run->id;
    // Such a run is never listed, so isRunning() is false for its id and tickAll() never divides
    // by a zero duration.
    if (run->duration <= 0) {
        for (const Track &track : run->tracks)
            apply(track, 1.0);
        if (run->completion)
            Dispatch::mainAsync(std::move(run->completion));
        return id;
    }
    running().push_back(std::move(run));
    if (!ticker()->isActive())
        ticker()->start();
    return id;
}

void Animation::tickAll()
{
    const qint64 now = MainClock::now();
    std::vector<std::unique_ptr<Run>> done;
    auto &runs = running();
    // A step may start another animation (a scroll notice starting a load), which
    // grows the list and may take tracks away: walk both by index.
    for (size_t i = 0; i < runs.size();) {
        Run &run = *runs[i];
        // Started at 1000000000 with duration 250000000, a tick at 1125000000 gives t 0.5, which
        // EaseOut turns into progress 0.75.
        const qreal t = qBound(0.0, double(now - run.startedAt) / double(run.duration), 1.0);
        const qreal progress = run.curve.valueForProgress(t);
        for (size_t k = 0; k < run.tracks.size(); ++k) {
            // Copied, because a step that starts an animation may erase tracks from this list
            // while the call is running.
            const Track track = run.tracks[k];
            apply(track, t >= 1.0 ? 1.0 : progress);
        }
        if (t >= 1.0) {
            done.push_back(std::move(runs[i]));
            runs.erase(runs.begin() + qsizetype(i));
        } else {
            ++i;
        }
    }
    // Stopped before the completions run: one that starts an animation switches the timer on
    // again.
    if (runs.empty())
        ticker()->stop();
    for (auto &run : done) {
        if (run->completion)
            run->completion();
    }
}

// Does nothing for an id that is not in the list. The run is taken out first, so its steps and
// completion can change the list without disturbing this loop.
void Animation::finishNow(quint64 id)
{
    auto &runs = running();
    for (auto it = runs.begin(); it != runs.end(); ++it) {
        if ((*it)->id != id)
            continue;
        std::unique_ptr<Run> run = std::move(*it);
        runs.erase(it);
        for (const Track &track : run->tracks)
            apply(track, 1.0);
        if (run->completion)
            run->completion();
        return;
    }
}

int Animation::runningCount()
{
    return int(running().size());
}

bool Animation::isRunning(quint64 id)
{
    for (const auto &run : running()) {
        if (run->id == id)
            return true;
    }
    return false;
}

} // namespace platform
