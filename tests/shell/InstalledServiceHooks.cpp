// This binary makes the shell's services without the application: the interface
// language's hook is installed before its first test, as the composition root installs
// it at start.

#include "ServiceHooks.h"
#include "shell/LocaleService.h"

namespace {

testing::Environment *const installedServiceHooks = testsupport::installHooksAtStart({&LocaleService::installHooks});

} // namespace
