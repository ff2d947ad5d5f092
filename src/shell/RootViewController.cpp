#include "shell/RootViewController.h"

#include "platform/Screen.h"
#include "platform/View.h"
#include "shell/AppService.h"
#include "shell/TabViewController.h"

RootViewController &RootViewController::sharedInstance()
{
    // Owned by the navigation stack it becomes the root of; the pointer only finds it.
    static QPointer<RootViewController> instance;
    if (!instance)
        instance = new RootViewController;
    return *instance;
}

RootViewController::RootViewController() = default;

TabViewController *RootViewController::currentViewController() const
{
    return m_current;
}

void RootViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    AppService::changeRootViewControllerTo(AppService::kStoreFrontTab);
}

void RootViewController::changeTo(TabViewController *screen)
{
    if (!screen || screen == m_current)
        return;
    QPointer<TabViewController> old = m_current;
    addChildViewController(screen);
    screen->view()->setFrame(old ? old->view()->bounds() : platform::Screen::mainBounds());
    const bool onScreen = appearance() == Appearance::Appeared;
    if (onScreen) {
        if (old)
            old->beginAppearanceTransition(false, false);
        screen->beginAppearanceTransition(true, false);
    }
    view()->addSubview(screen->view());
    m_current = screen;
    if (onScreen) {
        if (old)
            old->endAppearanceTransition();
        screen->endAppearanceTransition();
    }
    if (!old)
        return;
    old->removeFromParentViewController();
    old->view()->removeFromSuperview();
    // The old root may be the one whose tab bar was tapped: it goes once that tap is done.
    if (!old->isSharedPage())
        old->deleteLater();
}

void RootViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    if (m_current)
        m_current->view()->setFrame(view()->bounds());
}

QList<platform::ViewController *> RootViewController::appearanceChildren() const
{
    if (m_current)
        return {m_current.data()};
    return {};
}
