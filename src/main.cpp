// The Lintrove executable: reads the command line, starts Qt and the platform layer,
// then hands over to the application's start-up.

#include "app/AppDelegate.h"
#include "app/ScreenSettling.h"
#include "platform/Application.h"
#include "platform/Dispatch.h"
#include "platform/EndWithParent.h"
#include "platform/Sandbox.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// A shot waits for the screen to settle (answers in, pictures shown) for at most this long.
constexpr std::chrono::seconds kScreenshotSettleLimit(15);

// Runs `then` once the event loop has shown the first frame and settled the work that
// frame queued (layouts asked for on the next turn).
void afterFirstFrame(std::function<void()> then)
{
    QTimer::singleShot(0, [then = std::move(then)] { QTimer::singleShot(0, then); });
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    const auto options = platform::LaunchOptions::parse(arguments, &error);
    if (!options || options->help) {
        std::fputs(qPrintable(error.isEmpty() ? QString() : error + QLatin1Char('\n')), stderr);
        std::fputs(qPrintable(platform::LaunchOptions::usage()), options ? stdout : stderr);
        return options ? 0 : 2;
    }

    if (options->parent > 0 && !platform::endWithParent(options->parent)) {
        std::fputs("cannot follow the parent process here\n", stderr);
        return 1;
    }

    platform::chooseDisplayPlatform();
    // The web pages' engine renders through contexts shared with the application's own;
    // they must be asked for before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lintrove"));
    platform::applyLaunchOptions(*options);
    platform::Sandbox::documentsPath();
    platform::Sandbox::cachesPath();
    platform::Sandbox::tmpPath();

    AppDelegate delegate;
    delegate.didFinishLaunching(AppDelegate::systemCountryCode());

    if (!options->screenshotPath.isEmpty()) {
        const QString path = options->screenshotPath;
        auto write = [&delegate, path](bool settled) {
            if (!settled)
                std::fprintf(stderr, "the screen had not settled after %lld s; writing it as it stands\n",
                             static_cast<long long>(kScreenshotSettleLimit.count()));
            const bool saved = delegate.window() && delegate.window()->saveScreenshot(path);
            if (!saved)
                std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            QCoreApplication::exit(saved ? 0 : 1);
        };
        if (options->firstFrame)
            afterFirstFrame([write] { write(true); });
        else
            app::whenSettled(kScreenshotSettleLimit, write);
    }
    const int code = app.exec();
    // The pools' completions are dropped from here on, and a pool thread waiting for the
    // main thread is let go; no file write is started, and those under way whose loss
    // matters get a moment to end (a cache's file is fetched again when missing). Work
    // still queued that only reads sees the quit and drops out; the rest gets a moment to
    // end before the services and the application object it may still use are torn down.
    platform::Dispatch::endMainQueue();
    platform::Dispatch::waitForGlobalQueues(std::chrono::seconds(2));
    return code;
}
