#include "foundation/screens/ScreenHelpers.h"

#include "foundation/values/Palette.h"
#include "platform/Application.h"
#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

namespace UIWindowExtension {

platform::Window *lastWindow()
{
    const QList<platform::Window *> windows = platform::Window::windows();
    const QRectF screen = platform::Screen::mainBounds();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if ((*it)->bounds() == screen)
            return *it;
    }
    return platform::Window::keyWindow();
}

} // namespace UIWindowExtension

namespace UINavigationControllerBarBaseAppearce {

void configureNavigationBarBaseAppearce(platform::NavigationController *controller)
{
    if (!controller)
        return;
    platform::NavigationBar *bar = controller->navigationBar();
    bar->setTintColor(Qt::white);
    bar->setBarTintColor(Palette::barTeal);
    bar->setTitleTextAttributes(platform::Font::systemFont(18), Qt::white);
    bar->setBackgroundImage(platform::imageNamed(QStringLiteral("common_navi_bar")));
    bar->setTranslucent(false);
    bar->setShadowImage(QImage());
}

} // namespace UINavigationControllerBarBaseAppearce
