/*
 * Keeps one process-wide set of comic store callbacks behind a mutex; `hooks` hands out a copy, so
 * a caller runs them after the lock is released.
 */
#include "BookShelf/ShelfComicStore.h"

#include <QMutex>

namespace ShelfComicStore {

namespace {

QMutex &lock()
{
    static QMutex mutex;
    return mutex;
}

Hooks &installed()
{
    static Hooks value;
    return value;
}

} // namespace

void install(Hooks hooks)
{
    QMutexLocker locker(&lock());
    installed() = std::move(hooks);
}

bool isInstalled()
{
    QMutexLocker locker(&lock());
    return static_cast<bool>(installed().savePocket);
}

Hooks hooks()
{
    QMutexLocker locker(&lock());
    return installed();
}

} // namespace ShelfComicStore
