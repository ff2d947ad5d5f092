#include "foundation/screens/ScreenHelpers.h"

#include "foundation/values/Palette.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

#include <algorithm>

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

namespace UIDeviceOrientation {

void setLandscape(bool landscape, QWidget *shown)
{
    platform::Screen::setStatusBarOrientation(landscape ? platform::Screen::LandscapeLeft : platform::Screen::Portrait);
    const QSizeF screen = platform::Device::screenSize();
    const qreal longer = std::max(screen.width(), screen.height());
    const qreal shorter = std::min(screen.width(), screen.height());
    const QSizeF shape = landscape ? QSizeF(longer, shorter) : QSizeF(shorter, longer);
    platform::Window *window = shown ? qobject_cast<platform::Window *>(shown->window()) : nullptr;
    if (!window)
        window = platform::Window::keyWindow();
    if (window)
        window->setFixedSize(shape.toSize());
}

void turnPhoneBackToPortrait(QWidget *shown)
{
    const platform::Screen::Orientation now = platform::Screen::statusBarOrientation();
    if (!platform::Device::isTablet() && (now == platform::Screen::LandscapeLeft || now == platform::Screen::LandscapeRight))
        setLandscape(false, shown);
}

} // namespace UIDeviceOrientation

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
