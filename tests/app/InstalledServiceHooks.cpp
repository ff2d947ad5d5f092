// Not every test here starts the application: the hooks are installed before the first
// test through the composition root's own installer, which start-up calls again.

#include "ServiceHooks.h"
#include "app/Hooks.h"

namespace {

testing::Environment *const installedServiceHooks = testsupport::installHooksAtStart({&app::installHooks});

} // namespace
