#pragma once
// The application's one navigation stack, over the root container: its bar stays
// hidden (screens draw their own) and a swipe from the left edge goes back.

#include "platform/NavigationController.h"

class QKNavigationController : public platform::NavigationController {
    Q_OBJECT
public:
    // A new stack whose bottom screen is the root container.
    static QKNavigationController *rootViewController();

private:
    using platform::NavigationController::NavigationController;
};
