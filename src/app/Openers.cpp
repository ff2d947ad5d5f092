#include "app/Openers.h"

#include "platform/Device.h"
#include "shell/AppService.h"
#include "shell/EmptyTabViewController.h"
#include "shell/HubOpeners.h"

namespace app {

HubOpeners applicationOpeners()
{
    HubOpeners openers;
    for (int tab = 0; tab < 4; ++tab)
        openers.tabRoots[tab].make = [tab] { return new EmptyTabViewController(tab); };
    // The phone's mine page is one page for the life of the process.
    openers.tabRoots[AppService::kMineTab].shared = !platform::Device::isTablet();
    return openers;
}

void installOpeners()
{
    AppService::setOpeners(applicationOpeners());
}

} // namespace app
