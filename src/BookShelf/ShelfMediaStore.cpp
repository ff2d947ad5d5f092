/*
 * Keeps one set of store callbacks per kind behind a shared mutex and answers the shelf through
 * copies of them, so no callback runs with the lock held.
 */
#include "BookShelf/ShelfMediaStore.h"

#include "platform/Device.h"

#include <QMutex>

namespace ShelfMediaStore {

namespace {

QMutex &lock()
{
    static QMutex mutex;
    return mutex;
}

Hooks &installed(Kind kind)
{
    static Hooks albums;
    static Hooks comics;
    return kind == Kind::Albums ? albums : comics;
}

} // namespace

void install(Kind kind, Hooks hooks)
{
    QMutexLocker locker(&lock());
    installed(kind) = std::move(hooks);
}

bool isInstalled(Kind kind)
{
    QMutexLocker locker(&lock());
    return static_cast<bool>(installed(kind).savePocket);
}

Hooks hooks(Kind kind)
{
    QMutexLocker locker(&lock());
    return installed(kind);
}

std::shared_ptr<Pocket> pocket(Kind kind)
{
    // An empty function means no store has installed it; calling it would throw, so the answer is
    // null.
    const auto stored = hooks(kind).pocket;
    return stored ? stored() : nullptr;
}

QList<MyNovel> entries(Kind kind)
{
    const auto stored = hooks(kind).entries;
    return stored ? stored() : QList<MyNovel>{};
}

QList<Pocket> shelfPockets()
{
    QList<Pocket> pockets;
    if (platform::Device::isTablet())
        return pockets;
    // This order is the order of the result; a kind without a stored pocket is left out.
    for (const Kind kind : {Kind::Albums, Kind::Comics}) {
        if (const std::shared_ptr<Pocket> stored = pocket(kind))
            pockets << *stored;
    }
    return pockets;
}

} // namespace ShelfMediaStore
