/*
 * Climbs the parent widgets from the pressed one and fires every tap recogniser of the first
 * platform view that has any.
 */
#include "comics/reader/screens/reader/ComicTapForwarding.h"

#include "platform/View.h"

#include <QPointer>

namespace ComicTapForwarding {

void forwardTap(QWidget *from)
{
    for (QWidget *w = from ? from->parentWidget() : nullptr; w; w = w->parentWidget()) {
        auto *view = qobject_cast<platform::View *>(w);
        if (!view || view->gestureRecognizers().isEmpty())
            continue;
        // A recogniser's handler may destroy the view, so the loop ends once this guard is null.
        QPointer<platform::View> alive(view);
        for (platform::TapGestureRecognizer *recognizer : view->gestureRecognizers()) {
            recognizer->recognize();
            if (!alive)
                return;
        }
        return;
    }
}

} // namespace ComicTapForwarding
