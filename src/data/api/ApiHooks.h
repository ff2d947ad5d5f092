#pragma once
// What the request layers need from the layers above them, reached through hooks so
// that this library links neither the app shell nor the account service. Each hook
// may be installed, replaced or removed (an empty function) at any time and is called
// on the thread that needs it.
//
// Installed by the app shell:
// - networkStatus(): the status `AppService networkStatus` answers: the platform's
//   reachability monitor (-1 not yet known, 0 none, 1 mobile data, 2 Wi-Fi).
// - sendbackDeviceInfo(): the device report (`AppService doSendbackDeviceInfo`), sent
//   again after a registration and after every login answered with httpCode 200;
//   installed with setDeviceInfoReporter(). Until then nothing is sent.
//
// Installed by the account service:
// - lostAccountSessions(): ends the local session. Both request styles call it for
//   every answer whose errorCode is 502, and the logout operation after a logout; it
//   runs on the caller's thread. It is idempotent once the account service also
//   installs setHasAccountSessionQuery(): while that answers false there is no session
//   to end and the handler is not run, so a second 502 posts nothing again. The
//   handler must therefore mark the session ended before it announces it. Calls are
//   serialized: two threads can't both find the session open. Until a handler is
//   installed the call only logs.
// - currentAccountId(): the signed-in account's id, nullopt while nobody is signed in
//   (setCurrentAccountIdProvider()); until then nobody counts as signed in, so no order
//   can be placed (CreateOrderPostClient refuses an order for any account but this one).
// - reloadUserInfo(): `AccountService reloadUserInfo`, asked for after every login
//   answered with httpCode 200 and after a profile edit answered with 200..205
//   (setReloadUserInfoHandler()). Until then the call only logs.

#include <QtGlobal>

#include <functional>
#include <optional>

namespace ApiHooks {

int networkStatus();

void setLostAccountSessionsHandler(std::function<void()> handler);
void setHasAccountSessionQuery(std::function<bool()> query);
void lostAccountSessions();

void setCurrentAccountIdProvider(std::function<std::optional<qint64>()> provider);
std::optional<qint64> currentAccountId();

void setDeviceInfoReporter(std::function<void()> reporter);
void sendbackDeviceInfo();

void setReloadUserInfoHandler(std::function<void()> handler);
void reloadUserInfo();

} // namespace ApiHooks
