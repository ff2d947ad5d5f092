// This binary makes the services without the application: their hooks are installed
// before its first test, as the composition root installs them at start.

#include "BookShelf/BookcaseService.h"
#include "BookShelf/HistoryService.h"
#include "ServiceHooks.h"
#include "account/AccountService.h"
#include "audio/AlbumService.h"
#include "shell/LocaleService.h"

namespace {

testing::Environment *const installedServiceHooks = testsupport::installHooksAtStart(
    {&AccountService::installHooks, &BookcaseService::installHooks, &HistoryService::installHooks,
     &AlbumService::installShelfHooks, &LocaleService::installHooks});

} // namespace
