#pragma once
// When the window has come to rest after start-up: what the first screen asked the
// service for has been answered (or has failed), the pictures under way are fetched,
// decoded and shown, and no animation runs. A screenshot taken then shows the screen a
// person sees a moment after the start, not its first, empty frame.

#include <chrono>
#include <functional>

namespace app {

// Calls `then(true)` on the main thread once nothing is under way for `quiet` in a row,
// or `then(false)` once `limit` has passed without that.
void whenSettled(std::chrono::milliseconds limit, std::function<void(bool settled)> then,
                 std::chrono::milliseconds quiet = std::chrono::milliseconds(400));

// True while a request to the service or a picture download is on the wire, a global
// queue runs work (answers being read, pictures decoded) or an animation runs.
bool isBusy();

} // namespace app
