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
//   handler must therefore mark the session ended before it announces it. One end runs
//   at a time: a call made while one is running (by its own handlers, or on a thread
//   they wait for) finds the session already ending and returns at once. No lock is
//   held while the query or the handler runs. Until a handler is installed the call
//   only logs.
// - sessionGeneration(): a number that changes when a session ends (before its handler
//   runs). A request notes it when it is made; an answer that belongs to the account
//   signed in then is neither kept nor delivered once the number has moved on, since
//   the next account must never see it. whileSessionIs() runs a write to an account
//   store only while that session is still current, so an end can't empty the stores
//   between the check and the write.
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

quint64 sessionGeneration();
// Runs `keep` and answers true while `generation` is the current one; else answers false.
bool whileSessionIs(quint64 generation, const std::function<void()> &keep);

void setCurrentAccountIdProvider(std::function<std::optional<qint64>()> provider);
std::optional<qint64> currentAccountId();

void setDeviceInfoReporter(std::function<void()> reporter);
void sendbackDeviceInfo();

void setReloadUserInfoHandler(std::function<void()> handler);
void reloadUserInfo();

} // namespace ApiHooks
