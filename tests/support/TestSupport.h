#pragma once
// What every test binary shares: the Qt application on the offscreen platform, a
// fresh sandbox root per test process, and waiting on the event loop.

#include <QString>

#include <functional>

namespace testsupport {

// Runs the event loop until `condition` holds or `timeoutMs` has passed; true when it held.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

// Runs the event loop for `ms` milliseconds.
void spinEventLoop(int ms);

// The sandbox root this test process started with (a fresh temporary folder).
QString sandboxRoot();

// Points the sandbox at another fresh temporary folder, as a new installation would see it.
QString freshSandbox();

} // namespace testsupport
