#pragma once
// Ending a process with the one that started it. Header only: the fixture service, which
// links none of the platform's libraries, ends with its parent by the same rule.

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace platform {

// Ends this process (a TERM) when its parent `parent` ends, however that ends: a script
// that started the process and is killed outright runs no clean-up of its own. The parent
// may be gone already, the process then having another parent: it ends at once.
// False where the system cannot follow a parent.
inline bool endWithParent(qint64 parent)
{
#ifdef Q_OS_LINUX
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0)
        return false;
    if (getppid() != parent)
        std::_Exit(0);
    return true;
#else
    Q_UNUSED(parent);
    return false;
#endif
}

} // namespace platform
