#pragma once
// Parts of the application that the first screen does not need (the web engine, the
// media player) are built as modules of their own and loaded when first used, so that a
// start that never shows them does not load their libraries. A module is looked for
// beside the executable, else where the build lays modules out (the tests and
// benchmarks run from other folders). A loaded module stays loaded.

#include <QString>

namespace platform::LoadableModule {

// The function `symbol` of module `name` (the file "lib<name>.so"), loading the module
// on the first call; nullptr when the module or the function cannot be had (logged; a
// module that failed to load is not tried again). Thread-safe.
void *resolve(const QString &name, const char *symbol);
// Whether module `name` has been loaded by an earlier `resolve`.
bool isLoaded(const QString &name);

} // namespace platform::LoadableModule
