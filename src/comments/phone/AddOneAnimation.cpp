#include "comments/phone/AddOneAnimation.h"

#include "platform/Animation.h"
#include "platform/Label.h"

#include <QPointer>

namespace AddOneAnimation {

void place(platform::Label *label, const QRectF &likeFrame, qreal cellHeight)
{
    label->setFrame(QRectF(likeFrame.x() + likeFrame.width() / 2, cellHeight - 65, 30, 21));
}

void play(platform::Label *label, std::function<void()> placeAgain)
{
    label->setHidden(false);
    label->setAlpha(1);
    label->raise();
    QPointer<platform::Label> shown(label);
    platform::Animation(seconds)
        .frame(label, label->frame().translated(0, -rise))
        .alpha(label, 0)
        .start([shown, placeAgain = std::move(placeAgain)] {
            if (!shown)
                return;
            shown->setHidden(true);
            shown->setAlpha(0);
            if (placeAgain)
                placeAgain();
        });
}

} // namespace AddOneAnimation
