#include "shell/QKNavigationController.h"

#include "shell/RootViewController.h"

QKNavigationController *QKNavigationController::rootViewController()
{
    auto *nav = new QKNavigationController(&RootViewController::sharedInstance());
    nav->setNavigationBarHidden(true);
    nav->setInteractivePopGestureEnabled(true);
    return nav;
}
