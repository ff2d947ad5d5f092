#include "foundation/screens/SettlingPageViewController.h"

#include "platform/Dispatch.h"

#include <QPointer>

void SettlingPageViewController::setInitViewController(const QList<platform::ViewController *> &controllers)
{
    setViewControllers(controllers, NavigationDirection::Forward, false, [](bool) {});
}

void SettlingPageViewController::setViewControllers(const QList<platform::ViewController *> &controllers,
                                                    NavigationDirection direction, bool animated, Completion completion)
{
    if (!animated) {
        PageViewController::setViewControllers(controllers, direction, false, std::move(completion));
        return;
    }
    QPointer<SettlingPageViewController> self(this);
    PageViewController::setViewControllers(
        controllers, direction, true, [self, controllers, direction, completion](bool finished) {
            if (!finished) {
                if (completion)
                    completion(false);
                return;
            }
            platform::Dispatch::mainAsync([self, controllers, direction, completion] {
                if (!self)
                    return;
                self->PageViewController::setViewControllers(controllers, direction, false, completion);
            });
        });
}
