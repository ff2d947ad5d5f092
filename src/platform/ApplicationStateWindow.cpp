/*
 * Turns a window's show, hide and minimise events into life-cycle changes. An event filter queues
 * a check on the main thread, which reads the window's visibility at that later moment and calls
 * becomeActive() or enterBackground(). Several events queued together thus settle on the window's
 * final condition, and repeats announce nothing.
 */
#include "platform/ApplicationStateWindow.h"

#include "platform/ApplicationState.h"
#include "platform/Dispatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace platform::ApplicationState {

namespace {

// Watches the followed window. Visibility changes arrive in the middle of Qt's own
// show and hide work; the state changes once that has finished.
class WindowWatcher : public QObject {
public:
    // A child of the window, so it is deleted along with it.
    explicit WindowWatcher(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            // Captures a QPointer, so a check that outlives the window does nothing.
            Dispatch::mainAsync([window = m_window] {
                if (!window)
                    return;
                // A window hidden before it was ever active leaves the state at NotRunning.
                if (window->isVisible() && !window->isMinimized())
                    becomeActive();
                else if (state() == State::Active)
                    enterBackground();
            });
            break;
        default: break;
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

void followWindow(QWidget *window)
{
    if (!window)
        return;
    new WindowWatcher(window);
    // One connection serves however many windows are followed.
    static bool followsQuit = false;
    if (auto *app = QCoreApplication::instance(); app && !followsQuit) {
        followsQuit = true;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { terminate(); });
    }
}

} // namespace platform::ApplicationState
