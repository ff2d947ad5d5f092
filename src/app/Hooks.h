#pragma once
// The hooks through which the data layers below reach the stores above them: the
// account's session for the API layer and the hub, the shelf and history lists for the
// novel data rule, the album and comic pockets for the shelf's media store, the shelf as
// the reader sees it, and the interface language's conversion for the foundation.
// Installed once at start, before the first service is made; a test that makes those
// services without the application installs them through the same services' installers.

namespace app {
void installHooks();
} // namespace app
