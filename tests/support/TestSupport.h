#pragma once
// What every test binary shares: the Qt application on the offscreen platform, a
// fresh sandbox root per test process, and waiting on the event loop.

#include <QByteArray>
#include <QString>

#include <functional>

namespace testsupport {

// Runs the event loop until `condition` holds or `timeoutMs` has passed; true when it held.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

// Runs the event loop for `ms` milliseconds.
void spinEventLoop(int ms);

// Writes `bytes` to `path`, making its folders; false when it could not.
bool writeFile(const QString &path, const QByteArray &bytes);

// The bytes of the file at `path`; empty when it cannot be read.
QByteArray readFile(const QString &path);

// The sandbox root this test process started with (a fresh temporary folder).
QString sandboxRoot();

// Points the sandbox at another fresh temporary folder, as a new installation would see it.
QString freshSandbox();

// True in a build made with a sanitizer (LINTROVE_SANITIZE), which handles some fatal
// signals itself.
constexpr bool underSanitizer()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

} // namespace testsupport
