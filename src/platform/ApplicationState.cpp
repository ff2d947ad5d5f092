#include "platform/ApplicationState.h"

#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace platform::ApplicationState {

namespace {

State current = State::NotRunning;
bool terminated = false;
int badge = 0;

void change(State to, const QString &notice)
{
    if (current == to)
        return;
    current = to;
    NotificationCenter::defaultCenter().post(notice);
}

// Watches the followed window. Visibility changes arrive in the middle of Qt's own
// show and hide work; the state changes once that has finished.
class WindowWatcher : public QObject {
public:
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
            Dispatch::mainAsync([window = m_window] {
                if (!window)
                    return;
                if (window->isVisible() && !window->isMinimized())
                    becomeActive();
                else if (current == State::Active)
                    enterBackground();
            });
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

State state()
{
    return current;
}

void becomeActive()
{
    if (!terminated)
        change(State::Active, didBecomeActiveNotification);
}

void enterBackground()
{
    if (!terminated)
        change(State::Background, didEnterBackgroundNotification);
}

void terminate()
{
    if (terminated)
        return;
    terminated = true;
    NotificationCenter::defaultCenter().post(willTerminateNotification);
}

void followWindow(QWidget *window)
{
    if (!window)
        return;
    new WindowWatcher(window);
    static bool followsQuit = false;
    if (auto *app = QCoreApplication::instance(); app && !followsQuit) {
        followsQuit = true;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { terminate(); });
    }
}

int iconBadgeNumber()
{
    return badge;
}

void setIconBadgeNumber(int number)
{
    badge = number;
}

} // namespace platform::ApplicationState
