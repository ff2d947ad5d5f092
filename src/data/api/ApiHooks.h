#pragma once
// What the request layers need from the layers above them, reached through hooks so
// that this library links neither the app shell nor the account service.
//
// - networkStatus(): the status the app shell's `AppService networkStatus` answers: the
//   platform's reachability monitor (-1 not yet known, 0 none, 1 mobile data, 2 Wi-Fi).
// - lostAccountSessions(): called for every answer whose errorCode is 502, on the
//   thread that produced the answer. The account service installs its own
//   `AccountService lostAccountSessions` with setLostAccountSessionsHandler() at start;
//   until then the call only logs.

#include <functional>

namespace ApiHooks {

int networkStatus();

void setLostAccountSessionsHandler(std::function<void()> handler);
void lostAccountSessions();

} // namespace ApiHooks
