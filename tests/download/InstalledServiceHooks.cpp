// This binary makes the shelf's stores without the application: their hooks are
// installed before its first test, as the composition root installs them at start. The
// account's are not: no test here makes the account service, and its user-info reload
// would fetch the balance a test sets.

#include "BookShelf/BookcaseService.h"
#include "BookShelf/HistoryService.h"
#include "ServiceHooks.h"
#include "audio/AlbumService.h"
#include "comics/reader/store/ComicsService.h"
#include "shell/LocaleService.h"

namespace {

testing::Environment *const installedServiceHooks = testsupport::installHooksAtStart(
    {&BookcaseService::installHooks, &HistoryService::installHooks, &AlbumService::installShelfHooks,
     &ComicsService::installShelfHooks, &LocaleService::installHooks});

} // namespace
