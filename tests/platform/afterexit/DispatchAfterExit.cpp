// Objects torn down after the application object (singletons at exit) may still cancel
// their requests, which posts to the main queue. That must not crash the process.
#include "platform/Dispatch.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// A singleton made before the main queue's first post, as a service the application makes
// at its start: it is destroyed after the main queue's own statics and still posts.
struct PostsWhenDestroyed {
    ~PostsWhenDestroyed()
    {
        platform::Dispatch::mainAsync([] { std::_Exit(3); });
    }
};

} // namespace

int main(int argc, char **argv)
{
    static PostsWhenDestroyed singleton;
    bool ranBeforeExit = false;
    {
        QCoreApplication app(argc, argv);
        platform::Dispatch::mainAsync([&] { ranBeforeExit = true; });
        QCoreApplication::processEvents();
    }
    platform::Dispatch::mainAsync([] {
        std::puts("a block ran without an application");
        std::exit(2);
    });
    bool ranInline = false;
    platform::Dispatch::mainSync([&] { ranInline = true; });
    if (!ranBeforeExit || !ranInline) {
        std::puts("the main queue did not run what it was given");
        return 1;
    }
    return 0;
}
