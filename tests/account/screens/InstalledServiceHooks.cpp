// This binary makes the services without the application: their hooks are installed
// before its first test, as the composition root installs them at start.

#include "ServiceHooks.h"
#include "account/AccountService.h"
#include "shell/LocaleService.h"

namespace {

testing::Environment *const installedServiceHooks = testsupport::installHooksAtStart(
    {&AccountService::installHooks, &LocaleService::installHooks});

} // namespace
