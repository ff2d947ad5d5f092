#include "app/Openers.h"

#include "library/phone/LibraryViewController.h"

#include "platform/Device.h"
#include "shell/AppService.h"
#include "shell/EmptyTabViewController.h"
#include "shell/HubOpeners.h"
#include "shell/web/AboutViewController.h"
#include "shell/web/CommonWebViewViewController.h"
#include "shell/web/HelperViewModel.h"
#include "shell/web/SuggestionViewController.h"
#include "shell/web/WebScreens.h"

#include "foundation/screens/BasePagerContainerViewController.h"

namespace app {

namespace {

// The web pages and the feedback form, reached by name from the pages that open them.
void installWebPages(HubOpeners &openers)
{
    openers.screens.insert(WebScreens::webPage, [](const QVariantMap &arguments) -> platform::ViewController * {
        const QString address = arguments.value(QStringLiteral("url")).toString();
        return address.isEmpty() ? nullptr : CommonWebViewViewController::initWithUrl(address);
    });
    openers.screens.insert(WebScreens::about, [](const QVariantMap &) { return AboutViewController::instance(); });
    openers.screens.insert(WebScreens::helpAndFeedback, [](const QVariantMap &arguments) {
        const QString address = arguments.value(QStringLiteral("url")).toString();
        return HelperViewModel::viewRecordViewControllerWith(address.isEmpty() ? HelperViewModel::defaultHelpUrl()
                                                                               : address);
    });
    openers.screens.insert(WebScreens::feedback, [](const QVariantMap &) { return SuggestionViewController::instance(); });
}

} // namespace

HubOpeners applicationOpeners()
{
    HubOpeners openers;
    for (int tab = 0; tab < 4; ++tab)
        openers.tabRoots[tab].make = [tab] { return new EmptyTabViewController(tab); };
    if (!platform::Device::isTablet())
        openers.tabRoots[AppService::kStoreFrontTab].make = [] { return new LibraryViewController; };
    // The phone's mine page is one page for the life of the process.
    openers.tabRoots[AppService::kMineTab].shared = !platform::Device::isTablet();
    installWebPages(openers);
    return openers;
}

void installOpeners()
{
    AppService::setOpeners(applicationOpeners());
}

} // namespace app
