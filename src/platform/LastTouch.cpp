#include "platform/LastTouch.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace platform::LastTouch {

namespace {

class Watcher : public QObject {
public:
    QPointer<QWidget> view;
    QPointF point;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A press reaches every widget up the chain that passes it on; the first one
        // it reaches is the one under the finger.
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            const QPointF inWindow = widget->mapTo(widget->window(), static_cast<QMouseEvent *>(event)->position());
            if (!pressSeen(widget, inWindow)) {
                view = widget;
                point = inWindow;
            }
        }
        return false;
    }

private:
    // True for the same press passed on up to a holder of the view it first reached.
    bool pressSeen(QWidget *widget, QPointF inWindow) const
    {
        return view && point == inWindow && widget != view && widget->isAncestorOf(view);
    }
};

Watcher *watcher()
{
    static QPointer<Watcher> current;
    if (!current && qApp) {
        current = new Watcher;
        current->setParent(qApp);
        qApp->installEventFilter(current);
    }
    return current;
}

} // namespace

void watch()
{
    watcher();
}

QWidget *view()
{
    Watcher *w = watcher();
    return w ? w->view.data() : nullptr;
}

QPointF windowPoint()
{
    Watcher *w = watcher();
    return w ? w->point : QPointF();
}

} // namespace platform::LastTouch
