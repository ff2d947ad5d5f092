#include "social/PhoneMessageBars.h"

#include "foundation/values/AppFont.h"
#include "platform/Animation.h"
#include "platform/Keyboard.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

#include <QPointer>

namespace PhoneMessageBars {

InputBar makeInputBar(platform::View *root)
{
    InputBar input;
    const qreal width = root->width();
    input.bar = new platform::View(QRectF(0, root->height() - kInputBarHeight, width, kInputBarHeight), root);
    input.bar->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.85f));
    input.field = new platform::TextField(QRectF(6, 5.5, width - 12, 32), input.bar);
    input.field->setFont(AppFont::hyQiHei(15));
    input.field->setBackgroundColor(Qt::white);
    input.field->setTextColor(QColor::fromRgbF(0.2f, 0.2f, 0.2f));
    input.field->setPlaceholder(localText(QStringLiteral("输入短消息内容")));
    return input;
}

void followKeyboard(QObject *owner, platform::View *root, platform::View *bar)
{
    QPointer<platform::View> rootView(root);
    QPointer<platform::View> barView(bar);
    auto move = [rootView, barView](qreal bottom, double seconds) {
        if (!rootView || !barView)
            return;
        QRectF frame = barView->frame();
        frame.moveTop(bottom - frame.height());
        platform::Animation animation(seconds);
        animation.frame(barView, frame).start();
    };
    auto &center = platform::NotificationCenter::defaultCenter();
    center.observe(owner, platform::Keyboard::willShowNotification, [rootView, move](const platform::Notification &n) {
        if (!rootView)
            return;
        const QRectF keyboard = n.userInfo.value(QStringLiteral("frame")).toRectF();
        // The keyboard's frame is in screen points; the root view covers the screen.
        move(qMin(qreal(rootView->height()), keyboard.top()), 0.28);
    });
    center.observe(owner, platform::Keyboard::willHideNotification, [rootView, move](const platform::Notification &) {
        if (rootView)
            move(qreal(rootView->height()), 0.18);
    });
}

} // namespace PhoneMessageBars
