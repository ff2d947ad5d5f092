/*
 * Pushes with animation; a null `from`, or one outside a navigation stack, sends the page to the
 * controller that AppService gives as root.
 */
#include "comments/screens/CommentNavigation.h"

#include "platform/NavigationController.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"

namespace CommentNavigation {

void push(platform::ViewController *from, platform::ViewController *page)
{
    platform::NavigationController *nav = from ? from->navigationController() : nullptr;
    if (!nav)
        nav = AppService::rootController();
    nav->pushViewController(page, true);
}

} // namespace CommentNavigation
