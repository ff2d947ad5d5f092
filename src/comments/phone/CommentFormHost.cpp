#include "comments/phone/CommentFormHost.h"

#include "platform/View.h"
#include "platform/ViewController.h"

namespace CommentFormHost {

platform::View *makeFormArea(platform::ViewController *host)
{
    auto *area = new platform::View(host->view()->bounds());
    area->setUserInteractionEnabled(false);
    host->view()->addSubview(area);
    return area;
}

void embed(platform::ViewController *host, platform::View *area, platform::ViewController *form)
{
    area->setFrame(host->view()->bounds());
    area->raise();
    if (form->parentViewController() != host)
        host->addChildViewController(form);
    form->beginAppearanceTransition(true, false);
    form->view()->setFrame(area->bounds());
    area->addSubview(form->view());
    area->setUserInteractionEnabled(true);
    form->endAppearanceTransition();
}

void remove(platform::View *area, platform::ViewController *form)
{
    form->beginAppearanceTransition(false, false);
    form->view()->removeFromSuperview();
    form->removeFromParentViewController();
    area->setUserInteractionEnabled(false);
    form->endAppearanceTransition();
    form->deleteLater();
}

} // namespace CommentFormHost
