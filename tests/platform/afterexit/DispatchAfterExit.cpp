// Objects torn down after the application object (singletons at exit) may still cancel
// their requests, which posts to the main queue. That must not crash the process.
#include "platform/Dispatch.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    bool ranBeforeExit = false;
    {
        QCoreApplication app(argc, argv);
        platform::Dispatch::mainAsync([&] { ranBeforeExit = true; });
        QCoreApplication::processEvents();
    }
    platform::Dispatch::mainAsync([] { std::puts("a block ran without an application"); std::exit(2); });
    bool ranInline = false;
    platform::Dispatch::mainSync([&] { ranInline = true; });
    if (!ranBeforeExit || !ranInline) {
        std::puts("the main queue did not run what it was given");
        return 1;
    }
    return 0;
}
