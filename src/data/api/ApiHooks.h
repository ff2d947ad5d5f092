#pragma once
// What the request layers need from the layers above them, reached through hooks so
// that this library links neither the app shell nor the account service. Every hook
// may be installed, replaced or removed (an empty function) at any time.
//
// Installed by the app shell:
// - networkStatus(): the status `AppService networkStatus` answers: the platform's
//   reachability monitor (-1 not yet known, 0 none, 1 mobile data, 2 Wi-Fi).
// - sendbackDeviceInfo(): `AppService doSendbackDeviceInfo`, the device report, which
//   the login operations ask for after every login answered with httpCode 200.
//
// Installed by the account service:
// - lostAccountSessions(): ends the local session. Both request styles call it for
//   every answer whose errorCode is 502, and the logout operation after a logout; it
//   runs on the caller's thread. It is idempotent when the account service also
//   installs setHasAccountSessionQuery(): while that answers false there is no
//   session to end and the handler is not run, so a second 502 posts nothing again.
//   The handler must therefore mark the session ended before it announces it. Calls
//   are serialized: two threads can't both find the session open.
// - reloadUserInfo(): `AccountService reloadUserInfo`, asked for after every login
//   answered with httpCode 200 and after a profile edit answered with 200..205.
//
// A hook that is not installed logs and does nothing.

#include <functional>

namespace ApiHooks {

int networkStatus();

void setSendbackDeviceInfoHandler(std::function<void()> handler);
void sendbackDeviceInfo();

void setLostAccountSessionsHandler(std::function<void()> handler);
void setHasAccountSessionQuery(std::function<bool()> query);
void lostAccountSessions();

void setReloadUserInfoHandler(std::function<void()> handler);
void reloadUserInfo();

} // namespace ApiHooks
