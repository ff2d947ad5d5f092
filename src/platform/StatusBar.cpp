#include "platform/StatusBar.h"

#include "platform/Device.h"
#include "platform/View.h"
#include "platform/ViewController.h"

namespace platform::StatusBar {

qreal heightOver(const ViewController *controller)
{
    if (!controller)
        return fullHeight;
    const ViewController *root = controller;
    while (root->parentViewController())
        root = root->parentViewController();
    if (root->presentingViewController()
        && root->modalPresentationStyle() == ViewController::ModalPresentationStyle::FormSheet && Device::isTablet())
        return 0;
    // Where the view lies within the screen that holds it; the holder's own place in the
    // window is left out, as it moves while it is presented.
    int top = 0;
    const QWidget *widget = controller->isViewLoaded() ? const_cast<ViewController *>(controller)->view() : nullptr;
    for (; widget && widget->parentWidget() && !widget->parentWidget()->isWindow(); widget = widget->parentWidget())
        top += widget->y();
    return top > 0 ? 0 : fullHeight;
}

} // namespace platform::StatusBar
