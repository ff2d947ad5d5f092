#pragma once
// What the request layers need from the layers above them, reached through hooks so
// that this library links neither the app shell nor the account service. Each hook
// may be installed, replaced or removed (an empty function) at any time and is called
// on the thread that needs it.
//
// - networkStatus(): the status the app shell's `AppService networkStatus` answers: the
//   platform's reachability monitor (-1 not yet known, 0 none, 1 mobile data, 2 Wi-Fi).
// - lostAccountSessions(): called for every answer whose errorCode is 502, on the
//   thread that produced the answer. The account service installs its own
//   `AccountService lostAccountSessions` with setLostAccountSessionsHandler() at start;
//   until then the call only logs.
// - currentAccountId(): the signed-in account's id, nullopt while nobody is signed in.
//   The account service installs it with setCurrentAccountIdProvider() at start; until
//   then nobody counts as signed in, so no order can be placed (CreateOrderPostClient
//   refuses an order for any account but this one).
// - sendbackDeviceInfo(): the app shell's device report (`AppService
//   doSendbackDeviceInfo`), sent again after a registration; the shell installs it with
//   setDeviceInfoReporter(). Until then nothing is sent.

#include <QtGlobal>

#include <functional>
#include <optional>

namespace ApiHooks {

int networkStatus();

void setLostAccountSessionsHandler(std::function<void()> handler);
void lostAccountSessions();

void setCurrentAccountIdProvider(std::function<std::optional<qint64>()> provider);
std::optional<qint64> currentAccountId();

void setDeviceInfoReporter(std::function<void()> reporter);
void sendbackDeviceInfo();

} // namespace ApiHooks
