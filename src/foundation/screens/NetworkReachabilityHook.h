#pragma once
// Whether the network is reachable, as the HTTP client's reachability monitor says.
// The monitor lives in a layer the screen kit does not link; whoever owns it installs
// the question at start. Until then the network counts as reachable, so an empty
// answer is blamed on the server rather than on a network nobody has looked at.

#include <functional>

namespace NetworkReachabilityHook {

void install(std::function<bool()> isReachable);
bool isReachable();

} // namespace NetworkReachabilityHook
